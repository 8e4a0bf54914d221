/*
 * Writes log text to standard error, adding the newline.
 */
#include "platform/log.hpp"

#include <cstdio>

namespace platform {

void StderrLog::line(std::string_view text) {
    // The precision bounds the read: a view needn't be null-terminated.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace platform
