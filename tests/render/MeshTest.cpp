/*
 * Builds each mesh shape and checks it as a renderer would depend on it: vertex and triangle
 * counts, bounds, unit normals, outward winding and texture coordinates. A table of cases pairs a
 * builder with counts worked out by formula, and one test walks the table using the face normal
 * and centroid helpers. Other tests cover refused sizes, recalculated normals and bounds, and the
 * messages for broken mesh data. The helpers index vertices directly, so a mesh must pass its
 * problem check before they mean anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

using namespace eng;

namespace {

// One shape to build, with the counts and size it must come out with. The builder is stored as a
// function so that the mesh is made inside the test, under its label.
struct ShapeCase {
  std::string label;
  std::function<Mesh()> build;
  std::size_t vertices;
  std::size_t triangles;
  glm::vec3 size;
  bool solid;  // a closed convex shape around the origin (not the flat quad)
};

// The rings expected in each capsule cap: a quarter of the segments, but at least 2. So 4 segments
// give 2 rings, 16 give 4 and 24 give 6.
int capRings(int segments) {
  return std::max(2, segments / 4);
}

std::vector<ShapeCase> shapeCases() {
  // Three different side lengths, so that swapped axes show up in the bounds.
  const glm::vec3 odd(2.0f, 3.0f, 1.5f);
  std::vector<ShapeCase> cases = {
      {"box", [=] { return Mesh::box(odd); }, 24, 12, odd, true},
      {"quad",
       [] {
         return Mesh::quad({4.0f, 2.0f});
       },
       4,
       2,
       {4.0f, 2.0f, 0.0f},
       false},
  };
  for (auto [rings, segments] : {std::pair{2, 4}, std::pair{8, 16}, std::pair{6, 12}}) {
    std::string counts = std::to_string(rings) + "x" + std::to_string(segments);
    std::size_t s = static_cast<std::size_t>(segments), r = static_cast<std::size_t>(rings);
    // Each pole takes one vertex per segment and each inner ring one extra for the texture seam: 2
    // rings by 4 segments give 2 * 4 + 1 * 5 = 13 vertices and 8 triangles. The counts are
    // captured under new names because C++17 lambdas can't capture structured bindings.
    cases.push_back({"ellipsoid " + counts,
                     [=, ringCount = rings, segmentCount = segments] {
                       return Mesh::ellipsoid(odd, ringCount, segmentCount);
                     },
                     2 * s + (r - 1) * (s + 1), 2 * s * (r - 1), odd, true});
  }
  // Built without counts, so the numbers pin the defaults of 8 rings and 16 segments: 151 vertices
  // and 224 triangles.
  cases.push_back({"sphere", [] { return Mesh::ellipsoid(glm::vec3(1.0f)); }, 2 * 16 + 7 * 17,
                   2 * 16 * 7, glm::vec3(1.0f), true});
  for (int segments : {4, 16, 24}) {
    std::size_t s = static_cast<std::size_t>(segments);
    std::size_t c = static_cast<std::size_t>(capRings(segments));
    std::string n = std::to_string(segments);
    // Four segments give 20 vertices and 16 triangles: two triangles a segment round the side and
    // one in each end.
    cases.push_back({"cylinder " + n, [=] { return Mesh::cylinder(odd, segments); }, 4 * s + 4,
                     4 * s, odd, true});
    // Four segments give 14 vertices and 8 triangles, one a segment on the side and one in the
    // base.
    cases.push_back(
        {"cone " + n, [=] { return Mesh::cone(odd, segments); }, 3 * s + 2, 2 * s, odd, true});
    // The count is that of an ellipsoid with 2c + 1 rings, as the equator appears twice with the
    // straight side between. For 16 segments c is 4, which gives 32 + 8 * 17 = 168 vertices and
    // 256 triangles.
    cases.push_back({"capsule " + n,
                     [=] {
                       return Mesh::capsule({1.0f, 3.0f, 0.8f}, segments);
                     },
                     2 * s + 2 * c * (s + 1),
                     4 * c * s,
                     {1.0f, 3.0f, 0.8f},
                     true});
  }
  // Shorter than wide: the caps meet and the equator is not doubled.
  cases.push_back({"squat capsule",
                   [] {
                     return Mesh::capsule({2.0f, 1.0f, 2.0f}, 16);
                   },
                   2 * 16 + 7 * 17,
                   16 * (2 + 2 * 6),
                   {2.0f, 1.0f, 2.0f},
                   true});
  return cases;
}

// Here t is the position of the triangle's first index, so it goes up in threes. The result isn't
// normalised: its length is twice the triangle's area, and its direction follows the order of the
// indices.
glm::vec3 faceNormal(const Mesh& m, std::size_t t) {
  glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
            c = m.vertices[m.triangles[t + 2]];
  return glm::cross(b - a, c - a);
}

// For a convex shape around the origin this point also serves as an outward direction, which is
// what the winding check uses it for. As above, t is an index position.
glm::vec3 centroid(const Mesh& m, std::size_t t) {
  return (m.vertices[m.triangles[t]] + m.vertices[m.triangles[t + 1]] +
          m.vertices[m.triangles[t + 2]]) /
         3.0f;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " axis " << i;
}

}  // namespace

TEST(MeshShapes, CountsBoundsNormalsWindingAndTextureCoordinates) {
  for (const ShapeCase& c : shapeCases()) {
    SCOPED_TRACE(c.label);
    Mesh m = c.build();
    EXPECT_EQ(m.problem(), std::nullopt);
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.triangleCount(), c.triangles);
    expectNear(m.bounds().size(), c.size, "bounds size");
    expectNear(m.bounds().center(), glm::vec3(0.0f), "bounds centre");
    // These two sizes stop the test when wrong, because the loop below reads normals and uv by
    // vertex index.
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    ASSERT_EQ(m.uv.size(), m.vertices.size());
    for (std::size_t i = 0; i < m.vertices.size(); ++i) {
      EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-5f) << "vertex " << i;
      EXPECT_TRUE(m.uv[i].x >= 0 && m.uv[i].x <= 1 && m.uv[i].y >= 0 && m.uv[i].y <= 1)
          << "vertex " << i;
      if (c.solid) {
        // With the origin inside a convex shape, an outward normal always makes an acute angle
        // with the vertex's own position.
        EXPECT_GT(glm::dot(m.normals[i], m.vertices[i]), 0.0f) << "vertex " << i;
      }
    }
    for (std::size_t t = 0; t < m.triangles.size(); t += 3) {
      glm::vec3 n = faceNormal(m, t);
      // A triangle without area has no direction to compare, so the test stops here before the
      // sign checks.
      ASSERT_GT(glm::length(n), 1e-9f) << "triangle " << t / 3 << " has no area";
      // The flat quad's centroid is the origin or close to it and gives no outward direction, so
      // its front side, -Z, is named instead.
      glm::vec3 out = c.solid ? centroid(m, t) : glm::vec3(0, 0, -1);
      EXPECT_GT(glm::dot(n, out), 0.0f) << "triangle " << t / 3 << " faces inwards";
      for (std::size_t k = 0; k < 3; ++k)
        EXPECT_GT(glm::dot(n, m.normals[m.triangles[t + k]]), 0.0f)
            << "triangle " << t / 3 << " against its vertex normals";
    }
  }
}

TEST(MeshShapes, TexturesReadLeftToRightFromOutside) {
  // Seen from outside through the engine's left-handed cameras, "right" on the +X side is +Z and
  // on the -Z side (the quad's front) is +X.
  Mesh quad = Mesh::quad({2.0f, 2.0f});
  for (std::size_t i = 0; i < 4; ++i) {
    // The corners lie at -1 and 1, which map to 0 and 1.
    EXPECT_FLOAT_EQ(quad.uv[i].x, quad.vertices[i].x * 0.5f + 0.5f);
    EXPECT_FLOAT_EQ(quad.uv[i].y, quad.vertices[i].y * 0.5f + 0.5f);
  }
  Mesh box = Mesh::box(glm::vec3(2.0f));
  for (std::size_t i = 0; i < box.vertices.size(); ++i)
    if (box.normals[i].x > 0.5f) {
      EXPECT_FLOAT_EQ(box.uv[i].x, box.vertices[i].z * 0.5f + 0.5f);
    }
  Mesh ball = Mesh::ellipsoid(glm::vec3(2.0f), 8, 16);
  for (std::size_t i = 0; i < ball.vertices.size(); ++i) {
    glm::vec3 p = ball.vertices[i];
    // On a ball of radius 1 the height y is the cosine of the angle from the top. Rounding can
    // push it just past 1, where acos returns NaN, hence the clamp. The top gives v = 1, the
    // equator 0.5 and the bottom 0.
    float latitude = std::acos(std::clamp(p.y, -1.0f, 1.0f));
    EXPECT_NEAR(ball.uv[i].y, 1.0f - latitude / 3.14159265f, 1e-5f) << "v grows upwards";
    // Only the vertex at +Z gets this high. It lies a quarter turn from +X, so u is 4 / 16 = 0.25.
    if (p.z > 0.999f) {
      EXPECT_NEAR(ball.uv[i].x, 0.25f, 1e-5f) << "u runs from +X towards +Z";
    }
  }
}

// The cases sit just past the limits: a zero or negative side, 1 ring, 2 segments and 129
// segments. The last line shows that 128 is still accepted.
TEST(MeshShapes, BuildersRefuseBadCountsAndSizes) {
  EXPECT_THROW(Mesh::box({1.0f, 0.0f, 1.0f}), MeshError);
  EXPECT_THROW(Mesh::quad({-1.0f, 1.0f}), MeshError);
  EXPECT_THROW(Mesh::ellipsoid(glm::vec3(1.0f), 1, 16), MeshError);
  EXPECT_THROW(Mesh::ellipsoid(glm::vec3(1.0f), 8, 129), MeshError);
  EXPECT_THROW(Mesh::cylinder(glm::vec3(1.0f), 2), MeshError);
  EXPECT_THROW(Mesh::cone(glm::vec3(1.0f, -1.0f, 1.0f), 8), MeshError);
  EXPECT_THROW(Mesh::fromShape({"torus", glm::vec3(1.0f)}), MeshError);
  EXPECT_NO_THROW(Mesh::capsule(glm::vec3(1.0f), 128));
}

TEST(MeshData, RecalculatedNormalsFollowTheFaces) {
  Mesh box = Mesh::box(glm::vec3(1.0f));
  std::vector<glm::vec3> built = box.normals;
  box.normals.clear();
  box.recalculateNormals();
  // The box gives each face its own four vertices, so no averaging across edges takes place and
  // the recalculated normals match the built ones.
  for (std::size_t i = 0; i < built.size(); ++i) expectNear(box.normals[i], built[i], "box");

  Mesh ball = Mesh::ellipsoid({2.0f, 1.0f, 3.0f}, 16, 32);
  std::vector<glm::vec3> analytic = ball.normals;
  ball.recalculateNormals();
  for (std::size_t i = 0; i < analytic.size(); ++i)
    EXPECT_GT(glm::dot(ball.normals[i], analytic[i]), 0.97f) << "vertex " << i;
}

TEST(MeshData, BoundsFollowTheVerticesWhenRecalculated) {
  Mesh m;
  m.vertices = {{1, 2, 3}, {-1, 5, 0}, {4, -2, 1}};
  m.recalculateBounds();
  // Each axis takes its own smallest and largest value, so the corners need not be vertices: here
  // -1, -2 and 0 come from three different points.
  expectNear(m.bounds().min, {-1, -2, 0}, "min");
  expectNear(m.bounds().max, {4, 5, 3}, "max");
  m.vertices.clear();
  m.recalculateBounds();
  expectNear(m.bounds().size(), glm::vec3(0.0f), "empty");
}

TEST(MeshData, ProblemsAreNamed) {
  auto triangle = [] {
    Mesh m;
    m.name = "Wing";
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.triangles = {0, 1, 2};
    return m;
  };
  // Each case spoils one thing in a fresh, valid triangle and gives the exact message that must
  // result.
  struct Case {
    const char* label;
    std::function<void(Mesh&)> spoil;
    const char* message;
  } cases[] = {
      {"index out of range", [](Mesh& m) { m.triangles[2] = 3; },
       "triangle index 3 at position 2 is out of range (3 vertices)"},
      {"loose index", [](Mesh& m) { m.triangles.push_back(0); },
       "triangle index count 4 is not a multiple of 3"},
      {"normals",
       [](Mesh& m) {
         m.normals = {{0, 0, 1}, {0, 0, 1}};
       },
       "2 normals for 3 vertices"},
      {"uv",
       [](Mesh& m) {
         m.uv = {{0, 0}};
       },
       "1 texture coordinates for 3 vertices"},
      {"bone weights", [](Mesh& m) { m.boneWeights.resize(2); }, "2 bone weights for 3 vertices"},
      {"bone without a bind pose",
       [](Mesh& m) {
         m.bindPoses = {glm::mat4(1.0f)};
         // There are three weights for three vertices, so the count is right and only the index is
         // wrong. With one bind pose the only valid bone is 0, and vertex 1 names bone 1.
         m.boneWeights = {{{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}, {}};
       },
       "vertex 1 follows bone 1 of 1 bind poses"},
  };
  EXPECT_EQ(triangle().problem(), std::nullopt);
  for (const Case& c : cases) {
    Mesh m = triangle();
    c.spoil(m);
    ASSERT_TRUE(m.problem()) << c.label;
    EXPECT_EQ(*m.problem(), c.message) << c.label;
    try {
      m.validate();
      // Reached only when validate didn't throw. The expected error is the text from problem()
      // with the mesh's name in front.
      ADD_FAILURE() << c.label << ": validate passed";
    } catch (const MeshError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("mesh \"Wing\": ") + c.message);
    }
  }
  Mesh broken = triangle();
  // Recalculating normals reads vertices through the indices, so it must refuse index 7 of 3
  // vertices before reading out of range.
  broken.triangles[1] = 7;
  EXPECT_THROW(broken.recalculateNormals(), MeshError);
}
