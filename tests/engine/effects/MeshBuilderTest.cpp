// Geometry collection: quads and fans keep their texture coordinates, and meshes beyond the
// reach of 16-bit indices are split into several whole-triangle draws.
#include <gtest/gtest.h>

#include "CapturingDevice.h"
#include "engine/MeshBuilder.h"

using namespace engine;

namespace {

TEST(MeshBuilderDraw, QuadsMapTheirSourceRectangleTopRowFirst) {
    MeshBuilder mesh;
    const Point corners[4] = {{0, 0}, {10, 0}, {10, 20}, {0, 20}};
    mesh.addQuad(corners, Rect(16, 8, 16, 8), Size(64, 32), Color4B(1, 2, 3, 4));
    testing_nodes::CapturingDevice device;
    mesh.draw(device, 5, BlendMode::Additive);
    ASSERT_EQ(device.triangles.size(), 1u);
    const auto& v = device.triangles[0].vertices;
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(device.triangles[0].texture, 5u);
    EXPECT_EQ(device.triangles[0].blend, BlendMode::Additive);
    EXPECT_EQ(v[0].position, Point(0, 0));
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f); // bottom edge of the source rectangle
    EXPECT_EQ(v[2].position, Point(10, 20));
    EXPECT_FLOAT_EQ(v[2].u, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v, 0.25f);
    EXPECT_EQ(v[0].color, Color4B(1, 2, 3, 4));

    MeshBuilder empty;
    empty.addFan({{0, 0}, {1, 1}}, {{0, 0}, {1, 1}}, Color4B()); // two points make no triangle
    EXPECT_TRUE(empty.empty());
}

TEST(MeshBuilderDraw, SplitsBeyondSixteenBitIndicesIntoWholeQuads) {
    MeshBuilder mesh;
    const int quads = 20000; // 80000 vertices
    for (int q = 0; q < quads; ++q) {
        const float x = float(q);
        const Point corners[4] = {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}};
        mesh.addQuad(corners, Rect(0, 0, 1, 1), Size(1, 1), Color4B());
    }
    testing_nodes::CapturingDevice device;
    mesh.draw(device, 1, BlendMode::Normal);
    ASSERT_EQ(device.triangles.size(), 2u);
    size_t vertices = 0;
    for (const auto& d : device.triangles) vertices += d.vertices.size();
    EXPECT_EQ(vertices, size_t(quads) * 6);
    // the last quad arrives whole, in its place
    const auto& last = device.triangles[1].vertices;
    EXPECT_EQ(last[last.size() - 6].position, Point(float(quads - 1), 0));
    EXPECT_EQ(last[last.size() - 4].position, Point(float(quads), 1));
    // the first draw ends with a whole quad too
    const auto& first = device.triangles[0].vertices;
    EXPECT_EQ(first.size() % 6, 0u);
    EXPECT_EQ(first[first.size() - 6].position.x + 1, last[0].position.x);
}

} // namespace
