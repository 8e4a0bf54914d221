#version 330 core
// "Virtual Lad": the world in red light on black, crossed by fine dark lines, with a faint
// second image standing off to one side like a double exposure.
uniform sampler2D canvas;
uniform vec2 canvasSize;
uniform float time;
uniform float strength;
in vec2 uv;
out vec4 colour;
// The ghost is read 3 canvas pixels to the right, on the pixel's own row.
const ivec2 reach = ivec2(3, 0);

void main() {
    vec3 c = texture(canvas, uv).rgb;
    vec3 ghostC = texture(canvas, uv + vec2(3.0 / canvasSize.x, 0.0)).rgb;
    float y = dot(c, vec3(0.3, 0.59, 0.11));
    float ghost = dot(ghostC, vec3(0.3, 0.59, 0.11));
    float v = max(y, ghost * 0.22);
    // Four shades of red; the darks are lifted first so a dim room still shows its walls.
    v = floor(pow(v, 0.7) * 3.0 + 0.5) / 3.0;
    float line = mod(floor(uv.y * canvasSize.y), 3.0) < 1.0 ? 0.72 : 1.0;
    colour = vec4(v * line, 0.0, 0.0, 1.0);
}
