/*
 * Gives the chapter's spoken lines their rules and their effect on the world around them.
 * created() starts the voice through speak(), step() asks lasts() whether the line is over, and
 * draw() shows its box. The locked door and the fox ignore that answer and duck the woods music
 * instead; the other two destroy themselves on it, and their destroyed() lets John walk again.
 */
#include "chapter1/lines.hpp"

#include "chapter1/john.hpp"
#include "chapter1/state.hpp"

#include "shell/pad.hpp"
#include "shell/voices.hpp"
#include "shell/store.hpp"

#include "assets/chapter1/rooms.hpp"
#include "assets/chapter1/tunes.hpp"

namespace chapter1 {

namespace {

using kit::LineEnd;
using kit::LineRules;

/// Speakers' colours, red in the low byte.
constexpr engine::Colour rgb(int r, int g, int b) {
    // Each channel must lie in 0 to 255 or it spills into the next one. For example, (1, 34, 124)
    // packs to 0x7C2201.
    return static_cast<engine::Colour>(r | g << 8 | b << 16);
}
constexpr engine::Colour foxColour = rgb(128, 0, 0);

constexpr LineRules itslocked{
    .table = voiceTable, .line = 4, .colour = johnColour, .end = LineEnd::keptAfterVoice};
constexpr LineRules chaosreigns{
    .table = voiceTable, .line = 5, .colour = foxColour, .end = LineEnd::keptAfterVoice};
constexpr LineRules sheishere{
    .table = voiceTable, .line = 6, .colour = johnColour, .end = LineEnd::timed};
/// The door line has two takes: upstairs, near the girl's door, and anywhere else.
constexpr LineRules doorLine(int line) {
    return {.table = voiceTable,
            .line = line,
            .colour = johnColour,
            .end = LineEnd::timed,
            .timedWhileVoiced = true,
            .timedThroughBound = true};
}
constexpr LineRules upstairsDoor = doorLine(7), downstairsDoor = doorLine(8);

/// While a woods line sounds, the woods hold still to hear it.
void hushWoods(kit::SpokenLine& line, engine::Instance& self) {
    // The gain is written anew on each step, so the music comes back on the first step after the
    // voice ends.
    const bool speaking = line.voice.valid() && self.playing(line.voice);
    self.setGain(tunes_CH1_moonlight, speaking ? 0 : 1);
}

bool upstairs(engine::RoomId room) {
    // The attic rooms are not listed, so a door line there uses the downstairs take.
    return room == rm_CH1_2F_entrance || room == rm_CH1_2F_bathroom || room == rm_CH1_2F_boysroom ||
           room == rm_CH1_2F_girlsroom;
}

} // namespace

engine::SoundId voice(const engine::World& world, int slot) {
    return shell::voiceOf(world, voiceTable, slot);
}

void CH1_itslocked::created() { speak(*this, itslocked); }
void CH1_itslocked::step() {
    lasts(*this, itslocked);
    hushWoods(*this, *this);
}
void CH1_itslocked::draw() { drawBox(*this, itslocked); }

void CH1_chaosreigns::created() {
    speak(*this, chaosreigns);
    ch1(world()).CH1_FOUNDFOX = 1;
}
void CH1_chaosreigns::step() {
    lasts(*this, chaosreigns);
    hushWoods(*this, *this);
}
void CH1_chaosreigns::draw() { drawBox(*this, chaosreigns); }

void CH1_sheishere::created() {
    each<CH1_john>([](CH1_john& j) { j.canmove = 0; });
    // Has to come before speak(), or the new voice would be paused with everything else.
    world().sound().pauseAll();
    speak(*this, sheishere);
}
void CH1_sheishere::step() {
    if (!lasts(*this, sheishere)) return;
    shell::ZQ_unfreezeJohn<CH1_john>(world());
    world().sound().resumeAll();
    destroy();
}
void CH1_sheishere::draw() { drawBox(*this, sheishere); }
void CH1_sheishere::destroyed() {
    auto& w = world();
    shell::ZQ_gimmeCheev(w, "CHEEV_CH1_Amy1");
    // Repeats the release from step(), so John is freed even when something else destroys the
    // line.
    shell::ZQ_unfreezeJohn<CH1_john>(w);
    w.sound().play(tunes_spookyhouse, true);
}

void CH1_dooropens::created() {
    world().sound().stopAll();
    // Both takes are constants with static storage, so the pointer stays valid for the object's
    // whole life.
    rules = upstairs(world().room()) ? &upstairsDoor : &downstairsDoor;
    speak(*this, *rules);
    // Inside the class, voice is the SpokenLine member, which hides the namespace function of that
    // name. It is copied after speak() so that it holds this line's sound.
    sfx = voice;
}
void CH1_dooropens::step() {
    if (!rules || !lasts(*this, *rules)) return;
    world().sound().resumeAll();
    destroy();
}
void CH1_dooropens::draw() {
    if (rules) drawBox(*this, *rules);
}
void CH1_dooropens::destroyed() {
    each<CH1_john>([](CH1_john& j) { j.canmove = 1; });
}

VORSA_OBJECT(CH1_itslocked);
VORSA_OBJECT(CH1_chaosreigns);
VORSA_OBJECT(CH1_sheishere);
VORSA_OBJECT(CH1_dooropens);

} // namespace chapter1
