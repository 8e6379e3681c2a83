#pragma once
// The main menu, the first screen of a session after the start-up loading (skin node
// "menu/main"): it makes sure a player is logged in, greets that player, and leads from its seven
// buttons to the other front-end screens; "/play" runs the game-mode choice, the offer to continue
// the saved game and the intro comics before the campaign map (or the trophy room in its campaign
// mode when the common skin switches the map off). Behind it: the background animation (a night
// one in the evening), the painting board, two small logos, the title, the version and the
// skin's extra captions; development keys open the brush editor and export the object titles.
// The menu is built on the loading screen's worker: every picture and animation is loaded at its
// first showing, on the main thread.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace tarvo::popcap {
class ImageTextPushButton;
class TextSpotProp;
} // namespace tarvo::popcap

namespace tarvo::game::core {
class Session;
}

namespace tarvo::game::gui {

class Painter;

class MainMenuScreen : public BasicScreen {
public:
    // In the order of the skin's sub-nodes.
    enum Button { play = 0, options, results, exit, logoff, trophy_room, gallery, button_count };
    static constexpr const char* skin_path_name = "menu/main";
    static constexpr const char* day_animation = "data/Gui/Screens/MainMenu/animation.a3d";
    static constexpr const char* night_animation = "data/Gui/Screens/MainMenu/animation_night.a3d";
    static constexpr const char* comics_folder = "data/Gui/Comics/start";
    static constexpr const char* comics_skin_path = "menu/comics/start";
    // The local hour of the wall clock, 0 to 23.
    using LocalHour = std::function<int()>;

    explicit MainMenuScreen(popcap::ScreenSystem* system);
    ~MainMenuScreen() override;

    void on_show() override;
    void on_hide() override;
    void on_activated() override;
    void on_deactivated() override;
    void on_calculate(float dt) override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    popcap::ImageTextPushButton& button(Button which);
    popcap::ImageTextPushButton& exit_button() { return button(exit); }
    popcap::ImageTextPushButton& play_button() { return button(play); }
    popcap::TextSpotProp& welcome();
    Painter* painter();
    // The file the background animation was last chosen from; empty while hidden.
    const std::string& animation_file() const;
    // Whether the logos, title, brackets and painting board are loaded (at the first showing).
    bool has_pictures() const;

    void on_play();
    // answer: the game-mode dialog's button id; pop_first pops that dialog first.
    void start_game(bool pop_first, int answer);
    // answer: the continue dialog's button id.
    void on_continue_choice(int answer);
    void open_campaign();
    void on_options();
    void on_results();
    void on_exit();
    void on_logoff();
    void on_trophy_room();
    void on_gallery();
    // Makes sure a profile is logged in: the last logged one when it exists, else one the player
    // chooses or makes.
    void check_player();
    // An empty name makes no profile: the dialog comes back at the next activation.
    void on_new_player(const std::string& name);
    void on_key(int key);
    void load_animation();

    // The common skin's "menu/campaign" "enable", false when missing.
    static bool campaign_enabled();
    static bool intro_comics_exist();
    // Replaces the wall clock (an empty source restores it).
    static void set_local_hour_source(LocalHour source);
    // The development auto-start runs once a run; tests start a new run.
    static void testing_reset_auto_start();

private:
    // The session of this screen's own stack.
    core::Session* menu_session() const;
    void load_pictures();
    void show_intro_or_campaign();
    // Deletes the player's saved games and gives the player a fresh progress.
    void restart_campaign();
    void refresh_welcome();
    void run_auto_start();
    void export_titles_on_key();
    void draw_version(Sexy::Graphics* g);
    void draw_brackets(Sexy::Graphics* g);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Built on the loading screen's worker thread, or on the main thread when loading gave none.
boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system);

} // namespace tarvo::game::gui
