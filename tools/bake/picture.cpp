// Keyframed pictures: an SVG with its SMIL keyframes, rendered frame by frame at art size
// without smoothing and dithered into the palette.

#include "tools/bake/dither.hpp"
#include "tools/bake/recipes.hpp"
#include "tools/bake/smil.hpp"
#include "tools/bake/sprite_shape.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace bake {

namespace {

// Turns a frame's moment into seconds: moment 30 is rendered at 2 s.
constexpr double framesPerSecond = 15;
// Bounds the passes of PartInliner, since parts that use each other would otherwise add new <use>
// elements without end.
constexpr int maxPartDepth = 16;

struct DocDeleter {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

// The view points into the node and lasts only as long as it does. libxml2 keeps the prefix apart,
// so <svg:use> is "use" here too.
std::string_view nameOf(xmlNodePtr n) { return reinterpret_cast<const char*>(n->name); }

Doc parseSvg(const fs::path& file, std::string_view text) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    // No network, no entity expansion, no external DTD: a picture is read as plain markup.
    Doc doc(xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()),
                              file.string().c_str(), nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* e = xmlCtxtGetLastError(ctxt);
        const int line = e ? e->line : 0;
        // The error belongs to the parser context, so its text is copied before the context is
        // freed. The loop below drops the newline libxml2 puts at the end.
        std::string message = e && e->message ? e->message : "is not well-formed XML";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        xmlFreeParserCtxt(ctxt);
        fail(file, line, message);
    }
    xmlFreeParserCtxt(ctxt);
    auto* root = xmlDocGetRootElement(doc.get());
    if (!root || nameOf(root) != "svg") fail(file, 1, "the root element must be <svg>");
    return doc;
}

// Visits the elements below node, parents before children, but not node itself. The next sibling
// is read after the visit, so a visitor must not remove or free the element it is given; callers
// that change the tree collect the nodes first.
void walk(xmlNodePtr node, const std::function<void(xmlNodePtr)>& visit) {
    for (auto* c = node->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        visit(c);
        walk(c, visit);
    }
}

// The first match in document order wins, the root itself is not searched, and null means there is
// none.
xmlNodePtr byId(xmlNodePtr root, std::string_view id) {
    xmlNodePtr found = nullptr;
    walk(root, [&](xmlNodePtr n) {
        if (!found && attribute(n, "id") == id) found = n;
    });
    return found;
}

/// Puts the reusable pieces that <use href="parts/heads.svg#amy"/> names into the picture itself,
/// so the picture renders alone and the piece can carry keyframes of its own.
class PartInliner {
public:
    PartInliner(Context& ctx, xmlDocPtr doc, fs::path rel)
        : ctx_(ctx), doc_(doc), rel_(std::move(rel)) {}

    void run() {
        // A copied piece may hold <use> elements that name further parts, so passes go on until
        // none is left. Sixteen passes of inlining are allowed; if uses still remain after them,
        // the picture is refused.
        for (int depth = 0;; ++depth) {
            std::vector<xmlNodePtr> uses;
            // Collected first, because inlineUse frees the nodes. A href that starts with '#'
            // points within the picture and is left for the renderer.
            walk(xmlDocGetRootElement(doc_), [&](xmlNodePtr n) {
                if (nameOf(n) == "use" && hrefOf(n) && !hrefOf(n)->starts_with('#'))
                    uses.push_back(n);
            });
            if (uses.empty()) return;
            if (depth == maxPartDepth)
                fail(ctx_.sources().full(rel_), static_cast<int>(xmlGetLineNo(uses[0])),
                     "parts use each other in a circle");
            for (auto* use : uses) inlineUse(use);
        }
    }

private:
    // "parts/heads.svg" is looked for beside the picture and then in each folder above it,
    // so a picture in chapter1/pictures/ finds chapter1/parts/ and any folder's parts by path.
    fs::path resolve(const fs::path& ref, int line) {
        const auto full = ctx_.sources().full(rel_);
        // For chapter1/pictures/a.svg and "parts/heads.svg" this tries chapter1/pictures/parts,
        // chapter1/parts and then parts; the empty folder is the last one tried. A reference that
        // came in with a part is also looked up from the picture's folder, as rel_ does not
        // change.
        for (auto dir = rel_.parent_path();; dir = dir.parent_path()) {
            const auto candidate = (dir / ref).lexically_normal();
            // A candidate that still begins with ".." after normalising would lie above data/, so
            // it is passed over.
            if (!candidate.empty() && *candidate.begin() != ".." && ctx_.sources().find(candidate))
                return candidate;
            if (dir.empty()) break;
        }
        fail(full, line, fmt::format("the part {} is not in data/", ref.string()));
    }

    xmlDocPtr part(const fs::path& partRel) {
        // Each part is parsed once per picture, and its definitions are imported only on that
        // first use.
        auto it = parts_.find(partRel);
        if (it != parts_.end()) return it->second.get();
        const auto& f = ctx_.depend(partRel);
        auto doc = parseSvg(ctx_.sources().full(partRel), f.text);
        // Moving the owner into the map leaves the document where it is, so this pointer stays
        // good.
        auto* raw = doc.get();
        parts_.emplace(partRel, std::move(doc));
        importDefs(raw);
        return raw;
    }

    // A part's gradients and filters come with it; ids the picture has already win.
    void importDefs(xmlDocPtr part) {
        auto* root = xmlDocGetRootElement(doc_);
        xmlNodePtr defs = nullptr;
        // Only a <defs> directly under the root is looked for. The picture's first one receives
        // the imports, and a new one is put in front when there is none.
        for (auto* c = root->children; c && !defs; c = c->next)
            if (c->type == XML_ELEMENT_NODE && nameOf(c) == "defs") defs = c;
        for (auto* c = xmlDocGetRootElement(part)->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE || nameOf(c) != "defs") continue;
            if (!defs) {
                defs = xmlNewDocNode(doc_, root->ns, reinterpret_cast<const xmlChar*>("defs"),
                                     nullptr);
                if (root->children)
                    xmlAddPrevSibling(root->children, defs);
                else
                    xmlAddChild(root, defs);
            }
            for (auto* d = c->children; d; d = d->next) {
                if (d->type != XML_ELEMENT_NODE) continue;
                auto id = attribute(d, "id");
                // The search covers the whole picture, so an id taken by any element, not only by
                // a definition, keeps the part's out. Between two parts with the same id, the one
                // loaded first wins. Definitions without an id are always copied.
                if (id && byId(root, *id)) continue;
                // Copied with its children, not moved: the part's document stays whole for later
                // lookups by id and is freed on its own.
                xmlAddChild(defs, xmlDocCopyNode(d, doc_, 1));
            }
        }
        // Copied nodes may refer to namespaces declared in the part, so the declarations they need
        // are set up in this document.
        xmlReconciliateNs(doc_, root);
    }

    void inlineUse(xmlNodePtr use) {
        // Read now, for the messages below; the node is freed at the end.
        const int line = static_cast<int>(xmlGetLineNo(use));
        const auto ref = *hrefOf(use);
        const auto hash = ref.find('#');
        // Both "parts/heads.svg" and "parts/heads.svg#" are refused.
        if (hash == std::string::npos || hash + 1 == ref.size())
            fail(ctx_.sources().full(rel_), line,
                 fmt::format("'{}' must name a piece, as \"parts/heads.svg#amy\"", ref));
        const auto partRel = resolve(ref.substr(0, hash), line);
        const auto id = ref.substr(hash + 1);
        auto* piece = byId(xmlDocGetRootElement(part(partRel)), id);
        if (!piece)
            fail(ctx_.sources().full(rel_), line,
                 fmt::format("{} has no element with the id '{}'", partRel.string(), id));

        // The <use> becomes a group that keeps its attributes and moves by its x and y.
        auto* group = xmlNewDocNode(doc_, use->ns, reinterpret_cast<const xmlChar*>("g"), nullptr);
        std::string transform = attribute(use, "transform").value_or("");
        const auto x = attribute(use, "x").value_or("0"), y = attribute(use, "y").value_or("0");
        // SVG applies x and y inside the element's own transform, so the translation goes last:
        // transform="scale(2)" with x="3" becomes "scale(2) translate(3 0)" and moves the piece by
        // 6. The test is on the text, so "0.0" merely adds a translation by nothing.
        if (x != "0" || y != "0")
            transform += (transform.empty() ? "" : " ") + fmt::format("translate({} {})", x, y);
        // The skipped attributes either belong to <use> alone or, like transform, are set
        // separately. The rest, among them id and data-lang, carry over to the group.
        for (auto* a = use->properties; a; a = a->next) {
            const std::string_view an = reinterpret_cast<const char*>(a->name);
            if (an == "href" || an == "x" || an == "y" || an == "width" || an == "height" ||
                an == "transform")
                continue;
            // libxml2 allocates this string and xmlSetProp copies it, so it is freed here.
            xmlChar* v = xmlNodeListGetString(use->doc, a->children, 1);
            xmlSetProp(group, a->name, v);
            xmlFree(v);
        }
        if (!transform.empty()) setAttribute(group, "transform", transform);
        auto* copy = xmlDocCopyNode(piece, doc_, 1);
        // The piece may be used twice; only the <use> may carry an id.
        xmlUnsetProp(copy, reinterpret_cast<const xmlChar*>("id"));
        xmlAddChild(group, copy);
        // Replacing only unlinks the old node, so it has to be freed as well. The pointer in the
        // caller's list is dead from here on.
        xmlReplaceNode(use, group);
        xmlFreeNode(use);
        xmlReconciliateNs(doc_, group);
    }

    Context& ctx_;
    xmlDocPtr doc_;
    fs::path rel_;
    // Owns the parsed parts for as long as the inliner lives; what ends up in the picture are
    // copies that belong to doc_.
    std::map<fs::path, Doc> parts_;
};

int intAttribute(xmlNodePtr root, const char* name, int fallback, const fs::path& file) {
    auto v = attribute(root, name);
    if (!v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v->c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12px" leaves end on 'p' and fails.
    // The empty string needs its own test, because there end already points at the terminator.
    if (v->empty() || *end != '\0')
        fail(file, static_cast<int>(xmlGetLineNo(root)),
             fmt::format("{}=\"{}\" must be a whole number", name, *v));
    return static_cast<int>(n);
}

// Reads numbers parted by spaces, commas or both: "0,0 320,240" gives 0, 0, 320, 240. A word that
// is no number adds nothing and raises no error, so callers check how many came back.
std::vector<double> numberList(const std::string& text) {
    std::vector<double> out;
    std::istringstream in(text);
    std::string part;
    while (in >> part) {
        std::string clean;
        for (char c : part) clean += c == ',' ? ' ' : c;
        std::istringstream p(clean);
        double v;
        while (p >> v) out.push_back(v);
    }
    return out;
}

std::vector<std::uint8_t> render(const std::string& svg, int w, int h, const fs::path& file) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::string why = error ? error->message : "cannot be rendered";
        if (error) g_error_free(error);
        fail(file, 0, why);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Smoothed edges would bring in blended colours and partial cover, which the dithering would
    // then scatter into dots.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The outcome is kept and reported only at the end, so that the surface, the context and the
    // handle are released first. The message is copied before its GError is freed.
    std::string why = ok ? "" : error ? error->message : "cannot be rendered";
    if (error) g_error_free(error);
    cairo_destroy(cr);
    g_object_unref(handle);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    // A row in memory may be longer than w * 4 bytes, so rows are found by the stride.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            // ARGB32 pixels are 32-bit values in the machine's own byte order; read whole, they
            // have alpha in the top byte on any processor.
            std::memcpy(&px, data + y * stride + x * 4, 4);
            const std::uint32_t a = px >> 24;
            auto* o = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            // Cairo keeps colours premultiplied by their cover.
            for (int k = 0; k < 3; ++k) {
                // The shifts 16, 8 and 0 pick red, green and blue in turn.
                const std::uint32_t c = (px >> (16 - 8 * k)) & 0xff;
                // With alpha 128, a stored 64 becomes 64 * 255 / 128 = 127. Full transparency
                // gives 0 and avoids dividing by zero, and min keeps the result within a byte.
                o[k] = static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, c * 255 / a) : 0);
            }
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    if (!ok) fail(file, 0, why);
    return rgba;
}

} // namespace

void bakePicture(Context& ctx, Output& out, const fs::path& rel) {
    const auto file = ctx.sources().full(rel);
    // Asking through the context records palette.toml as a dependency, so a changed palette bakes
    // the picture again.
    const auto& palette = ctx.palette();
    auto doc = parseSvg(file, ctx.depend(rel).text);
    auto* root = xmlDocGetRootElement(doc.get());
    const int rootLine = static_cast<int>(xmlGetLineNo(root));

    engine::SpriteData sprite;
    auto& info = sprite.info;
    info.name = assetName(rel);
    const auto box = numberList(attribute(root, "viewBox").value_or(""));
    // A missing viewBox gives an empty list and fails here too. Sides are at least 1 before
    // rounding, so the size cannot round to zero.
    if (box.size() != 4 || box[2] < 1 || box[3] < 1)
        fail(file, rootLine, "the root needs viewBox=\"0 0 W H\" in art pixels");
    info.width = static_cast<int>(std::lround(box[2]));
    info.height = static_cast<int>(std::lround(box[3]));
    // Without the attribute the fallback 0 fails the next check.
    info.frames = intAttribute(root, "data-frames", 0, file);
    if (info.frames < 1) fail(file, rootLine, "data-frames (the number of frames) is required");
    const bool languages = attribute(root, "data-lang") == "1";
    if (languages && info.frames % 2 != 0)
        fail(file, rootLine, "with data-lang the frames come in pairs, so their number is even");
    info.streamed = attribute(root, "data-stream") == "1";
    // Optional: without it, the sprite keeps the pixelSize it was made with.
    if (auto pixel = attribute(root, "data-pixel")) {
        const auto v = numberList(*pixel);
        if (v.size() != 1 || v[0] <= 0) fail(file, rootLine, "data-pixel is a number above 0");
        info.pixelSize = static_cast<float>(v[0]);
    }
    if (auto origin = attribute(root, "data-origin")) {
        const auto v = numberList(*origin);
        if (v.size() != 2) fail(file, rootLine, "data-origin is \"x y\" in art pixels");
        info.originX = static_cast<float>(v[0]);
        info.originY = static_cast<float>(v[1]);
    }
    if (auto cues = attribute(root, "data-cues")) {
        // "start:0 land:5" gives two cues. Frames count from zero, so a picture of 6 frames takes
        // 0 to 5.
        std::istringstream in(*cues);
        std::string cue;
        while (in >> cue) {
            const auto colon = cue.find(':');
            char* end = nullptr;
            const long frame =
                colon == std::string::npos ? -1 : std::strtol(cue.c_str() + colon + 1, &end, 10);
            // end is set only when there is a colon, so the colon tests must come before it is
            // read.
            if (colon == std::string::npos || colon == 0 || *end != '\0')
                fail(file, rootLine, fmt::format("cue '{}' must be written name:frame", cue));
            if (frame < 0 || frame >= info.frames)
                fail(file, rootLine,
                     fmt::format("cue '{}' lies outside the {} frames", cue, info.frames));
            info.cues[cue.substr(0, colon)] = static_cast<int>(frame);
        }
    }
    if (!attribute(root, "shape-rendering"))
        setAttribute(root, "shape-rendering", std::string("crispEdges"));

    // Must run before the timeline is built and before nodes are collected below, so that
    // keyframes, noise filters and language groups inside the parts are found as well.
    PartInliner(ctx, doc.get(), rel).run();
    Timeline timeline(doc.get(), file);

    // The frame loop overwrites these attributes, so the starting seed and display are kept beside
    // each node.
    std::vector<std::pair<xmlNodePtr, long>> turbulences;
    std::vector<std::pair<xmlNodePtr, std::optional<std::string>>> langGroups;
    walk(root, [&](xmlNodePtr n) {
        if (nameOf(n) == "feTurbulence") {
            const auto seed = numberList(attribute(n, "seed").value_or("0"));
            turbulences.emplace_back(n, seed.empty() ? 0 : std::lround(seed[0]));
        }
        if (attribute(n, "data-lang")) langGroups.emplace_back(n, attribute(n, "display"));
    });

    // Each frame changes the same document and renders it afresh, so whatever one frame sets has
    // to be set again or restored by the next.
    for (int frame = 0; frame < info.frames; ++frame) {
        // With languages, frames 0 and 1 share moment 0 and frames 2 and 3 share moment 1, so both
        // versions get the same pose and the same noise. A starting seed of 5 stays 5 for moments
        // 0 and 1 and becomes 6 for 2 and 3.
        const int moment = languages ? frame / 2 : frame;
        // A keyframe on a frame's own moment counts from that frame, whatever the rounding.
        timeline.apply(moment / framesPerSecond + 1e-9);
        // The line shivers: a new seed every second frame.
        for (const auto& [node, seed] : turbulences)
            setAttribute(node, "seed", std::to_string(seed + moment / 2));
        // Done after the timeline, so the language has the last word on display. Even frames show
        // "en" and odd ones "jp"; a group with another data-lang value is hidden in both.
        if (languages) {
            const char* shown = frame % 2 == 0 ? "en" : "jp";
            for (const auto& [node, display] : langGroups)
                setAttribute(node, "display",
                             attribute(node, "data-lang") == shown
                                 ? display
                                 : std::optional<std::string>("none"));
        }
        xmlChar* mem = nullptr;
        int size = 0;
        xmlDocDumpMemory(doc.get(), &mem, &size);
        std::string svg(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
        // The dump is libxml2's own buffer; it is copied and freed before render, which may fail.
        xmlFree(mem);
        const auto rgba = render(svg, info.width, info.height, file);
        sprite.frames.push_back(ditherToPalette(rgba, info.width, info.height, palette.palette));
    }
    // Needs the finished frames, so it comes after the loop and before the sprite is moved away.
    shapeFromPixels(sprite, engine::ShapeKind::box);
    out.add(std::move(sprite));
}

} // namespace bake
