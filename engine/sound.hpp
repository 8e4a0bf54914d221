#pragma once
// The sound clock. Logic waits on sounds ("while the pickup plays, the music is silent"), so the
// engine decides what is playing: every step each voice moves on by 1 / (step rate) seconds
// times its pitch, and a voice is over when it passes the sound's baked length. The speakers
// only follow the AudioState offered after each step; the game plays the same without them.
//
// Everything here works on a voice (what play() gives) or on a sound (every voice of it).
// Gain and pitch set on a sound stay on the sound, through silence, stop-all and rooms.

#include "engine/asset_id.hpp"
#include "engine/audio_state.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetCatalog;

/// A playing voice; 0 is none.
using VoiceId = std::uint64_t;

class SoundClock {
public:
    explicit SoundClock(const AssetCatalog* catalog = nullptr) : catalog_(catalog) {}

    /// Starts a sound from its beginning. The voice stays in time with every other voice
    /// started in the same step. Sounds the catalog lacks give 0 and play nothing.
    VoiceId play(SoundId sound, bool loop = false);
    VoiceId play(SoundId sound, bool loop, int priority);

    void stop(VoiceId voice);
    void stop(SoundId sound);
    /// Every voice, paused ones too. Gains and pitches set on sounds stay.
    void stopAll();

    void pause(VoiceId voice);
    void pause(SoundId sound);
    void resume(VoiceId voice);
    void resume(SoundId sound);
    /// Pauses what plays now; sounds started later play.
    void pauseAll();
    /// Resumes what pauseAll paused, and leaves alone what was paused by name.
    void resumeAll();

    /// Paused counts as playing.
    bool playing(VoiceId voice) const;
    bool playing(SoundId sound) const;
    bool paused(VoiceId voice) const;

    /// Gain reached over `milliseconds` of game clock (0: at once). Read back as it stands.
    void setGain(VoiceId voice, double gain, double milliseconds = 0);
    void setGain(SoundId sound, double gain, double milliseconds = 0);
    double gain(VoiceId voice) const;
    double gain(SoundId sound) const;
    void setPitch(VoiceId voice, double pitch);
    void setPitch(SoundId sound, double pitch);
    double pitch(VoiceId voice) const;
    double pitch(SoundId sound) const;
    void setMasterGain(double gain) { masterGain_ = gain; }
    double masterGain() const { return masterGain_; }

    /// Seconds into a voice, and a sound's baked length.
    double position(VoiceId voice) const;
    void setPosition(VoiceId voice, double seconds);
    double length(SoundId sound) const;
    /// The sound a voice plays; invalid for a voice that is over.
    SoundId soundOf(VoiceId voice) const;

    /// Above this many voices, the lowest priority goes unheard (it still runs on the clock).
    void setVoiceLimit(int limit) { voiceLimit_ = limit; }

    // Audio groups load in the background: a fixed number of steps, the same with or without
    // a device. A sound of a group that is not loaded still plays.
    static constexpr int groupLoadSteps = 8;
    void loadGroup(std::string_view group);
    void unloadGroup(std::string_view group);
    bool groupLoaded(std::string_view group) const;
    /// 0 to 1.
    double groupProgress(std::string_view group) const;
    /// Stops every voice of the group's sounds.
    void stopGroup(std::string_view group);

    /// Moves the clock on by one step of `seconds`. The world calls it once a step.
    void advance(double seconds);
    /// What the speakers must sound now.
    AudioState state() const;

private:
    struct Fade {
        double value = 1, target = 1, perSecond = 0;
        void set(double gain, double milliseconds);
        void advance(double seconds);
    };
    struct Voice {
        VoiceId id = 0;
        SoundId sound;
        double position = 0;
        Fade gain;
        double pitch = 1;
        bool loop = false;
        bool pausedByName = false, pausedByAll = false;
        int priority = 0;
    };
    struct SoundSettings {
        Fade gain;
        double pitch = 1;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    SoundSettings& settings(SoundId sound);
    const SoundSettings* settingsOf(SoundId sound) const;
    bool inGroup(SoundId sound, std::string_view group) const;

    const AssetCatalog* catalog_;
    std::vector<Voice> voices_; ///< oldest first
    std::map<std::uint64_t, SoundSettings> sounds_;
    std::map<std::string, int, std::less<>> groups_; ///< steps of loading done
    VoiceId nextId_ = 1;
    double masterGain_ = 1;
    int voiceLimit_ = 48;
};

} // namespace engine
