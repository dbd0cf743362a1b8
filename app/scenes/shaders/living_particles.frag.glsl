uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _AffectColor;
uniform float _AffectGlow;
in vec2 vUv;
in vec4 vColor;
in float vNear;
void main() {
    vec4 base = texture(_MainTex, vUv) * _Color * vColor;
    vec3 lit = mix(base.rgb, _AffectColor.rgb * base.a, clamp(vNear, 0.0, 1.0)) * (1.0 + _AffectGlow * vNear);
    pellar_FragColor = vec4(lit, base.a);
}
