#pragma once
// What the clinic hides below its basement, once the riot in the street is over: the empty
// gurney that asks John to get back on, the curtain over the chained stair that opens for a
// gurney left lying still in the corner, the dance that the gurney rolls into, its fall down the
// stair behind, the babies crying in the rooms below, and Mommy's talk.

#include "chapter3/core/john.hpp"
#include "chapter3/core/lines.hpp"

#include "kit/cinematic.hpp"
#include "kit/director.hpp"

#include "engine/object.hpp"

namespace chapter3 {

/// Watches the basement for the secret once the riot is over: it hangs the curtain and the
/// writing as the basement is entered, and asks "Get back on?" each time John walks up to the
/// empty gurney. A companion of John's, carried from room to room.
struct secretWatch : engine::Object<secretWatch> {
    static constexpr bool persistentByDefault = true;
    /// How near John must come to the empty gurney for it to ask, and how far he must step
    /// away again before it asks once more.
    static constexpr double askWithin = 50;
    int canApproach = 1;
    void roomStart() override;
    void step() override;
    void draw() override {}
};

/// "Get back on?": yes lays John on the gurney again where it stands.
struct gurneySPprompt : engine::Object<gurneySPprompt, kit::yesNoPrompt> {
    const kit::PromptRow& row() const override;
    void yes() override;
};

/// The curtain over the chained stair; it blocks until the gurney has lain still long enough
/// in the corner, then goes with a sound.
struct clinicSecretDoor : engine::Object<clinicSecretDoor, COLL> {
    void created() override;
    void step() override;
    void draw() override { drawSelf(); }
};

/// JOIN US on the wall above the chained stair; written only in English.
struct joinUs : engine::Object<joinUs> {
    void created() override;
    void step() override;
};

/// What John sees as the gurney goes through the curtain; at its end he is at the top of the
/// secret stair, still on the gurney.
struct CINE_demonDance : engine::Object<CINE_demonDance, kit::cineObject> {
    void created() override;
    void reached(int shown) override;
    void finish() override;
};

/// The gurney going down the secret stair with John on it, faster with every step, until it
/// crashes at the foot.
struct secretStairGurney : engine::Object<secretStairGurney> {
    static constexpr double origvspeed = 15;
    /// It crashes in the first step that begins this low.
    static constexpr double foot = 1020;
    int t = 0;
    void created() override;
    void beginStep() override;
    void step() override;
};

/// The crying below the clinic: one of the twelve cries after another, faint at the foot of
/// the stair and louder a room deeper; it goes when John leaves those two rooms.
struct babyCryHANDLER : engine::Object<babyCryHANDLER> {
    static constexpr bool persistentByDefault = true;
    engine::SoundId cry{};
    void created() override;
    void step() override;
    void draw() override {}
};

/// One of the twelve cries, chosen at random.
engine::SoundId babyCry(engine::World& world);
/// The twelve cries, for whoever sets their gain.
std::span<const engine::SoundId> babyCries();

/// Mommy's lines, which a skip of her talk ends together.
struct CH3_MOMMYDIALOGUE : engine::Object<CH3_MOMMYDIALOGUE, dialogueLine> {};

/// Mommy's talk, face to face; her face changes halfway. At its end, or on a skip, she shows
/// John her baby.
struct CINE_mommy : engine::Object<CINE_mommy, kit::conversationDirector> {
    /// The portrait as it stands: talking, turning, or turned.
    enum class Face { talking, turning, turned };
    Face face = Face::talking;
    void created() override;
    void step() override;
    const engine::TimelineBase& timeline(bool japaneseVoice) const override;
    engine::Type lines() const override;
    void skipped() override;
    /// On to her baby: the lines stopped and gone, and the talk with them.
    void showTheBaby();
    /// Her face turns at the creak in the walls.
    void turn();
};

struct mommy_shh : engine::Object<mommy_shh, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct john_looking4Bois : engine::Object<john_looking4Bois, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct mommy_theChildren : engine::Object<mommy_theChildren, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct john_whosGary : engine::Object<john_whosGary, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct mommy_Gary : engine::Object<mommy_Gary, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct john_imLeaving : engine::Object<john_imLeaving, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};
/// At its end the talk counts as heard, and the game is saved without its icon: a reload
/// comes straight to her baby.
struct mommy_ohGoing : engine::Object<mommy_ohGoing, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
    void ended() override;
};
struct mommy_littleOnes : engine::Object<mommy_littleOnes, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};
struct mommy_wannaMeetEm : engine::Object<mommy_wannaMeetEm, CH3_MOMMYDIALOGUE> {
    const kit::LineRules& rules() const override;
};

/// Mommy holds out her baby; at its last frame the fight begins in her room.
struct CINE_mommysBaby : engine::Object<CINE_mommysBaby, kit::cineObject> {
    void created() override;
    void step() override;
    void finish() override;
};

} // namespace chapter3
