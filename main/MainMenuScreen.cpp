/*
 * Shows the main menu and leads from its buttons to the other screens through the session
 * controller. The object is built without pictures; on_show loads them once and picks the day or
 * night animation again after each hiding, and on_activated settles the player before it sets the
 * greeting. Playing goes through on_play and start_game, with a mode or continue dialog where
 * needed, to the comics and the campaign. Session and controller are looked up on each call and
 * may be null. A handler that answers a dialog pops it before it pushes the next screen.
 */
#include "main/MainMenuScreen.h"

#include "Core/CampaignBase.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/frontend/BestResultsScreen.h"
#include "Gui/frontend/CampaignScreen.h"
#include "Gui/frontend/Galleries.h"
#include "Gui/frontend/Painter.h"
#include "Gui/frontend/TrophyScreen.h"
#include "Gui/modal/ContinueSavedGameScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/modal/PlayerScreens.h"
#include "Gui/modal/SelectGameModeScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/ComicsScreen.h"
#include "animation/AnimationRender.h"
#include "animation/LoadAnimation.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/util/Text.h"
#include "editor/BrushEffectEditor.h"
#include "editor/ObjectTitleExport.h"
#include "main/GameApp.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/InputControl.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "support/ImagesCache.h"
#include "support/TextLines.h"
#include "support/UniversalDrawer.h"

#include <boost/make_shared.hpp>

#include <ctime>

namespace tarvo::game::gui {

namespace {

using popcap::config_draw_control_rect;
using popcap::config_play_all_game_actions;
using popcap::config_screen_lx;
using popcap::config_start_game_action;
using popcap::config_start_level_id;

// Indexed by the Button value, so the order here must match the enumeration; a swapped pair would
// give two buttons each other's skin node and place.
const char* const button_nodes[MainMenuScreen::button_count] = {
    "/play", "/options", "/results", "/exit", "/logoff", "/trophy_room", "/gallery"};
// Every button but "/logoff", in drawing order.
constexpr MainMenuScreen::Button bracketed[] = {
    MainMenuScreen::play, MainMenuScreen::options,     MainMenuScreen::results,
    MainMenuScreen::exit, MainMenuScreen::trophy_room, MainMenuScreen::gallery};
const char* const title_image = "data/Gui/backgrounds/menu-title";
const char* const bracket_left = "data/Gui/Buttons/main-menu-bracket-left";
const char* const bracket_right = "data/Gui/Buttons/main-menu-bracket-right";

// Holds the replacement clock. While it is empty, local_hour asks the system.
MainMenuScreen::LocalHour& local_hour_source() {
    static MainMenuScreen::LocalHour source;
    return source;
}

int local_hour() {
    if (local_hour_source())
        return local_hour_source()();
    const std::time_t now = std::time(nullptr);
    // Zeroed, so a failed conversion yields hour 0, which load_animation treats as night.
    std::tm parts{};
    // The menu runs on the main thread alone; the call's shared buffer is copied at once.
    if (const std::tm* local = std::localtime(&now))
        parts = *local;
    return parts.tm_hour;
}

// Set once the development auto-start ran in this run of the program.
bool g_auto_started = false;

// Any one of the three settings is enough. Each is synced before it is read, so a value changed
// during the run is noticed.
bool auto_start_wanted() {
    config_start_game_action.sync();
    config_start_level_id.sync();
    config_play_all_game_actions.sync();
    return !config_start_game_action.value().empty() || !config_start_level_id.value().empty() ||
           config_play_all_game_actions.value();
}

// Syncs before reading, for switches that may be turned while the menu is showing.
bool config_on(popcap::ConfigValueReadOnly<bool>& value) {
    value.sync();
    return value.value();
}

} // namespace

// The buttons, texts and input exist from construction on; the painter, the logos and the pictures
// stay empty until load_pictures, so drawing code has to allow for null.
struct MainMenuScreen::Impl {
    popcap::a3d::AnimationRender animation;
    std::string animation_file;
    std::array<std::unique_ptr<popcap::ImageTextPushButton>, button_count> buttons;
    std::unique_ptr<popcap::TextSpotProp> welcome;
    UniversalDrawer publisher, developer;
    InputControl input;
    lib::ImagesCache cache;
    boost::shared_ptr<Painter> painter;
    TextLines captions;
    // Pictures and animations wait for the first showing: the menu is built off the main thread.
    bool pictures_loaded = false;
    boost::shared_ptr<Sexy::Image> title, left, right;
    // The export runs once per press.
    ItemsHtmlExportKey export_key;
};

MainMenuScreen::MainMenuScreen(popcap::ScreenSystem* system)
    : BasicScreen(system, skin_path_name), m_impl(std::make_unique<Impl>()) {
    const std::string node = skin_path_name;
    // Fills every slot of the array, which is what lets button() dereference without a test.
    for (int i = 0; i < button_count; ++i)
        m_impl->buttons[std::size_t(i)] =
            std::make_unique<popcap::ImageTextPushButton>(control(), node + button_nodes[i]);
    m_impl->welcome = std::make_unique<popcap::TextSpotProp>(control(), node + "/welcome", "",
                                                             popcap::lang_property_manager_id,
                                                             popcap::lang_property_manager_id);
    m_impl->captions = read_text_lines(node + "/strings");

    button(play).set_on_click([this] { on_play(); });
    button(options).set_on_click([this] { on_options(); });
    button(results).set_on_click([this] { on_results(); });
    button(exit).set_on_click([this] { on_exit(); });
    button(logoff).set_on_click([this] { on_logoff(); });
    button(trophy_room).set_on_click([this] { on_trophy_room(); });
    button(gallery).set_on_click([this] { on_gallery(); });

    m_impl->input.attach(control());
    m_impl->input.set_key_press_callback([this](int key) { on_key(key); });
}

MainMenuScreen::~MainMenuScreen() = default;

// A value outside the array raises std::out_of_range through at().
popcap::ImageTextPushButton& MainMenuScreen::button(Button which) {
    return *m_impl->buttons.at(std::size_t(which));
}

popcap::TextSpotProp& MainMenuScreen::welcome() {
    return *m_impl->welcome;
}

// Null before the first showing, and afterwards too when the common skin gives the painter no
// position.
Painter* MainMenuScreen::painter() {
    return m_impl->painter.get();
}

// Empty while the menu is hidden. Otherwise it names the file that was chosen, even if no
// animation came out of it.
const std::string& MainMenuScreen::animation_file() const {
    return m_impl->animation_file;
}

// Tells that loading has been tried, not that each picture was found.
bool MainMenuScreen::has_pictures() const {
    return m_impl->pictures_loaded;
}

void MainMenuScreen::load_pictures() {
    if (m_impl->pictures_loaded)
        return;
    // Set before the work, so the loading is tried once per menu object and missing files are not
    // searched for again at each showing.
    m_impl->pictures_loaded = true;
    const std::string node = skin_path_name;
    popcap::Skin* language = popcap::skin();
    // Loads a logo through the shared cache and places it by its skin node; without a skin it
    // keeps its default position.
    const auto place = [&](UniversalDrawer& drawer, const char* path, const std::string& at) {
        drawer.load(path, &m_impl->cache, true);
        if (language)
            drawer.set_position(language->position(at));
    };
    place(m_impl->publisher, "data/logo/publisher_small", node + "/publisher");
    place(m_impl->developer, "data/logo/developer_small", node + "/developer");
    popcap::Skin* common = popcap::common_skin();
    // The position key doubles as the switch for the painter: without it none is made, and the
    // other methods skip it.
    if (common && common->value_exists(node + "/Painter", "position")) {
        m_impl->painter = boost::make_shared<Painter>(control(), node + "/Painter");
        m_impl->painter->attach(*this);
    }
    m_impl->title = m_impl->cache.load_image(title_image);
    m_impl->left = m_impl->cache.load_image(bracket_left);
    m_impl->right = m_impl->cache.load_image(bracket_right);
}

void MainMenuScreen::load_animation() {
    std::string file = day_animation;
    const int hour = local_hour();
    // Night runs from 20:00 to 5:59: hour 19 still gives the day file, 20 and 5 the night one, and
    // 6 the day again. Without a night file the day animation is used at all hours.
    if ((hour > 19 || hour < 6) && popcap::a3d::file_exists(night_animation))
        file = night_animation;
    m_impl->animation.set_animation(
        popcap::a3d::load_animation_or_log(file, popcap::a3d::texture_missing_log));
    m_impl->animation_file = file;
}

// The pictures stay for the life of the menu, but the animation is dropped by on_hide, so the hour
// is looked at again when the menu comes back. A menu left open past 20:00 keeps its day animation
// until then.
void MainMenuScreen::on_show() {
    BasicScreen::on_show();
    load_pictures();
    if (!m_impl->animation.has_animation())
        load_animation();
}

void MainMenuScreen::on_hide() {
    BasicScreen::on_hide();
    m_impl->animation.set_animation(nullptr);
    m_impl->animation_file.clear();
}

// The painter may have changed the cursor, and the screen that takes over must not inherit it.
void MainMenuScreen::on_deactivated() {
    BasicScreen::on_deactivated();
    if (m_impl->painter)
        m_impl->painter->restore_cursor();
}

// The player comes first, because check_player may log the last one in at once and the greeting is
// made from the current profile.
void MainMenuScreen::on_activated() {
    BasicScreen::on_activated();
    check_player();
    refresh_welcome();
}

core::Session* MainMenuScreen::menu_session() const {
    SessionControllerBase* controller = session_controller_of(screen_system());
    return controller ? controller->session() : nullptr;
}

// Without a profile the greeting is left as it was. The gallery button is updated in either case.
void MainMenuScreen::refresh_welcome() {
    core::Session* current = menu_session();
    const boost::shared_ptr<core::Profile> profile = current ? current->current_profile() : nullptr;
    if (profile) {
        popcap::Skin* language = popcap::skin();
        const std::wstring text =
            language ? language->text_with_values(std::string(skin_path_name) + "/welcome",
                                                  {{L"%name%", widen(profile->name())}})
                     : std::wstring();
        m_impl->welcome->text_spot().set_text(text);
        m_impl->welcome->text_spot().set_alignment(1);
    }
    popcap::ImageTextPushButton& pictures = button(gallery);
    const math::Dimensions2<int> size = pictures.dimensions();
    // A button of 0 by 0 is left alone; its enabled state is not touched.
    if (size.width != 0 || size.height != 0)
        pictures.set_enabled(gallery_has_pictures());
}

// Does nothing once a profile is set. Otherwise it tries three ways in turn: with no profiles at
// all it asks for a new name, with the last logged profile still in the list it takes that one
// silently, and failing both it lets the player choose.
void MainMenuScreen::check_player() {
    core::Session* current = menu_session();
    if (!current || current->has_profile())
        return;
    core::ProfilesManager& profiles = current->profiles_manager();
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (profiles.count() == 0) {
        if (!controller)
            return;
        auto dialog = NewPlayerScreen::create(screen_system());
        dialog->set_name_callback([this](const std::string& name) { on_new_player(name); });
        controller->push_modal_screen(dialog);
        return;
    }
    if (boost::shared_ptr<core::Profile> last = profiles.find(current->last_logged_profile())) {
        current->set_current_profile(last);
        return;
    }
    if (controller)
        controller->push_modal_screen(SelectPlayerScreen::create(screen_system()));
}

void MainMenuScreen::on_new_player(const std::string& name) {
    // The name dialog is closed first, even for an empty name, which then leaves the menu without
    // a player.
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
    core::Session* current = menu_session();
    if (!current || name.empty())
        return;
    core::ProfilesManager& profiles = current->profiles_manager();
    profiles.add(boost::make_shared<core::Profile>(name));
    // The profile made current is the one the manager finds under this name, not the object just
    // passed in; if none is found, the current player stays unchanged.
    if (boost::shared_ptr<core::Profile> made = profiles.find(name))
        current->set_current_profile(made);
}

// The mode dialog appears only for a player who has unlocked the choice. Otherwise the campaign
// mode is taken, and pop_first is false because no dialog was opened that would have to be closed.
void MainMenuScreen::on_play() {
    core::Session* current = menu_session();
    core::CampaignPlayer* player = current ? current->current_player() : nullptr;
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (player && player->mode_choice_unlocked() && controller) {
        controller->push_modal_screen(SelectGameModeScreen::create(
            screen_system(), [this](std::int32_t answer) { start_game(true, answer); }));
        return;
    }
    start_game(false, SelectGameModeScreen::campaign);
}

// Deletes the player's saves before the new campaign starts, so this is a loss of progress and not
// just a reset of the screen. Without a player nothing is touched.
void MainMenuScreen::restart_campaign() {
    core::Session* current = menu_session();
    core::CampaignPlayer* player = current ? current->current_player() : nullptr;
    if (!player)
        return;
    current->delete_player_saves();
    player->new_campaign(current->campaign());
}

// Closes the mode dialog before looking at the answer, so that "back" closes it too. After that, a
// campaign already under way leads to the continue dialog, and a fresh one to the intro.
void MainMenuScreen::start_game(bool pop_first, int answer) {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (pop_first && controller)
        controller->pop_screen();
    core::Session* current = menu_session();
    core::CampaignPlayer* player = current ? current->current_player() : nullptr;
    if (!player || !controller)
        return;
    if (answer == SelectGameModeScreen::back)
        return;
    player->set_game_mode(answer == SelectGameModeScreen::single ? 1 : 0);
    core::CampaignBase* campaign = current->campaign();
    // Progress without a single active level cannot be played on, so the campaign is started over.
    // A campaign that has no levels itself is excepted, since restarting it would not help.
    if (player->progress() && player->progress()->levels_active().empty() && campaign &&
        !campaign->all_level_ids().empty())
        restart_campaign();
    // Asks the player for progress again instead of keeping an earlier pointer, because
    // restart_campaign may just have run.
    if (player->progress() && player->progress()->game_started()) {
        controller->push_modal_screen(ContinueSavedGameScreen::create(
            screen_system(), [this](std::int32_t choice) { on_continue_choice(choice); }));
        return;
    }
    show_intro_or_campaign();
}

// The comics come first when they have fragments, and their callback then opens the campaign;
// otherwise it opens directly.
void MainMenuScreen::show_intro_or_campaign() {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    if (intro_comics_exist()) {
        controller->push_screen(ComicsScreen::create(
            screen_system(), comics_folder, comics_skin_path, [this] { open_campaign(); }));
        return;
    }
    open_campaign();
}

// Pops the dialog for every answer. Loading keeps the saves, starting anew deletes them through
// restart_campaign, and any other answer just returns to the menu.
void MainMenuScreen::on_continue_choice(int answer) {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    controller->pop_screen();
    if (answer == ContinueSavedGameScreen::load_saved_game) {
        core::Session* current = menu_session();
        core::CampaignPlayer* player = current ? current->current_player() : nullptr;
        // True only when a current level is recorded; a saved game between levels has an empty id
        // and gives false.
        const bool in_progress =
            player && player->progress() && !player->progress()->level_id_curr().empty();
        if (campaign_enabled())
            controller->push_screen(new_campaign_screen(screen_system(), in_progress));
        else
            controller->push_screen(TrophyScreen::create_campaign(screen_system(), true));
    } else if (answer == ContinueSavedGameScreen::start_new_game) {
        restart_campaign();
        show_intro_or_campaign();
    }
}

void MainMenuScreen::open_campaign() {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    if (campaign_enabled())
        controller->push_screen(new_campaign_screen(screen_system(), false));
    else
        controller->push_screen(TrophyScreen::create_campaign(screen_system(), false));
}

// Chooses between the campaign screen and the campaign form of the trophy screen. A missing skin
// or key means the latter.
bool MainMenuScreen::campaign_enabled() {
    popcap::Skin* common = popcap::common_skin();
    return common && common->bool_value("menu/campaign", "enable", false);
}

// Uses the same folder and skin path as the comics screen pushed by show_intro_or_campaign, so the
// test and the showing cannot disagree about the place.
bool MainMenuScreen::intro_comics_exist() {
    return ComicsScreen::has_fragments(comics_folder, comics_skin_path);
}

void MainMenuScreen::on_options() {
    // The callback closes the options whatever value it is given. It holds the controller pointer
    // itself, so the controller has to outlive the dialog.
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->push_modal_screen(OptionsScreen::create(
            screen_system(), [controller](int) { controller->pop_screen(); }));
}

void MainMenuScreen::on_results() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->push_modal_screen(BestResultsScreen::create(screen_system()));
}

void MainMenuScreen::on_exit() {
    ScreenSystem* game = game_screen_system(screen_system());
    if (auto* app = game ? dynamic_cast<GameApp*>(game->game_app()) : nullptr)
        app->ask_to_close();
}

// Leaves the current profile in place: the old player stays logged in unless the dialog sets
// another.
void MainMenuScreen::on_logoff() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->push_modal_screen(SelectPlayerScreen::create(screen_system()));
}

void MainMenuScreen::on_trophy_room() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->push_screen(TrophyScreen::create_view(screen_system(), false));
}

void MainMenuScreen::on_gallery() {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    if (GalleriesManagerScreen::enabled())
        controller->push_screen(GalleriesManagerScreen::create(screen_system()));
    else
        controller->push_screen(GalleryScreen::create(screen_system(), -1));
}

// The only key handled here is whichever one the brush effect editor reacts to; its answer is
// dropped, as nothing else waits for the key.
void MainMenuScreen::on_key(int key) {
    (void)open_brush_effect_editor_on_key(screen_system(), key);
}

// Called on every step, it waits until a profile exists and then acts once. The flag belongs to
// the program, not to this object, so a menu built later does not start the game again. The
// settings are tested last, which spares syncing them once the start has happened.
void MainMenuScreen::run_auto_start() {
    core::Session* current = menu_session();
    if (g_auto_started || !current || !current->has_profile() || !auto_start_wanted())
        return;
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    g_auto_started = true;
    // This deletes the current player's saves, so switching on any of the start settings costs
    // that player's progress.
    restart_campaign();
    if (campaign_enabled())
        controller->push_screen(new_campaign_screen(screen_system(), true));
    else
        controller->push_screen(TrophyScreen::create_campaign(screen_system(), false));
}

void MainMenuScreen::export_titles_on_key() {
    core::Session* current = menu_session();
    // Updated on every step, also while another screen is on top, which the first argument reports
    // as false.
    m_impl->export_key.update(screen_system()->top_screen() == this,
                              current ? current->campaign() : nullptr);
}

// The captions, the animation and the logos move on by the step's time, also on a step in which
// the auto-start has just pushed another screen.
void MainMenuScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    run_auto_start();
    if (m_impl->painter)
        m_impl->painter->update();
    update_text_lines(m_impl->captions, dt);
    m_impl->animation.update(dt);
    m_impl->publisher.update(dt);
    m_impl->developer.update(dt);
    export_titles_on_key();
}

// Draws nothing unless the common skin names a font that is found.
void MainMenuScreen::draw_version(Sexy::Graphics* g) {
    popcap::Skin* common = popcap::common_skin();
    if (!common)
        return;
    const std::string node = std::string(skin_path_name) + "/version";
    const std::string font_id = common->string_value(node + "/font", "id");
    Sexy::Font* font = font_id.empty() ? nullptr : common->find_font(font_id);
    auto* app = dynamic_cast<Sexy::SexyAppBase*>(screen_system()->app());
    if (!font || !app)
        return;
    const std::wstring text = widen(app->mProductVersion);
    config_screen_lx.sync();
    g->SetFont(font);
    g->SetColor(common->color(node));
    // Aligned to the right edge: on a screen 1024 wide, a text of 60 starts at 964. Only the
    // height is taken from the skin position. The width setting is synced just above so that the
    // text follows a changed screen.
    g->DrawString(text, config_screen_lx.value() - font->StringWidth(text),
                  common->position(node).y);
}

void MainMenuScreen::draw_brackets(Sexy::Graphics* g) {
    Sexy::Image* left = m_impl->left.get();
    Sexy::Image* right = m_impl->right.get();
    // The pictures come as a pair: with either one missing, this method draws neither brackets nor
    // the debug frames.
    if (!left || !right)
        return;
    const bool frame = config_on(config_draw_control_rect);
    const math::Point2<int> mouse = InputControl::mouse_position();
    for (const Button which : bracketed) {
        popcap::ImageTextPushButton& b = button(which);
        const math::Point2<int> at = b.absolute_position();
        const math::Dimensions2<int> size = b.dimensions();
        // The right and bottom edges are left out: a button at x 100 with width 200 takes 100 to
        // 299, so buttons that touch are never both under the mouse.
        if (b.is_visible() && mouse.x >= at.x && mouse.x < at.x + size.width && mouse.y >= at.y &&
            mouse.y < at.y + size.height) {
            // Centres the bracket on the button's height: a bracket of 60 beside a button of 40
            // starts 10 above it, while one of 30 starts 5 below its top.
            const int y = at.y - (left->GetCelHeight() - size.height) / 2;
            g->DrawImageCel(left, at.x - left->GetCelWidth(), y, 0);
            g->DrawImageCel(right, at.x + size.width, y, 0);
        }
        // Independent of the mouse and of visibility, so hidden buttons are framed as well.
        if (frame) {
            g->SetColor(Sexy::Color(255, 255, 255));
            g->DrawRect(at.x, at.y, size.width, size.height);
        }
    }
}

// The order is the layering, back to front: the animation lies under everything, and the greeting,
// logos, version and brackets come after the title picture so that it cannot cover them. Here g
// must not be null.
void MainMenuScreen::on_screen_control_draw(Sexy::Graphics* g) {
    m_impl->animation.draw(*g);
    draw_text_lines(m_impl->captions, g);
    BasicScreen::on_screen_control_draw(g);
    if (m_impl->painter)
        m_impl->painter->draw(*g);
    if (m_impl->title)
        g->DrawImage(m_impl->title.get(), 0, 0);
    m_impl->welcome->text_spot().on_draw(g);
    m_impl->publisher.draw(*g);
    m_impl->developer.draw(*g);
    draw_version(g);
    draw_brackets(g);
}

// Takes effect the next time load_animation runs; an empty source brings the system clock back.
void MainMenuScreen::set_local_hour_source(LocalHour source) {
    local_hour_source() = std::move(source);
}

// Lets the auto-start run once more in the same process.
void MainMenuScreen::testing_reset_auto_start() {
    g_auto_started = false;
}

// The loading worker calls this through AppSource::build_screen, so the whole constructor runs on
// that thread.
boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system) {
    return boost::make_shared<MainMenuScreen>(system);
}

} // namespace tarvo::game::gui
