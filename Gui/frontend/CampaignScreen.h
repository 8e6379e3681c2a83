#pragma once
// The campaign map ("menu/campaign"): the current chapter's background and looping animation,
// one button for each level the player can play now (unique by the button id the campaign
// gives the level), a tooltip per button with the level's next step, "/back" to the game-break
// menu and "/diary". It owns the level-action runner that plays a chosen level's actions on
// screens above it, rebuilds itself when the runner reports back, closes itself once no level
// is left (showing the best results) and starts levels by itself: the chapter's automatic
// level, the level of a continued saved game and the developer's start level.
// After a won level the background and the animation load on a worker thread of the map's
// own; one program-wide lock keeps that worker, the map's step and its drawing apart, and the
// map waits for its workers before it goes.
#include "Core/CampaignBase.h"
#include "Gui/frontend/CampaignManager.h"
#include "Gui/screens/LevelMapScreen.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy
namespace tarvo::popcap {
class ImageTextPushButton;
class TextSpot;
} // namespace tarvo::popcap
namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::gui {

class ScreenDataLoader;

class CampaignScreen : public LevelMapScreen {
public:
    using LevelStarter = boost::function<void(const core::LevelId&)>;
    static constexpr const char* skin_path_name = "menu/campaign";

    // autostart: the level in progress starts as soon as the map is shown (a saved game is
    // continued). host and loader: the runner's (null: the defaults over the session
    // controller of the screen's stack and the application's loader).
    explicit CampaignScreen(popcap::ScreenSystem* system, bool autostart = false,
                            std::unique_ptr<LevelActionHost> host = {},
                            ScreenDataLoader* loader = nullptr);
    ~CampaignScreen() override;

    // In map order; brought up to date first when the playable levels may have changed.
    const std::vector<LevelButtonPtr>& level_buttons() override;
    // Buttons of levels no longer playable go, the newly playable ones come and fade in, every
    // tooltip is made anew.
    void update_level_buttons();
    // The language text of the level's next action, else the level's own text.
    std::wstring level_tooltip_text(const LevelButton& button) const override;
    // Starts the button's level in the campaign game mode; nothing in the single game mode.
    void on_level_click(const LevelButton& button) override;
    // Levels start through this in place of the runner (the location changer's checks).
    void set_level_starter(const LevelStarter& starter);

    // "/back": the game-break menu, whose "/exit" closes the map and "/options" opens the
    // options.
    void on_back_button();
    void on_game_break_button(std::int32_t answer);
    // "/diary".
    void on_diary();
    // The answer to the in-level interface's question whether its "/campaign" button may
    // show: not while no level is playable or the chapter's automatic level still is.
    bool may_show_campaign_button();
    // With in_thread the chapter's names are taken here and the pictures load on a worker.
    void update_backgrounds(bool force, bool in_thread);
    void update_background();
    void update_animation();
    // Waits for the background workers started so far.
    void join_updaters();
    // The objects still to find in the level's saved game; -1 without one or when it does not
    // read. The file is read again only once it has changed.
    std::int32_t saved_objs_left(const core::LevelId& id);

    void start_show_effect() override;
    void on_activated() override;
    void on_calculate(float dt) override;
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    // The map's level-action runner, made at the first call; null when the screen's stack has
    // no session controller.
    CampaignManager* runner();
    popcap::ImageTextPushButton& back_button();
    popcap::ImageTextPushButton& diary_button();
    popcap::TextSpot& caption();
    popcap::a3d::AnimationRender& animation();
    const std::string& background_name() const;
    const std::string& animation_path() const;
    boost::shared_ptr<Sexy::Image> background() const;
    bool campaign_complete() const;
    // How often the saved games were parsed for their tooltips.
    int saved_game_reads() const;

    // The lock the map's step, its drawing and its background workers hold, program-wide.
    static std::recursive_mutex& map_lock();

private:
    void start(const core::LevelId& id);
    void create_level_button(const core::LevelId& level_id, const BasicStrDup<char>& button_id);
    void build_level_tooltip(LevelButton& button);
    void apply_background(const std::string& name);
    void apply_animation(const std::string& path);
    void draw_brackets(Sexy::Graphics& g);

    struct Impl;
    std::unique_ptr<Impl> m;
};

// The map the main menu pushes.
boost::shared_ptr<CampaignScreen> new_campaign_screen(popcap::ScreenSystem* system, bool autostart);

// A level button's node in the skins: "menu/campaign/level-button/" and the button id the
// campaign gives the level.
std::string level_button_node(const BasicStrDup<char>& button_id);

} // namespace tarvo::game::gui
