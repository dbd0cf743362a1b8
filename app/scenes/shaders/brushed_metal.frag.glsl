// Brushed steel: metal has next to no diffuse colour, so what shows is a mirrored studio and the lights'
// highlights, tinted by _Color and broken up by the grain lines of _MainTex. The grooves spread a
// highlight across the grain more than along it (an anisotropic Gaussian lobe; the grain's direction, the
// texture's u, comes from screen-space derivatives, as the mesh has no tangents; kept mild, since those
// change from triangle to triangle).
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Roughness;
uniform float _Reflection;
uniform float _StudioRadius;
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec3 vCentre;
// The studio as seen from its centre: a row of strip lights overhead, tilted a little, over a dim room
// brighter towards the ceiling; whichever way the blade turns, one of them lies across it.
float Studio(vec3 d) {
    float strips = pow(max(sin(d.y * 18.0 + d.x * 6.0), 0.0), 6.0) * smoothstep(-0.2, 0.3, d.y);
    float room = 0.1 + 0.22 * smoothstep(-0.6, 0.9, d.y);
    return room + 0.95 * strips;
}
// The studio's walls are near, not at infinity: the reflected ray from p is followed to the sphere of
// _StudioRadius round the object, so a flat blade shows the lights sliding over it, not one tone.
float StudioFrom(vec3 p, vec3 r) {
    vec3 o = p - vCentre;
    float b = dot(o, r), c = dot(o, o) - _StudioRadius * _StudioRadius;
    float t = -b + sqrt(max(b * b - c, 0.0));
    return Studio(normalize(o + r * t));
}
vec3 Lobe(vec3 n, vec3 t, vec3 b, vec3 v, vec3 l, vec3 color, float grain) {
    float ndl = dot(n, l);
    if (ndl <= 0.0) return vec3(0.0);
    vec3 h = normalize(l + v);
    float across = max(_Roughness, 0.02), along = max(_Roughness * 0.6, 0.01);
    float ht = dot(h, t) / along, hb = dot(h, b) / across;
    float lobe = exp(-2.0 * (ht * ht + hb * hb) / (1.0 + max(dot(h, n), 0.0)));
    return color * ndl * (0.04 + 0.45 * lobe * (0.4 + grain));
}
void main() {
    float nn = dot(vNormal, vNormal);
    vec3 n = nn > 1e-20 ? vNormal * inversesqrt(nn) : vec3(0.0, 0.0, -1.0);
    vec3 v = normalize(pellar_CameraPos - vWorldPos);
    vec3 dp1 = dFdx(vWorldPos), dp2 = dFdy(vWorldPos);
    vec2 duv1 = dFdx(vUv), duv2 = dFdy(vUv);
    vec3 t = dp1 * duv2.y - dp2 * duv1.y;
    t -= n * dot(n, t);
    float tt = dot(t, t);
    t = tt > 1e-20 ? t * inversesqrt(tt) : normalize(cross(n, abs(n.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0)));
    vec3 b = cross(n, t);
    float grain = texture(_MainTex, vUv).r;
    vec3 r = reflect(-v, n);
    float env = StudioFrom(vWorldPos, r) * _Reflection;
    vec3 lit = pellar_Ambient.rgb * 0.1;
    for (int i = 0; i < 4; ++i) {
        if (i >= pellar_DirLightCount) break;
        lit += Lobe(n, t, b, v, -normalize(pellar_DirLightDir[i].xyz), pellar_DirLightColor[i].rgb, grain);
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= pellar_PointLightCount) break;
        vec3 l;
        float falloff = pellar_PointLightFalloff(i, vWorldPos, l);
        if (falloff <= 0.0) continue;
        lit += Lobe(n, t, b, v, l, pellar_PointLightColor[i].rgb * falloff, grain);
    }
    vec3 c = _Color.rgb * (env * (0.65 + 0.7 * grain) + lit);
    pellar_FragColor = vec4(c, 1.0);
}
