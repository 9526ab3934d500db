/*
 * Checks the generated cone, cylinder, capsule, disc and sector meshes down to single vertex and
 * triangle indices. Each test builds a mesh through ProceduralPrimitives and reads back its
 * arrays, its name and its recorded steps, which show the order in which the parts were assigned.
 * The index arithmetic rests on a fixed vertex layout, so a change in the order of vertices breaks
 * these tests even if the shape looks the same. The last two tests cover side counts below three,
 * for new meshes and for ones that already hold data.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/ui/ProceduralPrimitives.hpp"
#include "tests/support/LogCapture.hpp"

namespace
{

using client::ProceduralPrimitives;
using engine::Mesh;
using engine::MeshStep;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Tolerance for values that come out of sines, cosines and square roots. EXPECT_FLOAT_EQ allows
// only a few units in the last place, which is too strict for results near zero.
constexpr float Eps = 1e-5F;

// Reads three consecutive indices without a range check, so the caller must first know the
// triangle count. Triangle 12 reads entries 36 to 38, the last ones in a list of 39.
std::vector<int> Triangle(const Mesh& mesh, std::size_t index)
{
    const auto& t = mesh.triangles();
    return {t[3 * index], t[3 * index + 1], t[3 * index + 2]};
}

// Takes a pointer to member so one loop serves x, y and z. The mesh needs at least one vertex,
// because the search starts from the first; starting from zero would be wrong for a mesh lying
// wholly on the positive side.
float MinOf(const Mesh& mesh, float engine::Vector3::*axis)
{
    float least = mesh.vertices().front().*axis;
    for (const auto& v : mesh.vertices())
    {
        least = std::min(least, v.*axis);
    }
    return least;
}

float MaxOf(const Mesh& mesh, float engine::Vector3::*axis)
{
    float most = mesh.vertices().front().*axis;
    for (const auto& v : mesh.vertices())
    {
        most = std::max(most, v.*axis);
    }
    return most;
}

TEST(ProceduralPrimitivesTest, ConeWithThreeSidesHasTheCapsAndSidesInOrder)
{
    const Mesh mesh = ProceduralPrimitives::CreateMeshCone(1.0F, 1.0F, 0.5F, 3);
    EXPECT_EQ(mesh.name(), "PPCone");
    EXPECT_THAT(mesh.steps(), ElementsAre(MeshStep::Name, MeshStep::Clear, MeshStep::Vertices, MeshStep::Normals,
                                          MeshStep::UV, MeshStep::Triangles));
    // With n sides there are 4n + 4 vertices: two caps of n + 1 each and 2n + 2 for the side wall,
    // whose first pair is repeated at the seam. For n = 3 that is 4 + 4 + 8 = 16.
    ASSERT_EQ(mesh.vertices().size(), 16U);
    ASSERT_EQ(mesh.normals().size(), 16U);
    ASSERT_EQ(mesh.uv().size(), 16U);
    // The bottom has n triangles, the top n + 1 and the wall 2n, so n = 3 gives 3 + 4 + 6 = 13
    // triangles or 39 indices. These are asserts because the reads below would otherwise run past
    // the end.
    ASSERT_EQ(mesh.triangles().size(), 39U);
    EXPECT_EQ(Triangle(mesh, 0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Triangle(mesh, 1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Triangle(mesh, 2), (std::vector<int>{0, 3, 1}));
    // The top cap: the first has no area, the last closes the ring.
    EXPECT_EQ(Triangle(mesh, 3), (std::vector<int>{5, 4, 4}));
    EXPECT_EQ(Triangle(mesh, 6), (std::vector<int>{5, 7, 4}));
    // Wall vertices begin at 8 and come in pairs, top then bottom, and each side is split into two
    // triangles that share an edge.
    EXPECT_EQ(Triangle(mesh, 7), (std::vector<int>{10, 9, 8}));
    EXPECT_EQ(Triangle(mesh, 8), (std::vector<int>{10, 11, 9}));
    // The last side reaches the seam's copies.
    EXPECT_EQ(Triangle(mesh, 12), (std::vector<int>{14, 15, 13}));
    for (int index : mesh.triangles())
    {
        EXPECT_LT(index, 16);
    }
}

TEST(ProceduralPrimitivesTest, TruncatedConeKeepsRingsSideNormalsAndTextureCoordinates)
{
    const int n = 6;
    const Mesh mesh = ProceduralPrimitives::CreateMeshCone(2.0F, 1.0F, 0.5F, n);
    const auto& v = mesh.vertices();
    const auto& nm = mesh.normals();
    const auto& uv = mesh.uv();
    for (int k = 1; k <= n; ++k)
    {
        // Vertex 0 is the bottom centre and n + 1 the top centre, so ring point k sits at k and at
        // n + 1 + k. For n = 6 the first points are 1 and 8.
        const auto bottom = static_cast<std::size_t>(k);
        const auto top = static_cast<std::size_t>(n + 1 + k);
        EXPECT_NEAR(std::hypot(v[bottom].x, v[bottom].z), 1.0F, Eps);
        EXPECT_NEAR(v[bottom].y, -1.0F, Eps);
        EXPECT_NEAR(std::hypot(v[top].x, v[top].z), 0.5F, Eps);
        EXPECT_NEAR(v[top].y, 1.0F, Eps);
        // Each top-ring point takes the texture coordinate of its own angle, as the bottom ring does.
        EXPECT_NEAR(uv[top].x, uv[bottom].x, Eps) << k;
        EXPECT_NEAR(uv[top].y, uv[bottom].y, Eps) << k;
    }
    // Covers the wall vertices only. Their normals stay horizontal and of unit length even though
    // this cone tapers from radius 1 to 0.5.
    for (std::size_t j = 2 * n + 2; j < 4 * n + 4; ++j)
    {
        EXPECT_FLOAT_EQ(nm[j].y, 0.0F) << j;
        EXPECT_NEAR(std::hypot(nm[j].x, nm[j].z), 1.0F, Eps) << j;
    }
    // Wall pairs run from u = 0 to u = 1 around the shape, with v = 1 at the top and 0 at the
    // bottom. For n = 6 this is vertex 16, the top of the second pair, at u = 1/6.
    EXPECT_FLOAT_EQ(uv[2 * n + 2 + 2].x, 1.0F / n);
    EXPECT_FLOAT_EQ(uv[2 * n + 2 + 2].y, 1.0F);
    EXPECT_FLOAT_EQ(uv[4 * n + 2].x, 1.0F);
    EXPECT_FLOAT_EQ(uv[4 * n + 3].y, 0.0F);
    // The last pair repeats the position of the first but carries u = 1 instead of 0, which is why
    // the seam needs its own vertices.
    EXPECT_FLOAT_EQ(v[4 * n + 2].x, v[2 * n + 2].x);
    EXPECT_FLOAT_EQ(v[4 * n + 3].z, v[2 * n + 3].z);
}

TEST(ProceduralPrimitivesTest, CylinderOfHeightTwoSpansMinusOneToOne)
{
    const Mesh mesh = ProceduralPrimitives::CreateMeshCylinder(2.0F, 0.75F, 8);
    EXPECT_EQ(mesh.name(), "PPCylinder");
    // Here the name is the last thing assigned, unlike the cone and the disc, which are named
    // before they are filled.
    EXPECT_EQ(mesh.steps().back(), MeshStep::Name);
    EXPECT_FLOAT_EQ(MinOf(mesh, &engine::Vector3::y), -1.0F);
    EXPECT_FLOAT_EQ(MaxOf(mesh, &engine::Vector3::y), 1.0F);
    EXPECT_NEAR(MaxOf(mesh, &engine::Vector3::x), 0.75F, Eps);
}

// Ties the axis number passed to the generator to the coordinate in which the capsule should then
// lie.
struct CapsuleCase
{
    int axis;
    float engine::Vector3::*along;
    float sign; // where the top end goes: a quarter turn about z takes up to -x
};

class CapsuleAxisTest : public testing::TestWithParam<CapsuleCase>
{
};

TEST_P(CapsuleAxisTest, EndsStandOutByTheRadiusAlongTheAxis)
{
    const auto [axis, along, sign] = GetParam();
    const int n = 4;
    const Mesh mesh = ProceduralPrimitives::CreateMeshCapsule(2.0F, 0.5F, n, axis);
    EXPECT_EQ(mesh.name(), "PPCapsule");
    EXPECT_THAT(mesh.steps(),
                ElementsAre(MeshStep::Vertices, MeshStep::Normals, MeshStep::UV, MeshStep::Triangles, MeshStep::Name));
    const auto& v = mesh.vertices();
    // Half the height plus the radius gives 2 / 2 + 0.5 = 1.5. Vertex 0 is the lower pole and n +
    // 1 the upper one, so for axis 0, with sign -1, the lower pole lands at x = +1.5.
    EXPECT_FLOAT_EQ(v[0].*along, -1.5F * sign);
    EXPECT_FLOAT_EQ(v[n + 1].*along, 1.5F * sign);
    EXPECT_FLOAT_EQ(MinOf(mesh, along), -1.5F);
    EXPECT_FLOAT_EQ(MaxOf(mesh, along), 1.5F);
    // The pole already measures 1.5 along the axis, so this sum leaves nothing for the other two
    // coordinates.
    EXPECT_FLOAT_EQ(std::abs(v[0].x) + std::abs(v[0].y) + std::abs(v[0].z), 1.5F);
    // Normals turn with the shape; texture coordinates do not.
    EXPECT_FLOAT_EQ(mesh.normals()[0].*along, -sign);
    EXPECT_FLOAT_EQ(mesh.normals()[n + 1].*along, sign);
    // An upright capsule of the same size serves as the reference for the texture coordinates.
    const Mesh upright = ProceduralPrimitives::CreateMeshCapsule(2.0F, 0.5F, n, 1);
    for (std::size_t i = 0; i < mesh.uv().size(); ++i)
    {
        EXPECT_FLOAT_EQ(mesh.uv()[i].x, upright.uv()[i].x);
        EXPECT_FLOAT_EQ(mesh.uv()[i].y, upright.uv()[i].y);
    }
}

// Axis 7 expects the same result as axis 1: a number outside 0 to 2 leaves the capsule upright.
// The lambda builds test names such as "Axis7", which must be unique and made of letters, digits
// or underscores, so a negative axis would not work here.
INSTANTIATE_TEST_SUITE_P(
    Axes, CapsuleAxisTest,
    testing::Values(CapsuleCase{0, &engine::Vector3::x, -1.0F}, CapsuleCase{1, &engine::Vector3::y, 1.0F},
                    CapsuleCase{2, &engine::Vector3::z, 1.0F}, CapsuleCase{7, &engine::Vector3::y, 1.0F}),
    [](const testing::TestParamInfo<CapsuleCase>& param) { return "Axis" + std::to_string(param.param.axis); });

TEST(ProceduralPrimitivesTest, DiscWithFourSidesClosesItsRingAndEndsWithThreeZeros)
{
    const Mesh mesh = ProceduralPrimitives::CreateCircular(2.0F, 4);
    EXPECT_EQ(mesh.name(), "Circular");
    EXPECT_THAT(mesh.steps(), ElementsAre(MeshStep::Name, MeshStep::Clear, MeshStep::Vertices, MeshStep::Normals,
                                          MeshStep::UV, MeshStep::Triangles));
    ASSERT_EQ(mesh.vertices().size(), 5U);
    // Each triangle joins two neighbouring rim points to the centre, vertex 0. The fourth, 1-4-0,
    // closes the ring, and the list still has room for n + 1 triangles, so the last three entries
    // stay zero.
    EXPECT_THAT(mesh.triangles(), ElementsAreArray({2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 0, 0, 0, 0}));
    // Rim point k lies at k * 360 / 4 degrees, so the ring starts at 90 and not at 0.
    EXPECT_NEAR(mesh.vertices()[1].z, 2.0F, Eps); // 90 degrees
    EXPECT_NEAR(mesh.vertices()[4].x, 2.0F, Eps); // a full turn
    for (const auto& normal : mesh.normals())
    {
        EXPECT_FLOAT_EQ(normal.y, 1.0F);
    }
}

TEST(ProceduralPrimitivesTest, SectorOfNinetyDegreesReachesItsAngle)
{
    const Mesh mesh = ProceduralPrimitives::CreateSector(90.0F, 1.0F, 4);
    EXPECT_EQ(mesh.name(), "Pie Chart");
    ASSERT_EQ(mesh.vertices().size(), 5U);
    // Unlike the disc, the sector puts its first rim point at 0 and its last at the full angle, so
    // four points leave three gaps of 90 / 3 = 30 degrees.
    const float expected[] = {0.0F, 30.0F, 60.0F, 90.0F};
    for (std::size_t k = 1; k <= 4; ++k)
    {
        const auto& p = mesh.vertices()[k];
        // The factor turns radians into degrees, hence the wider tolerance than Eps.
        EXPECT_NEAR(std::atan2(p.z, p.x) * 57.29578F, expected[k - 1], 1e-3F) << k;
        // Maps the cosine from -1..1 to 0..1: at 60 degrees u is 0.5 * 0.5 + 0.5 = 0.75.
        EXPECT_NEAR(mesh.uv()[k].x, std::cos(std::atan2(p.z, p.x)) * 0.5F + 0.5F, Eps);
    }
    // No triangle joins the rim's ends across the open side.
    EXPECT_THAT(mesh.triangles(), ElementsAreArray({2, 1, 0, 3, 2, 0, 4, 3, 0, 0, 0, 0, 0, 0, 0}));
}

// Hides the differing parameter lists behind one call that takes only the number of sides.
struct TooFewCase
{
    std::string name;
    std::function<Mesh(int)> make;
};

TEST(ProceduralPrimitivesTest, FewerThanThreeSidesGiveAnEmptyNamedMeshAndOneErrorLine)
{
    const std::vector<TooFewCase> cases{
        {"PPCone", [](int n) { return ProceduralPrimitives::CreateMeshCone(1, 1, 1, n); }},
        {"PPCylinder", [](int n) { return ProceduralPrimitives::CreateMeshCylinder(1, 1, n); }},
        {"PPCapsule", [](int n) { return ProceduralPrimitives::CreateMeshCapsule(1, 1, n, 2); }},
        {"Circular", [](int n) { return ProceduralPrimitives::CreateCircular(1, n); }},
        {"Pie Chart", [](int n) { return ProceduralPrimitives::CreateSector(90, 1, n); }},
    };
    for (const auto& c : cases)
    {
        // Covers the value just under the limit as well as zero and a negative count, which must
        // not reach an array size.
        for (int n : {2, 1, 0, -5})
        {
            // A new capture for each call, so the count of one error below belongs to that call
            // alone.
            testing_support::LogCapture log;
            const Mesh mesh = c.make(n);
            EXPECT_EQ(mesh.name(), c.name);
            EXPECT_TRUE(mesh.vertices().empty() && mesh.normals().empty() && mesh.uv().empty() &&
                        mesh.triangles().empty())
                << c.name << " " << n;
            // An assert, because the next line reads the first entry.
            ASSERT_EQ(log.Errors().size(), 1U) << c.name << " " << n;
            EXPECT_THAT(log.Errors()[0], testing::HasSubstr("at least 3 sides, got " + std::to_string(n)));
        }
    }
}

TEST(ProceduralPrimitivesTest, FillingAnExistingMeshWithTooFewSidesLeavesItAlone)
{
    testing_support::LogCapture log;
    Mesh mesh = ProceduralPrimitives::CreateMeshCone(1, 1, 1, 3);
    // Taken after the valid build, so any later assignment, even a clear or a rename, would raise
    // the count.
    const auto before = mesh.steps().size();
    ProceduralPrimitives::CreateMeshCone(mesh, 1, 1, 1, 2);
    ProceduralPrimitives::CreateMeshCapsule(mesh, 1, 1, 1, 1, 0);
    EXPECT_EQ(mesh.steps().size(), before);
    EXPECT_EQ(mesh.vertices().size(), 16U);
    // One line from each of the two refused calls; the valid cone adds none.
    EXPECT_EQ(log.Errors().size(), 2U);
}

} // namespace
