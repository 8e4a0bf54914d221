// bake: data/ into the pack the game loads.
#include <cstdio>

int main() {
    std::puts("bake: nothing to bake yet");
    return 0;
}
