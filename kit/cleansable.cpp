#include "kit/cleansable.hpp"

#include "shell/pad.hpp"

#include <cmath>

namespace kit {

VORSA_OBJECT(loreSpook);

void Cleansable::startCleansable(engine::Instance& self, int countFrom) {
    fullHp = countFrom;
    hp = countFrom;
    cleansed = 0;
    spawnX = spawnY = 0;
    rest(self);
}

void Cleansable::rest(engine::Instance& self) {
    self.frame = 0;
    self.frameSpeed = 0;
}

Cleansable::Contact Cleansable::crossContact(engine::Instance& self, const engine::Instance* player,
                                             bool lit, bool open) {
    Contact result = Contact::nothing;
    if (open && lit && cleansed == 0) {
        if (hp > 0) {
            self.frameSpeed = 1;
            --hp;
            result = Contact::counted;
        } else {
            cleansed = 1;
            const bool a = loreSpawnCheck(player, *this) == "A";
            spawnX = a ? loreSpawnAX : loreSpawnBX;
            spawnY = a ? loreSpawnAY : loreSpawnBY;
            result = Contact::cleansedNow;
        }
    }
    if (!lit && cleansed == 0) {
        rest(self);
        hp = fullHp;
        result = Contact::refilled;
    }
    return result;
}

std::string_view loreSpawnCheck(const engine::Instance* player, const Cleansable& prop) {
    if (!player) return "B";
    const double toA = engine::World::boxDistance(*player, prop.loreSpawnAX, prop.loreSpawnAY);
    const double toB = engine::World::boxDistance(*player, prop.loreSpawnBX, prop.loreSpawnBY);
    return toA <= toB ? "B" : "A";
}

void loreSpook::startSpook(double atDepth, engine::SoundId sound) {
    depth = atDepth;
    hp = life;
    setVspeed(-rise);
    if (sound.valid()) play(sound);
    world().create<shell::ZQ_rumbleFade>();
}

void loreSpook::step() {
    if (hp == 0) {
        destroy();
        return;
    }
    if (hp < blinkBelow) alpha = -alpha;
    --hp;
}

} // namespace kit
