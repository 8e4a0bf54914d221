/*
 * Turns a data folder into a pack and a set of C++ headers, doing again only what has changed. A
 * run first hashes its sources and settings into one key and stops early when the pack's manifest
 * carries that key and its outputs are still there. Otherwise the planned jobs come from the cache
 * or are baked on several threads, and a single thread then merges their results into one index.
 * Errors are gathered in the outcome rather than ending the run at the first bad job, and headers
 * and pack are written only when there are none.
 */
#include "tools/bake/bake.hpp"

#include "tools/bake/cache.hpp"
#include "tools/bake/output_files.hpp"
#include "tools/bake/plan.hpp"
#include "tools/bake/recipes.hpp"

#include <fmt/format.h>
#include <libxml/parser.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

namespace bake {

namespace {

/// World pixels of one art pixel in a room.
constexpr double roomArtPixel = 6.75;

/// This bake program itself: a rebuilt bake may read sources differently, so it never takes the
/// shortcut of a run that an older program made.
std::uint64_t toolIdentity() {
    // When the link cannot be read the identity is 0, so the key then rests on the other parts
    // alone. Size and modification time stand in for the program's contents, which are not read.
    std::error_code ec;
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return 0;
    const auto size = fs::file_size(self, ec);
    const auto time = fs::last_write_time(self, ec).time_since_epoch().count();
    return hashCombine(static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(time));
}

// Each file adds its path together with its hash, so a rename changes the key even when the
// contents do not. The headers folder is part of it because baking the same data for another
// folder has to write there; the pack folder is not, since the manifest compared with this key is
// read from the pack itself.
std::uint64_t runKey(const Sources& sources, const Options& options) {
    std::uint64_t h = hashCombine(recipeVersion, hashBytes(fs::absolute(options.headers).string()));
    h = hashCombine(h, toolIdentity());
    for (const auto& f : sources.files())
        h = hashCombine(h, hashCombine(hashBytes(f.rel.generic_string()), f.hash));
    return h;
}

// Gives bare folder names, one level deep. A directory is iterated in no set order, so the names
// are sorted to keep the generated headers the same from run to run.
std::vector<fs::path> dataFolders(const fs::path& root) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_directory()) out.push_back(entry.path().filename());
    std::sort(out.begin(), out.end());
    return out;
}

// Covers what the run key cannot see: dependencies outside the sources, compared by hash, and
// outputs that have been deleted. Outputs are tested for existence only; their contents are not
// compared.
bool stillInPlace(const Manifest& m, const Options& options, const Sources& sources) {
    for (const auto& [dep, hash] : m.external)
        if (sources.depHash(dep) != hash) return false;
    for (const auto& h : m.headers)
        if (!fs::exists(options.headers / h)) return false;
    for (const auto& [path, hash] : m.files)
        if (!fs::exists(options.pack / path)) return false;
    return true;
}

// Bakes what the cache does not have, `jobs` at a time.
std::vector<std::optional<Baked>> bakeAll(const std::vector<Job>& jobs, Cache& cache,
                                          const Sources& sources, int workers, Outcome& outcome) {
    // One slot for each job, at the job's own index. A slot still empty at the end means that the
    // job failed and left an error in the outcome.
    std::vector<std::optional<Baked>> results(jobs.size());
    std::vector<std::size_t> todo;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        results[i] = cache.find(jobs[i], sources);
        if (results[i])
            ++outcome.reused;
        else
            todo.push_back(i);
    }
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    auto work = [&] {
        for (std::size_t k; (k = next++) < todo.size();) {
            const auto& job = jobs[todo[k]];
            try {
                Context ctx(sources, cache.temp());
                Output out;
                job.run(ctx, out);
                auto baked = cache.store(job, ctx.takeDeps(), std::move(out));
                // Baking and storing run outside the lock; it covers the shared results and the
                // outcome's counts and errors.
                std::lock_guard guard(lock);
                results[todo[k]] = std::move(baked);
                ++outcome.baked;
            } catch (const Failure& f) {
                // The loop goes on after a failure, so one run reports the errors of all its jobs.
                std::lock_guard guard(lock);
                outcome.errors.push_back(f.what());
            } catch (const std::exception& e) {
                std::lock_guard guard(lock);
                outcome.errors.push_back(fmt::format("{}: {}", displayPath(job.file), e.what()));
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is one of the workers. With 8 workers and 3 jobs to do, count is 3: two
    // threads are started and the caller is the third. With nothing to do no thread starts and
    // `work` returns at once.
    const auto count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(1, workers)), todo.size());
    for (std::size_t i = 1; i < count; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    return results;
}

// The order of rooms: data/room-order.txt names every room, one a line, the first where the
// game starts.
void orderRooms(const Sources& sources,
                std::vector<std::pair<const Job*, engine::RoomInfo*>>& rooms, Outcome& outcome) {
    const auto file = sources.full("room-order.txt");
    const auto* order = sources.find("room-order.txt");
    if (!order) {
        if (!rooms.empty())
            outcome.errors.push_back(
                fmt::format("{}: is missing; it lists every room in order", displayPath(file)));
        return;
    }
    std::map<std::string, int, std::less<>> position;
    int n = 0;
    const auto lines = splitLines(order->text);
    // The keys are views of the names held by the rooms themselves, so the rooms must stay where
    // they are while this map is in use.
    std::map<std::string_view, engine::RoomInfo*> byName;
    for (auto& [job, room] : rooms) byName[room->name] = room;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto name = lines[i];
        const auto first = name.find_first_not_of(" \t");
        // Blank lines and `#` lines take no position but still count for the line numbers in
        // messages: a comment, `hall`, a blank and `attic` give hall 0 and attic 1.
        if (first == std::string::npos || name[first] == '#') continue;
        name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
        const int line = static_cast<int>(i) + 1;
        if (!byName.contains(name))
            outcome.errors.push_back(
                fmt::format("{}:{}: there is no room {}", displayPath(file), line, name));
        else if (!position.emplace(name, n++).second)
            outcome.errors.push_back(
                fmt::format("{}:{}: {} is listed twice", displayPath(file), line, name));
    }
    for (auto& [job, room] : rooms) {
        auto it = position.find(room->name);
        if (it == position.end())
            outcome.errors.push_back(
                fmt::format("{}: {} is not in room-order.txt", displayPath(job->file), room->name));
        else
            room->order = it->second;
    }
}

} // namespace

Outcome run(const Options& optionsIn) {
    Options options = optionsIn;
    // Made absolute before `parent_path` is taken: a bare `pack` has an empty parent, while
    // `/work/pack` puts the default cache at `/work/bake-cache`.
    options.pack = fs::absolute(options.pack);
    options.headers = fs::absolute(options.headers);
    options.cache = options.cache.empty() ? options.pack.parent_path() / "bake-cache"
                                          : fs::absolute(options.cache);
    Outcome outcome;
    // libxml2 wants its global state set up by one thread before several use the parser, so this
    // comes ahead of `bakeAll`.
    xmlInitParser();

    std::optional<Sources> loaded;
    try {
        loaded.emplace(options.data);
        loaded->readPalette();
        loaded->readTexts();
    } catch (const Failure& f) {
        outcome.errors.push_back(f.what());
        return outcome;
    }
    const Sources& sources = *loaded;
    const auto key = runKey(sources, options);
    const auto previous = readManifest(options.pack);
    if (previous.run == key && stillInPlace(previous, options, sources)) {
        outcome.unchanged = true;
        return outcome;
    }

    std::vector<Job> jobs;
    try {
        jobs = planJobs(sources);
    } catch (const Failure& f) {
        outcome.errors.push_back(f.what());
        return outcome;
    }
    Cache cache(options.cache);
    auto results = bakeAll(jobs, cache, sources, options.jobs, outcome);
    if (outcome.baked > 0) cache.sweep();

    // Everything made is put together and checked as a whole.
    engine::PackContents index;
    index.palette = sources.palette().palette;
    Manifest next;
    next.run = key;
    std::map<std::string, std::pair<const Job*, std::string>> owners; // C++ name -> maker
    std::map<std::string, std::vector<HeaderEntry>> headers;
    std::set<std::string> sprites;
    std::string listing;
    std::vector<const Job*> roomJobs;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!results[i]) continue;
        auto& baked = *results[i];
        const auto& job = jobs[i];
        // Only outside dependencies go into the manifest; the files of the data folder are already
        // hashed into the run key.
        for (const auto& [dep, hash] : baked.deps)
            if (dep.starts_with("ext:")) next.external[dep] = hash;
        for (const auto& [path, hash] : baked.files) next.files[path] = hash;
        for (const auto& l : baked.meta.listed) {
            const auto constant = constantName(l.kind, l.name);
            if (!constant) {
                outcome.errors.push_back(
                    fmt::format("{}: '{}' cannot be a C++ name, even as obj_{}",
                                displayPath(job.file), l.name, l.name));
                continue;
            }
            // Keyed by the C++ constant, not the source name, so two different names that turn
            // into the same constant also clash.
            auto [it, fresh] = owners.emplace(*constant, std::pair{&job, l.name});
            if (!fresh) {
                outcome.errors.push_back(fmt::format(
                    "{}: {} is also made by {}; names are unique across data/",
                    displayPath(job.file), *constant, displayPath(it->second.first->file)));
                continue;
            }
            if (l.kind == "sprite") sprites.insert(l.name);
            if (l.named) headers[job.folder].push_back({l.kind, l.name});
            listing += fmt::format("{}\t{}\t{}", l.kind, l.name,
                                   fs::relative(job.file, sources.root()).generic_string());
            for (const auto& [k, v] : l.extras) listing += fmt::format("\t{}={}", k, v);
            listing += "\n";
        }
        auto& c = baked.meta.contents;
        for (auto& s : c.sprites) index.sprites.push_back(std::move(s));
        for (auto& s : c.sounds) index.sounds.push_back(std::move(s));
        for (auto& r : c.rooms) {
            index.rooms.push_back(std::move(r));
            // Kept in step with `index.rooms`, so that entry i is the job that made room i.
            roomJobs.push_back(&job);
        }
        for (auto& f : c.fonts) index.fonts.push_back(std::move(f));
        for (auto& p : c.paths) index.paths.push_back(std::move(p));
        for (auto& s : c.shaders) index.shaders.push_back(std::move(s));
        for (auto& t : c.texts) index.texts.push_back(std::move(t));
    }
    // A second pass, because a job may refer to a sprite that a later job makes.
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!results[i]) continue;
        for (const auto& ref : results[i]->meta.refs)
            if (ref.kind == "sprite" && !sprites.contains(ref.name))
                outcome.errors.push_back(fmt::format(
                    "{}:{}: there is no sprite {}", displayPath(jobs[i].file), ref.line, ref.name));
    }
    // A stamp shows its prop at the room's own art pixels, whatever the sprite's pixel size, so
    // the picture and the footprint's walls agree.
    std::map<std::string_view, float> pixelSizes;
    for (const auto& s : index.sprites) pixelSizes[s.info.name] = s.info.pixelSize;
    // A sprite of pixel size 2.25 is stamped at 6.75 / 2.25 = 3 times its size. A stamp whose
    // sprite is unknown or has no positive pixel size keeps the scale it came with.
    for (auto& room : index.rooms)
        for (auto& stamp : room.stamps)
            if (auto it = pixelSizes.find(stamp.sprite.name);
                it != pixelSizes.end() && it->second > 0)
                stamp.xscale = stamp.yscale = roomArtPixel / static_cast<double>(it->second);
    // Pointers into `index.rooms` are taken only now that it has stopped growing; another
    // `push_back` could move the rooms and leave them dangling.
    std::vector<std::pair<const Job*, engine::RoomInfo*>> rooms;
    for (std::size_t i = 0; i < index.rooms.size(); ++i)
        rooms.emplace_back(roomJobs[i], &index.rooms[i]);
    orderRooms(sources, rooms, outcome);
    // Threads finish in any order, so sorting makes the report repeatable, and `unique` drops only
    // neighbouring duplicates.
    std::sort(outcome.errors.begin(), outcome.errors.end());
    outcome.errors.erase(std::unique(outcome.errors.begin(), outcome.errors.end()),
                         outcome.errors.end());
    // Jobs that succeeded are already in the cache, so a run after a correction need not start
    // from nothing.
    if (!outcome.errors.empty()) return outcome;

    fs::create_directories(options.headers);
    std::map<std::string, std::string> written;
    // Encoded after `orderRooms` and the stamp scaling, both of which change the rooms in place.
    written["index.bin"] = engine::encodeIndex(index);
    written["listing.tsv"] = listing;
    // One header per subfolder of each part, and the part's own that includes them all.
    for (const auto& part : dataFolders(sources.root())) {
        std::vector<std::string> subs, partRooms;
        for (const auto& sub : dataFolders(sources.root() / part)) {
            const auto name = (part / sub).generic_string();
            // `headers[name]` makes an empty list for a folder with no named entries, so that
            // folder still gets a header for the part's own to include.
            for (const auto& e : headers[name])
                if (e.kind == "room") partRooms.push_back(e.name);
            fs::create_directories(options.headers / part);
            writeIfChanged(options.headers / (name + ".hpp"), headerText(name, headers[name]));
            next.headers.push_back(name + ".hpp");
            subs.push_back(name);
        }
        const auto name = part.generic_string();
        writeIfChanged(options.headers / (name + ".hpp"), umbrellaText(name, subs));
        next.headers.push_back(name + ".hpp");
        writeIfChanged(options.headers / (name + "_rooms.hpp"), roomSetText(name, partRooms));
        next.headers.push_back(name + "_rooms.hpp");
    }
    // Last, because it is handed the manifest with the new run key: if writing a header throws,
    // that key is not passed on and the next run does not take the shortcut.
    writePackFolder(options.pack, cache, std::move(next), written);
    return outcome;
}

} // namespace bake
