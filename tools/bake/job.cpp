/*
 * Gathers what a job makes and tracks what it reads. A running job asks Context for its inputs,
 * and the reading methods put a name and hash into deps_ before they hand back content; what is
 * reached through sources() directly is not recorded. Finished assets go to Output, where add
 * keeps the listing and the pack data in step. takeDeps moves the record out, so it belongs after
 * the job's last read.
 */
#include "tools/bake/job.hpp"

#include <fmt/format.h>

#include <atomic>
#include <unistd.h>

namespace bake {

Listed& Output::add(engine::SpriteData s, bool named) {
    // The name is copied here, before the next line moves the sprite away.
    listed.push_back({"sprite", s.info.name, named, {}});
    contents.sprites.push_back(std::move(s));
    // The reference holds only until the next add, which may move the vector's storage.
    return listed.back();
}
Listed& Output::add(engine::SoundData s) {
    listed.push_back({"sound", s.info.name, true, {}});
    contents.sounds.push_back(std::move(s));
    return listed.back();
}
Listed& Output::add(engine::RoomInfo r) {
    listed.push_back({"room", r.name, true, {}});
    contents.rooms.push_back(std::move(r));
    return listed.back();
}
Listed& Output::add(engine::FontInfo f) {
    listed.push_back({"font", f.name, true, {}});
    contents.fonts.push_back(std::move(f));
    return listed.back();
}
Listed& Output::add(engine::PathInfo p) {
    listed.push_back({"path", p.name, true, {}});
    contents.paths.push_back(std::move(p));
    return listed.back();
}
Listed& Output::add(engine::ShaderInfo s) {
    listed.push_back({"shader", s.name, true, {}});
    contents.shaders.push_back(std::move(s));
    return listed.back();
}
Listed& Output::add(engine::TextFileInfo t) {
    listed.push_back({"text", t.name, true, {}});
    contents.texts.push_back(std::move(t));
    return listed.back();
}

Context::Context(const Sources& sources, fs::path tempRoot)
    : sources_(sources), tempRoot_(std::move(tempRoot)) {}

Context::~Context() {
    if (!temp_.empty()) {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(temp_, ec);
    }
}

void Context::record(std::string dep) {
    // A repeat keeps its first entry, so a dependency is hashed once however often it is read.
    for (const auto& [d, h] : deps_)
        if (d == dep) return;
    const auto h = sources_.depHash(dep);
    deps_.emplace_back(std::move(dep), h);
}

const SourceFile& Context::depend(const fs::path& rel, const fs::path& from, int line) {
    // In this form "parts/../a.svg" and "a.svg" share one record.
    const auto normal = rel.lexically_normal();
    record("file:" + normal.generic_string());
    const auto* f = sources_.find(normal);
    if (!f)
        fail(from.empty() ? sources_.full(normal) : from, line,
             fmt::format("{} does not exist", displayPath(sources_.full(normal))));
    return *f;
}

const std::string& Context::textLine(std::string_view file, std::size_t n, const fs::path& from,
                                     int line) {
    record(fmt::format("line:{}:{}", file, n));
    const auto* lines = sources_.textFile(file);
    if (!lines) fail(from, line, fmt::format("there is no text file {}", file));
    // n counts from zero: a file of 12 lines takes 0 to 11.
    if (n >= lines->size())
        fail(from, line, fmt::format("{} has no line {} (it has {})", file, n, lines->size()));
    return (*lines)[n];
}

const PaletteMap& Context::palette() {
    depend("palette.toml");
    return sources_.palette();
}

const std::u32string& Context::characters() {
    record("chars");
    return sources_.characters();
}

std::string Context::external(const fs::path& path, const fs::path& from, int line) {
    record("ext:" + path.string());
    if (!fs::is_regular_file(path))
        fail(from, line, fmt::format("{} does not exist", path.string()));
    return readFile(path);
}

const fs::path& Context::temp() {
    if (temp_.empty()) {
        // Shared by all contexts of the process, so folders differ as job-41-0 and job-41-1; the
        // process id keeps bakes that run side by side apart.
        static std::atomic<unsigned> counter{0};
        temp_ = tempRoot_ / fmt::format("job-{}-{}", getpid(), counter++);
        fs::create_directories(temp_);
    }
    return temp_;
}

} // namespace bake
