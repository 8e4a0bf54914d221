# Installation and packages come with the release work.
