/*
 * Writes the baked assets as a pack and reads them back as a catalog. A pack is one file per
 * sprite and per sound plus index.bin, whose head holds the small records and a line per room,
 * with the rooms' own records behind it. AssetCatalog::load checks the head at once and leaves
 * rooms, frames and sounds on disk until they are wanted; fromContents keeps everything in memory,
 * and the accessors branch on inMemory. Lookups go from an id's hash to a place in a list, and the
 * pointers handed out stay good because contents no longer grows once index() has run.
 */
#include "engine/assets.hpp"

#include "engine/serial.hpp"

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <zlib.h>

namespace engine {

namespace {

// Load compares this as a whole and refuses any other pack before reading further. The records
// below carry no field names, only order and width, so a change to their layout needs a new magic,
// or old packs would be read as nonsense.
constexpr std::string_view packMagic = "VORSAPK3";
constexpr std::string_view indexPath = "index.bin";
// The magic, then the length of the catalog's head: the head is read at start and the rooms'
// records after it only when a room is first wanted.
constexpr std::size_t indexPrefix = 4 + packMagic.size() + 8;
// A room's line in the head: name, order, where its record lies, and the record's checksum.
constexpr std::size_t roomLineBytes = 4 + 4 + 8 + 8 + 4;

// Writing and reading both take their paths from here, so after a change the sprites of packs
// already written are no longer found.
std::string spritePath(const std::string& name) { return "sprites/" + name + ".px"; }
std::string soundPath(const std::string& name) { return "sounds/" + name + ".ogg"; }

// ---- records -------------------------------------------------------------------------------

void put(BinaryWriter& w, const SpriteInfo& s) {
    // The get below takes these fields back in exactly this order and width; the two must change
    // together, as must the other pairs of put and get.
    w.str(s.name);
    w.i32(s.width);
    w.i32(s.height);
    w.i32(s.frames);
    w.f64(s.originX);
    w.f64(s.originY);
    w.f64(s.pixelSize);
    w.u8(static_cast<std::uint8_t>(s.shape));
    w.i32(s.box.left);
    w.i32(s.box.top);
    w.i32(s.box.right);
    w.i32(s.box.bottom);
    w.u32(static_cast<std::uint32_t>(s.masks.size()));
    for (const auto& m : s.masks) w.blob(m);
    w.u32(static_cast<std::uint32_t>(s.cues.size()));
    for (const auto& [cue, frame] : s.cues) {
        w.str(cue);
        w.i32(frame);
    }
    w.u8(s.streamed ? 1 : 0);
}

void get(BinaryReader& r, SpriteInfo& s) {
    s.name = r.str();
    s.width = r.i32();
    s.height = r.i32();
    s.frames = r.i32();
    s.originX = static_cast<float>(r.f64());
    s.originY = static_cast<float>(r.f64());
    s.pixelSize = static_cast<float>(r.f64());
    s.shape = static_cast<ShapeKind>(r.u8());
    // A braced list is evaluated from left to right, so the four numbers arrive as left, top,
    // right and bottom. Arguments in plain parentheses would have no such fixed order.
    s.box = {r.i32(), r.i32(), r.i32(), r.i32()};
    // The argument of count is the fewest bytes one entry can take, so a broken number cannot make
    // the list larger than the bytes left could fill.
    const auto masks = r.count(4);
    s.masks.resize(masks);
    for (auto& m : s.masks) m = r.blob();
    const auto cues = r.count(8);
    for (std::uint32_t i = 0; i < cues && r.ok(); ++i) {
        // The name is read in a statement of its own because an assignment evaluates its right
        // side first: with both reads in one line, the frame would be taken before the name.
        auto cue = r.str();
        s.cues[cue] = r.i32();
    }
    s.streamed = r.u8() != 0;
}

void put(BinaryWriter& w, const SoundInfo& s) {
    w.str(s.name);
    w.u8(static_cast<std::uint8_t>(s.kind));
    w.f64(s.seconds);
    w.str(s.group);
    w.i32(s.priority);
    w.f64(s.baseGain);
}

void get(BinaryReader& r, SoundInfo& s) {
    s.name = r.str();
    s.kind = static_cast<SoundKind>(r.u8());
    s.seconds = r.f64();
    s.group = r.str();
    s.priority = r.i32();
    s.baseGain = static_cast<float>(r.f64());
}

void put(BinaryWriter& w, const RoomInfo& room) {
    w.str(room.name);
    w.i32(room.order);
    w.i32(room.width);
    w.i32(room.height);
    w.u32(room.colour);
    w.u32(static_cast<std::uint32_t>(room.layers.size()));
    for (const auto& l : room.layers) {
        w.str(l.name);
        w.str(l.sprite.name);
        // Three yes-or-no values in one byte: visible is 1, tiledX 2, tiledY 4. A visible layer
        // tiled only downwards is written as 5.
        w.u8(static_cast<std::uint8_t>(l.visible | (l.tiledX << 1) | (l.tiledY << 2)));
        w.f64(l.x);
        w.f64(l.y);
        w.f64(l.hspeed);
        w.f64(l.vspeed);
        w.f64(l.alpha);
        w.i32(l.depth);
    }
    w.u32(static_cast<std::uint32_t>(room.stamps.size()));
    for (const auto& s : room.stamps) {
        w.str(s.sprite.name);
        w.i32(s.frame);
        w.f64(s.x);
        w.f64(s.y);
        w.f64(s.xscale);
        w.f64(s.yscale);
        w.i32(s.depth);
    }
    w.u32(static_cast<std::uint32_t>(room.solids.size()));
    for (const auto& s : room.solids) {
        w.str(s.type);
        w.f64(s.left);
        w.f64(s.top);
        w.f64(s.right);
        w.f64(s.bottom);
    }
    w.u32(static_cast<std::uint32_t>(room.instances.size()));
    for (const auto& p : room.instances) {
        w.str(p.type);
        w.f64(p.x);
        w.f64(p.y);
        w.f64(p.xscale);
        w.f64(p.yscale);
        w.f64(p.angle);
        w.u32(p.colour);
        w.u32(static_cast<std::uint32_t>(p.settings.size()));
        // Text and number are both written whichever of them the setting uses, so the reader needs
        // no mark to tell the kinds apart.
        for (const auto& s : p.settings) {
            w.str(s.key);
            w.str(s.text);
            w.f64(s.number);
        }
    }
}

// Names read from the pack must outlive the ids made from them: the catalog keeps every string
// it reads in the record that owns it, and ids point into those records.
void get(BinaryReader& r, RoomInfo& room, std::vector<std::string>& spriteNames) {
    room.name = r.str();
    room.order = r.i32();
    room.width = r.i32();
    room.height = r.i32();
    room.colour = r.u32();
    const auto layers = r.count(8);
    // A read that fails halfway ends the loop but leaves its half-filled entry in the list. The
    // caller has to look at r.ok() and drop the whole room, as readRoom does.
    for (std::uint32_t i = 0; i < layers && r.ok(); ++i) {
        BackgroundLayer l;
        l.name = r.str();
        // The name is only collected here, not yet made into an id: the vector still grows, which
        // may move its strings and would leave an id pointing at the old place. Layers come first
        // and stamps after them, and the ids are bound later in that same order.
        spriteNames.push_back(r.str());
        const auto flags = r.u8();
        l.visible = flags & 1;
        l.tiledX = flags & 2;
        l.tiledY = flags & 4;
        l.x = r.f64();
        l.y = r.f64();
        l.hspeed = r.f64();
        l.vspeed = r.f64();
        l.alpha = r.f64();
        l.depth = r.i32();
        room.layers.push_back(std::move(l));
    }
    // A count is never more than the bytes left could hold, so each list is made its size at
    // once rather than grown to up to twice it.
    const auto stamps = r.count(8);
    room.stamps.reserve(stamps);
    for (std::uint32_t i = 0; i < stamps && r.ok(); ++i) {
        Stamp s;
        spriteNames.push_back(r.str());
        s.frame = r.i32();
        s.x = r.f64();
        s.y = r.f64();
        s.xscale = r.f64();
        s.yscale = r.f64();
        s.depth = r.i32();
        room.stamps.push_back(s);
    }
    const auto solids = r.count(8);
    room.solids.reserve(solids);
    for (std::uint32_t i = 0; i < solids && r.ok(); ++i) {
        Solid s;
        s.type = r.str();
        s.left = r.f64();
        s.top = r.f64();
        s.right = r.f64();
        s.bottom = r.f64();
        room.solids.push_back(std::move(s));
    }
    const auto instances = r.count(8);
    room.instances.reserve(instances);
    for (std::uint32_t i = 0; i < instances && r.ok(); ++i) {
        PlacedInstance p;
        p.type = r.str();
        p.x = r.f64();
        p.y = r.f64();
        p.xscale = r.f64();
        p.yscale = r.f64();
        p.angle = r.f64();
        p.colour = r.u32();
        const auto settings = r.count(8);
        p.settings.reserve(settings);
        for (std::uint32_t k = 0; k < settings && r.ok(); ++k) {
            RoomSetting s;
            s.key = r.str();
            s.text = r.str();
            s.number = r.f64();
            p.settings.push_back(std::move(s));
        }
        room.instances.push_back(std::move(p));
    }
}

void put(BinaryWriter& w, const FontInfo& f) {
    w.str(f.name);
    w.i32(f.lineHeight);
    w.str(f.atlas);
    w.f64(f.atlasPixel);
    w.u32(static_cast<std::uint32_t>(f.glyphs.size()));
    for (const auto& [cp, g] : f.glyphs) {
        w.u32(static_cast<std::uint32_t>(cp));
        // The seven numbers are unlabelled; the reader below relies on this order.
        for (int v : {g.advance, g.atlasX, g.atlasY, g.width, g.height, g.offsetX, g.offsetY})
            w.i32(v);
    }
}

void get(BinaryReader& r, FontInfo& f) {
    f.name = r.str();
    f.lineHeight = r.i32();
    f.atlas = r.str();
    f.atlasPixel = static_cast<float>(r.f64());
    // A glyph takes exactly 32 bytes: its code point and seven numbers, 4 bytes each.
    const auto n = r.count(32);
    for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
        const auto cp = static_cast<char32_t>(r.u32());
        // A code point listed twice ends up with the numbers of its later entry.
        auto& g = f.glyphs[cp];
        g.advance = r.i32();
        g.atlasX = r.i32();
        g.atlasY = r.i32();
        g.width = r.i32();
        g.height = r.i32();
        g.offsetX = r.i32();
        g.offsetY = r.i32();
    }
}

void put(BinaryWriter& w, const PathInfo& p) {
    w.str(p.name);
    // Smooth is bit 1 and closed is bit 2, so a smooth closed path is written as 3.
    w.u8(static_cast<std::uint8_t>(p.smooth | (p.closed << 1)));
    w.i32(p.precision);
    w.u32(static_cast<std::uint32_t>(p.points.size()));
    for (const auto& pt : p.points) {
        w.f64(pt.x);
        w.f64(pt.y);
        w.f64(pt.speed);
    }
}

void get(BinaryReader& r, PathInfo& p) {
    p.name = r.str();
    const auto flags = r.u8();
    p.smooth = flags & 1;
    p.closed = flags & 2;
    p.precision = r.i32();
    const auto n = r.count(24);
    // Each point is three doubles, the 24 bytes given to count, and the braces keep them in the
    // order x, y, speed.
    for (std::uint32_t i = 0; i < n && r.ok(); ++i) p.points.push_back({r.f64(), r.f64(), r.f64()});
}

std::string deflateBytes(const std::vector<std::uint8_t>& in) {
    // Size goes in as the space there is, the worst case for this input, and comes back as the
    // bytes really used; the string is then cut to that.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, in.data(), static_cast<uLong>(in.size()),
              Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

std::vector<std::uint8_t> inflateBytes(std::string_view in, std::size_t expected) {
    std::vector<std::uint8_t> out(expected);
    uLongf size = static_cast<uLongf>(expected);
    // Data that is broken, or that unpacks to more or fewer bytes than expected, gives an empty
    // vector and never a partly filled one. Callers tell failure by that emptiness.
    if (uncompress(out.data(), &size, reinterpret_cast<const Bytef*>(in.data()),
                   static_cast<uLong>(in.size())) != Z_OK ||
        size != expected)
        return {};
    return out;
}

// A sprite file: frame count, then (count + 1) offsets into the data that follows, then each
// frame deflated on its own, so one frame of a long cinematic is read without the others.
constexpr std::size_t frameHeader(std::size_t frames) { return 4 + 8 * (frames + 1); }

// Made over a room's record when the index is written and again when the record is read, so both
// sides must use the same sum.
std::uint32_t checksum(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

} // namespace

std::string encodeSpriteFrames(const std::vector<std::vector<std::uint8_t>>& frames) {
    std::vector<std::string> packed;
    packed.reserve(frames.size());
    for (const auto& f : frames) packed.push_back(deflateBytes(f));
    BinaryWriter w;
    w.u32(static_cast<std::uint32_t>(frames.size()));
    // Offsets count from the start of the file, table included. Two frames packed to 100 and 50
    // bytes have a header of 4 + 8 * 3 = 28, so the table holds 28, 128 and 178.
    std::uint64_t offset = frameHeader(frames.size());
    for (const auto& p : packed) {
        w.u64(offset);
        offset += p.size();
    }
    // One offset more than there are frames: the end of the last one. A frame's length is thus the
    // next offset minus its own, with no special case for the last.
    w.u64(offset);
    std::string out = w.take();
    for (const auto& p : packed) out += p;
    return out;
}

std::string encodeIndex(const PackContents& c) {
    BinaryWriter w;
    // The sections follow each other without marks, and load reads them in this order: palette,
    // sprites, sounds, room lines, length of the rooms' records, fonts, paths, shaders, texts.
    w.u32(static_cast<std::uint32_t>(c.palette.rgba.size()));
    for (auto colour : c.palette.rgba) w.u32(colour);
    w.u32(static_cast<std::uint32_t>(c.sprites.size()));
    for (const auto& s : c.sprites) put(w, s.info);
    w.u32(static_cast<std::uint32_t>(c.sounds.size()));
    for (const auto& s : c.sounds) put(w, s.info);
    std::string records;
    w.u32(static_cast<std::uint32_t>(c.rooms.size()));
    for (const auto& r : c.rooms) {
        BinaryWriter record;
        put(record, r);
        w.str(r.name);
        w.i32(r.order);
        // The offset is taken before the record is appended, and counts from the first room's
        // record rather than from the start of the file. Rooms of 300 and 200 bytes get offsets 0
        // and 300. Counting this way, a line does not depend on the length of the head it is
        // itself part of.
        w.u64(records.size());
        w.u64(record.bytes().size());
        w.u32(checksum(record.bytes()));
        records += record.bytes();
    }
    // With the two rooms above this is 500. Load needs it to work out where the file must end.
    w.u64(records.size());
    w.u32(static_cast<std::uint32_t>(c.fonts.size()));
    for (const auto& f : c.fonts) put(w, f);
    w.u32(static_cast<std::uint32_t>(c.paths.size()));
    for (const auto& p : c.paths) put(w, p);
    w.u32(static_cast<std::uint32_t>(c.shaders.size()));
    for (const auto& s : c.shaders) {
        w.str(s.name);
        w.str(s.about);
    }
    w.u32(static_cast<std::uint32_t>(c.texts.size()));
    for (const auto& t : c.texts) {
        w.str(t.name);
        w.u32(static_cast<std::uint32_t>(t.lines.size()));
        for (const auto& line : t.lines) w.str(line);
    }
    BinaryWriter out;
    out.str(packMagic);
    // The length of the head alone, without this prefix and without the rooms' records; the first
    // record therefore starts at indexPrefix plus this number.
    out.u64(w.bytes().size());
    return out.take() + w.take() + records;
}

void writePack(const PackContents& c,
               const std::function<void(const std::string&, const std::string&)>& write) {
    for (const auto& s : c.sprites) write(spritePath(s.info.name), encodeSpriteFrames(s.frames));
    for (const auto& s : c.sounds) write(soundPath(s.info.name), s.encoded);
    // The index goes last, after the sprite and sound files it lists.
    write(std::string(indexPath), encodeIndex(c));
}

// ---- the catalog ---------------------------------------------------------------------------

namespace {

// A room of the pack as its head lists it; the room itself is read the first time it is asked for.
struct RoomLine {
    std::string name;
    int order = 0;
    std::uint64_t offset = 0, length = 0; ///< within the rooms' records
    std::uint32_t checksum = 0;
};

// A room read from the pack. Its sprite ids point at names it holds itself.
struct ReadRoom {
    RoomInfo info;
    std::vector<std::string> spriteNames;
};

} // namespace

struct AssetCatalog::Impl {
    PackContents contents; // infos; frames and sound data only when held in memory
    // Not owned. Null for a catalog held in memory; for a loaded one it has to outlive the
    // catalog, since rooms, frames and sounds are read through it later.
    ReadFiles* pack = nullptr;
    bool inMemory = false;

    // From the hash of a name to a place in a list. For rooms that list is contents.rooms in
    // memory, but roomLines for a pack on disk.
    std::unordered_map<std::uint64_t, std::size_t> sprites, sounds, rooms, fonts, paths, shaders,
        texts;
    std::vector<std::string> roomNames; // in room order
    std::vector<const SpriteInfo*> spriteList;
    std::vector<const SoundInfo*> soundList;
    std::unordered_map<std::string, std::size_t> textByFile;

    // Rooms of a pack on disk, by their line in the head. A room once read stays where it is
    // for the rest of the run, since the world keeps pointers to it; one that cannot be read
    // is not tried again. The mutex guards all of it: the catalog is shared across threads.
    std::vector<RoomLine> roomLines;
    std::uint64_t roomRecordsStart = 0;
    mutable std::mutex roomMutex;
    mutable std::vector<std::unique_ptr<ReadRoom>> readRooms;
    mutable std::vector<bool> unreadable;
    mutable std::vector<const RoomInfo*> roomOrder;
    mutable bool everyRoomRead = false;

    // Frames of sprites that are not streamed, kept once read.
    mutable std::unordered_map<std::uint64_t, std::vector<std::vector<std::uint8_t>>> frameCache;

    // Compares hashes alone and gives null for an unknown id. The pointer leads into the vector
    // itself, so the vector must not grow afterwards.
    template <class T, class Key>
    static const T* at(const std::vector<T>& v,
                       const std::unordered_map<std::uint64_t, std::size_t>& m, Key id) {
        auto it = m.find(id.hash);
        return it == m.end() ? nullptr : &v[it->second];
    }

    // Builds the lookups once contents, or the room lines, are complete. It must run a single
    // time: the lists are appended to, and they hold pointers into contents that further growth
    // would break. Of two assets with one name the map keeps the later, while the list shows both.
    void index() {
        auto& c = contents;
        for (std::size_t i = 0; i < c.sprites.size(); ++i) {
            sprites[nameHash(c.sprites[i].info.name)] = i;
            spriteList.push_back(&c.sprites[i].info);
        }
        for (std::size_t i = 0; i < c.sounds.size(); ++i) {
            sounds[nameHash(c.sounds[i].info.name)] = i;
            soundList.push_back(&c.sounds[i].info);
        }
        for (std::size_t i = 0; i < c.fonts.size(); ++i) fonts[nameHash(c.fonts[i].name)] = i;
        for (std::size_t i = 0; i < c.paths.size(); ++i) paths[nameHash(c.paths[i].name)] = i;
        for (std::size_t i = 0; i < c.shaders.size(); ++i) shaders[nameHash(c.shaders[i].name)] = i;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            texts[nameHash(c.texts[i].name)] = i;
            textByFile[c.texts[i].name] = i;
        }
        // Rooms by name and in room order, from the head's lines or from the rooms in memory.
        std::vector<std::pair<int, std::string>> order;
        if (inMemory) {
            for (std::size_t i = 0; i < c.rooms.size(); ++i) {
                rooms[nameHash(c.rooms[i].name)] = i;
                order.emplace_back(c.rooms[i].order, c.rooms[i].name);
                roomOrder.push_back(&c.rooms[i]);
            }
            // Stable, so rooms with the same order number keep the sequence they were listed in;
            // the names further down are sorted the same way and so match.
            std::stable_sort(
                roomOrder.begin(), roomOrder.end(),
                [](const RoomInfo* a, const RoomInfo* b) { return a->order < b->order; });
            everyRoomRead = true;
        } else {
            for (std::size_t i = 0; i < roomLines.size(); ++i) {
                rooms[nameHash(roomLines[i].name)] = i;
                order.emplace_back(roomLines[i].order, roomLines[i].name);
            }
            // One empty slot per line: null means not read yet, and unreadable starts out false.
            readRooms.resize(roomLines.size());
            unreadable.resize(roomLines.size());
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [o, name] : order) roomNames.push_back(std::move(name));
    }

    // Ids inside rooms point at names held by the rooms' own records (see get() above).
    void bindRoomSprites(std::vector<std::vector<std::string>>& names) {
        // The names move into the catalog before any id is made from them, because an id only
        // views its string. From here on these lists must stay as they are.
        roomSpriteNames = std::move(names);
        for (std::size_t i = 0; i < contents.rooms.size(); ++i) {
            auto& room = contents.rooms[i];
            auto& list = roomSpriteNames[i];
            std::size_t k = 0;
            // The counter runs on from the layers into the stamps. With two layers the first stamp
            // takes name 2, so the lists have to be filled layers first.
            for (auto& l : room.layers) l.sprite = SpriteId{list[k++]};
            for (auto& s : room.stamps) s.sprite = SpriteId{list[k++]};
        }
    }
    std::vector<std::vector<std::string>> roomSpriteNames;

    // The room of a line of the head, read now if it was not yet; the mutex is held.
    const RoomInfo* roomAt(std::size_t line) const {
        if (readRooms[line]) return &readRooms[line]->info;
        if (unreadable[line]) return nullptr;
        auto room = readRoom(roomLines[line]);
        if (!room) {
            // Remembered so that later calls answer null at once instead of reading and checking
            // the same bytes again.
            unreadable[line] = true;
            return nullptr;
        }
        readRooms[line] = std::move(room);
        // The room sits behind its own pointer, so this address holds for as long as the catalog
        // does.
        return &readRooms[line]->info;
    }

    std::unique_ptr<ReadRoom> readRoom(const RoomLine& line) const {
        auto bytes = pack->readRange(indexPath, roomRecordsStart + line.offset, line.length);
        // The sum is checked before anything is decoded, so a changed record is normally dropped
        // here.
        if (!bytes || checksum(*bytes) != line.checksum) return nullptr;
        auto room = std::make_unique<ReadRoom>();
        BinaryReader r(*bytes);
        get(r, room->info, room->spriteNames);
        // The record has to be used up to its last byte and agree with its line on name and order;
        // otherwise it belongs to another room or another layout.
        if (!r.ok() || !r.atEnd() || room->info.name != line.name || room->info.order != line.order)
            return nullptr;
        // Now the list of names is complete and no longer grows, so ids may point into it. They
        // stay valid along with the ReadRoom that holds both.
        std::size_t k = 0;
        for (auto& l : room->info.layers) l.sprite = SpriteId{room->spriteNames[k++]};
        for (auto& s : room->info.stamps) s.sprite = SpriteId{room->spriteNames[k++]};
        return room;
    }
};

AssetCatalog::AssetCatalog() : impl_(std::make_unique<Impl>()) {}
AssetCatalog::~AssetCatalog() = default;

// The ids in the rooms may view strings of the caller, which need to live only until this returns:
// the names are copied out first, then each id is pointed at the copy.
std::unique_ptr<AssetCatalog> AssetCatalog::fromContents(PackContents contents) {
    std::unique_ptr<AssetCatalog> cat(new AssetCatalog());
    cat->impl_->contents = std::move(contents);
    cat->impl_->inMemory = true;
    // Room sprite ids handed in may point at the caller's strings; rebind them to ours.
    std::vector<std::vector<std::string>> names;
    for (const auto& room : cat->impl_->contents.rooms) {
        auto& list = names.emplace_back();
        for (const auto& l : room.layers) list.emplace_back(l.sprite.name);
        for (const auto& s : room.stamps) list.emplace_back(s.sprite.name);
    }
    cat->impl_->bindRoomSprites(names);
    cat->impl_->index();
    return cat;
}

// On failure returns null with the reason in error. Rooms are only checked for their place in the
// file here; a record with wrong contents shows up when that room is first read.
std::unique_ptr<AssetCatalog> AssetCatalog::load(ReadFiles& pack, std::string& error) {
    const auto damaged = [&] {
        error = "index.bin is damaged";
        return nullptr;
    };
    auto prefix = pack.readRange(indexPath, 0, indexPrefix);
    if (!prefix) {
        // The prefix is 4 + 8 + 8 = 20 bytes. If they cannot be read, an empty range tells the two
        // cases apart: it fails too when there is no file, and succeeds when the file is merely
        // too short.
        if (!pack.readRange(indexPath, 0, 0)) {
            error = "the pack has no index.bin (was the data baked?)";
            return nullptr;
        }
        return damaged();
    }
    BinaryReader p(*prefix);
    if (p.str() != packMagic) {
        error = "index.bin is not a pack of this version of the game";
        return nullptr;
    }
    const auto headBytes = p.u64();
    auto head = pack.readRange(indexPath, indexPrefix, headBytes);
    if (!head) return damaged();

    std::unique_ptr<AssetCatalog> cat(new AssetCatalog());
    auto& c = cat->impl_->contents;
    BinaryReader r(*head);
    const auto colours = r.count(4);
    for (std::uint32_t i = 0; i < colours && r.ok(); ++i) c.palette.rgba.push_back(r.u32());
    const auto sprites = r.count(8);
    for (std::uint32_t i = 0; i < sprites && r.ok(); ++i) get(r, c.sprites.emplace_back().info);
    const auto sounds = r.count(8);
    for (std::uint32_t i = 0; i < sounds && r.ok(); ++i) get(r, c.sounds.emplace_back().info);
    auto& roomLines = cat->impl_->roomLines;
    // A line with an empty name takes 28 bytes, which bounds the count and with it the reserve
    // below.
    const auto rooms = r.count(roomLineBytes);
    roomLines.reserve(rooms);
    for (std::uint32_t i = 0; i < rooms && r.ok(); ++i) {
        auto& line = roomLines.emplace_back();
        line.name = r.str();
        line.order = r.i32();
        line.offset = r.u64();
        line.length = r.u64();
        line.checksum = r.u32();
    }
    const auto roomBytes = r.u64();
    const auto fonts = r.count(8);
    for (std::uint32_t i = 0; i < fonts && r.ok(); ++i) get(r, c.fonts.emplace_back());
    const auto paths = r.count(8);
    for (std::uint32_t i = 0; i < paths && r.ok(); ++i) get(r, c.paths.emplace_back());
    const auto shaders = r.count(8);
    for (std::uint32_t i = 0; i < shaders && r.ok(); ++i) {
        auto& s = c.shaders.emplace_back();
        s.name = r.str();
        s.about = r.str();
    }
    const auto texts = r.count(8);
    for (std::uint32_t i = 0; i < texts && r.ok(); ++i) {
        auto& t = c.texts.emplace_back();
        t.name = r.str();
        const auto lines = r.count(4);
        for (std::uint32_t k = 0; k < lines && r.ok(); ++k) t.lines.push_back(r.str());
    }
    // Bytes left over are refused as well as missing ones, since either means that the head was
    // not written in the layout read here.
    if (!r.ok() || !r.atEnd()) return damaged();

    // The rooms' records are not read yet, but they must all lie in the file, and the file must
    // end where they do: a pack cut short is refused now rather than found out in a later room.
    const std::uint64_t start = indexPrefix + headBytes;
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    // Keeps start + roomBytes from wrapping round to a small number, which would make the check of
    // the file's end look in the wrong place.
    if (roomBytes > most - start) return damaged();
    // The offset is tested first so that the subtraction cannot go below zero, and no sum is
    // formed that could wrap. With 500 bytes of records, offset 300 and length 200 pass, while
    // length 201 is refused.
    for (const auto& line : roomLines)
        if (line.offset > roomBytes || line.length > roomBytes - line.offset) return damaged();
    // An empty range at the expected end must be readable and one byte more must not, which
    // together pin the file's length exactly.
    if (!pack.readRange(indexPath, start + roomBytes, 0) ||
        pack.readRange(indexPath, start + roomBytes, 1))
        return damaged();

    cat->impl_->pack = &pack;
    cat->impl_->roomRecordsStart = start;
    cat->impl_->index();
    return cat;
}

const Palette& AssetCatalog::palette() const { return impl_->contents.palette; }

const SpriteInfo* AssetCatalog::find(SpriteId id) const {
    auto it = impl_->sprites.find(id.hash);
    return it == impl_->sprites.end() ? nullptr : &impl_->contents.sprites[it->second].info;
}
const SoundInfo* AssetCatalog::find(SoundId id) const {
    auto it = impl_->sounds.find(id.hash);
    return it == impl_->sounds.end() ? nullptr : &impl_->contents.sounds[it->second].info;
}
const RoomInfo* AssetCatalog::find(RoomId id) const {
    if (impl_->inMemory) return Impl::at(impl_->contents.rooms, impl_->rooms, id);
    auto it = impl_->rooms.find(id.hash);
    if (it == impl_->rooms.end()) return nullptr;
    // Even a lookup may read a room and change the shared lists, so it takes the mutex. Rooms in
    // memory returned above without it, as nothing is read for them.
    std::lock_guard lock(impl_->roomMutex);
    return impl_->roomAt(it->second);
}
const FontInfo* AssetCatalog::find(FontId id) const {
    return Impl::at(impl_->contents.fonts, impl_->fonts, id);
}
const PathInfo* AssetCatalog::find(PathId id) const {
    return Impl::at(impl_->contents.paths, impl_->paths, id);
}
const ShaderInfo* AssetCatalog::find(ShaderId id) const {
    return Impl::at(impl_->contents.shaders, impl_->shaders, id);
}
const TextFileInfo* AssetCatalog::find(TextFileId id) const {
    return Impl::at(impl_->contents.texts, impl_->texts, id);
}

// The first call on a pack reads the rooms not read so far, in room order, and holds the mutex all
// the while. Rooms that cannot be read are left out, though roomNames still lists them. The list
// does not change after that, so the reference may be used once the lock is gone.
const std::vector<const RoomInfo*>& AssetCatalog::rooms() const {
    std::lock_guard lock(impl_->roomMutex);
    if (!impl_->everyRoomRead) {
        for (const auto& name : impl_->roomNames)
            if (const auto* room = impl_->roomAt(impl_->rooms.at(nameHash(name))))
                impl_->roomOrder.push_back(room);
        impl_->everyRoomRead = true;
    }
    return impl_->roomOrder;
}
const std::vector<std::string>& AssetCatalog::roomNames() const { return impl_->roomNames; }
const std::vector<const SpriteInfo*>& AssetCatalog::sprites() const { return impl_->spriteList; }
const std::vector<const SoundInfo*>& AssetCatalog::sounds() const { return impl_->soundList; }

// The id views the caller's name only for the length of this call; the result does not depend on
// it.
const RoomInfo* AssetCatalog::roomNamed(std::string_view name) const { return find(RoomId{name}); }
const SpriteInfo* AssetCatalog::spriteNamed(std::string_view name) const {
    return find(SpriteId{name});
}
const SoundInfo* AssetCatalog::soundNamed(std::string_view name) const {
    return find(SoundId{name});
}
const TextFileInfo* AssetCatalog::textNamed(std::string_view fileName) const {
    auto it = impl_->textByFile.find(std::string(fileName));
    return it == impl_->textByFile.end() ? nullptr : &impl_->contents.texts[it->second];
}

// Gives one byte per pixel, width times height in all, or an empty vector for an unknown sprite, a
// frame out of range or data that cannot be read.
std::vector<std::uint8_t> AssetCatalog::framePixels(SpriteId id, int frame) const {
    auto it = impl_->sprites.find(id.hash);
    if (it == impl_->sprites.end()) return {};
    const auto& sprite = impl_->contents.sprites[it->second];
    const auto& info = sprite.info;
    if (frame < 0 || frame >= info.frames) return {};
    if (impl_->inMemory) {
        return static_cast<std::size_t>(frame) < sprite.frames.size() ? sprite.frames[frame]
                                                                      : std::vector<std::uint8_t>{};
    }
    const std::size_t size = static_cast<std::size_t>(info.width) * info.height;
    if (!info.streamed) {
        auto cached = impl_->frameCache.find(id.hash);
        // The first frame asked for brings in the whole sprite. The result is kept even if the
        // file could not be read, so such a sprite goes on giving empty frames without another
        // try.
        if (cached == impl_->frameCache.end())
            cached = impl_->frameCache.emplace(id.hash, allFramePixels(id)).first;
        return static_cast<std::size_t>(frame) < cached->second.size()
                   ? cached->second[frame]
                   : std::vector<std::uint8_t>{};
    }
    const auto path = spritePath(info.name);
    // Takes two neighbouring offsets at once, the frame's start and its end. For frame 5 these are
    // the 16 bytes from 4 + 8 * 5 = 44. Streamed frames are not cached: asking again reads again.
    auto offsets = impl_->pack->readRange(path, 4 + 8 * static_cast<std::size_t>(frame), 16);
    if (!offsets) return {};
    BinaryReader r(*offsets);
    const auto begin = r.u64(), end = r.u64();
    // Both numbers are unsigned, so a reversed pair would otherwise turn into a huge length.
    if (end < begin) return {};
    auto packed = impl_->pack->readRange(path, begin, end - begin);
    if (!packed) return {};
    return inflateBytes(*packed, size);
}

std::vector<std::vector<std::uint8_t>> AssetCatalog::allFramePixels(SpriteId id) const {
    auto it = impl_->sprites.find(id.hash);
    if (it == impl_->sprites.end()) return {};
    const auto& sprite = impl_->contents.sprites[it->second];
    const auto& info = sprite.info;
    // Comes before the test for memory, so a streamed sprite gives nothing here in either kind of
    // catalog; its frames are to be had one at a time from framePixels.
    if (info.streamed) return {};
    if (impl_->inMemory) return sprite.frames;
    // Only looks in the cache and does not fill it; framePixels is what stores the result.
    if (auto cached = impl_->frameCache.find(id.hash); cached != impl_->frameCache.end())
        return cached->second;
    const std::size_t size = static_cast<std::size_t>(info.width) * info.height;
    std::vector<std::vector<std::uint8_t>> frames;
    if (auto bytes = impl_->pack->read(spritePath(info.name))) {
        BinaryReader r(*bytes);
        const auto n = r.u32();
        std::vector<std::uint64_t> offsets;
        // Reads n + 1 offsets, the end of the last frame included. If the table is cut short r is
        // no longer ok, and the loop below does not start on offsets that are missing.
        for (std::uint32_t i = 0; i <= n && r.ok(); ++i) offsets.push_back(r.u64());
        for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
            // A bad pair ends the list, and the frames before it are kept. A frame that merely
            // fails to unpack is added empty instead, so those after it keep their numbers.
            if (offsets[i + 1] < offsets[i] || offsets[i + 1] > bytes->size()) break;
            frames.push_back(inflateBytes(
                std::string_view(*bytes).substr(offsets[i], offsets[i + 1] - offsets[i]), size));
        }
    }
    return frames;
}

// Nullopt means an unknown sound or, for a pack on disk, whatever its read could not deliver. The
// bytes are still encoded as they were baked, and nothing is cached.
std::optional<std::string> AssetCatalog::soundData(SoundId id) const {
    const auto* sound = Impl::at(impl_->contents.sounds, impl_->sounds, id);
    if (!sound) return std::nullopt;
    if (impl_->inMemory) return sound->encoded;
    return impl_->pack->read(soundPath(sound->info.name));
}

std::optional<std::size_t> AssetCatalog::soundSize(SoundId id) const {
    const auto* sound = Impl::at(impl_->contents.sounds, impl_->sounds, id);
    if (!sound) return std::nullopt;
    if (impl_->inMemory) return sound->encoded.size();
    // Asks the pack for the file's size, so the sound itself is not fetched here.
    return impl_->pack->size(soundPath(sound->info.name));
}

std::optional<std::string> AssetCatalog::soundPart(SoundId id, std::size_t offset,
                                                   std::size_t length) const {
    const auto* sound = Impl::at(impl_->contents.sounds, impl_->sounds, id);
    if (!sound) return std::nullopt;
    if (!impl_->inMemory)
        return impl_->pack->readRange(soundPath(sound->info.name), offset, length);
    // A part that runs past the end is refused whole rather than shortened. Of 1000 bytes, offset
    // 900 with length 100 is given and length 101 is not; offset 1000 with length 0 gives an empty
    // string. Testing the offset first keeps the subtraction from wrapping.
    if (offset > sound->encoded.size() || sound->encoded.size() - offset < length)
        return std::nullopt;
    return sound->encoded.substr(offset, length);
}

} // namespace engine
