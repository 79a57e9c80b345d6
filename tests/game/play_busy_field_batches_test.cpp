// A busy field costs few batches: the pollen sparkles with the characters' atlas, and the
// characters, the labels' letters and the power ring's dots gather into a handful of batches
// wherever they do not overlap.
#include "support/GameViewTest.hpp"

#include "game/play/BlossomView.hpp"
#include "game/play/GameFactory.hpp"
#include "game/play/EnemyView.hpp"

#include "platform/display/ParticleSystem.hpp"
#include "platform/render/Painter.hpp"
#include "platform/render/RecordingBackend.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::GameFactory;

class BusyField : public game_test::GameViewTest {
protected:
    // Draws the stage as a frame would and returns the textures of its batches, in order.
    std::vector<platform::TextureHandle> drawnBatches() {
        auto context = platform::GpuContext::current();
        auto* recording = dynamic_cast<platform::RecordingBackend*>(&context->backend());
        if (recording == nullptr) {
            ADD_FAILURE() << "textures are not made in a recording context";
            return {};
        }
        recording->clearDraws();
        platform::Painter painter(context);
        painter.beginFrame();
        stage->draw(painter, {});
        painter.endFrame();
        std::vector<platform::TextureHandle> textures;
        for (const auto& draw : recording->draws()) textures.push_back(draw.texture);
        return textures;
    }
};

TEST_F(BusyField, FortyEnemiesAndSixBloomingBlossomsAreAtMostSixBatches) {
    startGame();
    play(8000);  // every blossom has bloomed
    for (int i = 0; i < 40; ++i) {
        static constexpr const char* kinds[] = {GameFactory::BUG1,    GameFactory::BUG2,        GameFactory::FLY_BUG1,
                                                GameFactory::FLY_BUG2, GameFactory::CATERPILLAR, GameFactory::SPIDER1,
                                                GameFactory::SPIDER2};
        game->factory().getEnemy(kinds[i % 7])->go();
        play(100);
    }
    play(1500);
    std::size_t blooming = 0, sparkling = 0;
    for (const auto& child : game->children()) {
        if (const auto* pollen = dynamic_cast<const platform::ParticleSystem*>(child.get())) {
            ++blooming;
            sparkling += pollen->numParticles() > 0;
            EXPECT_EQ(&pollen->texture()->root(), &textures.hive()->root()) << "the star is a region of the game atlas";
        }
    }
    ASSERT_EQ(blooming, 6u);
    EXPECT_EQ(sparkling, 6u);

    const auto batches = drawnBatches();
    EXPECT_LE(batches.size(), 6u);
    // The background, the atlas, the font page and solid quads at most.
    EXPECT_LE(std::set(batches.begin(), batches.end()).size(), 4u);
}

}  // namespace
