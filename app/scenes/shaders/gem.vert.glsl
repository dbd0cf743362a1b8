// The gem's surface: world position and facet normal for the fragment stage that traces inside it.
layout(location = 0) in vec3 pellar_Position;
layout(location = 1) in vec3 pellar_Normal;
uniform mat4 pellar_ObjectToWorld;
uniform mat4 pellar_MatrixVP;
uniform mat3 pellar_NormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
void main() {
    vec4 world = pellar_ObjectToWorld * vec4(pellar_Position, 1.0);
    vWorldPos = world.xyz;
    vNormal = pellar_NormalMatrix * pellar_Normal;
    gl_Position = pellar_MatrixVP * world;
}
