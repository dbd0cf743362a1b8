// Liquid in a container: the surface is a plane through the object's centre raised by _FillAmount
// (in world units) and tipped by _WobbleX / _WobbleZ; what lies above it is cut away. Back faces seen
// through the cut are the surface itself, drawn flat in _TopColor; a band under the surface foams.
uniform vec4 _Color;
uniform vec4 _TopColor;
uniform vec4 _FoamColor;
uniform float _FillAmount;
uniform float _FoamWidth;
uniform float _WobbleX;
uniform float _WobbleZ;
in vec3 vWorldPos;
in vec3 vNormal;
in vec3 vCentre;
void main() {
    vec3 p = vWorldPos - vCentre;
    float surface = _FillAmount + p.x * _WobbleX * 20.0 + p.z * _WobbleZ * 20.0;
    if (p.y > surface) discard;
    if (!gl_FrontFacing) {
        pellar_FragColor = vec4(_TopColor.rgb, 1.0);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 light = pellar_DiffuseLight(n);
    vec3 v = normalize(pellar_CameraPos - vWorldPos);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    vec3 c = _Color.rgb * light + rim * 0.35 * _TopColor.rgb;
    float foam = smoothstep(surface - _FoamWidth, surface, p.y);
    pellar_FragColor = vec4(mix(c, _FoamColor.rgb, foam), 1.0);
}
