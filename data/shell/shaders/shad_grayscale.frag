#version 330 core
// "Grayscale": a cheap print. Four inks of grey laid down in a fixed dot pattern, like a
// photocopied flyer stapled to a church door.
uniform sampler2D canvas;
uniform vec2 canvasSize;
uniform float time;
uniform float strength;
in vec2 uv;
out vec4 colour;
// Each pixel is made from the canvas's own pixel there alone (and where it lies).
const ivec2 reach = ivec2(0, 0);

float bayer4(vec2 p) {
    ivec2 i = ivec2(mod(p, 4.0));
    int m[16] = int[16](0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5);
    return (float(m[i.y * 4 + i.x]) + 0.5) / 16.0;
}

void main() {
    vec3 c = texture(canvas, uv).rgb;
    float y = dot(c, vec3(0.299, 0.587, 0.114));
    // Dots of three screen pixels read as paper grain at 1080p without swallowing the art.
    vec2 cell = floor(uv * canvasSize / 3.0);
    float levels = 3.0;
    float q = floor(y * levels + bayer4(cell)) / levels;
    vec3 paper = mix(vec3(0.05, 0.05, 0.055), vec3(0.86, 0.85, 0.82), clamp(q, 0.0, 1.0));
    colour = vec4(paper, 1.0);
}
