#include "kit/cleansable.hpp"

#include "shell/pad.hpp"

#include "engine/assets.hpp"

#include <cmath>

namespace kit {

// Registered apart from chapter 3's spirit, which keeps the plain name.
VORSA_OBJECT_NAMED(loreSpook, "kit_loreSpook");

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

void Cleansable::restUnlessCrossed(engine::Instance& self, double restFrame, bool stops) {
    if (!crossOnIt) {
        self.frame = restFrame;
        if (stops) self.frameSpeed = 0;
    }
    crossOnIt = false;
}

double Cleansable::pictureMiddle(const engine::Instance& self) {
    const auto* picture = self.world().sprite(self.sprite);
    return self.x + (picture ? picture->width * self.xscale / 2 : 0);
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

void loreSpook::startSpook(double atDepth, engine::SoundId sound, bool shakes) {
    depth = atDepth;
    hp = life;
    setVspeed(-rise);
    if (sound.valid()) play(sound);
    if (shakes) world().create<shell::ZQ_rumbleFade>();
}

void loreSpook::startFleeing(double atDepth) {
    depth = atDepth;
    flees = true;
    phase = Phase::rising;
    hp = fleeingLife;
    spookSpeed = fleeingSpeed;
}

void loreSpook::chooseExit() {
    auto& w = world();
    const double width = w.roomWidth(), height = w.roomHeight();
    const auto box = bounds();
    const double wide = box.right - box.left;
    // The upper left goes off the left at a quarter of the height, the lower left at three
    // quarters; the rest, and the middle band of the left, off the right.
    constexpr double upperBand = 500, lowerBand = 600;
    const bool left = x < width / 2;
    if (left && y <= upperBand) {
        targetx = -wide, targety = height / 4;
    } else if (left && y >= lowerBand) {
        targetx = -wide, targety = height * 3 / 4;
    } else {
        targetx = width + wide, targety = height / 4;
    }
}

void loreSpook::stepFleeing() {
    if (phase == Phase::rising) {
        alpha = -alpha;
        if (hp <= turnsAt) {
            chooseExit();
            phase = Phase::fleeing;
        }
        setMotion(0, 0);
        y -= rise;
        --hp;
        return;
    }
    alpha = 1;
    moveToward(targetx, targety, spookSpeed);
    if (hp == 0) {
        fled();
        destroy();
        return;
    }
    --hp;
}

void loreSpook::step() {
    if (flees) {
        stepFleeing();
        return;
    }
    if (hp == 0) {
        ended();
        destroy();
        return;
    }
    if (hp < blinkBelow) alpha = -alpha;
    --hp;
}

namespace {

/// The curse's motes: how many rise at once, the steps each takes to rise and fade, and how far
/// above the prop's foot it fades: half as high again as the prop, and never less than a man's
/// height, so that a small thing's curse is seen as well as a tree's.
constexpr int curseMotes = 5, curseRise = 36;
constexpr double curseHeight = 1.5, curseLeastRise = 20 * 6.75;
/// The girl's violet, the colour the chapters give to what is hers.
constexpr engine::Colour curseViolet = 0xD83F8A;
constexpr double artPixel = 6.75;

double toArtPixel(double v) { return std::floor(v / artPixel) * artPixel; }

} // namespace

void Cleansable::drawCurse(engine::Instance& self) const {
    if (cleansed != 0) return;
    const auto box = self.bounds();
    const double wide = box.right - box.left, high = box.bottom - box.top;
    if (wide <= 0 || high <= 0) return;
    const auto now = static_cast<double>(self.world().steps());
    for (int i = 0; i < curseMotes; ++i) {
        const double t = std::fmod(now + i * (curseRise / curseMotes) + self.id() % 17, curseRise);
        const double along = t / curseRise;
        const double sway = std::sin(i * 2.3 + now * 0.11) * 0.35 + (i - 1.5) * 0.18;
        const double x = toArtPixel(box.left + wide * (0.5 + sway * 0.5));
        const double rise = std::max(high * curseHeight, curseLeastRise);
        const double y = toArtPixel(box.bottom - rise * along);
        auto& mote = self.drawRect(x, y, x + artPixel, y + artPixel, curseViolet);
        mote.alpha = std::min(1.0, along * 5) * std::min(1.0, (1 - along) * 2.5);
    }
}

} // namespace kit
