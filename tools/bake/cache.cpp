/*
 * Keeps the result of each job on disk so that a later bake can reuse it. A record, filed under
 * its job's slot, holds the key, the dependency hashes and a small index; the larger pack files
 * lie apart as blobs named by their content hash. Cache::store writes the blobs and then the
 * record, while Cache::find reads a record back and hands out a result only when slot, key,
 * dependencies and blobs all still hold. Both return the same shape of Baked, without pixels or
 * samples. Cache::sweep deletes the blobs that no readable record lists.
 */
#include "tools/bake/cache.hpp"

#include "engine/serial.hpp"

#include <fmt/format.h>

#include <map>

namespace bake {

namespace {

constexpr std::string_view recordMagic = "VORSABAKEREC";

// The pack reads from memory when a record's index is read back.
struct MemoryFiles : engine::ReadFiles {
    std::string index;
    std::optional<std::string> read(std::string_view path) override {
        if (path == "index.bin") return index;
        return std::nullopt;
    }
};

// A record's small index is the pack's own index format, read back by the game's own reader.
bool readIndex(const std::string& index, Output& out) {
    // The loader runs against memory alone: it gets the index under its usual name and nothing for
    // any other path.
    MemoryFiles files;
    files.index = index;
    std::string error;
    auto catalog = engine::AssetCatalog::load(files, error);
    if (!catalog) return false;
    auto& c = out.contents;
    c.palette = catalog->palette();
    // Walks the listed assets in their recorded order, so the caller must fill out.listed first. A
    // listed name that the index lacks makes the whole record useless, and find() then treats it
    // as a miss.
    for (const auto& l : out.listed) {
        if (l.kind == "sprite") {
            const auto* s = catalog->spriteNamed(l.name);
            if (!s) return false;
            // The pixels stay empty here, just as store() leaves them after clearing the frames;
            // the blobs hold them.
            c.sprites.push_back({*s, {}});
        } else if (l.kind == "sound") {
            const auto* s = catalog->soundNamed(l.name);
            if (!s) return false;
            c.sounds.push_back({*s, {}});
        } else if (l.kind == "room") {
            const auto* r = catalog->roomNamed(l.name);
            if (!r) return false;
            auto room = *r;
            // The catalog dies when this function returns, and a sprite id keeps only a view of
            // its name. Interning gives the name storage that lasts, so the copied room doesn't
            // point into freed memory.
            for (auto& layer : room.layers)
                layer.sprite = engine::SpriteId{intern(layer.sprite.name)};
            for (auto& stamp : room.stamps)
                stamp.sprite = engine::SpriteId{intern(stamp.sprite.name)};
            c.rooms.push_back(std::move(room));
        } else if (l.kind == "font") {
            const auto* f = catalog->find(engine::FontId{l.name});
            if (!f) return false;
            c.fonts.push_back(*f);
        } else if (l.kind == "path") {
            const auto* p = catalog->find(engine::PathId{l.name});
            if (!p) return false;
            c.paths.push_back(*p);
        } else if (l.kind == "shader") {
            const auto* s = catalog->find(engine::ShaderId{l.name});
            if (!s) return false;
            c.shaders.push_back(*s);
        } else if (l.kind == "text") {
            const auto* t = catalog->textNamed(l.name);
            if (!t) return false;
            c.texts.push_back(*t);
        }
    }
    return true;
}

} // namespace

// temp_ is built from dir_, which works because dir_ is declared first in the class. The folders
// are made here, since sweep() iterates over records and blobs without checking that they exist.
Cache::Cache(fs::path dir) : dir_(std::move(dir)), temp_(dir_ / "tmp") {
    fs::create_directories(dir_ / "records");
    fs::create_directories(dir_ / "blobs");
    fs::create_directories(temp_);
}

// The name comes from the slot and not from the key, so a job whose key has changed overwrites its
// old record instead of leaving a second one behind.
fs::path Cache::recordPath(const Job& job) const {
    return dir_ / "records" / (hex(hashBytes(job.slot)) + ".rec");
}

fs::path Cache::blob(std::uint64_t hash) const { return dir_ / "blobs" / hex(hash); }

namespace {

// A record as it lies on disk.
struct Record {
    std::string slot;
    std::uint64_t key = 0;
    std::vector<std::pair<std::string, std::uint64_t>> deps, files;
    std::vector<Listed> listed;
    std::vector<Reference> refs;
    std::string index;
};

// The layout has no field tags: decode() must read the same fields in the same order and widths.
// Change one and the other has to follow.
std::string encode(const Record& rec) {
    engine::BinaryWriter w;
    w.str(recordMagic);
    w.str(rec.slot);
    w.u64(rec.key);
    auto pairs = [&](const std::vector<std::pair<std::string, std::uint64_t>>& list) {
        w.u32(static_cast<std::uint32_t>(list.size()));
        for (const auto& [name, hash] : list) {
            w.str(name);
            w.u64(hash);
        }
    };
    pairs(rec.deps);
    w.u32(static_cast<std::uint32_t>(rec.listed.size()));
    for (const auto& l : rec.listed) {
        w.str(l.kind);
        w.str(l.name);
        w.u8(l.named ? 1 : 0);
        w.u32(static_cast<std::uint32_t>(l.extras.size()));
        for (const auto& [k, v] : l.extras) {
            w.str(k);
            w.str(v);
        }
    }
    w.u32(static_cast<std::uint32_t>(rec.refs.size()));
    for (const auto& ref : rec.refs) {
        w.str(ref.kind);
        w.str(ref.name);
        w.i32(ref.line);
    }
    w.str(rec.index);
    pairs(rec.files);
    return w.take();
}

// Gives nothing for a wrong magic, a record cut short or bytes left over at the end. The loops
// also stop as soon as the reader fails, so a damaged count can't keep them running.
std::optional<Record> decode(std::string_view bytes) {
    engine::BinaryReader r(bytes);
    if (r.str() != recordMagic) return std::nullopt;
    Record rec;
    rec.slot = r.str();
    rec.key = r.u64();
    auto pairs = [&](std::vector<std::pair<std::string, std::uint64_t>>& list) {
        const auto n = r.count(12);
        for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
            // Read into a local first: the order in which function arguments are evaluated is
            // unspecified, so two reads in one call could swap name and hash.
            auto name = r.str();
            list.emplace_back(std::move(name), r.u64());
        }
    };
    pairs(rec.deps);
    const auto listed = r.count(13);
    for (std::uint32_t i = 0; i < listed && r.ok(); ++i) {
        Listed l;
        l.kind = r.str();
        l.name = r.str();
        l.named = r.u8() != 0;
        const auto extras = r.count(8);
        for (std::uint32_t k = 0; k < extras && r.ok(); ++k) {
            // The key needs its own statement too. In an assignment the right side is evaluated
            // first, so reading both in one line would take the value before the key.
            auto key = r.str();
            l.extras[key] = r.str();
        }
        rec.listed.push_back(std::move(l));
    }
    const auto refs = r.count(12);
    for (std::uint32_t i = 0; i < refs && r.ok(); ++i) {
        Reference ref;
        ref.kind = r.str();
        ref.name = r.str();
        ref.line = r.i32();
        rec.refs.push_back(std::move(ref));
    }
    rec.index = r.str();
    pairs(rec.files);
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return rec;
}

// Turns a failed read into an empty result, because a record that isn't there is an ordinary miss
// and no reason to stop the bake.
std::optional<std::string> tryRead(const fs::path& path) {
    try {
        return readFile(path);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Baked> Cache::find(const Job& job, const Sources& sources) const {
    const auto bytes = tryRead(recordPath(job));
    if (!bytes) return std::nullopt;
    auto rec = decode(*bytes);
    // The slot is compared as text as well, since two slots whose hashes collide would share one
    // record file.
    if (!rec || rec->slot != job.slot || rec->key != job.key) return std::nullopt;
    // Compares the hash of each dependency as it is now with the one noted when the job ran; a
    // single difference means baking again.
    for (const auto& [dep, hash] : rec->deps)
        if (sources.depHash(dep) != hash) return std::nullopt;
    // The record alone is not enough: if one of its blobs has gone, the pack could not be filled
    // from it. Only the blob's presence is checked, not its content.
    for (const auto& [path, hash] : rec->files)
        if (!fs::exists(blob(hash))) return std::nullopt;
    Baked b;
    // Must come before readIndex(), which looks up the assets named in b.meta.listed.
    b.meta.listed = std::move(rec->listed);
    b.meta.refs = std::move(rec->refs);
    if (!readIndex(rec->index, b.meta)) return std::nullopt;
    b.files = std::move(rec->files);
    b.deps = std::move(rec->deps);
    return b;
}

Baked Cache::store(const Job& job, std::vector<std::pair<std::string, std::uint64_t>> deps,
                   Output output) {
    Record rec;
    rec.slot = job.slot;
    rec.key = job.key;
    // The writer hands over the pack file by file. The index goes into the record itself, and the
    // other files become blobs.
    engine::writePack(output.contents, [&](const std::string& path, const std::string& bytes) {
        if (path == "index.bin") {
            rec.index = bytes;
            return;
        }
        const auto hash = hashBytes(bytes, 7);
        // Equal content gives an equal name, so a file that two jobs both produce is written once
        // and listed in both records.
        if (!fs::exists(blob(hash))) writeFileAtomic(blob(hash), bytes);
        rec.files.emplace_back(path, hash);
    });
    rec.deps = std::move(deps);
    // Copied, not moved: output goes back to the caller further down with these lists intact.
    rec.listed = output.listed;
    rec.refs = output.refs;
    // Written after its blobs, so a bake that stops half-way leaves spare blobs at worst, never a
    // new record that names files not yet written.
    writeFileAtomic(recordPath(job), encode(rec));

    // What the pack's index needs stays; pixels and samples now live in the blobs.
    for (auto& s : output.contents.sprites) s.frames.clear();
    for (auto& s : output.contents.sounds) s.encoded.clear();
    Baked b;
    b.meta = std::move(output);
    b.files = std::move(rec.files);
    b.deps = std::move(rec.deps);
    return b;
}

// Works in two passes: the names in use are gathered from all records before the first blob is
// removed, so giving up in the first pass has deleted nothing.
void Cache::sweep() const {
    std::set<std::string> named;
    for (const auto& entry : fs::directory_iterator(dir_ / "records")) {
        // Names with a leading dot are the temporary files of writeFileAtomic(), perhaps still
        // being written; the blob pass leaves them alone for the same reason.
        if (entry.path().filename().string().starts_with('.')) continue;
        const auto bytes = tryRead(entry.path());
        const auto rec = bytes ? decode(*bytes) : std::nullopt;
        // A record that cannot be read may be another bake's, half-way: keep everything.
        if (!rec) return;
        for (const auto& [path, hash] : rec->files) named.insert(hex(hash));
    }
    for (const auto& entry : fs::directory_iterator(dir_ / "blobs")) {
        const auto name = entry.path().filename().string();
        // Errors from the removal are dropped: a blob that can't be deleted merely stays until a
        // later sweep.
        std::error_code ec;
        if (!named.contains(name) && !name.starts_with('.')) fs::remove(entry.path(), ec);
    }
}

} // namespace bake
