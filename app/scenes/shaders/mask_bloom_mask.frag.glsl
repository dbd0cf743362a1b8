uniform sampler2D _MainTex;
uniform float _Threshold;
uniform float _Knee;
in vec2 vUv;
void main() {
    vec4 c = texture(_MainTex, vUv);
    float luma = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    float mask = smoothstep(_Threshold, _Threshold + max(_Knee, 1e-4), luma);
    pellar_FragColor = vec4(c.rgb * mask, 1.0);
}
