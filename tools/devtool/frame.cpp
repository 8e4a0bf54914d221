// devtool frame: one frame of one sprite as a PNG, enlarged without smoothing. The build uses it
// for the desktop icon; an artist uses it to look closely at a single frame.

#include "tools/devtool/canvas.hpp"
#include "tools/devtool/pack.hpp"

#include <cstdio>
#include <string>

namespace devtool {

int frameCommand(const Pack& pack, const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fputs("usage: devtool frame SPRITE OUT.png [--frame N] [--zoom Z]\n", stderr);
        return 2;
    }
    int frame = 0, zoom = 1;
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        int& into = args[i] == "--frame" ? frame : zoom;
        if (std::sscanf(args[i + 1].c_str(), "%d", &into) != 1) into = -1;
    }
    const engine::SpriteInfo* sprite = pack.catalog->spriteNamed(args[0]);
    if (!sprite) {
        std::fprintf(stderr, "devtool: there is no sprite %s\n", args[0].c_str());
        return 1;
    }
    if (frame < 0 || frame >= sprite->frames || zoom < 1 || zoom > 64) {
        std::fprintf(stderr, "devtool: %s has frames 0 to %d; zoom runs from 1 to 64\n",
                     args[0].c_str(), sprite->frames - 1);
        return 1;
    }
    Canvas canvas(sprite->width * zoom, sprite->height * zoom, 0x00000000);
    canvas.pixels(0, 0, pack.catalog->framePixels(engine::SpriteId{args[0]}, frame), sprite->width,
                  sprite->height, pack.catalog->palette(), zoom);
    if (!canvas.savePng(args[1])) {
        std::fprintf(stderr, "devtool: could not write %s\n", args[1].c_str());
        return 1;
    }
    return 0;
}

} // namespace devtool
