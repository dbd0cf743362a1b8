uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform float _Intensity;
in vec2 vUv;
void main() {
    vec4 source = texture(_MainTex, vUv);
    pellar_FragColor = vec4(source.rgb + texture(_BlurTex, vUv).rgb * _Intensity, source.a);
}
