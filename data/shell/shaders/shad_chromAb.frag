#version 330 core
// "Aberration": the picture's red light slips sideways, as if the lens had been knocked.
// strength 0 is the calm shift of 2 canvas texels; at 1 the red is 8 texels out.
// The aberration filter's object sets strength to (offset - 2) / 6 for an offset of 2 to 8.
uniform sampler2D canvas;
uniform vec2 canvasSize;
uniform float time;
uniform float strength;
in vec2 uv;
out vec4 colour;
// The red is read up to 8 canvas pixels to the left and the blue 4 to the right, on the
// pixel's own row: no pixel's colour hangs on the canvas farther away than that.
const ivec2 reach = ivec2(8, 0);

void main() {
    float texels = 2.0 + 6.0 * clamp(strength, 0.0, 1.0);
    vec2 shift = vec2(texels / canvasSize.x, 0.0);
    vec4 here = texture(canvas, uv);
    float red = texture(canvas, uv - shift).r;
    // A whisper of the blue the other way keeps the fringe from reading as a plain red ghost.
    float blue = mix(here.b, texture(canvas, uv + shift * 0.5).b, 0.35);
    colour = vec4(red, here.g, blue, 1.0);
}
