// The associations chest of the demo level "demo_minigames": a click plays the demo pairs over
// the level, their looks from the demo's skin and their words from its language texts; every
// thing linked to its partner and checked opens the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "minigames/Associations/Associations.h"
#include "popcap/Skin.h"
#include "popcap/gui/StaticText.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using associations::AssociationElement;
using associations::Associations;

class DesktopAssociationsChestTest : public MiniGameRoomFixture {
protected:
    void SetUp() override {
        MiniGameRoomFixture::SetUp();
        resources.fonts["menu/AssociationsScreen/text/font"] = &font;
        resources.fonts["menu/AssociationsScreen/task/font"] = &font;
    }
    // The texts' looks as the demo's skin has them, beside its language texts.
    void load_demo_looks() {
        const std::string skin = demo->read("Data/skin_en.xml");
        const std::size_t from = skin.find("  <AssociationsScreen ");
        const std::string end = "  </AssociationsScreen>\n";
        const std::size_t to = skin.find(end, from);
        ASSERT_NE(to, std::string::npos) << "the demo's associations screen";
        dir.write("associations_skin.xml",
                  "<menu>\n" + skin.substr(from, to + end.size() - from) + "</menu>\n");
        popcap::skin()->load_files(dir / "associations_skin.xml", *demo / "Data/en.xml");
    }
    static math::Point2<float> middle(const AssociationElement& e) {
        return {float(e.position().x + e.size().width / 2),
                float(e.position().y + e.size().height / 2)};
    }

    GridFont font;
};

TEST_F(DesktopAssociationsChestTest, LinkingEveryThingToItsPartnerAndCheckingOpensTheChest) {
    play("demo_minigames", 2);
    const auto pairs_chest = chest("associations_chest");
    ASSERT_TRUE(pairs_chest);
    load_demo_looks();
    MiniGameScreen* screen = open_chest(850, 250);
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    auto* game = dynamic_cast<Associations*>(screen->mini_game());
    ASSERT_TRUE(game);
    const std::vector<unsigned>& right = game->settings()->answers_right;
    ASSERT_EQ(game->questions().size(), 4u) << "the demo's things";
    ASSERT_EQ(game->answers().size(), 4u);
    ASSERT_EQ(right.size(), 4u);
    ASSERT_TRUE(game->task_text());
    EXPECT_EQ(game->task_text()->text().substr(0, 24), L"Which belongs with which");

    for (std::size_t n = 0; n < right.size(); ++n) {
        const auto& partner = *game->answers().at(right[n]);
        EXPECT_GT(partner.size().width, 0) << "the partner's text in its font";
        press(*screen, middle(*game->questions()[n]));
        press(*screen, middle(partner));
        for (int i = 0; i < 120 && partner.is_moving(); ++i)
            system->calculate(1.0f / 60);
        EXPECT_EQ(partner.link(), int(n)) << "thing " << n;
    }
    // The screen's test button.
    game->check_answers();
    EXPECT_TRUE(game->is_complete());
    EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
    EXPECT_FALSE(pairs_chest->locked());
}

} // namespace
} // namespace tarvo::test
