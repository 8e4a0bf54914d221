#include "chapter2/overlays.hpp"

namespace chapter2 {

VORSA_OBJECT(CH2_fadeFromBlack);
VORSA_OBJECT(CH2_fadeFromBlackFAST);
VORSA_OBJECT(CH2_fadeToBlack);
VORSA_OBJECT(CH2_blackScrn);
VORSA_OBJECT(CH2_plainBlack);
VORSA_OBJECT(CH2_saving);

} // namespace chapter2
