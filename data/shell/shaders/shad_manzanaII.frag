#version 330 core
// "Manzana II": six inks and nothing else. Every dot takes the nearest of black, white, green,
// violet, orange and blue, and the coloured inks keep to alternate columns, so edges break
// into fringes of colour.
uniform sampler2D canvas;
uniform vec2 canvasSize;
uniform float time;
uniform float strength;
in vec2 uv;
out vec4 colour;
// A dot reads the middle of its cell of four by two, no farther than that from any of its
// pixels.
const ivec2 reach = ivec2(4, 2);

const vec3 inks[6] = vec3[6](vec3(0.0), vec3(1.0), vec3(0.08, 0.80, 0.0), vec3(0.80, 0.22, 0.96),
                             vec3(0.96, 0.45, 0.05), vec3(0.10, 0.55, 1.0));

void main() {
    // Sample the art on a coarse grid, one dot for every four by two canvas pixels.
    vec2 cellPos = floor(uv * canvasSize / vec2(4.0, 2.0));
    vec2 at = (cellPos + 0.5) * vec2(4.0, 2.0) / canvasSize;
    // The night is lifted first, or most of the game would fall to black; a checker of dots
    // then lets dim colours come through as scattered ink rather than not at all.
    vec3 c = pow(texture(canvas, at).rgb, vec3(0.55));
    float checker = mod(cellPos.x + cellPos.y, 2.0) >= 1.0 ? 0.12 : -0.12;
    c += checker;
    // Green and violet stand on even dot columns, orange and blue on odd ones.
    bool odd = mod(cellPos.x, 2.0) >= 1.0;
    vec3 best = inks[0];
    float bestD = 1e9;
    for (int i = 0; i < 6; ++i) {
        bool allowed = i < 2 || (odd ? i >= 4 : i < 4);
        vec3 d = c - inks[i];
        float dist = dot(d, d);
        if (allowed && dist < bestD) {
            bestD = dist;
            best = inks[i];
        }
    }
    colour = vec4(best, 1.0);
}
