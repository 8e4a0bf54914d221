#version 330 core
// "Invertis": the negative of the night. Black becomes a bleached white, the moon goes dark,
// blood turns the green of something that should not be alive.
uniform sampler2D canvas;
uniform vec2 canvasSize;
uniform float time;
uniform float strength;
in vec2 uv;
out vec4 colour;
// Each pixel is made from the canvas's own pixel there alone.
const ivec2 reach = ivec2(0, 0);

void main() {
    vec3 c = texture(canvas, uv).rgb;
    colour = vec4(vec3(1.0) - c, 1.0);
}
