/*
 * Checks that a scene which has already drawn frames shows a change exactly as a fresh scene
 * would. A painter listener copies the batches of a frame; a small tree is changed before or after
 * its first frame, and the two results must match bit for bit. This is done for single changes and
 * for a row of changes in one long-lived scene. Two more tests cover a texture that loses and
 * regains its storage, and count how often a quad's drawing is read.
 */
#include "fixtures/display_scene.hpp"

#include "platform/display/GlowFilter.hpp"
#include "platform/display/Quad.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A batch as the backend was handed it, down to the bits of each vertex.
struct HandedBatch {
    TextureHandle texture;
    BlendMode blend;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// The size test comes first so that memcmp cannot run past the shorter vector, and empty vectors
// skip it because their data() may be null. Comparing bytes is stricter than comparing numbers:
// 0.0 and -0.0 differ here. It also takes in padding, so Vertex must have none with undefined
// content.
bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0);
}

// Equality of two vectors of batches goes through here, so the order of batches counts as well as
// their content. Handles are compared too, which means that two separate scenes must give their
// textures matching handles.
bool operator==(const HandedBatch& a, const HandedBatch& b) {
    return a.texture == b.texture && a.blend == b.blend && sameVertices(a.vertices, b.vertices) && a.indices == b.indices;
}

// GoogleTest prints batches with this when an expectation fails. Blend mode, indices and the
// colour channels besides alpha are left out, so two batches that print alike may still be
// unequal.
std::ostream& operator<<(std::ostream& out, const HandedBatch& batch) {
    out << "{texture " << batch.texture << ", " << batch.vertices.size() << " vertices:";
    for (const Vertex& v : batch.vertices) out << " (" << v.x << ", " << v.y << ", a " << int(v.color.a) << ")";
    return out << "}";
}

// A scene whose frames' batches are kept for comparing.
struct CapturingScene : fixtures::RecordingScene {
    // The listener holds this, so the scene has to stay where it was built: a copy or move would
    // leave it writing into the old object. Vertices and indices are copied into vectors of their
    // own, so they no longer depend on the painter's batch once the call returns.
    CapturingScene() {
        display.painter().setBatchListener([this](const Painter::SubmittedBatch& batch) {
            drawn.push_back({batch.texture, batch.blend, batch.vertices, batch.indices});
        });
    }
    std::vector<HandedBatch> frameBatches() {
        drawn.clear();
        frame();
        return drawn;
    }
    std::vector<HandedBatch> drawn;
};

// A layer of leaves and one nested container, the objects a change is made to.
struct LeafLayer {
    std::shared_ptr<DisplayObjectContainer> layer = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 6, 0x336699);
    std::shared_ptr<Quad> hidden = std::make_shared<Quad>(4, 4, 0xFF0000);
    std::shared_ptr<Image> left, right;
    std::shared_ptr<DisplayObjectContainer> nested = std::make_shared<DisplayObjectContainer>();
    std::shared_ptr<Quad> inner = std::make_shared<Quad>(3, 3, 0x00FF00);
    std::shared_ptr<TextureAtlas> atlas = fixtures::halvesAtlas(0xFFFFFFFF, 0xFF0000FF);

    // The layer ends up with quad, hidden, left, nested and right at indices 0 to 4. The container
    // stands between two images, so the leaves are not one unbroken run.
    explicit LeafLayer(DisplayObjectContainer& root) {
        left = std::make_shared<Image>(atlas->getTexture("left"));
        right = std::make_shared<Image>(atlas->getTexture("right"));
        layer->setX(20);
        layer->setY(30);
        quad->setX(5);
        hidden->setVisible(false);
        left->setX(40);
        right->setX(60);
        right->setY(10);
        nested->setX(80);
        nested->addChild(inner);
        for (const auto& child : std::vector<std::shared_ptr<DisplayObject>>{quad, hidden, left, nested, right})
            layer->addChild(child);
        root.addChild(layer);
    }
};

struct LeafChange {
    std::string name;
    std::function<void(LeafLayer&)> apply;
};

// The batches of the `nth` frame drawn after `change`, in a scene that drew one frame before it
// or none.
std::vector<HandedBatch> drawnAfter(const std::function<void(LeafLayer&)>& change, bool drewBefore, int nth = 1) {
    CapturingScene scene;
    LeafLayer leaves(*scene.root);
    if (drewBefore) scene.frameBatches();
    change(leaves);
    for (int frame = 1; frame < nth; ++frame) scene.frameBatches();
    return scene.frameBatches();
}

}  // namespace

TEST(KeptChildren, AChangeAfterAFrameDrawsWhatAFirstFrameWouldDraw) {
    const std::vector<LeafChange> changes{
        {"nothing", [](LeafLayer&) {}},
        {"a leaf moves", [](LeafLayer& l) { l.quad->setX(7.25); }},
        {"a leaf turns", [](LeafLayer& l) { l.left->setRotation(0.5); }},
        {"a leaf scales", [](LeafLayer& l) { l.right->setScaleY(2); }},
        {"a leaf's pivot moves", [](LeafLayer& l) { l.quad->setPivotX(3); }},
        {"a leaf's width is set", [](LeafLayer& l) { l.left->setWidth(20); }},
        {"a leaf fades", [](LeafLayer& l) { l.quad->setAlpha(0.5); }},
        {"a leaf becomes transparent", [](LeafLayer& l) { l.left->setAlpha(0); }},
        {"a leaf is hidden", [](LeafLayer& l) { l.right->setVisible(false); }},
        {"a hidden leaf is shown", [](LeafLayer& l) { l.hidden->setVisible(true); }},
        {"a leaf is scaled to nothing", [](LeafLayer& l) { l.quad->setScaleX(0); }},
        {"a leaf draws without blending", [](LeafLayer& l) { l.left->setBlendMode(BlendMode::None); }},
        {"a leaf's colour changes", [](LeafLayer& l) { l.quad->setColor(0xABCDEF); }},
        {"an image's colour changes", [](LeafLayer& l) { l.right->setColor(0x808080); }},
        {"a leaf moves and changes colour", [](LeafLayer& l) {
             l.quad->setY(4);
             l.quad->setColor(0x010203);
         }},
        {"an image turns and shows another texture", [](LeafLayer& l) {
             l.right->setRotation(-1);
             l.right->setTexture(l.atlas->getTexture("left"));
         }},
        {"an image shows another texture", [](LeafLayer& l) { l.left->setTexture(l.atlas->getTexture("right")); }},
        {"an image takes its texture's size", [](LeafLayer& l) {
             l.left->setTexture(fixtures::solidTexture(5, 3, 0xFFFFFFFF));
             l.left->readjustSize();
         }},
        {"a leaf gets a glow", [](LeafLayer& l) { l.left->setFilter(std::make_shared<GlowFilter>(0xFF00FF, 1, 2)); }},
        {"the layer moves", [](LeafLayer& l) { l.layer->setX(-3); }},
        {"the layer fades", [](LeafLayer& l) { l.layer->setAlpha(0.25); }},
        {"the layer draws without blending", [](LeafLayer& l) { l.layer->setBlendMode(BlendMode::None); }},
        {"a nested leaf moves", [](LeafLayer& l) { l.inner->setY(2); }},
        {"a leaf is added", [](LeafLayer& l) { l.layer->addChildAt(std::make_shared<Quad>(2, 2, 0x123456), 1); }},
        {"a leaf is removed", [](LeafLayer& l) { l.layer->removeChild(l.quad.get()); }},
        {"a leaf goes on top", [](LeafLayer& l) { l.layer->setChildIndex(l.quad.get(), 4); }},
        {"a leaf moves to the nested container", [](LeafLayer& l) { l.nested->addChild(l.right); }},
        {"the texture's storage is released", [](LeafLayer& l) { l.atlas->texture()->root().releaseStorage(); }},
    };
    for (const LeafChange& change : changes) {
        // The expectation is drawn, not written down: the change is applied before a first frame,
        // when there is nothing kept to go stale. The entry that changes nothing thereby compares
        // a second frame with a first.
        const std::vector<HandedBatch> first = drawnAfter(change.apply, false);
        EXPECT_EQ(drawnAfter(change.apply, true), first) << change.name;
    }
}

TEST(KeptChildren, ChangesOverManyFramesDrawWhatAFirstFrameWouldDraw) {
    CapturingScene scene;
    LeafLayer leaves(*scene.root);
    const std::vector<std::function<void(LeafLayer&)>> steps{
        [](LeafLayer& l) { l.quad->setX(1); },
        [](LeafLayer& l) { l.quad->setAlpha(0.3); },
        [](LeafLayer& l) { l.left->setFilter(std::make_shared<GlowFilter>()); },
        [](LeafLayer& l) { l.left->setFilter(nullptr); },
        [](LeafLayer& l) { l.hidden->setVisible(true); },
        [](LeafLayer& l) { l.layer->setY(0); },
    };
    std::vector<std::function<void(LeafLayer&)>> done;
    // Holds done by reference and therefore replays whatever has been pushed by the time it is
    // called.
    const auto allDone = [&](LeafLayer& l) {
        for (const auto& earlier : done) earlier(l);
    };
    scene.frameBatches();
    for (const auto& step : steps) {
        step(leaves);
        done.push_back(step);
        // The step is already in done here, so after the third one a fresh scene applies three
        // changes, draws and must match. The long-lived scene gets there with five frames behind
        // it.
        EXPECT_EQ(scene.frameBatches(), drawnAfter(allDone, false)) << "after step " << done.size();
        // A glow is built in its first frame only.
        EXPECT_EQ(scene.frameBatches(), drawnAfter(allDone, false, 2)) << "the frame after step " << done.size();
    }
}

// Neither the image nor its container is written to between the frames; the texture alone changes.
// Drawing must therefore follow the texture's state and not just changes to display objects.
TEST(KeptChildren, AnImageAppearsOnceItsTextureHasStorageAgain) {
    CapturingScene scene;
    auto texture = fixtures::solidTexture(4, 4, 0xFFFFFFFF);
    auto image = std::make_shared<Image>(texture);
    scene.root->addChild(image);
    ASSERT_EQ(scene.frameBatches().size(), 1u);
    texture->releaseStorage();
    EXPECT_TRUE(scene.frameBatches().empty());
    const auto pixels = fixtures::solidPixels(4, 4, 0xFFFFFFFF);
    // The upload goes to the context the scene's painter draws with, since handles are looked up
    // per context.
    ASSERT_TRUE(texture->upload({4, 4, pixels.data()}, scene.display.painter().context()));
    const auto batches = scene.frameBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, texture->handleIn(scene.display.painter().context()));
}

namespace {
// A quad that counts how often its drawing is read.
class CountedQuad : public Quad {
public:
    using Quad::Quad;
    // Counts the call and hands on the real quad, so the drawing stays that of an ordinary Quad
    // while the test sees when it is asked for.
    std::optional<OwnQuad> ownQuad(const GpuContext& context) const override {
        ++reads;
        return Quad::ownQuad(context);
    }
    mutable int reads = 0;
};
}  // namespace

TEST(KeptChildren, ALeafThatMovesIsPlacedAgainAndOnlyANewLookIsReadAgain) {
    CapturingScene scene;
    auto still = std::make_shared<CountedQuad>(5, 5);
    auto moving = std::make_shared<CountedQuad>(5, 5);
    scene.root->addChild(still);
    scene.root->addChild(moving);
    scene.frameBatches();
    const int stillReads = still->reads, movingReads = moving->reads;
    for (int frame = 1; frame <= 3; ++frame) {
        moving->setX(frame * 10);
        moving->setY(0);  // the same number again is no change
        const auto batches = scene.frameBatches();
        ASSERT_EQ(batches.size(), 1u);
        // With four vertices to a quad, still fills 0 to 3 and moving starts at 4. Its x is 10, 20
        // and 30 in turn, whole numbers that a float holds exactly.
        EXPECT_EQ(batches[0].vertices[4].x, frame * 10.0f);
    }
    EXPECT_EQ(still->reads, stillReads);
    EXPECT_EQ(moving->reads, movingReads);
    moving->setColor(0x00FF00);
    const auto recoloured = scene.frameBatches();
    ASSERT_EQ(recoloured.size(), 1u);
    EXPECT_EQ(recoloured[0].vertices[4].color.r, 0);
    // One read more for the new colour, and none for the sibling that shares the batch.
    EXPECT_EQ(moving->reads, movingReads + 1);
    EXPECT_EQ(still->reads, stillReads);
}
