#version 330 core
// "Greyscale": moonlight. The colour drains out and leaves a cold silver, the darks sunk a
// little deeper so the night stays night.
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
    float y = dot(c, vec3(0.2126, 0.7152, 0.0722));
    y = pow(y, 1.15);
    colour = vec4(y * vec3(0.93, 0.97, 1.04), 1.0);
}
