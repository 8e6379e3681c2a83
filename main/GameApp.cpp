#include "main/GameApp.h"

#include "Core/FailedSaves.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/brush/PushScreenEffects.h"
#include "Gui/game/screen/GameScreen.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/modal/MessageBoxScreen.h"
#include "Gui/modal/SaveFailedScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/ScreenWithImage.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/AnimationA3D_Screen.h"
#include "Gui/story/DialogScreen.h"
#include "animation/AnimationSounds.h"
#include "animation/ChangeScreenAnimation.h"
#include "animation/SkinAnimationLibrary.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/property/PopCapPropertyManager.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "base/xml/XmlValues.h"
#include "editor/EditorInterface.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/ObjsDataReader.h"
#include "main/ConfirmCloseGameScreen.h"
#include "main/LoadingDrawer.h"
#include "main/LoadingScreen.h"
#include "main/LogoScreen.h"
#include "main/SingleSessionController.h"
#include "minigames/Lessons/MiniGameLessons.h"
#include "minigames/MiniGames.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"
#include "platform/os/System.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/xml/XMLParser.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/LogoFaderScreen.h"
#include "popcap/PathManager.h"
#include "popcap/ResourceManager.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "popcap/SkinAnimations.h"
#include "popcap/SkinResources.h"
#include "popcap/Sounds.h"
#include "popcap/Statistics.h"
#include "popcap/UserSettings.h"
#include "render/ImageLink.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <vector>

namespace tarvo::game {

namespace {

// The animations' sounds play through the game's sound module.
class AnimationSounds : public popcap::a3d::SoundService {
public:
    std::int32_t load_sound(const std::string& base_path, bool placeholder) override {
        return popcap::load_sound(base_path, placeholder);
    }
    void unload_sound(std::int32_t id) override { popcap::unload_sound(id); }
    double sound_length(std::int32_t id) override { return popcap::loaded_sound_length(id); }
    std::int32_t play_sound(std::int32_t id, bool looping) override {
        return static_cast<std::int32_t>(popcap::play_sound(id, looping));
    }
    void release_sound_instance(std::int32_t instance) override {
        popcap::release_sound_instance(static_cast<std::uint32_t>(instance));
    }
    void fade_in_sound_instance(std::int32_t instance, double step) override {
        popcap::fade_in_sound_instance(static_cast<std::uint32_t>(instance), step);
    }
    void fade_out_sound_instance(std::int32_t instance, bool release, double step) override {
        popcap::fade_out_sound_instance(static_cast<std::uint32_t>(instance), release, step);
    }
    void set_sound_instance_position(std::int32_t instance, float seconds) override {
        popcap::set_sound_instance_position(static_cast<std::uint32_t>(instance), seconds);
    }
    bool is_sound_instance_playing(std::int32_t instance) override {
        return popcap::is_sound_instance_playing(static_cast<std::uint32_t>(instance));
    }
};

AnimationSounds g_animation_sounds;

const char* const company_name = "Tarvo77";

popcap::ConfigValueReadOnly<std::string> config_data_path("data/@path", "Data/");
using popcap::config_screen_lx;
using popcap::config_screen_ly;
popcap::ConfigValueReadOnly<std::string> config_music_playlist("data/@music_playlist",
                                                               "Data/Music/playlist.txt");
// Volume change per update: at 0 a fade would never end.
popcap::ConfigValueReadOnly<float> config_music_fadein("music/@fadein_speed", 0.01f, 0.0001f, 1.0f);
popcap::ConfigValueReadOnly<float> config_music_fadeout("music/@fadeout_speed", 0.01f, 0.0001f,
                                                        1.0f);
using popcap::config_debug_cheating;
popcap::ConfigValueReadOnly<bool> config_skip_checking_playlists("debug/@skip_checking_playlists",
                                                                 false);

const char* const properties_file = "data/properties.xml";

[[noreturn]] void stop_startup(const SourceLocation& where, const std::string& message) {
    throw_runtime_error(where, message.c_str());
}

// A name that becomes one folder of the per-user path: anything else would put saves and logs
// elsewhere.
bool is_folder_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void require_folder_name(const std::string& name, const char* file, const char* key,
                         const SourceLocation& where) {
    if (!is_folder_name(name))
        stop_startup(where, std::string(file) + ": " + key + " \"" + name +
                                "\" is not a single folder name");
}

// "app/@<name>" of the description: an attribute of an element "app" below the top-level one
// (or of a top-level "app").
bool description_value(const popcap::xml::Document& doc, const char* name, std::string& value) {
    for (const popcap::xml::NodePtr& top : doc) {
        if (top->name == "app")
            if (const popcap::xml::Attribute* a = top->find_attribute(name)) {
                value = to_narrow(a->value);
                return true;
            }
        for (const popcap::xml::NodePtr& child : top->children)
            if (child->name == "app")
                if (const popcap::xml::Attribute* a = child->find_attribute(name)) {
                    value = to_narrow(a->value);
                    return true;
                }
    }
    return false;
}

// Read once when found; a missing file is tried again at the next request. A damaged one stops
// the start-up: its values choose folders and files.
const std::string& cached_value(std::string& slot, bool& found, const char* file, const char* key,
                                const SourceLocation& where) {
    if (!found) {
        popcap::XmlValues values;
        if (values.load(file)) {
            slot = values.get_string(key);
            found = values.exists(key);
        } else if (!values.load_error().empty()) {
            stop_startup(where, std::string("Cannot read ") + file + ": " + values.load_error());
        }
    }
    return slot;
}

} // namespace

ProductDescription read_product_description() {
    ProductDescription d;
    auto doc = std::make_shared<popcap::xml::Document>();
    if (!doc->load(properties_file))
        stop_startup(TARVO_HERE, std::string("Cannot open ") + properties_file);
    // A part of the file would give another product name, and so another per-user folder.
    if (!doc->load_error().empty())
        stop_startup(TARVO_HERE,
                     std::string("Cannot read ") + properties_file + ": " + doc->load_error());
    if (!description_value(*doc, "ProdName", d.name))
        stop_startup(TARVO_HERE, std::string(properties_file) + " has no app/@ProdName");
    if (!description_value(*doc, "ProductVersion", d.version))
        stop_startup(TARVO_HERE, std::string(properties_file) + " has no app/@ProductVersion");
    require_folder_name(d.name, properties_file, "app/@ProdName", TARVO_HERE);
    d.document = std::move(doc);
    return d;
}

namespace {

struct CachedValue {
    std::string value;
    bool found = false;
};
CachedValue cached_publisher, cached_language;

} // namespace

void forget_cached_values_for_tests() {
    cached_publisher = CachedValue();
    cached_language = CachedValue();
}

const std::string& publisher_folder() {
    CachedValue& c = cached_publisher;
    const std::string& folder =
        cached_value(c.value, c.found, "Data/publisher.xml", "path/@folder", TARVO_HERE);
    // Missing, the folder is empty and the per-user path just ends in a doubled separator.
    if (!folder.empty())
        require_folder_name(folder, "Data/publisher.xml", "path/@folder", TARVO_HERE);
    return folder;
}

const std::string& language_id() {
    CachedValue& c = cached_language;
    const std::string& id =
        cached_value(c.value, c.found, "Data/language_id.xml", "language/@lang", TARVO_HERE);
    // The id is a part of file names in the data folder.
    if (id.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        stop_startup(TARVO_HERE, "Data/language_id.xml: language/@lang \"" + id +
                                     "\" is not a part of a file name");
    return id;
}

const std::string& data_folder() {
    static std::string folder;
    folder = os::normalize_path(config_data_path.value());
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string survival_link(const std::string& path) {
    if (!os::path_exists(path))
        return std::string();
    Sexy::XMLParser parser;
    if (!parser.OpenFile(path))
        return std::string();
    Sexy::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.mType != Sexy::XMLElement::TYPE_START)
            continue;
        auto it = e.mAttributes.find(L"link");
        return it == e.mAttributes.end() ? std::string() : os::wide_to_cp1251(it->second);
    }
    return std::string();
}

const char* const exit_image_id = "survival";

const char* const change_screen_animation_path =
    "data/Gui/Effects/ChangeScreenEffect/animation.a3d";

void remove_text_spot_properties() {
    popcap::PopCapPropertyManager* language = popcap::lang_property_manager();
    popcap::Skin* common = popcap::common_skin();
    if (!language || !common)
        return;
    const std::string prefix = common->attribute("menu/textspotprop_path", "value");
    if (prefix.empty())
        return;
    // Keys are copied first: removing a node changes the map being walked.
    std::vector<std::string> spots;
    for (const auto& node : language->nodes())
        if (node.first.compare(0, prefix.size(), prefix) == 0)
            spots.push_back(node.first);
    for (const std::string& path : spots)
        language->remove_node(path);
}

namespace {

// The skins reach the application's resource manager through this.
class AppSkinResources : public popcap::ManagerSkinResources {
public:
    using ManagerSkinResources::ManagerSkinResources;

    // The main manifest names the start-up's groups: without it, or with a part of it, the game
    // would start without its pictures and fonts. The language manifest may be absent, but
    // when it is there it must be whole. The manager's error names the file and the line.
    bool parse_manifest(const std::string& path) override {
        if (path != popcap::resources_xml_path() && !popcap::resource_file_exists(path) &&
            !popcap::resource_file_opens(path))
            return false;
        if (!m_manager.parse_manifest(path))
            stop_startup(TARVO_HERE, m_manager.error_text());
        return true;
    }
};

} // namespace

struct GameApp::Impl {
    gui::ScreenDataPreloader preloader;
    std::unique_ptr<AppSkinResources> skin_resources;
    // The players, loaded with the application and saved when it goes.
    core::ProfilesManager profiles;
    // Stands in for the session's statistics while no session exists. statistics_read is set
    // once "saves\stats.dat" has been read and may be written over (a damaged one only once a
    // copy of it is kept).
    SessionStatistics statistics;
    bool statistics_read = false;
    // The picture shown after a confirmed close; a close request while it shows ends at once.
    boost::weak_ptr<gui::ScreenWithImage> exit_image;
};

bool is_web_link(const std::string& link) {
    return os::is_web_link(link);
}

GameApp::GameApp(const std::function<void(const std::string&)>& user_folder_known)
    : m_impl(std::make_unique<Impl>()) {
    mCompanyName = company_name;
    ProductDescription description = read_product_description();
    mProdName = description.name;
    mProductVersion = description.version;
    m_description = std::move(description.document);
    mRegKey = mCompanyName + "\\" + mProdName;
    mAutoEnable3D = true;
    // A picture that stands still (a menu left alone, a paused level) is not drawn again.
    mSkipUnchangedFrames = true;
    const std::string& publisher = publisher_folder();
    SetAppDataSubFolder("\\" + mCompanyName + "\\" + mProdName + "\\" + publisher + "\\");
    m_user_folder = GetAppDataFolder();
    if (user_folder_known)
        user_folder_known(m_user_folder);
    m_impl->profiles.set_path(m_user_folder + "saves\\profiles.dat");
    const std::string postfix = mCompanyName + "/" + mProdName + "/" + publisher;
    set_product_folder_postfix(postfix);
    popcap::set_path_postfix(postfix);
    popcap::set_language_id(language_id());
    set_config_name("config");
    mTitle = os::cp1251_to_wide(mProdName);
}

bool open_survival_link(const std::string& path,
                        const std::function<void(const std::string&)>& open) {
    const std::string link = survival_link(path);
    if (link.empty())
        return false;
    if (!is_web_link(link)) {
        log_warning_channel.record()
            << path << ": not a web link, not opened: " << link << std::endl;
        return false;
    }
    open(link);
    return true;
}

GameApp::~GameApp() {
    save_stats();
    // Their retries reach this application.
    core::forget_failed_save(os::resolve_path(stats_path()));
    core::forget_failed_save(os::resolve_path(user_config_path()));
    // The screens that would tell a failed save go with the application.
    core::set_save_failed_hook({});
    // Every screen is hidden, deactivated and popped while the application still stands.
    if (m_screens) {
        m_screens->pop_all_screens();
        m_screens->calculate(0);
    }
    // The saves still being committed (a level's, left as the screens went) reach the disk
    // before the program ends.
    os::stop_background_work();
    // No job may load through the skins once they are gone.
    m_impl->preloader.loader().stop_all();
    gui::set_screen_data_resources(gui::ScreenDataResources());
    gui::set_common_loading_screen_services(gui::CommonLoadingScreenServices());
    popcap::destroy_skin();
    popcap::destroy_common_skin();
    popcap::set_skin_animations(nullptr);
    popcap::a3d::set_sound_service(nullptr);
    // The exit link: only from the data folder, only a web address, never through a shell.
    open_survival_link(data_folder() + "survival.xml",
                       [](const std::string& link) { os::open_web_link(link); });
    m_impl.reset();
}

void GameApp::Init() {
    mWidth = 1024;
    mHeight = 768;
    popcap::App::Init();
    // The sound manager exists from here on.
    popcap::a3d::set_sound_service(&g_animation_sounds);
    {
        UserSettingsHolder settings;
        UserSettings::load(settings, m_screens);
        SwitchScreenMode(!settings->full_screen(), settings->acceleration_3d(), false);
    }
    const std::string data = data_folder();
    popcap::set_data_path(data);
    popcap::set_game_data_path(data);
    Sexy::ImageLinkRegistry::instance().set_data_root(data);
    const std::string& lang = language_id();
    set_language_properties_file(data + "properties_" + lang + ".xml");
    set_properties_file(data + "properties.xml");
    property_registry().add(popcap::lang_property_manager_id, data + "properties_" + lang + ".xml");
    // The description is the common properties file too, unless the data folder moved.
    if (m_description &&
        os::resolve_path(data + "properties.xml") == os::resolve_path(properties_file))
        property_registry().add(popcap::common_property_manager_id, data + "properties.xml",
                                *m_description);
    else
        property_registry().add(popcap::common_property_manager_id, data + "properties.xml");
    m_description.reset();

    // Skins: the main skin parses the manifests and loads "Init"; a resource of it that does
    // not load stops the start-up with the manager's error.
    popcap::set_skin_file_path(data + "skin_" + lang + ".xml");
    popcap::set_language_xml_path(data + lang + ".xml");
    popcap::set_resources_xml_path(data + "resources.xml");
    popcap::set_screen_size(config_screen_lx.value(), config_screen_ly.value());
    m_impl->skin_resources = std::make_unique<AppSkinResources>(resource_manager());
    // The skins load ".a3d" animations and frame layouts through the animation library.
    popcap::a3d::install_skin_animations();
    // The game screens show themselves through the brush and wave transitions.
    game::gui::install_push_screen_effects();
    // The mini-game screen teaches the lessons that read the mini-games.
    game::install_mini_game_lessons();
    // The mini-game table's rows of every built game.
    game::install_mini_games();
    popcap::Skin* main_skin = popcap::create_skin(m_impl->skin_resources.get(), "Init");
    const popcap::ResourceManager::GroupCounts counts = resource_manager().group_counts("Init");
    log_info_channel.record() << "Resource group Init: " << counts.images << " images, "
                              << counts.sounds << " sounds, " << counts.fonts << " fonts"
                              << std::endl;
    popcap::set_common_skin_file_path(data + "common_skin.xml");
    popcap::create_common_skin(m_impl->skin_resources.get());
    // The preloader's jobs load their groups through the main skin, which guards its loads.
    gui::set_screen_data_resources({[](const std::string& group) {
                                        if (popcap::Skin* s = popcap::skin())
                                            s->load_resources(group);
                                    },
                                    [](const std::string& group) {
                                        if (popcap::Skin* s = popcap::skin())
                                            s->release_resources(group);
                                    }});
    // Level screens are built from their loaded data; the level loading screen shows the
    // loading drawer of its skin node and hands the built screen to the session controller.
    m_impl->preloader.loader().set_screen_factory(gui::ScreenDataBasic::kind_game,
                                                  gui::GameScreen::create);
    // Every level desktop under "debug/@cheating" gets its level editor.
    gui::install_level_editor();
    m_impl->preloader.loader().set_screen_factory(gui::ScreenDataBasic::kind_dialog,
                                                  gui::create_dialog_screen);
    m_impl->preloader.loader().set_screen_factory(gui::ScreenDataBasic::kind_animation,
                                                  gui::create_animation_screen);
    m_impl->preloader.loader().set_screen_factory(gui::ScreenDataBasic::kind_mini_game,
                                                  gui::create_mini_game_screen);
    {
        gui::CommonLoadingScreenServices services;
        services.screen_system = m_screens;
        services.pop_screen = [] { gui::pop_screen(); };
        services.push_screen = [](const boost::shared_ptr<popcap::BasicScreen>& screen) {
            gui::push_screen(screen);
        };
        services.make_drawer = [](const std::string& skin_path) {
            return boost::make_shared<gui::LoadingDrawer>(skin_path);
        };
        services.debug_font = [] {
            popcap::Skin* main = popcap::skin();
            return main ? main->font("DebugFont") : nullptr;
        };
        gui::set_common_loading_screen_services(services);
    }
    // The session builds its campaign on this. Until it exists, the single-session controller's
    // bus carries the packet to whoever attached to it when the controller was made.
    if (logic::GamePacketSender* packets = gui::game_packet_sender_of(m_screens))
        packets->send_packet(logic::GameAction(logic::GamePacketType::skin_loaded));
    if (core::Session* session = this->session())
        session->objs_data_reader().reread(true);

    SetCursor(0);
    EnableCustomCursors(false);

    // Screen-change effect: installed only when its animation is there and reads.
    if (auto effect =
            popcap::a3d::new_change_screen_effect(m_screens, change_screen_animation_path)) {
        effect->set_color(Sexy::Color(0, 0, 0, 255), false);
        m_screens->set_change_screen_effect(effect);
    }

    // The settings' volumes again, the music's fade speeds and the playlist in file order.
    {
        UserSettingsHolder settings;
        UserSettings::load(settings, m_screens);
    }
    m_music_player.set_fade_in_speed(config_music_fadein);
    m_music_player.set_fade_out_speed(config_music_fadeout);
    play_music(config_music_playlist, false);
    // The software triangle path picks its pixel routine per call: there is no table to fill.

    mTitle = main_skin->text("menu/window_name");
}

void GameApp::on_startup_loaded() {
    UserSettingsHolder settings;
    UserSettings::load(settings, m_screens);
    EnableCustomCursors(settings->custom_cursors());
    // The skin's cursor descriptions, which every screen from here on asks for by id; the
    // game draws its own from now on where the player keeps them on.
    if (m_screens) {
        m_screens->cursor_manager().init();
        m_screens->update_cursor(0);
    }
}

std::string GameApp::stats_path() const {
    return game::stats_path(m_user_folder);
}

bool GameApp::save_stats() {
    if (!m_impl || !m_impl->statistics_read)
        return false;
    return save_stats_file(stats_path(), statistics());
}

void GameApp::save_settings_and_stats() {
    const std::string stats = os::resolve_path(stats_path());
    if (m_impl && m_impl->statistics_read) {
        if (save_stats())
            core::save_succeeded(stats);
        else
            core::save_failed(stats, [this] { return save_stats(); });
    }
    const std::string settings = os::resolve_path(user_config_path());
    if (save_user_config())
        core::save_succeeded(settings);
    else
        core::save_failed(settings, [this] { return save_user_config(); });
}

void GameApp::load_stats() {
    // A damaged file that could not be kept aside is not written over at exit.
    m_impl->statistics_read = load_stats_file(stats_path(), statistics());
}

SessionStatistics& GameApp::statistics() {
    core::Session* current = session();
    return current ? current->statistics() : m_impl->statistics;
}

core::ProfilesManager* GameApp::profiles_manager() {
    return &m_impl->profiles;
}

core::Session* GameApp::session() const {
    gui::SessionControllerBase* controller = gui::session_controller_of(m_screens);
    return controller ? controller->session() : nullptr;
}

void GameApp::play_music(const std::string& playlist, bool random_order) {
    log_info_channel.record() << "GameApp::play_music(" << playlist << ")" << std::endl;
    bool loaded = false;
    if (playlist != m_music_player.playlist_file()) {
        m_music_player.stop();
        loaded = m_music_player.load_playlist(playlist);
    }
    if (m_music_player.play_mode() != (random_order ? 1 : 0))
        m_music_player.set_play_mode(random_order ? 1 : 0);
    if (loaded)
        m_music_player.start();
}

void GameApp::Start() {
    // Installed on the loop's thread: the other threads' questions wait their turn here.
    struct Asker {
        os::MessageBoxHook previous;
        ~Asker() { os::set_message_box_asker(std::move(previous)); }
    } asker{os::set_message_box_asker([this](const os::MessageBoxRequest& request) {
        if (mShutdown)
            return os::message_box_not_asked;
        return gui::ask_on_screens(m_screens, request, [this] { return process(); });
    })};
    popcap::App::Start();
}

bool GameApp::UpdateApp() {
    popcap::App::UpdateApp();
    os::serve_posted_message_boxes();
    m_impl->preloader.loader().step();
    m_music_player.update();
    // The pause screen shows alone: the loop idles.
    if (pause_screen() != 0)
        os::sleep_ms(10);
    // The table of loaded sounds, while S is held.
    if (config_debug_cheating && (Sexy::GetAsyncKeyState('S') & 0x8000))
        popcap::dump_loaded_sounds("sounds.txt");
    return true;
}

bool GameApp::DrawFrame(Sexy::Graphics& g) {
    // Screens need not cover the whole frame.
    g.SetColor(Sexy::Color(0, 0, 0));
    g.FillRect(0, 0, mWidth, mHeight);
    return popcap::App::DrawFrame(g);
}

void GameApp::Redraw() {
    // The application base draws the game's cursor over the frame (the screen stack's drawer).
    popcap::App::Redraw();
}

void GameApp::GotFocus() {
    popcap::App::GotFocus();
    m_window_inactive = false;
    if (m_screens)
        m_screens->set_window_inactive(false);
}

void GameApp::LostFocus() {
    popcap::App::LostFocus();
    m_window_inactive = true;
    if (m_screens)
        m_screens->set_window_inactive(true);
}

bool GameApp::should_quit() {
    if (m_exiting)
        return true;
    // The session is over once its screens are gone.
    return m_screens && m_screens->controller_started() && m_screens->is_empty() &&
           !m_screens->has_pending_commands();
}

popcap::AppScreenSystem* GameApp::create_screen_system() {
    m_screens = new gui::ScreenSystem(mWidgetManager, this, this, this,
                                      gui::make_single_session_controller);
    gui::tell_failed_saves(m_screens);
    load_stats();
    return m_screens;
}

bool GameApp::CanClose() {
    // Without a screen stack there is nothing to confirm.
    if (!m_screens)
        return true;
    const std::vector<screens::Screen*> pending = m_screens->pending_stack();
    screens::Screen* top = pending.empty() ? nullptr : pending.back();
    const boost::shared_ptr<gui::ScreenWithImage> exit_image = m_impl->exit_image.lock();
    gui::SessionControllerBase* controller = gui::session_controller_of(m_screens);
    // The logos, the start-up loading and the exit picture close at once, and so does a stack
    // with nothing on it to ask through.
    if (!top || !controller || top == gui::current_logo_screen() ||
        dynamic_cast<gui::LoadingScreen*>(top) || (exit_image && top == exit_image.get())) {
        do_exit(false);
        return true;
    }
    // One question at a time.
    if (dynamic_cast<gui::ConfirmCloseGameScreen*>(top))
        return false;
    ask_to_close();
    return false;
}

boost::shared_ptr<gui::ConfirmCloseGameScreen> GameApp::ask_to_close() {
    gui::SessionControllerBase* controller = gui::session_controller_of(m_screens);
    if (!controller)
        return nullptr;
    save_settings_and_stats();
    auto confirm = boost::make_shared<gui::ConfirmCloseGameScreen>(m_screens);
    confirm->set_notify([this] { do_exit(true); });
    controller->push_modal_screen(confirm);
    return confirm;
}

void GameApp::closing_without_asking() {
    do_exit(false);
}

bool GameApp::has_exit_image() const {
    popcap::Skin* main = popcap::skin();
    return main && main->find_image(exit_image_id);
}

void GameApp::show_exit_image() {
    popcap::Skin* main = popcap::skin();
    Sexy::Image* image = main ? main->find_image(exit_image_id) : nullptr;
    gui::SessionControllerBase* controller = gui::session_controller_of(m_screens);
    if (!image || !controller)
        return;
    // The resource manager owns the picture; the screen only borrows it.
    auto screen = gui::make_screen_with_image(boost::shared_ptr<Sexy::Image>(image, [](auto*) {}),
                                              [this] { do_exit(false); });
    if (!screen)
        return;
    m_impl->exit_image = screen;
    controller->push_screen(screen);
}

void GameApp::do_exit(bool with_exit_image) {
    if (with_exit_image && has_exit_image()) {
        show_exit_image();
        return;
    }
    log_info_channel.record() << "GameApp::do_exit()" << std::endl;
    m_exiting = true;
    if (gui::SessionControllerBase* controller = gui::session_controller_of(m_screens))
        if (logic::GamePacketSender* packets = controller->game_packet_sender())
            packets->send_packet(logic::GameAction(logic::GamePacketType::app_exit));
    if (m_screens) {
        // The mode the player left the game in is the one the next run starts in.
        UserSettingsHolder settings;
        UserSettings::load(settings, m_screens);
        settings->set_full_screen(!mIsWindowed);
        settings->save();
    }
}

} // namespace tarvo::game
