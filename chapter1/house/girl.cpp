#include "chapter1/house/girl.hpp"

#include "chapter1/john.hpp"

namespace chapter1 {

void CH1_girlNME::created() {}
void CH1_girlNME::destroyed() {}
void CH1_girlNME::step() {}
void CH1_girlNME::touch(CH1_holy&) {}
void CH1_girlNME::touch(CH1_john&) {}
void CH1_girlKILL::created() {}
void CH1_surroundClone::created() {}
void CH1_surroundClone::step() {}

VORSA_OBJECT(CH1_girlNME);
VORSA_OBJECT(CH1_girlKILL);
VORSA_OBJECT(CH1_girlUP);
VORSA_OBJECT(CH1_girlDOWN);
VORSA_OBJECT(CH1_girlRIGHT);
VORSA_OBJECT(CH1_girlLEFT);

} // namespace chapter1
