#include "kit/lore_note.hpp"

namespace kit {

VORSA_OBJECT(loreNote);

} // namespace kit
