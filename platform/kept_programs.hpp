#pragma once
// Linked programs kept between runs. The driver hands out a program it has linked as bytes of
// its own making and takes them back in a later run, which then compiles nothing: on a software
// driver that is some 4 ms sooner to the first picture, and the compiler's tables of built-in
// functions (over 6 MB) are never made. A program is kept under a name made from the driver's
// name and version and from its sources, so that another driver or changed code never meets an
// old file; a file that the driver refuses all the same is compiled over and written again.
// Needs a current OpenGL context.

#include "engine/services.hpp"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace platform {

class KeptPrograms {
public:
    /// Keeps its programs in `files`; with none, or with a driver that hands out no programs,
    /// every program is compiled.
    explicit KeptPrograms(engine::UserFiles* files = nullptr);

    /// The program of these sources as it was kept, linked; 0 when none is kept or the driver
    /// does not take it back.
    GLuint load(const std::string& vertex, const std::string& fragment);
    /// Keeps a program linked from these sources for the next run. A write that fails leaves
    /// the next run to compile it (the folder says why in the log).
    void keep(GLuint program, const std::string& vertex, const std::string& fragment);

    /// Whether it keeps programs: it has a folder, and the driver hands them out.
    bool keeps() const { return !formats_.empty(); }
    /// The file a program of these sources is kept in.
    std::string fileOf(const std::string& vertex, const std::string& fragment) const;

private:
    engine::UserFiles* files_;
    std::string driver_;         ///< its vendor, name and version
    std::vector<GLint> formats_; ///< the kinds of bytes it hands out and takes back
};

} // namespace platform
