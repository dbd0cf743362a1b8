// Weights of a 9-tap Gaussian folded into five bilinear taps (centre, then two pairs).
uniform sampler2D _MainTex;
uniform float _Spread;
in vec2 vUv;
void main() {
    vec2 step = BLUR_AXIS * _Spread / vec2(textureSize(_MainTex, 0));
    vec4 c = texture(_MainTex, vUv) * 0.2270270270;
    c += (texture(_MainTex, vUv + step * 1.3846153846) + texture(_MainTex, vUv - step * 1.3846153846)) * 0.3162162162;
    c += (texture(_MainTex, vUv + step * 3.2307692308) + texture(_MainTex, vUv - step * 3.2307692308)) * 0.0702702703;
    pellar_FragColor = c;
}
