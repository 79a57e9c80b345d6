/*
 * Checks how SoftwareGeometry cuts large textured triangles before they reach SDL's software
 * renderer. The measure is a triangle's doubled area times the texture's side, which has to stay
 * below SAFE_PRODUCT. Most tests work on plain vertex and index lists, which split() changes in
 * place; the last one draws through SdlBackend and reads the target back.
 */
#include "platform/render/RenderTarget.hpp"
#include "platform/render/SdlBackend.hpp"
#include "platform/render/SoftwareGeometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// A quad over `width` × `height` pixels whose texture coordinates run from 0 to 1 across it.
struct TexturedQuad {
    std::vector<Vertex> vertices;
    // The triangles share the edge between corners 1 (top right) and 2 (bottom left).
    std::vector<int> indices{0, 1, 2, 1, 3, 2};
};

TexturedQuad quad(float width, float height) {
    const VertexColor white;
    return {{{0, 0, white, {0, 0}}, {width, 0, white, {1, 0}}, {0, height, white, {0, 1}}, {width, height, white, {1, 1}}}};
}

// The length of the cross product of two edges, which is twice the triangle's area: each half of a
// 1440 × 2560 quad gives 3686400. Multiplying in double keeps such products exact where float
// would round.
double doubledArea(const std::vector<Vertex>& v, const std::vector<int>& i, std::size_t at) {
    const Vertex &a = v[i[at]], &b = v[i[at + 1]], &c = v[i[at + 2]];
    return std::abs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y));
}

}  // namespace

TEST(SoftwareGeometry, LeavesTrianglesThatAreSafeAsTheyAre) {
    // Each half comes to 540 * 960 * 1024 = 530841600, which needs no cut.
    TexturedQuad q = quad(540, 960);
    EXPECT_FALSE(SoftwareGeometry::needsSplit(q.vertices, q.indices, 1024));
    SoftwareGeometry::split(q.vertices, q.indices, 1024);
    EXPECT_EQ(q.vertices.size(), 4u);
    EXPECT_EQ(q.indices, (std::vector<int>{0, 1, 2, 1, 3, 2}));
}

TEST(SoftwareGeometry, CutsABigQuadIntoSafeTrianglesCoveringTheSameAreaAndTheSamePicture) {
    struct Case {
        float width, height;
        int textureSide;
    };
    for (const Case c : {Case{1440, 2560, 1360}, Case{1080, 1920, 2048}, Case{720, 1280, 1360}}) {
        TexturedQuad q = quad(c.width, c.height);
        ASSERT_TRUE(SoftwareGeometry::needsSplit(q.vertices, q.indices, c.textureSide)) << c.width;
        SoftwareGeometry::split(q.vertices, q.indices, c.textureSide);
        double area = 0;
        for (std::size_t at = 0; at < q.indices.size(); at += 3) {
            const double a = doubledArea(q.vertices, q.indices, at);
            EXPECT_LT(a * c.textureSide, SoftwareGeometry::SAFE_PRODUCT);
            area += a;
        }
        // The doubled areas add up to twice the quad, hence the division. Gaps would make the sum
        // too small and overlaps too large.
        EXPECT_NEAR(area / 2, double(c.width) * c.height, 1e-6 * c.width * c.height);
        // The texture still runs linearly across the quad: every new corner maps where it lies.
        for (const Vertex& v : q.vertices) {
            EXPECT_NEAR(v.uv.u, v.x / c.width, 1e-5);
            EXPECT_NEAR(v.uv.v, v.y / c.height, 1e-5);
        }
        // Splitting has to finish in one call, so the result must not ask for another.
        EXPECT_FALSE(SoftwareGeometry::needsSplit(q.vertices, q.indices, c.textureSide));
    }
}

TEST(SoftwareGeometry, CutsBothHalvesOfAQuadAlikeSoTheirSharedEdgeHasNoCrack) {
    TexturedQuad q = quad(1440, 2560);
    SoftwareGeometry::split(q.vertices, q.indices, 1360);
    // Along the diagonal from (1440, 0) to (0, 2560), each half contributes the same corners.
    std::map<std::pair<float, float>, int> onDiagonal;
    const std::size_t half = q.indices.size() / 2;
    for (std::size_t at = 0; at < q.indices.size(); ++at) {
        const Vertex& v = q.vertices[q.indices[at]];
        // Marks a corner with 1 for the first half of the index list and 2 for the second, so 3
        // means both. This relies on the pieces of each original triangle staying in their own
        // half. Exact coordinates are the key, so even a rounding difference counts as a crack.
        if (std::abs(v.x / 1440.0f + v.y / 2560.0f - 1.0f) < 1e-6f) onDiagonal[{v.x, v.y}] |= at < half ? 1 : 2;
    }
    // The diagonal's two ends are there without any cut; more corners prove that the shared edge
    // was divided.
    ASSERT_GT(onDiagonal.size(), 2u);
    for (const auto& [corner, halves] : onDiagonal) EXPECT_EQ(halves, 3) << corner.first << ", " << corner.second;
}

TEST(SoftwareGeometry, TheSoftwareRendererDrawsATextureAcrossALargeStage) {
    // Without the cuts this draw overflows inside SDL and crashes.
    RenderTarget target({.headless = true, .width = 1100, .height = 1100});
    SdlBackend backend(target);
    const int side = 1100;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * 2);
    for (int y = 0; y < side; ++y) {
        // Both columns of a row get one colour, so only the vertical mapping matters: rows 0 to
        // 549 are red, the rest blue.
        pixels[static_cast<std::size_t>(y) * 2] = y < side / 2 ? 0xFFFF0000 : 0xFF0000FF;
        pixels[static_cast<std::size_t>(y) * 2 + 1] = pixels[static_cast<std::size_t>(y) * 2];
    }
    const TextureHandle texture = backend.createTexture(2, side);
    ASSERT_NE(texture, 0u);
    ASSERT_TRUE(backend.uploadTexture(texture, pixels.data()));
    target.clear(0, 0, 0);
    const TexturedQuad q = quad(1100, 1100);
    backend.drawTriangles(texture, BlendMode::None, q.vertices, q.indices);
    const auto shown = target.readPixels();
    // Drops the alpha byte, so that only the colour is compared.
    auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * 1100 + x] & 0xFFFFFF; };
    EXPECT_EQ(at(10, 10), 0xFF0000u);
    EXPECT_EQ(at(1090, 500), 0xFF0000u);
    EXPECT_EQ(at(10, 1090), 0x0000FFu);
    EXPECT_EQ(at(600, 700), 0x0000FFu);
}
