#include "main/GameApp.h"

#include "base/ConfigValues.h"
#include "base/Exception.h"
#include "base/Log.h"
#include "base/Path.h"
#include "base/PropertyManagerRegistry.h"
#include "base/XmlValues.h"
#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/os/System.h"
#include "platform/sexy/DDImage.h"
#include "platform/sexy/Graphics.h"
#include "platform/sexy/XMLParser.h"
#include "render/ImageLink.h"

namespace tarvo::game {

namespace {

const char* const company_name = "Tarvo77";

popcap::ConfigValueReadOnly<std::string> config_data_path("data/@path", "Data/");
popcap::ConfigValueReadOnly<int> config_screen_lx("screen/@lx", 1024);
popcap::ConfigValueReadOnly<int> config_screen_ly("screen/@ly", 768);
popcap::ConfigValueReadOnly<std::string> config_music_playlist("data/@music_playlist",
                                                               "Data/Music/playlist.txt");
popcap::ConfigValueReadOnly<float> config_music_fadein("music/@fadein_speed", 0.01f);
popcap::ConfigValueReadOnly<float> config_music_fadeout("music/@fadeout_speed", 0.01f);
popcap::ConfigValueReadOnly<bool> config_skip_checking_playlists("debug/@skip_checking_playlists",
                                                                 false);

const char* const properties_file = "data/properties.xml";

std::string read_properties_value(const char* key, const SourceLocation& where) {
    popcap::XmlValues values;
    if (!values.load(properties_file))
        throw_runtime_error(where, "Cannot open data/properties.xml");
    return values.get_string(key);
}

// Read once when found; a missing file is tried again at the next request.
const std::string& cached_value(std::string& slot, bool& found, const char* file, const char* key) {
    if (!found) {
        popcap::XmlValues values;
        if (values.load(file)) {
            slot = values.get_string(key);
            found = values.exists(key);
        }
    }
    return slot;
}

} // namespace

std::string product_name() {
    return read_properties_value("app/@ProdName", TARVO_HERE);
}

std::string product_version() {
    return read_properties_value("app/@ProductVersion", TARVO_HERE);
}

const std::string& publisher_folder() {
    static std::string value;
    static bool found = false;
    return cached_value(value, found, "Data/publisher.xml", "path/@folder");
}

const std::string& language_id() {
    static std::string value;
    static bool found = false;
    return cached_value(value, found, "Data/language_id.xml", "language/@lang");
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

bool is_web_link(const std::string& link) {
    return os::is_web_link(link);
}

GameApp::GameApp() {
    mCompanyName = company_name;
    mProdName = product_name();
    mProductVersion = product_version();
    mRegKey = mCompanyName + "\\" + mProdName;
    mAutoEnable3D = true;
    const std::string& publisher = publisher_folder();
    SetAppDataSubFolder("\\" + mCompanyName + "\\" + mProdName + "\\" + publisher + "\\");
    m_user_folder = GetAppDataFolder();
    set_product_folder_postfix(mCompanyName + "/" + mProdName + "/" + publisher);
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
    // The exit link: only from the data folder, only a web address, never through a shell.
    open_survival_link(data_folder() + "survival.xml",
                       [](const std::string& link) { os::open_web_link(link); });
}

void GameApp::Init() {
    mWidth = 1024;
    mHeight = 768;
    popcap::App::Init();
    // The user settings choose windowed and 3D mode; until they exist the framework's stored
    // choice (or its 3D preference) holds.
    SwitchScreenMode(mIsWindowed, mAutoEnable3D, false);
    const std::string data = data_folder();
    Sexy::ImageLinkRegistry::instance().set_data_root(data);
    const std::string& lang = language_id();
    set_language_properties_file(data + "properties_" + lang + ".xml");
    set_properties_file(data + "properties.xml");
    property_registry().add(popcap::lang_property_manager_id, data + "properties_" + lang + ".xml");
    property_registry().add(popcap::common_property_manager_id, data + "properties.xml");
    SetCursor(0);
    EnableCustomCursors(false);
}

bool GameApp::UpdateApp() {
    popcap::App::UpdateApp();
    if (m_paused != 0)
        os::sleep_ms(10);
    return true;
}

bool GameApp::DrawFrame(Sexy::Graphics& g) {
    // The screens draw here once the screen stack exists; until then the frame is cleared.
    g.SetColor(Sexy::Color(0, 0, 0));
    g.FillRect(0, 0, mWidth, mHeight);
    return true;
}

void GameApp::Redraw() {
    // The game's cursor manager draws its custom cursor here once it exists.
    popcap::App::Redraw();
}

void GameApp::GotFocus() {
    popcap::App::GotFocus();
    m_window_inactive = false;
}

void GameApp::LostFocus() {
    popcap::App::LostFocus();
    m_window_inactive = true;
}

bool GameApp::should_quit() {
    return m_exiting;
}

popcap::AppScreenSystem* GameApp::create_screen_system() {
    return nullptr;
}

bool GameApp::CanClose() {
    // Without a screen stack there is nothing to confirm.
    return true;
}

void GameApp::do_exit(bool) {
    log_info_channel.record() << "GameApp::do_exit()" << std::endl;
    m_exiting = true;
}

} // namespace tarvo::game
