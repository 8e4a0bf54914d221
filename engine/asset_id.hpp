#pragma once
// Typed names of baked assets.
//
// Every sprite, sound, room, font, path, shader and text file in data/ gets a constant of one of
// these types in a generated header (one header per data folder), so a misspelt name fails to
// compile. An id is the asset's registered name and a hash of it: adding an asset never changes
// the value of another one, and the catalog resolves ids to loaded assets at run time.

#include <cstdint>
#include <string_view>

namespace engine {

/// FNV-1a, 64 bit: stable across builds and machines, usable in constant expressions.
constexpr std::uint64_t nameHash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

enum class AssetKind : std::uint8_t { sprite, sound, room, font, path, shader, text };

template <AssetKind K> struct AssetId {
    std::string_view name;
    std::uint64_t hash = 0;

    constexpr AssetId() = default;
    constexpr explicit AssetId(std::string_view n) : name(n), hash(nameHash(n)) {}

    constexpr bool valid() const { return hash != 0; }
    friend constexpr bool operator==(AssetId a, AssetId b) { return a.hash == b.hash; }
};

using SpriteId = AssetId<AssetKind::sprite>;
using SoundId = AssetId<AssetKind::sound>;
using RoomId = AssetId<AssetKind::room>;
using FontId = AssetId<AssetKind::font>;
using PathId = AssetId<AssetKind::path>;
using ShaderId = AssetId<AssetKind::shader>;
using TextFileId = AssetId<AssetKind::text>;

} // namespace engine
