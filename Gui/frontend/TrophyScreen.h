#pragma once
// The trophy room ("menu/trophy-room"): the coins earned in levels buy trophies that then stand
// in a painted room. In mode_view the room only shows what was bought; in mode_campaign it is
// the campaign's hub: "/play" starts the next level, the shop panel sells trophies and "/menu"
// opens the game-break menu. Its lesson is taught while it is the hub.
#include "Core/CampaignBase.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "logic/game/TrophyShopItem.h"
#include "support/ImagesCache.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Sexy {
class Image;
}
namespace tarvo::popcap {
class ImageTextPushButton;
}
namespace tarvo::game::core {
class CampaignProgressBase;
class CampaignPlayer;
} // namespace tarvo::game::core
namespace tarvo::game {
class CampaignManager;
}

namespace tarvo::game::gui {

class TrophyAppearRenderer;

class TrophyScreen : public BasicScreen, public TutorHost {
public:
    enum Mode : std::int32_t {
        // Only to look at the trophies bought.
        mode_view = 0,
        // The campaign's hub: levels start here and trophies are bought.
        mode_campaign = 1,
    };
    enum Button : std::int32_t { play = 0, done = 1, menu = 2, back = 3, show_buy_interface = 4 };
    class BuyInterface;
    static constexpr const char* skin_path_name = "menu/trophy-room";
    static constexpr const char* pictures_folder = "data/Gui/trophy/";

    // A trophy standing in the room.
    struct Placed {
        core::TrophyShopItem trophy;
        boost::shared_ptr<TrophyAppearRenderer> renderer;
    };

    // resume: the first step starts the current level when it has a saved game.
    static boost::shared_ptr<TrophyScreen> create_view(popcap::ScreenSystem* system,
                                                       bool resume = false);
    static boost::shared_ptr<TrophyScreen> create_campaign(popcap::ScreenSystem* system,
                                                           bool resume = false);
    TrophyScreen(popcap::ScreenSystem* system, Mode mode, bool resume = false);
    ~TrophyScreen() override;

    Mode mode() const;
    TutorLessonsManager& tutor();
    BuyInterface& buy_interface() { return *m_shop; }
    popcap::ImageTextPushButton& button(Button which) { return *m_buttons[which]; }
    const std::vector<Placed>& placed() const { return m_placed; }
    // The shop trophy under the cursor (campaign mode only); null for none.
    const core::TrophyShopItem* hovered() const;

    // Pays with the spendable score and records the trophy as bought; nothing when the coins
    // fall short. With the effect the trophy fades in with stars and a sound.
    void buy(const core::TrophyShopItem& trophy, bool effect);
    // "/play" and "/done": the first active level.
    void play_first_active_level();
    void open_game_break();
    void on_game_break_button(std::int32_t id);
    // Through the level-action runner.
    virtual void start_level(const core::LevelId& id);

    void on_show() override;
    void on_hide() override;
    void on_activated() override;
    void on_calculate(float dt) override;
    void on_back() override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;
    void on_mouse_move(int x, int y) override;

    // TutorHost: the room's lesson set, taught over the room while it is a live screen.
    TutorLessonList create_tutor_lessons(TutorLessonsManager& manager) override;
    screens::Screen* tutor_lessons_screen() override;
    popcap::Control* tutor_control() override;
    TrophyScreen* tutor_trophy_screen() override { return this; }

private:
    void make_level_buttons();
    void place(const core::TrophyShopItem& trophy, bool effect);
    void update_hovered();
    void draw_placed(Sexy::Graphics* g);

    Mode m_mode;
    bool m_resume;
    std::vector<std::unique_ptr<popcap::ImageTextPushButton>> m_buttons;
    std::vector<std::unique_ptr<popcap::ImageTextPushButton>> m_level_buttons;
    lib::ImagesCache m_images;
    std::unique_ptr<BuyInterface> m_shop;
    math::Point2<int> m_cursor{-1, -1};
    std::vector<Placed> m_placed;
    std::unique_ptr<TutorLessonsManager> m_tutor;
    // Made by the first start_level.
    std::unique_ptr<CampaignManager> m_runner;
    boost::shared_ptr<Sexy::Image> m_background, m_view_picture;
    bool m_cursor_sound = false;
    // The hovered shop trophy and its room picture, kept while it stays hovered.
    std::unique_ptr<core::TrophyShopItem> m_hovered;
    boost::shared_ptr<Sexy::Image> m_hovered_picture;
};

} // namespace tarvo::game::gui
