/*
 * Splits shader source into words once, in the constructor, and keeps only their offsets into the
 * text. The searches then compare words, so spacing and comments do not matter, while the spans
 * they return are offsets into the original source that edited can replace. The text is viewed,
 * not copied, so it must outlive the object.
 */
#include "platform/glsl_words.hpp"

#include <algorithm>

namespace platform {
namespace {

bool wordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool wordPart(char c) { return wordStart(c) || (c >= '0' && c <= '9'); }

} // namespace

GlslWords::GlslWords(std::string_view source) : source_(source) {
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n;) {
        const char c = source[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
        } else if (source.compare(i, 2, "//") == 0) {
            // A comment on the last line has no line break after it; the min then turns npos into
            // the end of the source.
            i = std::min(n, source.find('\n', i));
        } else if (source.compare(i, 2, "/*") == 0) {
            const auto end = source.find("*/", i + 2);
            i = end == std::string_view::npos ? n : end + 2;
        } else if (wordPart(c) ||
                   (c == '.' && i + 1 < n && source[i + 1] >= '0' && source[i + 1] <= '9')) {
            // A name, or a number with its point and its suffix.
            std::size_t j = i + 1;
            while (j < n && (wordPart(source[j]) || (!wordStart(c) && source[j] == '.'))) ++j;
            words_.push_back({i, j});
            i = j;
        } else {
            words_.push_back({i, i + 1});
            ++i;
        }
    }
}

// Each slot takes its word greedily and there is no going back: an optional slot that matches uses
// the word up, even if a later slot needs it.
std::vector<GlslWords::Span> GlslWords::find(const std::vector<Slot>& pattern) const {
    std::vector<Span> found;
    for (std::size_t first = 0; first < words_.size(); ++first) {
        std::size_t at = first;
        bool matched = true;
        for (const Slot& slot : pattern) {
            const bool here = at < words_.size() && std::find(slot.words.begin(), slot.words.end(),
                                                              word(at)) != slot.words.end();
            if (here)
                ++at;
            else if (!slot.optional) {
                matched = false;
                break;
            }
        }
        // A run of no words, from a pattern whose slots were all optional and absent, is no match.
        // Dropping it also keeps the step below from moving first backwards.
        if (!matched || at == first) continue;
        found.push_back({words_[first].from, words_[at - 1].to});
        // The loop's own increment moves on to the word after the run, so matches never overlap.
        first = at - 1;
    }
    return found;
}

std::size_t GlslWords::count(std::string_view w, const std::vector<Span>& skipped) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (word(i) != w) continue;
        const auto inside = [&](const Span& s) {
            return words_[i].from >= s.from && words_[i].to <= s.to;
        };
        if (std::none_of(skipped.begin(), skipped.end(), inside)) ++n;
    }
    return n;
}

// Spans refer to the unedited source, so one edit does not shift another. In "int a;" replacing 0
// to 3 with "float" copies nothing, adds "float", then copies " a;" from 3. Sorting lets the
// copying go forward once; overlapping spans would make the length below wrap.
std::string GlslWords::edited(std::vector<Edit> edits) const {
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.span.from < b.span.from; });
    std::string out;
    out.reserve(source_.size());
    std::size_t from = 0;
    for (const Edit& e : edits) {
        out.append(source_.substr(from, e.span.from - from));
        out.append(e.with);
        from = e.span.to;
    }
    out.append(source_.substr(from));
    return out;
}

} // namespace platform
