// Particle corners arrive in world space. Near the affector a particle brightens toward _AffectColor and
// is pushed outward; the falloff is smooth, so a passing affector leaves a soft wake.
uniform vec4 _MainTex_ST;
uniform vec4 _Affector;
uniform float _AffectRadius;
uniform float _AffectPush;
out vec2 vUv;
out vec4 vColor;
out float vNear;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vec3 away = world.xyz - _Affector.xyz;
    float r = max(_AffectRadius, 1e-3);
    float nearness = exp(-dot(away, away) / (r * r));
    float len = length(away);
    world.xyz += (len > 1e-4 ? away / len : vec3(0.0)) * _AffectPush * nearness;
    vNear = nearness;
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = pellar_Color;
    gl_Position = pellar_MatrixVP * world;
}
