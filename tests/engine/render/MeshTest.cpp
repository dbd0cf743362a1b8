/*
 * Checks mesh geometry from three sources: the built-in shapes, meshes filled by hand and OBJ
 * files. All of them must agree on one convention, triangles whose corner order matches their
 * normals in a left-handed world, and one helper checks it for shapes and loaded files alike. The
 * hand-filled meshes cover computed normals, submeshes and refused input. The OBJ tests write
 * small files to a temporary folder and check what the loader makes of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>

#include "engine/render/Mesh.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"
#include "tests/engine/render/RenderTestSupport.h"

using engine::Mesh;
using engine::PrimitiveType;
using engine::Primitives;

namespace {

// Every triangle must wind clockwise seen from outside: its face normal (b - a) x (c - a) in the
// left-handed world agrees with the vertex normals, which point away from the centre for closed shapes.
void ExpectOutwardClockwise(const Mesh& mesh, bool closed) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    // The loop below looks up normals by vertex index, so the counts must match. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(n.size(), v.size());
    const auto tris = mesh.Triangles();
    ASSERT_FALSE(tris.empty());
    auto corner = [&](std::size_t k) { return static_cast<std::size_t>(tris[k]); };
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const glm::vec3 a = v[corner(i)], b = v[corner(i + 1)], c = v[corner(i + 2)];
        const glm::vec3 face = glm::cross(b - a, c - a);
        // A triangle with almost no area has no usable direction, so its sign would be rounding
        // noise.
        if (glm::length(face) < 1e-7f) continue;  // pole slivers
        // The sum is not divided by three or normalised, because only the sign of the dot product
        // is used.
        const glm::vec3 avgNormal = n[corner(i)] + n[corner(i + 1)] + n[corner(i + 2)];
        EXPECT_GT(glm::dot(face, avgNormal), 0.0f) << mesh.Name() << " triangle " << i / 3;
        if (closed) {
            // The triangle's midpoint, taken as a direction from the origin, also has to agree
            // with the face. This catches corners and normals that are both turned inwards, which
            // the check above would pass, but it works only for closed shapes around the origin.
            EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f) << mesh.Name() << " triangle " << i / 3;
        }
    }
}

TEST(PrimitivesTest, ShapesSizesAndWindings) {
    struct Case {
        PrimitiveType type;
        const char* name;
        glm::vec3 size;
        bool closed;
    } cases[] = {
        {PrimitiveType::Cube, "Cube", {1, 1, 1}, true},
        {PrimitiveType::Sphere, "Sphere", {1, 1, 1}, true},
        {PrimitiveType::Quad, "Quad", {1, 1, 0}, false},
        {PrimitiveType::Plane, "Plane", {10, 0, 10}, false},
        {PrimitiveType::Cylinder, "Cylinder", {1, 2, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto byName = Primitives::FromName(c.name);
        ASSERT_TRUE(byName.has_value());
        auto mesh = Primitives::Create(*byName);
        EXPECT_EQ(mesh->Name(), c.name);
        const glm::vec3 size = mesh->GetBounds().Size();
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-4f);
        // The shapes are centred on the origin, which the check for closed shapes in
        // ExpectOutwardClockwise relies on.
        EXPECT_NEAR(glm::length(mesh->GetBounds().Center()), 0.0f, 1e-4f);
        EXPECT_EQ(mesh->Uv().size(), mesh->Vertices().size());
        ExpectOutwardClockwise(*mesh, c.closed);
    }
    EXPECT_FALSE(Primitives::FromName("Teapot").has_value());
    // The quad faces a camera that looks along +z; the plane faces up.
    EXPECT_EQ(Primitives::Quad()->Normals()[0], glm::vec3(0, 0, -1));
    EXPECT_EQ(Primitives::Plane()->Normals()[0], glm::vec3(0, 1, 0));
}

TEST(MeshTest, RecalculateNormalsGivesFaceNormalsOfFlatGeometry) {
    auto cube = Primitives::Cube();
    const auto expected = cube->Normals();
    // Emptied first, so that the normals compared below cannot be the ones the cube came with.
    cube->SetNormals({});
    cube->RecalculateNormals();
    ASSERT_EQ(cube->Normals().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(glm::distance(cube->Normals()[i], expected[i]), 0.0f, 1e-5f) << i;
    }
    // A vertex shared by two faces gets the normalised average.
    Mesh m("corner");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    // Vertices 0 and 1 belong to both faces. The first face gives (0, 1, 0) x (1, 0, 0) = (0, 0,
    // -1) and the second (0, 0, 1) x (0, 1, 0) = (-1, 0, 0). Their sum (-1, 0, -1) has length
    // 1.414, so x and z each become -0.7071.
    m.SetTriangles({0, 1, 2, 0, 3, 1});
    m.RecalculateNormals();
    const glm::vec3 n0 = m.Normals()[0];
    EXPECT_NEAR(glm::length(n0), 1.0f, 1e-5f);
    EXPECT_NEAR(n0.x, -0.70710678f, 1e-5f);
    EXPECT_NEAR(n0.z, -0.70710678f, 1e-5f);
    // Unused vertices get a unit normal rather than NaN.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}});
    m.RecalculateNormals();
    // Vertex 4 is in no triangle, so its sum is zero and has no direction; straight up is the
    // fallback.
    EXPECT_EQ(m.Normals()[4], glm::vec3(0, 1, 0));
}

TEST(MeshTest, SubmeshesAndRefusedInput) {
    rendertest::LogCapture log;
    Mesh m("m");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    m.SetSubMeshCount(2);
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}, 0));
    EXPECT_TRUE(m.SetTriangles({1, 3, 2}, 1));
    // Without a submesh number, Triangles() returns the lists of all submeshes joined in order.
    EXPECT_EQ(m.Triangles(), (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(m.IndexCount(1), 3);

    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));        // not whole triangles
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}, 0));     // past the vertices
    EXPECT_FALSE(m.SetTriangles({0, -1, 2}, 0));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 2));     // no such submesh
    EXPECT_FALSE(m.SetNormals({{0, 0, 1}}));       // wrong count
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2}));  // unchanged
    // Five refused calls, five log lines, each with the mesh's name in quotes.
    EXPECT_EQ(log.Size(), 5u) << log.All();
    EXPECT_EQ(log.Count("'m'"), 5);

    // Fewer vertices: triangles that no longer fit go, the others stay.
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    // Its triangle used vertex 3, which is gone now that only 0 to 2 remain.
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_EQ(m.GetBounds().Max(), glm::vec3(1, 1, 0));
}

// Gives each test an empty folder for its OBJ and MTL files. Write returns the full path, ready
// for the loader; a material file only has to lie beside the OBJ that names it.
class ObjLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("pellar-obj-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // With an error code the removal reports a problem instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::filesystem::path dir;
};

TEST_F(ObjLoaderTest, MirrorsIntoTheLeftHandedWorldWithSubmeshesPerMaterial) {
    Write("two.mtl", "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 1\n");
    // A right-handed quad facing +z (counter-clockwise seen from +z) split over two materials.
    const std::string path = Write("two.obj",
                                   "mtllib two.mtl\n"
                                   "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                   "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                   "usemtl red\nf 1/1 2/2 3/3\n"
                                   "usemtl blue\nf 1/1 3/3 4/4\n");
    std::string error;
    auto mesh = engine::ObjLoader::Load(path, error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->Name(), "two");
    EXPECT_EQ(mesh->SubMeshCount(), 2);
    // The two triangles name six corners, but 1/1 and 3/3 appear in both and are shared, which
    // leaves four vertices.
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->GetBounds().Min(), glm::vec3(-1, 0, 0));  // x mirrored
    ASSERT_EQ(mesh->Uv().size(), 4u);
    // Still facing the viewer at +z: normals computed from the clockwise winding point to +z.
    for (const glm::vec3& n : mesh->Normals()) EXPECT_NEAR(n.z, 1.0f, 1e-5f);
    // Mirroring x alone would not be enough. The first face becomes (0, 0, 0), (-1, 0, 0), (-1, 1,
    // 0), and in the file's order its cross product is (0, 0, -1), against the normals. The corner
    // order has to be reversed along with the mirroring to pass here.
    ExpectOutwardClockwise(*mesh, false);
}

TEST_F(ObjLoaderTest, KeepsGivenNormalsAndTriangulatesPolygons) {
    const std::string path = Write("quad.obj",
                                   "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\n"
                                   "f 1//1 2//1 3//1 4//1\n");
    std::string error;
    auto mesh = engine::ObjLoader::Load(path, error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    // One polygon of four corners becomes two triangles, so 2 * 3 = 6 indices.
    EXPECT_EQ(mesh->IndexCount(0), 6);
    EXPECT_TRUE(mesh->Uv().empty());
    // Compared exactly, since the file's normal is taken over rather than computed; mirroring x
    // leaves (0, 0, 1) as it is.
    for (const glm::vec3& n : mesh->Normals()) EXPECT_EQ(n, glm::vec3(0, 0, 1));
}

// Covers a file that is not there, one with nothing in it, a face whose vertices were never given,
// and text that is not OBJ at all. Each must give a null mesh and an error naming the file, not an
// empty mesh.
TEST_F(ObjLoaderTest, BadFilesAreReportedWithTheirPath) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: not written
    } cases[] = {
        {"missing.obj", nullptr},
        {"empty.obj", ""},
        {"novertices.obj", "f 1 2 3\n"},
        {"garbage.obj", "\x01\x02 this is not obj\nv nan\n"},
    };
    for (const Case& c : cases) {
        const std::string path = c.text ? Write(c.file, c.text) : (dir / c.file).string();
        std::string error;
        EXPECT_EQ(engine::ObjLoader::Load(path, error), nullptr) << c.file;
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
    }
}

} // namespace
