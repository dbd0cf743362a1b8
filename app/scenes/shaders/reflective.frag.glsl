// A shiny surface that shows a reflection probe's six-face atlas: the reflected view direction picks
// a face by its largest axis, that face's view-projection places it in the face, and the picture is
// mixed over the lit base colour, more at grazing angles.
uniform sampler2D _MainTex;
uniform sampler2D _ProbeTex;
uniform vec4 _Color;
uniform vec4 _ProbePos;
uniform mat4 _ProbeFace0;
uniform mat4 _ProbeFace1;
uniform mat4 _ProbeFace2;
uniform mat4 _ProbeFace3;
uniform mat4 _ProbeFace4;
uniform mat4 _ProbeFace5;
uniform float _Reflectivity;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
vec3 Reflection(vec3 r) {
    vec3 a = abs(r);
    int face;
    mat4 vp;
    if (a.x >= a.y && a.x >= a.z) { face = r.x > 0.0 ? 0 : 1; vp = r.x > 0.0 ? _ProbeFace0 : _ProbeFace1; }
    else if (a.y >= a.z) { face = r.y > 0.0 ? 2 : 3; vp = r.y > 0.0 ? _ProbeFace2 : _ProbeFace3; }
    else { face = r.z > 0.0 ? 4 : 5; vp = r.z > 0.0 ? _ProbeFace4 : _ProbeFace5; }
    vec4 c = vp * vec4(_ProbePos.xyz + r, 1.0);
    vec2 uv = clamp(c.xy / c.w * 0.5 + 0.5, 0.004, 0.996);
    vec2 tile = vec2(float(face - (face / 3) * 3), float(face / 3));
    return texture(_ProbeTex, (tile + uv) / vec2(3.0, 2.0)).rgb;
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(pellar_CameraPos - vWorldPos);
    vec3 light = pellar_DiffuseLight(n);
    vec3 base = texture(_MainTex, vUv).rgb * _Color.rgb * light;
    float fresnel = _Reflectivity + (1.0 - _Reflectivity) * pow(1.0 - max(dot(n, v), 0.0), 5.0);
    pellar_FragColor = vec4(mix(base, Reflection(reflect(-v, n)), fresnel), 1.0);
}
