/*
 * Keeps a list of sounding voices on the game clock and describes them for the speakers on
 * request. play() checks the catalog and appends a voice, advance() moves its fades and position
 * on and drops it at its end, and state() reads the result without changing it. Settings made on a
 * voice go with that voice; settings made on a sound are kept by its hash, and the two are
 * multiplied when speed and loudness are worked out. A call with the id of a voice that is over
 * changes nothing.
 */
#include "engine/sound.hpp"
#include "engine/assets.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

namespace {
/// A fifteenth of a second added fifteen times is not quite one second; a voice is over when
/// it is this close to its end.
constexpr double endTolerance = 1e-9;
} // namespace

// The rate is taken from the value as it stands, so a fade set in the middle of another starts
// from there and still takes its full time. From 1 to 0.5 over 250 ms, perSecond is 0.5 / 0.25 =
// 2.
void SoundClock::Fade::set(double gain, double milliseconds) {
    target = gain;
    if (milliseconds <= 0) {
        value = gain;
        perSecond = 0;
    } else {
        perSecond = std::fabs(gain - value) / (milliseconds / 1000);
    }
}

void SoundClock::Fade::advance(double seconds) {
    if (value == target) return;
    const double step = perSecond * seconds;
    // A step that would reach or pass the target lands on it exactly, so the equality test above
    // holds from then on. At 2 per second and steps of 0.1 s, a fade from 1 to 0.5 goes 0.8, 0.6,
    // 0.5.
    if (std::fabs(target - value) <= step)
        value = target;
    else
        value += target > value ? step : -step;
}

// The pointer leads into voices_, so use it before a voice is added or erased. Id 0 finds nothing,
// as ids start at 1.
SoundClock::Voice* SoundClock::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const SoundClock::Voice* SoundClock::find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Creates the entry, with gain and pitch 1, on first use; only the setters go through here.
SoundClock::SoundSettings& SoundClock::settings(SoundId sound) { return sounds_[sound.hash]; }

// Looks without creating, so the getters can be const; they answer 1 for a sound with no entry,
// the same as a fresh entry would.
const SoundClock::SoundSettings* SoundClock::settingsOf(SoundId sound) const {
    const auto it = sounds_.find(sound.hash);
    return it == sounds_.end() ? nullptr : &it->second;
}

VoiceId SoundClock::play(SoundId sound, bool loop) {
    const SoundInfo* info = catalog_ ? catalog_->find(sound) : nullptr;
    return play(sound, loop, info ? info->priority : 0);
}

VoiceId SoundClock::play(SoundId sound, bool loop, int priority) {
    // Tested before an id is taken, so a refused sound leaves no trace in the clock.
    if (!catalog_ || !catalog_->find(sound)) return 0;
    Voice v;
    v.id = nextId_++;
    v.sound = sound;
    v.loop = loop;
    v.priority = priority;
    voices_.push_back(v);
    return v.id;
}

void SoundClock::stop(VoiceId voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void SoundClock::stop(SoundId sound) {
    std::erase_if(voices_, [&](const Voice& v) { return v.sound == sound; });
}

void SoundClock::stopAll() { voices_.clear(); }

void SoundClock::pause(VoiceId voice) {
    if (Voice* v = find(voice)) v->pausedByName = true;
}

void SoundClock::pause(SoundId sound) {
    for (auto& v : voices_)
        if (v.sound == sound) v.pausedByName = true;
}

// Clears both flags, so a voice resumed by name plays on even after pauseAll, while resumeAll
// clears only its own.
void SoundClock::resume(VoiceId voice) {
    if (Voice* v = find(voice)) v->pausedByName = v->pausedByAll = false;
}

void SoundClock::resume(SoundId sound) {
    for (auto& v : voices_)
        if (v.sound == sound) v.pausedByName = v.pausedByAll = false;
}

void SoundClock::pauseAll() {
    for (auto& v : voices_) v.pausedByAll = true;
}

void SoundClock::resumeAll() {
    for (auto& v : voices_) v.pausedByAll = false;
}

bool SoundClock::playing(VoiceId voice) const { return find(voice) != nullptr; }

bool SoundClock::playing(SoundId sound) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.sound == sound; });
}

bool SoundClock::paused(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && (v->pausedByName || v->pausedByAll);
}

void SoundClock::setGain(VoiceId voice, double gain, double milliseconds) {
    if (Voice* v = find(voice)) v->gain.set(gain, milliseconds);
}

void SoundClock::setGain(SoundId sound, double gain, double milliseconds) {
    settings(sound).gain.set(gain, milliseconds);
}

// A voice that is over reads as gain 0, but a sound never set reads as 1.
double SoundClock::gain(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->gain.value : 0;
}

double SoundClock::gain(SoundId sound) const {
    const SoundSettings* s = settingsOf(sound);
    return s ? s->gain.value : 1;
}

void SoundClock::setPitch(VoiceId voice, double p) {
    if (Voice* v = find(voice)) v->pitch = p;
}

void SoundClock::setPitch(SoundId sound, double p) { settings(sound).pitch = p; }

double SoundClock::pitch(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->pitch : 1;
}

double SoundClock::pitch(SoundId sound) const {
    const SoundSettings* s = settingsOf(sound);
    return s ? s->pitch : 1;
}

double SoundClock::position(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->position : 0;
}

void SoundClock::setPosition(VoiceId voice, double seconds) {
    // Only the lower end is held here. A position past the length is dealt with by the next
    // advance() that finds the voice unpaused: a loop wraps, any other voice ends.
    if (Voice* v = find(voice)) v->position = std::max(0.0, seconds);
}

double SoundClock::length(SoundId sound) const {
    const SoundInfo* info = catalog_ ? catalog_->find(sound) : nullptr;
    return info ? info->seconds : 0;
}

SoundId SoundClock::soundOf(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->sound : SoundId();
}

// try_emplace leaves a known group's count alone, so asking again does not restart its loading.
// After unloadGroup the count begins again at 0.
void SoundClock::loadGroup(std::string_view group) { groups_.try_emplace(std::string(group), 0); }

void SoundClock::unloadGroup(std::string_view group) {
    if (auto it = groups_.find(group); it != groups_.end()) groups_.erase(it);
}

bool SoundClock::groupLoaded(std::string_view group) const {
    const auto it = groups_.find(group);
    return it != groups_.end() && it->second >= groupLoadSteps;
}

double SoundClock::groupProgress(std::string_view group) const {
    const auto it = groups_.find(group);
    return it == groups_.end() ? 0 : static_cast<double>(it->second) / groupLoadSteps;
}

bool SoundClock::inGroup(SoundId sound, std::string_view group) const {
    const SoundInfo* info = catalog_ ? catalog_->find(sound) : nullptr;
    return info && info->group == group;
}

void SoundClock::stopGroup(std::string_view group) {
    // Membership comes from the catalog, not from groups_, so this works for a group that was
    // never loaded.
    std::erase_if(voices_, [&](const Voice& v) { return inGroup(v.sound, group); });
}

void SoundClock::advance(double seconds) {
    for (auto& [group, done] : groups_)
        if (done < groupLoadSteps) ++done;
    // Sound fades move once per step here, however many voices share them, and before the voices
    // read their settings.
    for (auto& [hash, s] : sounds_) s.gain.advance(seconds);
    std::erase_if(voices_, [&](Voice& v) {
        // Comes before the pause test, so a voice's gain goes on fading while its position stands
        // still.
        v.gain.advance(seconds);
        if (v.pausedByName || v.pausedByAll) return false;
        // A pitch at or below 0 holds the voice where it is: it never plays backwards.
        v.position += seconds * std::max(0.0, v.pitch * pitch(v.sound));
        const double len = length(v.sound);
        if (v.loop) {
            // Wrapping keeps the overshoot, so the loop holds its time: in a sound of 2 s, 2.25
            // becomes 0.25. A length of 0 is left out because fmod by 0 gives no number.
            if (len > 0) v.position = std::fmod(v.position, len);
            return false;
        }
        return v.position >= len - endTolerance;
    });
}

AudioState SoundClock::state() const {
    AudioState out;
    out.masterGain = masterGain_;
    std::vector<std::size_t> order(voices_.size());
    std::iota(order.begin(), order.end(), 0);
    // Compared as signed numbers, so a limit below 0 also comes in here and is cut to no voices at
    // all.
    if (static_cast<int>(order.size()) > voiceLimit_) {
        // Past the limit the lowest priority goes unheard; among equals the newest.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return voices_[a].priority > voices_[b].priority;
        });
        order.resize(static_cast<std::size_t>(std::max(0, voiceLimit_)));
        // Puts the survivors back in order of age. With limit 2 and priorities 0, 5, 0, the sort
        // gives 1, 0, 2, the cut leaves 1, 0, and the voices go out as 0, 1.
        std::sort(order.begin(), order.end());
    }
    for (std::size_t i : order) {
        const Voice& v = voices_[i];
        VoiceState s;
        s.id = v.id;
        s.sound = v.sound;
        s.position = v.position;
        // The master gain is not multiplied in; it travels separately in out.masterGain.
        s.gain = v.gain.value * gain(v.sound);
        s.pitch = v.pitch * pitch(v.sound);
        s.paused = v.pausedByName || v.pausedByAll;
        s.loop = v.loop;
        s.priority = v.priority;
        out.voices.push_back(s);
    }
    return out;
}

} // namespace engine
