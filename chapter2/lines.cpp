/*
 * Ties chapter 2's spoken lines to their sounds. A line's number is looked up as a slot of
 * voiceTable, and the recordings listed below give each entry its English and its Japanese sound.
 * The chapter's mode record takes both the table's shape and this list, so the numbers in the list
 * have to agree with the numbers that the lines ask for. One line stands apart: John's words at a
 * locked door come from the first night's table instead.
 */
#include "chapter2/lines.hpp"

#include "kit/voice_tables.hpp"

#include "shell/voices.hpp"

#include "assets/chapter2/voices.hpp"

namespace chapter2 {

// The slot is an entry number of the table, not a position in the list of recordings. The world
// goes along with the request because the answer is the sound the entry holds at that moment, so
// ask again for each playing rather than keep the id.
engine::SoundId voice(const engine::World& world, int slot) {
    return shell::voiceOf(world, voiceTable, slot);
}

const kit::LineRules& CH2_john_itslocked::rules() const {
    static constexpr kit::LineRules itslocked{.table = kit::firstNightVoices,
                                              .line = 4,
                                              .colour = johnColour,
                                              .end = kit::LineEnd::removedAfterVoice,
                                              .priority = 10,
                                              .depth = lineDepth,
                                              .textY = lineTextY};
    // The rules are static, so the reference stays good after the call and every locked-door line
    // shares the same one.
    return itslocked;
}

VORSA_OBJECT(CH2_john_itslocked);

namespace {

/// The chapter's recordings by their entries, in English and in Japanese. Entries 101 to 122 are
/// the prologue's cries: its corn and cellar demons, its thralls and Miriam.
constexpr shell::VoiceLine voices[] = {
    {0, vo_CH2_00, vo_JP_CH2_00},     {1, vo_CH2_01, vo_JP_CH2_01},
    {2, vo_CH2_02, vo_JP_CH2_02},     {3, vo_CH2_03, vo_JP_CH2_03},
    {4, vo_CH2_04, vo_JP_CH2_04},     {5, vo_CH2_05, vo_JP_CH2_05},
    {6, vo_CH2_06, vo_JP_CH2_06},     {7, vo_CH2_07, vo_JP_CH2_07},
    {8, vo_CH2_08, vo_JP_CH2_08},     {9, vo_CH2_09, vo_JP_CH2_09},
    {10, vo_CH2_10, vo_JP_CH2_10},    {11, vo_CH2_11, vo_JP_CH2_11},
    {12, vo_CH2_12, vo_JP_CH2_12},    {13, vo_CH2_13, vo_JP_CH2_13},
    {14, vo_CH2_14, vo_JP_CH2_14},    {15, vo_CH2_15, vo_JP_CH2_15},
    {16, vo_CH2_16, vo_JP_CH2_16},    {17, vo_CH2_17, vo_JP_CH2_17},
    {18, vo_CH2_18, vo_JP_CH2_18},    {19, vo_CH2_19, vo_JP_CH2_19},
    {20, vo_CH2_20, vo_JP_CH2_20},    {21, vo_CH2_21, vo_JP_CH2_21},
    {22, vo_CH2_22, vo_JP_CH2_22},    {23, vo_CH2_23, vo_JP_CH2_23},
    {24, vo_CH2_24, vo_JP_CH2_24},    {25, vo_CH2_25, vo_JP_CH2_25},
    {26, vo_CH2_26, vo_JP_CH2_26},    {27, vo_CH2_27, vo_JP_CH2_27},
    {28, vo_CH2_28, vo_JP_CH2_28},    {29, vo_CH2_29, vo_JP_CH2_29},
    {30, vo_CH2_30, vo_JP_CH2_30},    {31, vo_CH2_31, vo_JP_CH2_31},
    {32, vo_CH2_32, vo_JP_CH2_32},    {33, vo_CH2_33, vo_JP_CH2_33},
    {34, vo_CH2_34, vo_JP_CH2_34},    {35, vo_CH2_35, vo_JP_CH2_35},
    {36, vo_CH2_36, vo_JP_CH2_36},    {37, vo_CH2_37, vo_JP_CH2_37},
    {39, vo_CH2_39, vo_JP_CH2_39},    {40, vo_CH2_40, vo_JP_CH2_40},
    {41, vo_CH2_41, vo_JP_CH2_41},    {42, vo_CH2_42, vo_JP_CH2_42},
    {43, vo_CH2_43, vo_JP_CH2_43},    {44, vo_CH2_44, vo_JP_CH2_44},
    {45, vo_CH2_45, vo_JP_CH2_45},    {46, vo_CH2_46, vo_JP_CH2_46},
    {47, vo_CH2_47, vo_JP_CH2_47},    {48, vo_CH2_48, vo_JP_CH2_48},
    {49, vo_CH2_49, vo_JP_CH2_49},    {50, vo_CH2_50, vo_JP_CH2_50},
    {51, vo_CH2_51, vo_JP_CH2_51},    {52, vo_CH2_52, vo_JP_CH2_52},
    {53, vo_CH2_53, vo_JP_CH2_53},    {55, vo_CH2_55, vo_JP_CH2_55},
    {56, vo_CH2_56, vo_JP_CH2_56},    {57, vo_CH2_57, vo_JP_CH2_57},
    {58, vo_CH2_58, vo_JP_CH2_58},    {59, vo_CH2_59, vo_JP_CH2_59},
    {60, vo_CH2_60, vo_JP_CH2_60},    {61, vo_CH2_61, vo_JP_CH2_61},
    {62, vo_CH2_62, vo_JP_CH2_62},    {63, vo_CH2_63, vo_JP_CH2_63},
    {64, vo_CH2_64, vo_JP_CH2_64},    {65, vo_CH2_65, vo_JP_CH2_65},
    {66, vo_CH2_66, vo_JP_CH2_66},    {67, vo_CH2_67, vo_JP_CH2_67},
    {68, vo_CH2_68, vo_JP_CH2_68},    {69, vo_CH2_69, vo_JP_CH2_69},
    {70, vo_CH2_70, vo_JP_CH2_70},    {71, vo_CH2_71, vo_JP_CH2_71},
    {72, vo_CH2_72, vo_JP_CH2_72},    {73, vo_CH2_73, vo_JP_CH2_73},
    {74, vo_CH2_74, vo_JP_CH2_74},    {75, vo_CH2_75, vo_JP_CH2_75},
    {76, vo_CH2_76, vo_JP_CH2_76},    {77, vo_CH2_77, vo_JP_CH2_77},
    {78, vo_CH2_78, vo_JP_CH2_78},    {79, vo_CH2_79, vo_JP_CH2_79},
    {80, vo_CH2_80, vo_JP_CH2_80},    {81, vo_CH2_81, vo_JP_CH2_81},
    {82, vo_CH2_82, vo_JP_CH2_82},    {83, vo_CH2_83, vo_JP_CH2_83},
    {84, vo_CH2_84, vo_JP_CH2_84},    {85, vo_CH2_85, vo_JP_CH2_85},
    {87, vo_CH2_87, vo_JP_CH2_87},    {88, vo_CH2_88, vo_JP_CH2_88},
    {89, vo_CH2_89, vo_JP_CH2_89},    {90, vo_CH2_90, vo_JP_CH2_90},
    {91, vo_CH2_91, vo_JP_CH2_91},    {92, vo_CH2_92, vo_JP_CH2_92},
    {93, vo_CH2_93, vo_JP_CH2_93},    {94, vo_CH2_94, vo_JP_CH2_94},
    {95, vo_CH2_95, vo_JP_CH2_95},    {96, vo_CH2_96, vo_JP_CH2_96},
    {97, vo_CH2_97, vo_JP_CH2_97},    {98, vo_CH2_98, vo_JP_CH2_98},
    {99, vo_CH2_99, vo_JP_CH2_99},    {100, vo_CH2_100, vo_JP_CH2_100},
    {101, vo_CH2_101, vo_JP_CH2_101}, {102, vo_CH2_102, vo_JP_CH2_102},
    {103, vo_CH2_103, vo_JP_CH2_103}, {104, vo_CH2_104, vo_JP_CH2_104},
    {105, vo_CH2_105, vo_JP_CH2_105}, {106, vo_CH2_106, vo_JP_CH2_106},
    {107, vo_CH2_107, vo_JP_CH2_107}, {108, vo_CH2_108, vo_JP_CH2_108},
    {109, vo_CH2_109, vo_JP_CH2_109}, {110, vo_CH2_110, vo_JP_CH2_110},
    {111, vo_CH2_111, vo_JP_CH2_111}, {112, vo_CH2_112, vo_JP_CH2_112},
    {113, vo_CH2_113, vo_JP_CH2_113}, {114, vo_CH2_114, vo_JP_CH2_114},
    {115, vo_CH2_115, vo_JP_CH2_115}, {116, vo_CH2_116, vo_JP_CH2_116},
    {117, vo_CH2_117, vo_JP_CH2_117}, {118, vo_CH2_118, vo_JP_CH2_118},
    {119, vo_CH2_119, vo_JP_CH2_119}, {120, vo_CH2_120, vo_JP_CH2_120},
    {121, vo_CH2_121, vo_JP_CH2_121}, {122, vo_CH2_122, vo_JP_CH2_122},
    {123, vo_CH2_123, vo_JP_CH2_123},
};

} // namespace

// The span views the constant array above without copying it and takes its length from it, so a
// new row needs no count changed. Find a row by its first number and not by its place: entries 38,
// 54 and 86 are absent, so position 38 holds entry 39 and position 54 holds entry 56. The array
// lasts as long as the program, and the mode record can keep the span.
std::span<const shell::VoiceLine> recordings() { return voices; }

} // namespace chapter2
