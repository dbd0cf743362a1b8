uniform sampler2D _MainTex;
in vec2 vUv;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec4 sum = texture(_MainTex, vUv + texel * vec2(-0.5, -0.5)) + texture(_MainTex, vUv + texel * vec2(0.5, -0.5)) +
               texture(_MainTex, vUv + texel * vec2(-0.5, 0.5)) + texture(_MainTex, vUv + texel * vec2(0.5, 0.5));
    pellar_FragColor = sum * 0.25;
}
