#version 330 core
// "Toilet Colors": the night repainted in the tiles of a bathroom nobody has redone since the
// seventies. Brightness runs from avocado through harvest gold and salmon to cream enamel.
uniform sampler2D canvas;
uniform vec2 canvasSize;
uniform float time;
uniform float strength;
in vec2 uv;
out vec4 colour;
// Each pixel is made from the canvas's own pixel there alone.
const ivec2 reach = ivec2(0, 0);

vec3 suite(float t) {
    const vec3 grout = vec3(0.10, 0.12, 0.07);
    const vec3 avocado = vec3(0.38, 0.45, 0.18);
    const vec3 gold = vec3(0.84, 0.62, 0.20);
    const vec3 salmon = vec3(0.93, 0.55, 0.50);
    const vec3 enamel = vec3(0.98, 0.94, 0.84);
    if (t < 0.25) return mix(grout, avocado, t / 0.25);
    if (t < 0.5) return mix(avocado, gold, (t - 0.25) / 0.25);
    if (t < 0.75) return mix(gold, salmon, (t - 0.5) / 0.25);
    return mix(salmon, enamel, (t - 0.75) / 0.25);
}

void main() {
    vec3 c = texture(canvas, uv).rgb;
    float y = dot(c, vec3(0.299, 0.587, 0.114));
    // A little of the art's own hue survives, so blood is still not the same as a shirt.
    float hueNudge = (c.r - c.b) * 0.12;
    colour = vec4(suite(clamp(y + hueNudge, 0.0, 1.0)), 1.0);
}
