// devtool check: the data checks that need no game code. Each fault names the source that
// holds it and why.

#include "tools/devtool/feet.hpp"
#include "tools/devtool/pack.hpp"
#include "tools/devtool/japanese.hpp"
#include "tools/devtool/layering.hpp"
#include "tools/devtool/lookups.hpp"
#include "tools/devtool/pages.hpp"
#include "tools/devtool/basement.hpp"
#include "tools/devtool/clinic_order.hpp"
#include "tools/devtool/building.hpp"
#include "tools/devtool/slopes.hpp"
#include "tools/devtool/sounds.hpp"
#include "tools/devtool/types.hpp"
#include "tools/devtool/ways.hpp"

#include "kit/spoken_line.hpp"
#include "shell/text.hpp"

#include "engine/text.hpp"

#include "assets/kit.hpp"

#include <sndfile.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace devtool {

namespace {

/// A voice whose loudest sample stays under this (about -50 dB) says nothing.
constexpr double silentPeak = 0.00316;

// Gathers the faults of all the checks as finished lines, so one run shows them together instead
// of stopping at the first.
struct Faults {
    std::vector<std::string> lines;
    void add(const Listed* source, const std::string& name, const std::string& reason,
             int line = 0) {
        const auto where = source ? "data/" + source->source : name;
        lines.push_back(where + (line > 0 ? ":" + std::to_string(line) : "") + ": " + reason);
    }
};

// Decodes UTF-8, taking the text to be well formed. The lead byte gives the length and 0x7f >> n
// masks off its length bits: for C3 A9, n is 2, the lead leaves 3, and (3 << 6) | 0x29 is E9. The
// bound on k stops a letter cut off at the end from reading past the string.
std::u32string codePoints(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp =
                (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3f);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The reverse of codePoints, used to spell out missing letters in a fault.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80)
        s += static_cast<char>(c);
    else if (c < 0x800)
        s += {static_cast<char>(0xc0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3f))};
    else if (c < 0x10000)
        s += {static_cast<char>(0xe0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3f)),
              static_cast<char>(0x80 | (c & 0x3f))};
    else
        s += {static_cast<char>(0xf0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3f)),
              static_cast<char>(0x80 | ((c >> 6) & 0x3f)), static_cast<char>(0x80 | (c & 0x3f))};
    return s;
}

// Reads an encoded sound from memory.
struct MemoryAudio {
    // Borrowed, so the string must outlive the reader.
    const std::string* bytes;
    sf_count_t at = 0;
    static sf_count_t length(void* self) {
        return static_cast<sf_count_t>(static_cast<MemoryAudio*>(self)->bytes->size());
    }
    // The clamp keeps the position between 0 and the size, so the count left in read cannot go
    // negative after a seek.
    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        auto* m = static_cast<MemoryAudio*>(self);
        const auto size = static_cast<sf_count_t>(m->bytes->size());
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : size;
        m->at = std::clamp<sf_count_t>(base + offset, 0, size);
        return m->at;
    }
    static sf_count_t read(void* to, sf_count_t count, void* self) {
        auto* m = static_cast<MemoryAudio*>(self);
        // Near the end this hands over what is left, and at the end 0, which tells the decoder
        // there is no more.
        const auto n = std::min(count, static_cast<sf_count_t>(m->bytes->size()) - m->at);
        std::memcpy(to, m->bytes->data() + m->at, static_cast<std::size_t>(n));
        m->at += n;
        return n;
    }
    // Fills its slot in the table of callbacks; the sound is opened for reading.
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* self) { return static_cast<MemoryAudio*>(self)->at; }
};

/// The loudest sample, or a negative number when the sound cannot be decoded.
double peakOf(const std::string& encoded) {
    // The library calls back into this object through its address until sf_close, so it must stay
    // in place that long.
    MemoryAudio audio{&encoded};
    SF_VIRTUAL_IO io{MemoryAudio::length, MemoryAudio::seek, MemoryAudio::read, MemoryAudio::write,
                     MemoryAudio::tell};
    // The library wants the format zeroed when it opens a sound for reading and works it out from
    // the data.
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &audio);
    if (!f) return -1;
    std::vector<float> block(4096);
    double peak = 0;
    // Counts single samples, not frames, so the peak is taken over all channels together.
    for (sf_count_t n;
         (n = sf_read_float(f, block.data(), static_cast<sf_count_t>(block.size()))) > 0;)
        for (sf_count_t i = 0; i < n; ++i)
            peak =
                std::max(peak, static_cast<double>(std::abs(block[static_cast<std::size_t>(i)])));
    sf_close(f);
    return peak;
}

// Index 0 is the undrawn colour, so a frame made of nothing else would be invisible. A frame that
// yields no pixels counts as empty too, since all_of holds for an empty range.
void checkSprites(const Pack& pack, Faults& faults) {
    for (const auto* s : pack.catalog->sprites()) {
        const auto* source = pack.find("sprite", s->name);
        for (int f = 0; f < s->frames; ++f) {
            const auto px = pack.catalog->framePixels(engine::SpriteId{s->name}, f);
            if (std::all_of(px.begin(), px.end(), [](std::uint8_t p) { return p == 0; }))
                faults.add(source, s->name, s->name + " frame " + std::to_string(f) + " is empty");
        }
    }
}

// Goes by the listed names first, to catch a room whose record does not read, then through the
// rooms the catalogue gives, to look up the sprites they draw.
void checkRooms(const Pack& pack, Faults& faults) {
    for (const auto& name : pack.catalog->roomNames())
        if (!pack.catalog->roomNamed(name))
            faults.add(pack.find("room", name), name,
                       "the room's record in the pack cannot be read");
    for (const auto* room : pack.catalog->rooms()) {
        const auto* source = pack.find("room", room->name);
        auto need = [&](engine::SpriteId id, const char* what) {
            if (!pack.catalog->find(id))
                faults.add(source, room->name,
                           std::string(what) + " " + std::string(id.name) + " is not in the pack");
        };
        for (const auto& l : room->layers) need(l.sprite, "the layer's sprite");
        for (const auto& s : room->stamps) need(s.sprite, "the stamp's sprite");
    }
}

/// The fonts that serve each language, by the language code of their listing.
std::map<std::string, std::vector<const engine::FontInfo*>> fontsByLanguage(const Pack& pack) {
    // A font without a language in its listing serves none here, and one that is listed but not in
    // the catalogue is passed over.
    std::map<std::string, std::vector<const engine::FontInfo*>> fonts;
    for (const auto& l : pack.listed)
        if (l.kind == "font" && l.extras.contains("language"))
            if (const auto* f = pack.catalog->find(engine::FontId{l.name}))
                fonts[l.extras.at("language")].push_back(f);
    return fonts;
}

/// The language of a text file, from its name ("EN_UITEXT.csv" is "en"); empty for neither.
std::string languageOf(const std::string& textName) {
    // A name with no underscore is taken whole, because substr then runs to the end.
    std::string lang = textName.substr(0, textName.find('_'));
    std::transform(lang.begin(), lang.end(), lang.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    return lang == "en" || lang == "jp" ? lang : "";
}

// Every letter of every line must be in each font that serves the line's language.
void checkGlyphs(const Pack& pack, Faults& faults) {
    // Kept as a mutable copy because the lookup by language below adds an empty entry when no font
    // serves it, and that empty entry is what gets reported.
    auto fonts = fontsByLanguage(pack);
    for (const auto& l : pack.listed) {
        if (l.kind != "text") continue;
        const std::string lang = languageOf(l.name);
        if (lang.empty()) continue;
        const auto* text = pack.catalog->textNamed(l.name);
        if (!text) continue;
        if (fonts[lang].empty()) {
            faults.add(&l, l.name, "no font has language = \"" + lang + "\" to draw it");
            continue;
        }
        for (const auto* font : fonts[lang]) {
            // The missing letters are gathered per font, so a letter absent from many lines makes
            // one fault. The line reported is that of the first one found: insert succeeds with
            // the size at 1 just once. '#' is passed over and needs no glyph.
            std::set<char32_t> missing;
            std::size_t firstLine = 0;
            for (std::size_t n = 0; n < text->lines.size(); ++n)
                for (char32_t c : codePoints(text->lines[n]))
                    if (c != U'#' && !font->glyphs.contains(c) && missing.insert(c).second &&
                        missing.size() == 1)
                        firstLine = n;
            if (missing.empty()) continue;
            std::string letters;
            for (char32_t c : missing) letters += utf8(c);
            // Lines are counted from 0 in the loop and from 1 in the fault.
            faults.add(&l, l.name, font->name + " lacks " + letters,
                       static_cast<int>(firstLine) + 1);
        }
    }
}

/// Every spoken line stands in the line box, centred under its top: it must fit inside the
/// box's frame, in each font of its language. Any other text at least fits on the screen; a
/// note's text scrolls in its reader, so only its width is held to the screen.
void checkTextRoom(const Pack& pack, Faults& faults) {
    const auto* box = pack.catalog->find(spr_textbox);
    // Without the box's sprite there is no line box to work out, and the whole check is left out,
    // the screen's part with it.
    if (!box) return;
    constexpr int frameArtPixels = 3; ///< the box's border, in art pixels
    const double pixel = box->pixelSize, originX = box->originX, originY = box->originY;
    struct Room {
        double width, height;
        const char* what;
    };
    // The text is centred on the sprite's origin, so the nearer side limits it to both sides. A
    // box 200 wide with its origin at 90 gives min(90, 110) - 3 = 87, doubled to 174 art pixels,
    // then times the pixel size. The height runs from where the text starts down to the inner edge
    // of the bottom frame.
    const Room lineBox{2 * (std::min(originX, box->width - originX) - frameArtPixels) * pixel,
                       kit::lineBoxY + (box->height - originY - frameArtPixels) * pixel -
                           kit::lineTextY,
                       "its box"};
    const Room screen{engine::canvasWidth, engine::canvasHeight, "the screen"};
    const auto fonts = fontsByLanguage(pack);
    for (const auto& l : pack.listed) {
        if (l.kind != "text") continue;
        const std::string lang = languageOf(l.name);
        const auto* text = pack.catalog->textNamed(l.name);
        // A language without fonts has already been reported by checkGlyphs, so it is skipped
        // here.
        if (lang.empty() || !text || !fonts.contains(lang)) continue;
        const Room& room = l.name.find("_DIALOGUETEXT") != std::string::npos ? lineBox : screen;
        const bool scrolls = l.name.find("_NOTESTEXT") != std::string::npos;
        // The reason counts the line from 0 as the index into the text, while the place in front
        // of it counts from 1 as a line of the file.
        const auto tooBig = [&](std::size_t n, double size, const char* measure,
                                const engine::FontInfo& font, double holds) {
            faults.add(&l, l.name,
                       "line " + std::to_string(n) + " is " +
                           std::to_string(static_cast<int>(size)) + " px " + measure + " in " +
                           font.name + "; " + room.what + " holds " +
                           std::to_string(static_cast<int>(holds)),
                       static_cast<int>(n) + 1);
        };
        for (const auto* font : fonts.at(lang)) {
            for (std::size_t n = 0; n < text->lines.size(); ++n) {
                // Line breaks are put in before measuring, so the width is that of the widest row
                // and the height takes in all the rows.
                const auto size = engine::inkSize(*font, shell::lineBreaks(text->lines[n]));
                if (size.width > room.width) tooBig(n, size.width, "wide", *font, room.width);
                // Width and height are tested apart, so one line can give two faults.
                if (!scrolls && size.height > room.height)
                    tooBig(n, size.height, "high", *font, room.height);
            }
        }
    }
}

void checkVoices(const Pack& pack, Faults& faults) {
    for (const auto* s : pack.catalog->sounds()) {
        if (s->kind != engine::SoundKind::voice) continue;
        const auto* source = pack.find("sound", s->name);
        const auto data = pack.catalog->soundData(engine::SoundId{s->name});
        // Missing data gets the same -1 as a sound that will not decode, and so the same fault.
        const double peak = data ? peakOf(*data) : -1;
        if (peak < 0)
            faults.add(source, s->name, s->name + " cannot be decoded");
        else if (peak < silentPeak)
            faults.add(source, s->name, s->name + " is silent");
        // A voice's source may set a window in seconds that the voice has to fit; lasting exactly
        // that long passes.
        if (source && source->extras.contains("window")) {
            const double window = std::stod(source->extras.at("window"));
            if (s->seconds > window)
                faults.add(source, s->name,
                           s->name + " lasts " + std::to_string(s->seconds) +
                               " s, longer than its window of " + source->extras.at("window") +
                               " s");
        }
    }
}

/// The game's code, where typed asset names are used, and its build, which names what it
/// installs; the tools and tests do not count.
constexpr const char* codeFolders[] = {"app",      "engine",   "platform", "shell", "kit",
                                       "chapter1", "chapter2", "chapter3", "hub",   "cmake"};

/// Every word of a file: identifiers, and identifiers with their dots (file names in strings).
void addWords(const std::string& text, std::set<std::string>& words) {
    const auto isWord = [](char c, bool dots) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (dots && c == '.');
    };
    // Two passes, because a dot both splits and joins: from play("door.ogg") the first takes play,
    // door and ogg, the second play and door.ogg. An asset is thus found by its identifier or by
    // its file name.
    for (bool dots : {false, true}) {
        std::string word;
        // The added space ends the last word, which would otherwise be lost when the text stops in
        // the middle of one.
        for (char c : text + ' ') {
            if (isWord(c, dots)) {
                word += c;
            } else if (!word.empty()) {
                words.insert(word);
                word.clear();
            }
        }
    }
}

// A file that cannot be opened reads as empty, so a tree without the made-ahead list simply has
// nothing made ahead.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Assets made ahead of the code that will use them, beside the tool's code.
constexpr const char* aheadList = "tools/devtool/made-ahead.txt";

/// What is made ahead of its code, with the line that lists it: assets, and the types that rooms
/// place before they are written.
std::map<std::string, int> madeAhead(const std::filesystem::path& top) {
    std::map<std::string, int> ahead;
    std::istringstream list(readAll(top / aheadList));
    int n = 0;
    for (std::string line; std::getline(list, line);) {
        // Blank and comment lines are counted too, so the number matches the file.
        ++n;
        std::istringstream words(line.substr(0, line.find('#')));
        // The first word of a line is the name and the rest is ignored. For a name listed twice,
        // emplace keeps the earlier line.
        if (std::string name; words >> name) ahead.emplace(name, n);
    }
    return ahead;
}

/// An asset that nothing names is dead weight, or a name misspelt where it should be used. Code
/// names assets by their typed constants, data by their names in strings. An asset's own source
/// does not name it, nor does the room order, which lists every room.
void checkNamed(const Pack& pack, Faults& faults, const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    // The words of all the code go into one set, while those of the data are kept by source, so
    // that an asset's own source can be left out when looking for its name.
    std::set<std::string> codeWords;
    for (const char* folder : codeFolders) {
        if (!fs::is_directory(top / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(top / folder)) {
            const auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".cmake" ||
                                        e.path().filename() == "CMakeLists.txt"))
                addWords(readAll(e.path()), codeWords);
        }
    }
    // The top build file lies outside the folders walked above.
    addWords(readAll(top / "CMakeLists.txt"), codeWords);
    std::map<std::string, std::set<std::string>> dataWords; ///< by source, relative to data/
    const fs::path data = top / "data";
    for (const auto& e : fs::recursive_directory_iterator(data)) {
        if (!e.is_regular_file()) continue;
        // Forward slashes on each platform, to compare equal with the source of a listed asset.
        const std::string rel = fs::relative(e.path(), data).generic_string();
        if (rel == "room-order.txt") continue;
        addWords(readAll(e.path()), dataWords[rel]);
    }
    // Names are struck from this copy as the pack accounts for them; what is left at the end
    // matches nothing in the pack.
    std::map<std::string, int> ahead = madeAhead(top);
    const auto namedElsewhere = [&](const Listed& l) {
        bool named = codeWords.contains(l.name);
        // A name that stands in nothing but its own source is not named; a mention in any other
        // data file is enough.
        for (const auto& [source, words] : dataWords)
            named = named || (source != l.source && words.contains(l.name));
        return named;
    };
    for (const auto& l : pack.listed) {
        // A font's letters come with the font.
        if (l.kind != "font" && pack.find("font", l.name.substr(l.name.find('_') + 1))) continue;
        const bool named = namedElsewhere(l);
        const auto waits = ahead.find(l.name);
        // An asset on the list is excused from being named. Once something does name it, the entry
        // itself becomes the fault, which keeps the list from hiding a later loss of that name.
        if (waits != ahead.end()) {
            if (named)
                faults.add(nullptr, aheadList, l.name + " is named now; take it off the list",
                           waits->second);
            ahead.erase(waits);
        } else if (!named) {
            faults.add(&l, l.name, l.name + " is in the pack, but no code or data names it");
        }
    }
    // What remains may still be a type that rooms place before it is written; other leftovers are
    // misspelt or out of date.
    const auto placed = placedTypes(pack);
    for (const auto& [name, line] : ahead)
        if (!placed.contains(name)) faults.add(nullptr, aheadList, name + " is in no source", line);
}

/// Every prop that stands and sorts by its foot has its wall where that foot is drawn.
void checkPropFeet(const Pack& pack, Faults& faults, const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    // Looked up by name, since a prop gives its sprite as a string.
    std::map<std::string, const engine::SpriteInfo*> sprites;
    for (const auto* s : pack.catalog->sprites()) sprites.emplace(s->name, s);
    std::vector<fs::path> props;
    for (const auto& e : fs::recursive_directory_iterator(top / "data"))
        if (e.is_regular_file() && e.path().extension() == ".toml" &&
            e.path().parent_path().filename() == "props")
            props.push_back(e.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(props.begin(), props.end());
    for (const fs::path& path : props) {
        const std::string where = fs::relative(path, top).generic_string();
        toml::table prop;
        // A prop that does not parse becomes a fault of its own, and the rest are still checked.
        try {
            prop = toml::parse_file(path.string());
        } catch (const toml::parse_error& e) {
            faults.add(nullptr, where, std::string(e.description()));
            continue;
        }
        // A flat thing (a rug, a road, a roof) lies at its own depth, not on a foot.
        if (prop["depth"].value<std::string>() != "y") continue;
        // Entries that are not arrays of four are left out, and a value that is not a number reads
        // as 0.
        std::vector<Footprint> footprint;
        if (const auto* rects = prop["footprint"].as_array())
            for (const auto& r : *rects)
                if (const auto* box = r.as_array(); box && box->size() == 4)
                    footprint.push_back({(*box)[0].value_or(0.0), (*box)[1].value_or(0.0),
                                         (*box)[2].value_or(0.0), (*box)[3].value_or(0.0)});
        const auto sprite = sprites.find(prop["sprite"].value_or(std::string()));
        // With no footprint or no known sprite there is no pair to compare.
        if (footprint.empty() || sprite == sprites.end()) continue;
        // The first frame stands for the whole sprite.
        const auto pixels = pack.catalog->framePixels(engine::SpriteId{sprite->first}, 0);
        // An empty reason from footFault means the foot and the wall agree.
        if (auto why = footFault(*sprite->second, pixels, footprint); !why.empty())
            faults.add(nullptr, where, why);
    }
}

/// Where the sources are: $VORSA_SOURCE, else the tree the tool was built from.
std::filesystem::path sourceTop() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VORSA_SOURCE"); env && *env) return env;
    return VORSA_SOURCE_DIR;
}

} // namespace

// Runs the checks and prints what they gathered. The result is the exit status: 0 with no faults,
// 1 with at least one, 2 when called with arguments.
int checkCommand(const Pack& pack, const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fputs("usage: devtool check\n", stderr);
        return 2;
    }
    Faults faults;
    checkSprites(pack, faults);
    checkRooms(pack, faults);
    checkGlyphs(pack, faults);
    checkVoices(pack, faults);
    checkTextRoom(pack, faults);
    // How far a note's writing runs is measured on its page as the game sets it out.
    for (const auto& f : checkNotePages(pack))
        faults.add(pack.find("text", f.text), f.text, f.reason, f.line);
    for (const auto& f : checkJapanese(pack))
        faults.add(pack.find("text", f.text), f.text, f.reason, f.line);
    for (const auto& f : checkSounds(pack))
        faults.add(pack.find("sound", f.sound), f.sound, f.reason);
    for (const auto& f : checkWays(pack)) faults.add(pack.find("room", f.room), f.room, f.reason);
    for (const auto& f : checkSlopes(pack)) faults.add(pack.find("room", f.room), f.room, f.reason);
    for (const auto& f : checkBasementDark(pack))
        faults.add(pack.find("room", f.room), f.room, f.reason);
    for (const auto& f : checkClinicRescueOrder(pack))
        faults.add(pack.find("room", f.room), f.room, f.reason);
    // The faults come back as strings by value, so the pack made for the call need not outlive it.
    for (const auto& [room, reason] : buildingFaults({*pack.files, *pack.catalog}))
        faults.add(pack.find("room", room), room, reason);
    // Types on the made-ahead list are handed to checkPlacedTypes; the line numbers are of no use
    // there and are dropped.
    std::set<std::string> aheadTypes;
    for (const auto& [name, line] : madeAhead(sourceTop())) aheadTypes.insert(name);
    for (const auto& f : checkPlacedTypes(pack, aheadTypes))
        faults.add(pack.find("room", f.where), f.where, f.reason);
    // These checks read the source tree, not the pack. If the tree is not there, that is a fault
    // in itself, so the command cannot pass with them left out.
    if (const auto top = sourceTop(); std::filesystem::is_directory(top / "data")) {
        checkNamed(pack, faults, top);
        checkPropFeet(pack, faults, top);
        for (const auto& f : checkTypeSources(top)) faults.add(nullptr, f.where, f.reason, f.line);
        for (const auto& f : checkNamedLookups(top)) faults.add(nullptr, f.where, f.reason, f.line);
        for (const auto& f : checkChapterCores(top)) faults.add(nullptr, f.where, f.reason, f.line);
        for (const auto& f : checkAreaCycles(top)) faults.add(nullptr, f.where, f.reason, f.line);
        for (const auto& f : checkRootedIncludes(top))
            faults.add(nullptr, f.where, f.reason, f.line);
    } else
        faults.add(nullptr, top.string(), "the sources are not there to look for asset names in");
    // Takes nothing from the pack or the tree, so it runs even when the sources are absent.
    for (const auto& f : checkHooks()) faults.add(nullptr, f.where, f.reason);
    for (const auto& f : checkZoneRows(pack.catalog->rooms()))
        faults.add(pack.find("room", f.where), f.where, f.reason);
    // Faults go to standard output, one to a line, with the count last; the usage message goes to
    // standard error.
    for (const auto& line : faults.lines) std::printf("%s\n", line.c_str());
    if (!faults.lines.empty()) {
        std::printf("check: %zu fault%s\n", faults.lines.size(),
                    faults.lines.size() == 1 ? "" : "s");
        return 1;
    }
    std::printf("check: the data is sound\n");
    return 0;
}

} // namespace devtool
