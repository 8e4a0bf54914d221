#pragma once
// The eleven cursed props of chapter 1, six in the woods and five in the house. Each holds one
// note. Mike in the woods and the girl in the house hold them back; the lit cross held on one
// wears it down until a spook flies out of it and the note drops where John is not.

#include "chapter1/notes.hpp"

#include "kit/cleansable.hpp"
#include "kit/player.hpp"

#include "engine/object.hpp"

namespace chapter1 {

/// What tells one cursed prop from another.
struct PropInfo {
    engine::Type note;
    Blocker blocker = Blocker::none;
    /// Sorted by its foot (minus y, every step), or at a fixed depth.
    bool sorted = true;
    double depth = 0;
    int ax = 0, ay = 0, bx = 0, by = 0;
    /// The one room where it may be worn down; any room when empty.
    engine::RoomId onlyIn{};
};

/// A cursed prop. One without an entry in the table says so in the log and is gone as it
/// comes.
struct CH1_cleansable : engine::Object<CH1_cleansable>, kit::Cleansable {
    using touches = engine::Types<kit::Cross>;
    const PropInfo& info() const { return *info_; }

    void created() override;
    void step() override;
    void draw() override;
    void touch(kit::Cross&);

private:
    const PropInfo* info_ = nullptr;
};

// clang-format off
struct CH1_deadtree : engine::Object<CH1_deadtree, CH1_cleansable> {};
struct CH1_puddles : engine::Object<CH1_puddles, CH1_cleansable> {};
struct CH1_ruins : engine::Object<CH1_ruins, CH1_cleansable> {};
struct CH1_grave03 : engine::Object<CH1_grave03, CH1_cleansable> {};
struct CH1_bones : engine::Object<CH1_bones, CH1_cleansable> {};
struct CH1_well : engine::Object<CH1_well, CH1_cleansable> {};
struct CH1_familyPortrait : engine::Object<CH1_familyPortrait, CH1_cleansable> {};
struct CH1_drawing : engine::Object<CH1_drawing, CH1_cleansable> {};
struct CH1_crib : engine::Object<CH1_crib, CH1_cleansable> {};
struct CH1_ducky : engine::Object<CH1_ducky, CH1_cleansable> {};
struct CH1_doll : engine::Object<CH1_doll, CH1_cleansable> {};
// clang-format on

/// The prop's entry of the table; null for a type that has none (the data check fails on one).
const PropInfo* propInfo(engine::Type prop);

/// "A" or "B": the prop's point farther from John.
std::string_view CH1_loreSpawnCheck(const CH1_cleansable& prop);

/// The spirit let go by a cleansed prop.
struct CH1_loreSpook : engine::Object<CH1_loreSpook, kit::loreSpook> {
    static constexpr double spookDepth = -5000;
    void created() override;
};

} // namespace chapter1
