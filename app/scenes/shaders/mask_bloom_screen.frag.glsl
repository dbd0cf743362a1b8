uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform float _Intensity;
in vec2 vUv;
void main() {
    vec4 source = texture(_MainTex, vUv);
    vec3 bloom = clamp(texture(_BlurTex, vUv).rgb * _Intensity, 0.0, 1.0);
    pellar_FragColor = vec4(1.0 - (1.0 - source.rgb) * (1.0 - bloom), source.a);
}
