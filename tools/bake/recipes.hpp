#pragma once
// The recipes: one for each kind of source in data/ (docs/formats.md).

#include "tools/bake/job.hpp"

namespace bake {

void bakePixelSprite(Context& ctx, Output& out, const fs::path& rel);
void bakePicture(Context& ctx, Output& out, const fs::path& rel);
void bakeFont(Context& ctx, Output& out, const fs::path& rel);
void bakeRoom(Context& ctx, Output& out, const fs::path& rel);
void bakePath(Context& ctx, Output& out, const fs::path& rel);
void bakeShader(Context& ctx, Output& out, const fs::path& rel);
void bakeText(Context& ctx, Output& out, const fs::path& rel);
/// One line of a voice script: its English recording and, when it has one, its Japanese one.
void bakeVoiceLine(Context& ctx, Output& out, const fs::path& script, std::size_t index);
/// The words a dialogue line gives the English reader: its breaks are spaces, and a word that
/// the screen shouts in capitals is handed over in small letters, since the reader spells out
/// what it takes for initials.
std::string englishAsRead(std::string words);
void bakeTune(Context& ctx, Output& out, const fs::path& abc);
void bakeEffect(Context& ctx, Output& out, const fs::path& rel);

/// The asset name of a source: its file's stem.
std::string assetName(const fs::path& rel);

/// Where a prop or room of that name is found, for `stamp` and `extends`.
struct NameIndex {
    std::map<std::string, fs::path, std::less<>> props, rooms;
};
void setNameIndex(NameIndex index);
const NameIndex& nameIndex();

} // namespace bake
