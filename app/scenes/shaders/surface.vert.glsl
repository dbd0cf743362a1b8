// The vertex stage the lit and textured scene surfaces share: world position, normal, texture
// coordinates (tiled and offset by _MainTex_ST) and the object's centre, each for whichever fragment
// stage reads it.
uniform mat3 pellar_NormalMatrix;
uniform vec4 _MainTex_ST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec3 vCentre;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vWorldPos = world.xyz;
    vNormal = pellar_NormalMatrix * pellar_Normal;
    vUv = pellar_Uv * _MainTex_ST.xy + _MainTex_ST.zw;
    vCentre = (pellar_ObjectToWorld * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    gl_Position = pellar_MatrixVP * world;
}
