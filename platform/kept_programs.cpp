/*
 * Saves linked GL programs in the driver's own binary form and loads them again without compiling.
 * The constructor asks which binary formats the driver takes; an empty list turns load and keep
 * into calls that do nothing. load answers 0 whenever a file is absent or unusable, and the caller
 * then has to build the program from source. All of it needs a current GL context.
 */
#include "platform/kept_programs.hpp"

#include "engine/asset_id.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// A kept program: this mark, the driver's kind of bytes (four bytes, least significant first)
// and the bytes themselves.
constexpr char mark[8] = {'V', 'O', 'R', 'S', 'A', 'G', 'L', '1'};
// Eight bytes of mark and four of format, so the program's bytes start at 12.
constexpr std::size_t headSize = sizeof mark + 4;

// glGetString may return null, from which no string can be built.
std::string text(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

} // namespace

KeptPrograms::KeptPrograms(engine::UserFiles* files) : files_(files) {
    // Asked of a driver that has never heard of it, the count would be an error.
    if (!files_ ||
        !(epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary")))
        return;
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    if (count <= 0) return;
    formats_.resize(static_cast<std::size_t>(count));
    glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats_.data());
    // Part of each file's name, so after a driver change the old binaries are no longer looked up.
    driver_ = text(GL_VENDOR) + '\n' + text(GL_RENDERER) + '\n' + text(GL_VERSION);
}

// The zero characters keep the parts apart: vertex "ab" with fragment "c" hashes other text than
// "a" with "bc". The name takes 9 + 16 characters and the closing zero, which fits in 32.
std::string KeptPrograms::fileOf(const std::string& vertex, const std::string& fragment) const {
    char name[32];
    std::snprintf(name, sizeof name, "programs/%016llx",
                  static_cast<unsigned long long>(
                      engine::nameHash(driver_ + '\0' + vertex + '\0' + fragment)));
    return name;
}

GLuint KeptPrograms::load(const std::string& vertex, const std::string& fragment) {
    if (formats_.empty()) return 0;
    const auto bytes = files_->read(fileOf(vertex, fragment));
    if (!bytes || bytes->size() <= headSize || std::memcmp(bytes->data(), mark, sizeof mark) != 0)
        return 0;
    std::uint32_t format = 0;
    // Runs from the highest byte down: 01 02 00 00 gives 0x0201. The unsigned cast keeps bytes
    // above 127 from spreading their sign.
    for (int i = 3; i >= 0; --i)
        format = format << 8 | static_cast<unsigned char>((*bytes)[sizeof mark + i]);
    // Asked for a kind it does not take, the driver would report an error besides.
    if (std::find(formats_.begin(), formats_.end(), static_cast<GLint>(format)) == formats_.end())
        return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, bytes->data() + headSize,
                    static_cast<GLsizei>(bytes->size() - headSize));
    GLint linked = 0;
    // A driver may turn down a binary even of a format it lists; the link status shows that, and
    // the empty program is deleted.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    return 0;
}

void KeptPrograms::keep(GLuint program, const std::string& vertex, const std::string& fragment) {
    if (formats_.empty()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::string bytes(headSize + static_cast<std::size_t>(length), '\0');
    GLsizei got = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &got, &format, bytes.data() + headSize);
    if (got <= 0) return;
    // The driver may write fewer bytes than it announced, so the spare room is cut off before
    // saving.
    bytes.resize(headSize + static_cast<std::size_t>(got));
    std::memcpy(bytes.data(), mark, sizeof mark);
    for (int i = 0; i < 4; ++i)
        bytes[sizeof mark + static_cast<std::size_t>(i)] = static_cast<char>(format >> (8 * i));
    // The result is not looked at: a failed save only means that the next load finds nothing and
    // the program is built again.
    files_->write(fileOf(vertex, fragment), bytes);
}

} // namespace platform
