// Glowing glass: the texture tinted by _Color, and where the texture is at its brightest the tint runs
// toward white by _Heat, as the core of a lit tube does (what bloom then picks up and spreads).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Heat;
in vec2 vUv;
void main() {
    vec4 t = texture(_MainTex, vUv);
    float peak = max(t.r, max(t.g, t.b));
    float hot = smoothstep(0.7, 1.0, peak) * _Heat;
    vec3 c = mix(t.rgb * _Color.rgb, vec3(1.0), hot);
    pellar_FragColor = vec4(c, t.a * _Color.a);
}
