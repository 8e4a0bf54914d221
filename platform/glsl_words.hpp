#pragma once
// The words and marks of a shader's source, its comments and spaces aside, and the runs of them
// that a short pattern matches: enough to find a declaration in a filter's source and change it,
// wherever the author put spaces, line breaks or comments.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GlslWords {
public:
    explicit GlslWords(std::string_view source);

    /// One place in a pattern: any one of these words, or with `optional` also none.
    struct Slot {
        std::vector<std::string_view> words;
        bool optional = false;
    };
    /// Where a run of words stands in the source: its first character and one past its last.
    struct Span {
        std::size_t from = 0, to = 0;
    };
    /// Every run of words that the pattern matches, in order.
    std::vector<Span> find(const std::vector<Slot>& pattern) const;
    /// How many times the word stands in the source outside of `skipped`.
    std::size_t count(std::string_view word, const std::vector<Span>& skipped = {}) const;
    /// A run of words and what stands in its place.
    struct Edit {
        Span span;
        std::string_view with;
    };
    /// The source with its edits made (none overlapping, in any order).
    std::string edited(std::vector<Edit> edits) const;

private:
    std::string_view source_;
    std::vector<Span> words_;
    std::string_view word(std::size_t i) const {
        return source_.substr(words_[i].from, words_[i].to - words_[i].from);
    }
};

} // namespace platform
