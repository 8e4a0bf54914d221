#pragma once
// What the engine knows of the baked pack: every asset's metadata, and the pixels of sprite frames
// loaded only when asked for. The pack's layout on disk belongs to assets.cpp and tools/bake alone.

#include "engine/asset_id.hpp"
#include "engine/background_layer.hpp"
#include "engine/path_point.hpp"
#include "engine/room_setting.hpp"
#include "engine/services.hpp"

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// One small palette serves the whole game. Index 0 is transparent.
struct Palette {
    std::vector<std::uint32_t>
        rgba; ///< 0xAABBGGRR, red in the low byte like every colour of the game
};

struct IntRect {
    int left = 0, top = 0, right = 0, bottom = 0; ///< inclusive art-pixel bounds
};

enum class ShapeKind : std::uint8_t { box, mask };

struct SpriteInfo {
    std::string name;
    int width = 0, height = 0; ///< art pixels
    int frames = 1;
    float originX = 0, originY = 0;
    float pixelSize = 1; ///< world pixels per art pixel at scale 1 (1 or 6.75)
    ShapeKind shape = ShapeKind::box;
    IntRect box; ///< collision box, art pixels relative to the top left
    std::vector<std::vector<std::uint8_t>>
        masks;                       ///< per frame, width*height, 1 solid, when shape is mask
    std::map<std::string, int> cues; ///< named frames of a cinematic (its climax and the like)
    bool streamed = false; ///< frames are read from the pack when shown, not held in memory
};

enum class SoundKind : std::uint8_t { voice, effect, music };

struct SoundInfo {
    std::string name;
    SoundKind kind = SoundKind::effect;
    double seconds = 0; ///< baked length; the engine's clock answers from it
    std::string group;  ///< audio group that loads it
    int priority = 0;   ///< past the voice limit the lowest is unheard
    float baseGain = 1; ///< level set by kind at bake time (voice over effect over music)
};

struct PlacedInstance {
    std::string type; ///< registered type name
    double x = 0, y = 0;
    double xscale = 1, yscale = 1, angle = 0;
    std::uint32_t colour = 0xFFFFFF;
    std::vector<RoomSetting> settings;
};

/// Static art stamped into a room: a floor tile, a prop's picture. Drawn at its depth like an
/// instance, but it has no events.
struct Stamp {
    SpriteId sprite;
    int frame = 0;
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;
    int depth = 0;
};

/// A solid footprint; the room creates one instance of `type` (the mode's wall type) with this box.
struct Solid {
    std::string type;
    double left = 0, top = 0, right = 0, bottom = 0; ///< world pixels
};

struct TypeInfo;
/// The registered type a room's record names; null for a name that nothing registers (the data
/// check names every room that places one).
const TypeInfo* typeOf(const Solid& solid);
const TypeInfo* typeOf(const PlacedInstance& placed);

struct RoomInfo {
    std::string name;
    int order = 0; ///< position in the room order; the first room is where the game starts
    int width = 1296, height = 1080;
    std::uint32_t colour = 0; ///< the colour behind everything
    std::vector<BackgroundLayer> layers;
    std::vector<Stamp> stamps;
    std::vector<Solid> solids;
    std::vector<PlacedInstance> instances; ///< in placement order
};

struct PathInfo {
    std::string name;
    std::vector<PathPoint> points;
    bool smooth = false, closed = false;
    int precision = 4;
};

/// One letter of a font: where its picture lies in the font's atlas sprite and how it sits on
/// the line. All in world pixels at scale 1 except the atlas rectangle, in atlas pixels.
struct Glyph {
    int advance = 0;
    int atlasX = 0, atlasY = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0; ///< from the pen on the line's top to the picture's top left
};

struct FontInfo {
    std::string name;
    int lineHeight = 0;   ///< world pixels at scale 1
    std::string atlas;    ///< name of the sprite that holds the letters' pictures
    float atlasPixel = 1; ///< world pixels per atlas pixel
    std::map<char32_t, Glyph> glyphs;
};

struct ShaderInfo {
    std::string name;
    std::string about; ///< what the screen filter does, in words; the renderer draws it by name
};

struct TextFileInfo {
    std::string name; ///< file name as the game asks for it ("EN_UITEXT.csv")
    std::vector<std::string> lines;
};

/// A sprite with its pixels, as the bake makes it and tests build it.
struct SpriteData {
    SpriteInfo info;
    std::vector<std::vector<std::uint8_t>> frames; ///< palette indices, width*height each
};

struct SoundData {
    SoundInfo info;
    std::string encoded; ///< Ogg Vorbis
};

/// Everything a pack holds. The bake fills one and writes it; tests hand one straight to a catalog.
struct PackContents {
    Palette palette;
    std::vector<SpriteData> sprites;
    std::vector<SoundData> sounds;
    std::vector<RoomInfo> rooms;
    std::vector<FontInfo> fonts;
    std::vector<PathInfo> paths;
    std::vector<ShaderInfo> shaders;
    std::vector<TextFileInfo> texts;
};

/// The pack's files: "index.bin", one "sprites/NAME.px" per sprite and one "sounds/NAME.ogg"
/// per sound. `write` is called once per file with its path inside the pack. The index keeps
/// each room's record apart at its end, so that the game reads a room only when it first goes
/// there.
void writePack(const PackContents& contents,
               const std::function<void(const std::string& path, const std::string& bytes)>& write);

/// The sprite file alone, for a bake that rewrites only what changed.
std::string encodeSpriteFrames(const std::vector<std::vector<std::uint8_t>>& frames);
/// The index alone; sprites' frames and sounds' data are not part of it.
std::string encodeIndex(const PackContents& contents);

class AssetCatalog {
public:
    /// Reads the pack's index from `pack`. On failure returns nothing and says why in `error`.
    static std::unique_ptr<AssetCatalog> load(ReadFiles& pack, std::string& error);
    /// A catalog held wholly in memory.
    static std::unique_ptr<AssetCatalog> fromContents(PackContents contents);
    ~AssetCatalog();

    const Palette& palette() const;

    // Lookups give nothing for a name the pack lacks; the caller says what happens then. A room
    // is read from the pack the first time it is asked for and kept; one whose record cannot be
    // read gives nothing too.
    const SpriteInfo* find(SpriteId) const;
    const SoundInfo* find(SoundId) const;
    const RoomInfo* find(RoomId) const;
    const FontInfo* find(FontId) const;
    const PathInfo* find(PathId) const;
    const ShaderInfo* find(ShaderId) const;
    const TextFileInfo* find(TextFileId) const;

    /// Every room in room order, all of them read at the first call (for the developer's tool
    /// and tests; the game asks for rooms one at a time). A room that cannot be read is left out.
    const std::vector<const RoomInfo*>& rooms() const;
    /// The rooms' names in room order, without reading a room.
    const std::vector<std::string>& roomNames() const;
    const std::vector<const SpriteInfo*>& sprites() const;
    const std::vector<const SoundInfo*>& sounds() const;
    const RoomInfo* roomNamed(std::string_view name) const;
    const SpriteInfo* spriteNamed(std::string_view name) const;
    const SoundInfo* soundNamed(std::string_view name) const;
    const TextFileInfo* textNamed(std::string_view fileName) const;

    /// Palette indices of one frame, width*height, row by row; empty for a frame the pack lacks.
    /// Streamed sprites are read from the pack on each call and not kept.
    std::vector<std::uint8_t> framePixels(SpriteId, int frame) const;
    /// Every frame of a sprite that is not streamed, read in one go and not kept: for a reader
    /// that keeps the pictures itself.
    std::vector<std::vector<std::uint8_t>> allFramePixels(SpriteId) const;

    /// The encoded sound as baked (Ogg Vorbis), for the mixer to decode.
    std::optional<std::string> soundData(SoundId) const;
    /// How many bytes the encoded sound holds, and `length` of them from `offset` (none past its
    /// end): for a long sound read as it plays, a piece at a time.
    std::optional<std::size_t> soundSize(SoundId) const;
    std::optional<std::string> soundPart(SoundId, std::size_t offset, std::size_t length) const;

private:
    AssetCatalog();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
