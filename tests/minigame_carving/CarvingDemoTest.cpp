// The demo carving as the demo writer generates it: it loads without a complaint, one cut on
// every mark of its pattern wins it, and the carved plank then looks like the pattern.
#include "minigames/Carving/Carving.h"

#include "tests/support/MiniGameHarness.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tarvo::test {
namespace {

using carving::Carving;
using carving::CarvingSettings;

class CarvingDemoTest : public MiniGameHarness {};

TEST_F(CarvingDemoTest, CuttingEveryDemoMarkCarvesThePattern) {
    TempFolder demo("tarvo-carving-demo");
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    auto settings = boost::make_shared<CarvingSettings>();
    load_settings(*settings, "demo/carving");
    ASSERT_EQ(settings->instruments.size(), 2u);
    Carving game;
    start(game, settings);
    ASSERT_TRUE(game.layer_upper());
    EXPECT_EQ(game.targets()[0].size(), 8u);
    EXPECT_EQ(game.targets()[1].size(), 4u);

    const math::Point2<int> board = settings->layers_pos, pattern = settings->original_pos;
    for (std::size_t i = 0; i < 2; ++i) {
        game.set_instrument(int(i));
        for (const auto& t : game.targets()[i])
            click(board.x + t.x, board.y + t.y);
    }
    EXPECT_TRUE(game.is_complete());
    move(0, 0);
    draw(1024, 768);
    // Line by line through the middle of the plank, where both kinds of mark lie.
    int differing = 0;
    for (int x = 0; x < game.layer_upper()->GetWidth(); ++x) {
        const std::uint32_t a = drawn(board.x + x, board.y + 120);
        const std::uint32_t b = drawn(pattern.x + x, pattern.y + 120);
        for (int shift = 0; shift < 24; shift += 8)
            differing += std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 3;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(log_count("EXPECT: "), 1u) << "only the missing owner screen: " << log_text();
}

} // namespace
} // namespace tarvo::test
