#include "chapter2/pause.hpp"

namespace chapter2 {

VORSA_OBJECT(CH2_pauseHANDLER);

} // namespace chapter2
