// One frame of the demo by-title level as the game draws it: the game desktop's update (the
// level's logic, its renderers) and its draw at 1024 x 768, over a real session, screen stack
// and freshly written demo data folder whose marking is grown to 200 objects in view. The same
// level's whole frame with its heads-up interface, and the frame of each mini-game of the
// demo's room of chests, opened by a click on its chest, are drawn through the widget manager
// in software mode against the 3-D path of the same frame. In 3-D
// mode the frame goes through the OpenGL device and is presented; the reference is
// SDL_Renderer's opengl driver drawing the same pictures at the same places, sizes and alphas
// in the same program. In software mode the frame is drawn into a memory screen; the references
// are pixman compositing the same layers and SDL_Renderer's software driver drawing them into
// a surface. What the references draw is what our frame handed its
// screen, recorded once by drawing a frame into a recording image; before timing, each pair
// draws the same frame and checks that both sides give the same pixels.
#include "Core/CampaignBase.h"
#include "Core/FailedSaves.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/screen/GameScreenData.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "animation/SkinAnimationLibrary.h"
#include "base/config/ConfigValues.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/util/Path.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/MaterialObj.h"
#include "main/MainMenuScreen.h"
#include "minigames/MiniGames.h"
#include "platform/d3d8/ComPtr.h"
#include "platform/ddraw/DDInterface.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Folders.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/AppScreenSystem.h"
#include "popcap/Control.h"
#include "popcap/Events.h"
#include "popcap/PathManager.h"
#include "popcap/ResourceManager.h"
#include "popcap/Screen.h"
#include "popcap/Skin.h"
#include "popcap/SkinAnimations.h"
#include "popcap/SkinResources.h"
#include "render/D3DImage.h"
#include "render/D3DInterface.h"
#include "render/ImageLink.h"
#include "render/TextureSet.h"

#include "tools/democontent/DemoRoomChests.h"

#include "BenchFolders.h"
#include "BenchGl.h"
#include "BenchPixels.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <pixman.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
constexpr int kWidth = bench::kGlWidth, kHeight = bench::kGlHeight;

constexpr int kObjectsInView = 200;

// One drawing call our frame handed its screen.
struct Layer {
    enum Kind { fill, image } kind = fill;
    Sexy::Image* picture = nullptr;
    float x = 0, y = 0; // top-left on the screen
    int w = 0, h = 0;   // size on the screen
    Sexy::Rect src;
    Sexy::Rect clip;
    Sexy::Color color;
    int mode = 0; // the framework's draw mode: 0 normal, 1 additive
};

// A screen that draws nothing and keeps every call; calls the references cannot replay are
// counted so that the check fails instead of comparing less than was drawn.
class RecordingScreen : public Sexy::MemoryImage {
public:
    RecordingScreen() {
        m_width = kWidth;
        m_height = kHeight;
    }
    void FillRect(const Sexy::Rect& r, const Sexy::Color& color, int mode) override {
        Layer l;
        l.x = float(r.m_x);
        l.y = float(r.m_y);
        l.w = r.m_width;
        l.h = r.m_height;
        l.clip = GetRect();
        l.color = color;
        l.mode = mode;
        layers.push_back(l);
    }
    void Blt(Sexy::Image* picture, int x, int y, const Sexy::Rect& src, const Sexy::Color& color,
             int mode) override {
        add(picture, float(x), float(y), src.m_width, src.m_height, src, GetRect(), color, mode);
    }
    void BltF(Sexy::Image* picture, float x, float y, const Sexy::Rect& src, const Sexy::Rect& clip,
              const Sexy::Color& color, int mode) override {
        add(picture, x, y, src.m_width, src.m_height, src, clip, color, mode);
    }
    void StretchBlt(Sexy::Image* picture, const Sexy::Rect& dst, const Sexy::Rect& src,
                    const Sexy::Rect& clip, const Sexy::Color& color, int mode, bool) override {
        add(picture, float(dst.m_x), float(dst.m_y), dst.m_width, dst.m_height, src, clip, color,
            mode);
    }
    void BltRotated(Sexy::Image*, float, float, const Sexy::Rect&, const Sexy::Rect&,
                    const Sexy::Color&, int, double, float, float) override {
        ++unsupported;
    }
    void BltMatrix(Sexy::Image*, float, float, const Sexy::SexyMatrix3&, const Sexy::Rect&,
                   const Sexy::Color&, int, const Sexy::Rect&, bool) override {
        ++unsupported;
    }
    void BltTrianglesTex(Sexy::Image*, const Sexy::TriangleVertex*, int, const Sexy::Rect&,
                         const Sexy::Color&, int, float, float, bool) override {
        ++unsupported;
    }
    void BltTrianglesTexUT(Sexy::Image*, const Sexy::TriangleVertex*, int, const Sexy::Rect&,
                           const Sexy::Color&, int, float, float, bool) override {
        ++unsupported;
    }
    void BltMirror(Sexy::Image*, int, int, const Sexy::Rect&, const Sexy::Color&, int) override {
        ++unsupported;
    }
    void StretchBltMirror(Sexy::Image*, const Sexy::Rect&, const Sexy::Rect&, const Sexy::Rect&,
                          const Sexy::Color&, int, bool) override {
        ++unsupported;
    }
    void DrawLine(double, double, double, double, const Sexy::Color&, int) override {
        ++unsupported;
    }
    void DrawLineAA(double, double, double, double, const Sexy::Color&, int) override {
        ++unsupported;
    }
    bool PolyFill3D(const Sexy::Point[], int, const Sexy::Rect*, const Sexy::Color&, int, int, int,
                    bool) override {
        ++unsupported;
        return true;
    }

    int images() const {
        int n = 0;
        for (const Layer& l : layers)
            n += l.kind == Layer::image;
        return n;
    }

    std::vector<Layer> layers;
    int unsupported = 0;

private:
    void add(Sexy::Image* picture, float x, float y, int w, int h, const Sexy::Rect& src,
             const Sexy::Rect& clip, const Sexy::Color& color, int mode) {
        Layer l;
        l.kind = Layer::image;
        l.picture = picture;
        l.x = x;
        l.y = y;
        l.w = w;
        l.h = h;
        l.src = src;
        l.clip = clip;
        l.color = color;
        l.mode = mode;
        layers.push_back(l);
        // Only memory pictures can be handed to the references.
        unsupported += dynamic_cast<Sexy::MemoryImage*>(picture) == nullptr;
    }
};

// The game's side of the application: its screen stack and the players' profiles.
class SceneApp : public game::GameAppBase {
public:
    bool should_quit() override { return false; }
    popcap::AppScreenSystem* create_screen_system() override { return nullptr; }
    void play_music(const std::string&, bool) override {}
    game::gui::ScreenSystem* screens() const override { return system; }
    game::core::ProfilesManager* profiles_manager() override { return &profiles; }

    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem* system = nullptr;
};

// A controller that only holds the session of the run.
class SessionHolder : public game::gui::SessionControllerBase {
public:
    SessionHolder(game::gui::ScreenSystem* system, void* profiles)
        : SessionControllerBase(system, profiles),
          session(*static_cast<game::core::ProfilesManager*>(profiles)) {
        set_session(&session);
    }
    ~SessionHolder() override {
        drop_screens();
        set_session(nullptr);
    }
    game::core::SingleSession session;
};

// The demo level's marking with objects of its catalogue added in a grid over the first
// window, so that kObjectsInView of its objects lie in view with the view at the level's left
// edge (where the first window's plane coordinates are the screen's); the level's own places
// stay.
bool grow_demo_marking(const std::string& root) {
    const std::string level = root + "/Data/Logic/Levels/demo";
    game::logic::LevelMarkingData marking;
    marking.load_user_marking_file(level + ".dat");
    if (marking.m_places.empty())
        return false;
    // Without the free places, which the level fills at random.
    marking.m_places.remove_if(
        [](const game::logic::Place& p) { return p.m_obj_creation_data.obj_name.empty(); });
    // Not the book: the chest's child takes a book of the level's.
    const char* const kinds[] = {"vase", "cup", "pear", "apple", "key"};
    int in_view = 0;
    for (const game::logic::Place& place : marking.m_places) {
        const game::logic::ObjPlacements& at = place.all_possible_positions();
        in_view +=
            !at.empty() && at[0].window_index == 0 && at[0].visible && at[0].position.x < kWidth;
    }
    const int added = kObjectsInView - in_view;
    for (int i = 0; i < added; ++i) {
        // 20 columns of 48 pixels from (24, 40), rows 64 pixels apart.
        const math::Point2<float> at(24.0f + float(i % 20) * 48, 40.0f + float(i / 20) * 64);
        game::logic::Place place(marking.next_place_id(),
                                 game::logic::ObjPlacement(0, 0, at, 10 + i % 7, true));
        place.m_obj_creation_data.obj_name = StrDup(kinds[i % 5]);
        marking.m_places.push_back(place);
    }
    marking.save_user_marking(level + ".dat");
    return true;
}

// Whether the object is shown with its draw point on the screen.
bool in_view(const game::logic::Game& game, const game::logic::MaterialObj& obj) {
    const game::logic::ObjPlacement& p = obj.placement();
    const game::logic::Plane* plane = game.plane(p.plane_index);
    if (!p.visible || !plane || p.window_index < 0 ||
        std::size_t(p.window_index) >= game.windows().size())
        return false;
    const math::Point2<float> at =
        game.windows()[std::size_t(p.window_index)].to_screen(plane->add_position(p.position));
    return at.x >= 0 && at.x < kWidth && at.y >= 0 && at.y < kHeight;
}

int objects_in_view(const game::logic::Game& game) {
    int n = 0;
    for (const game::logic::Game::ObjPtr& obj : game.objs())
        if (const auto* m = dynamic_cast<const game::logic::MaterialObj*>(obj.get()))
            n += in_view(game, *m);
    return n;
}

// The objects in view whose renderer has a drawer for their presentation: each draws a
// picture.
int drawn_objects_in_view(game::gui::GameDesktop& desktop) {
    int n = 0;
    for (const auto& r : desktop.renderers().renderers()) {
        const auto* renderer = dynamic_cast<const game::gui::ObjRenderer*>(r.get());
        const boost::shared_ptr<game::logic::MaterialObj> obj =
            renderer ? renderer->object().lock() : nullptr;
        n += obj && renderer->presentation_drawer() && in_view(desktop.game(), *obj);
    }
    return n;
}

// The OpenGL device on its window with the screen image the application draws into.
class Display3D {
public:
    explicit Display3D(Sexy::DisplayApp* app) {
        SDL_Window* window = bench::window(0);
        if (!window)
            return;
        m_display = std::make_unique<Sexy::DDInterface>(app);
        if (m_display->Init(reinterpret_cast<HWND>(window), kWidth, kHeight, true, true) !=
            Sexy::DDInterface::RESULT_OK)
            return;
        m_screen =
            std::make_unique<Sexy::D3DImage>(static_cast<Sexy::D3DInterface*>(m_display->d3d()));
        m_context = SDL_GL_GetCurrentContext();
        // The screen draws into the device's back buffer, as the application's does.
        m_screen->m_width = kWidth;
        m_screen->m_height = kHeight;
    }
    ~Display3D() {
        m_screen.reset();
        m_display.reset();
    }
    bool ready() const { return m_screen != nullptr; }
    // The device's context current again: SDL_Renderer makes its own current.
    void activate() { SDL_GL_MakeCurrent(bench::window(0), m_context); }
    Sexy::D3DImage& screen() { return *m_screen; }
    Sexy::DDInterface& display() { return *m_display; }
    void present() {
        m_display->Redraw();
        glFinish();
    }
    std::vector<std::uint32_t> pixels() {
        return bench::front_buffer(*static_cast<Sexy::D3DInterface*>(m_display->d3d())->device());
    }

private:
    std::unique_ptr<Sexy::DDInterface> m_display;
    std::unique_ptr<Sexy::D3DImage> m_screen;
    SDL_GLContext m_context = nullptr;
};

// The demo data folder as the program's folder, its skins made as the start-up makes them,
// a profile logged in, and a demo level started on a level screen at the top of the stack:
// "demo" with its marking grown to kObjectsInView objects in view, or another as it stands.
struct Scene {
    const std::string level;
    std::string root = bench::temp_folder("tarvo_bench_scene_");
    std::string error;
    std::string old_cwd;
    std::unique_ptr<SceneApp> app;
    std::unique_ptr<Sexy::WidgetManager> widgets;
    std::unique_ptr<popcap::ResourceManager> resources;
    std::unique_ptr<popcap::ManagerSkinResources> skin_resources;
    popcap::PropertyManagerRegistry registry;
    std::unique_ptr<game::gui::ScreenSystem> system;
    boost::shared_ptr<game::gui::GameScreenData> data;
    boost::shared_ptr<game::gui::BasicScreen> screen;
    std::unique_ptr<game::gui::GameDesktop> desktop;
    // Made on first use; it goes after the pictures have given their textures back.
    std::unique_ptr<Display3D> display;
    // The mini-game screen a chest opened, while it is open.
    game::gui::MiniGameScreen* mini_game = nullptr;

    explicit Scene(std::string level_file = "demo") : level(std::move(level_file)) {
        if (std::system(("'" TARVO_DEMOCONTENT "' '" + root + "' >/dev/null").c_str()) != 0) {
            error = "democontent failed";
            return;
        }
        if (level == "demo" && !grow_demo_marking(root)) {
            error = "the demo marking did not read";
            return;
        }
        setenv("XDG_DATA_HOME", (root + "/home").c_str(), 1);
        old_cwd = os::current_directory();
        os::set_current_directory(root);
        reset_app_data_folder_for_tests();
        SetAppDataSubFolder("\\Maker\\Bench\\Pub\\");
        popcap::set_data_path("Data/");
        popcap::set_game_data_path("Data/");
        Sexy::ImageLinkRegistry::instance().set_data_root("Data/");
        popcap::app_config_values().set("debug/@play_mode_prefer", std::string("by_title"));
        popcap::app_config_values().sync_values();
        app = std::make_unique<SceneApp>();
        widgets = std::make_unique<Sexy::WidgetManager>(app.get());
        resources = std::make_unique<popcap::ResourceManager>(app.get());
        skin_resources = std::make_unique<popcap::ManagerSkinResources>(*resources);
        registry.add(popcap::lang_property_manager_id, "Data/properties_en.xml");
        registry.add(popcap::common_property_manager_id, "Data/properties.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path("Data/skin_en.xml");
        popcap::set_language_xml_path("Data/en.xml");
        popcap::set_resources_xml_path("Data/resources.xml");
        popcap::set_common_skin_file_path("Data/common_skin.xml");
        popcap::set_screen_size(kWidth, kHeight);
        // As the start-up: the skins' animations and every mini-game's row.
        popcap::a3d::install_skin_animations();
        game::install_mini_games();
        if (!popcap::create_skin(skin_resources.get(), "Init") ||
            !popcap::create_common_skin(skin_resources.get())) {
            error = "the demo skins did not load";
            return;
        }
        popcap::skin()->load_resources("Common");
        app->profiles.set_path(GetAppDataFolder() + "saves\\profiles.dat");
        system = std::make_unique<game::gui::ScreenSystem>(
            widgets.get(), app.get(), &app->profiles, app.get(),
            [](game::gui::ScreenSystem* s, void* profiles) {
                return boost::make_shared<SessionHolder>(s, profiles);
            });
        app->system = system.get();
        game::core::Session& session = *system->session_controller()->session();
        session.objs_data_reader().reread_folder("Data/Logic/Objects");
        session.game_packet_sender().send_packet(
            game::logic::GameAction(game::logic::GamePacketType::skin_loaded));
        app->profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        session.set_current_profile(app->profiles.find("Ann"));

        auto info = boost::make_shared<game::gui::LevelLaunchData>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, level);
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
        screen = boost::make_shared<game::gui::BasicScreen>(system.get(), "");
        system->session_controller()->push_screen(screen);
        // One step of the stack sets the frame's length: 60 frames a second.
        system->calculate(1.0f / 60);
        desktop = std::make_unique<game::gui::GameDesktop>(screen->control(), *data);
        // The desktop covers the screen, as the game screen sizes it.
        desktop->set_dimensions(math::Dimensions2<int>(kWidth, kHeight));
        // The window of the desktop's size, as the game has it.
        app->mWidth = kWidth;
        app->mHeight = kHeight;
        desktop->start_level(*data);
        if (level != "demo") {
            // The level's opening frames, after which it takes clicks.
            for (int i = 0; i < 30; ++i) {
                desktop->calculate();
                system->calculate(1.0f / 60);
            }
            return;
        }
        // The scene's frame without the heads-up interface, whose tinted and faded pictures
        // the compositing reference cannot replay.
        desktop->set_interface_drawn(false);
        // The view at the level's left edge, where the first window's plane coordinates are the
        // screen's, and the mouse below the middle, away from the scrolling edges.
        game::logic::Game& game = desktop->game();
        if (const game::logic::Plane* plane = game.plane(0))
            game.move_planes(plane->position().x);
        system->input().set_cursor_position(math::Point2<int>(kWidth / 2, kHeight - 20));
        if (objects_in_view(desktop->game()) != kObjectsInView)
            error = "the level shows " + std::to_string(objects_in_view(desktop->game())) +
                    " objects, not " + std::to_string(kObjectsInView);
    }
    ~Scene() {
        close_mini_game();
        desktop.reset();
        screen.reset();
        data.reset();
        system.reset();
        if (popcap::skin())
            popcap::skin()->release_resources("Common");
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_property_managers(nullptr);
        popcap::set_screen_size(0, 0);
        popcap::set_skin_animations(nullptr);
        game::gui::clear_mini_game_rows();
        resources.reset();
        display.reset();
        widgets.reset();
        app.reset();
        if (!old_cwd.empty())
            os::set_current_directory(old_cwd);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // The desktop's update, then its draw into the screen.
    void frame(Sexy::Image& into) {
        desktop->calculate();
        draw(into);
    }
    void draw(Sexy::Image& into) {
        Sexy::Graphics g(&into);
        desktop->draw_at(&g, 0, 0);
    }
    Display3D& display_3d() {
        if (!display)
            display = std::make_unique<Display3D>(app.get());
        return *display;
    }
    // The whole frame as the application makes it: the level's update and the screens', then
    // every widget drawn into the screen.
    void whole_frame(Sexy::Image& into) {
        if (system->top_screen() == screen.get())
            desktop->calculate();
        system->calculate(1.0f / 60);
        Sexy::Graphics g(&into);
        widgets->DrawWidgets(&g);
    }
    // The chest whose top-left corner is at (x, y) clicked at its middle, as a player opens
    // it; its game's screen, now on top, or null.
    game::gui::MiniGameScreen* open_chest(int x, int y) {
        close_mini_game();
        system->input().set_cursor_position(math::Point2<int>(x + 60, y + 42));
        popcap::SelectPressEvent press(&system->input());
        desktop->handle_event(press);
        popcap::SelectReleaseEvent release(&system->input());
        desktop->handle_event(release);
        // The game opens once the level has handled the click.
        for (int i = 0; i < 120 && !mini_game; ++i) {
            desktop->calculate();
            system->calculate(1.0f / 60);
            mini_game = dynamic_cast<game::gui::MiniGameScreen*>(system->top_screen());
        }
        // The mouse over the board's middle, as a player's hand.
        system->input().set_cursor_position(math::Point2<int>(kWidth / 2, kHeight / 2));
        return mini_game;
    }
    void close_mini_game() {
        if (!mini_game)
            return;
        if (system->top_screen() == mini_game)
            mini_game->on_close();
        system->calculate(0);
        mini_game = nullptr;
    }
    // The layers of the next frame, with its update.
    RecordingScreen record() {
        RecordingScreen recording;
        frame(recording);
        return recording;
    }
};

std::unique_ptr<Scene> g_scene;

Scene* scene(benchmark::State& state) {
    if (!g_scene)
        g_scene = std::make_unique<Scene>();
    if (!g_scene->error.empty()) {
        state.SkipWithError(g_scene->error.c_str());
        return nullptr;
    }
    return g_scene.get();
}

// Fails the run unless the frame's layers can be replayed and every object in view that has a
// drawer drew its picture.
bool check_layers(benchmark::State& state, const RecordingScreen& layers) {
    state.counters["images"] = layers.images();
    if (layers.unsupported) {
        state.SkipWithError("the frame drew what the references cannot draw");
        return false;
    }
    const int expected = drawn_objects_in_view(*g_scene->desktop);
    state.counters["drawn_objects"] = expected;
    if (layers.images() < expected) {
        state.SkipWithError(("the frame drew " + std::to_string(layers.images()) +
                             " pictures for " + std::to_string(expected) + " objects")
                                .c_str());
        return false;
    }
    return true;
}

// Both frames within tolerance in every colour channel; otherwise the run fails saying how far
// they are apart.
bool same_pixels(benchmark::State& state, const std::vector<std::uint32_t>& ours,
                 const std::vector<std::uint32_t>& theirs, int tolerance, const char* what) {
    const bench::FrameDifference d = bench::frame_difference(ours, theirs, tolerance);
    state.counters["worst_channel_diff"] = d.worst;
    if (d.pixels == 0)
        return true;
    state.SkipWithError((std::string(what) + ": " + std::to_string(d.pixels) +
                         " pixels differ, by up to " + std::to_string(d.worst))
                            .c_str());
    return false;
}

// ---- 3-D mode: the OpenGL device against SDL_Renderer's opengl driver ----

// The picture's texels as the device keeps them after drawing it: opaque pictures in 16 bits
// (5, 6 and 5 bits of red, green and blue), pictures so flagged in 4 bits a channel.
std::vector<std::uint32_t> device_texels(Sexy::MemoryImage& picture) {
    const std::uint32_t* bits = picture.GetBits();
    std::vector<std::uint32_t> texels(bits, bits + picture.GetWidth() * picture.GetHeight());
    const Sexy::TextureSet* set = Sexy::texture_set(picture);
    const int format = set ? set->m_format : Sexy::TextureSet::FORMAT_A8R8G8B8;
    // A channel of n bits read back as the nearest of its 2^n levels over 0..255.
    auto cut = [](std::uint32_t c, int bits) {
        const std::uint32_t top = (1u << bits) - 1;
        return ((c >> (8 - bits)) * 255 + top / 2) / top;
    };
    for (std::uint32_t& t : texels) {
        const std::uint32_t a = t >> 24, r = (t >> 16) & 255, g = (t >> 8) & 255, b = t & 255;
        if (format == Sexy::TextureSet::FORMAT_R5G6B5)
            t = bench::argb(255, cut(r, 5), cut(g, 6), cut(b, 5));
        else if (format == Sexy::TextureSet::FORMAT_A4R4G4B4)
            t = bench::argb(cut(a, 4), cut(r, 4), cut(g, 4), cut(b, 4));
    }
    return texels;
}

// An opaque plain fill over the whole screen.
bool covers_screen(const Layer& l) {
    return l.kind == Layer::fill && l.mode == 0 && l.color.m_alpha == 255 && l.x <= 0 && l.y <= 0 &&
           l.x + float(l.w) >= kWidth && l.y + float(l.h) >= kHeight && l.clip.m_x <= 0 &&
           l.clip.m_y <= 0 && l.clip.m_x + l.clip.m_width >= kWidth &&
           l.clip.m_y + l.clip.m_height >= kHeight;
}

// A texture of each picture the layers draw, holding the texels texels_of gives for it.
template <class TexelsOf>
std::map<Sexy::Image*, SDL_Texture*>
make_textures(SDL_Renderer* renderer, const std::vector<Layer>& layers, TexelsOf texels_of) {
    std::map<Sexy::Image*, SDL_Texture*> textures;
    for (const Layer& l : layers) {
        if (l.kind != Layer::image || textures.count(l.picture))
            continue;
        auto* picture = static_cast<Sexy::MemoryImage*>(l.picture);
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              picture->GetWidth(), picture->GetHeight());
        SDL_UpdateTexture(t, nullptr, texels_of(*picture).data(), picture->GetWidth() * 4);
        textures[l.picture] = t;
    }
    return textures;
}

// The layers drawn through an SDL_Renderer with each picture's texture, as an SDL program
// would draw them: an opaque fill of the whole screen is a clear.
void draw_layers(SDL_Renderer* renderer, const std::vector<Layer>& layers,
                 const std::map<Sexy::Image*, SDL_Texture*>& textures) {
    for (const Layer& l : layers) {
        const SDL_Rect clip{l.clip.m_x, l.clip.m_y, l.clip.m_width, l.clip.m_height};
        SDL_RenderSetClipRect(renderer, &clip);
        const SDL_BlendMode blend = l.mode == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        if (l.kind == Layer::fill && covers_screen(l)) {
            SDL_SetRenderDrawColor(renderer, Uint8(l.color.m_red), Uint8(l.color.m_green),
                                   Uint8(l.color.m_blue), 255);
            SDL_RenderClear(renderer);
            continue;
        }
        if (l.kind == Layer::fill) {
            SDL_SetRenderDrawBlendMode(
                renderer, l.color.m_alpha == 255 && l.mode == 0 ? SDL_BLENDMODE_NONE : blend);
            SDL_SetRenderDrawColor(renderer, Uint8(l.color.m_red), Uint8(l.color.m_green),
                                   Uint8(l.color.m_blue), Uint8(l.color.m_alpha));
            const SDL_FRect r{l.x, l.y, float(l.w), float(l.h)};
            SDL_RenderFillRectF(renderer, &r);
            continue;
        }
        SDL_Texture* t = textures.at(l.picture);
        SDL_SetTextureBlendMode(t, blend);
        SDL_SetTextureColorMod(t, Uint8(l.color.m_red), Uint8(l.color.m_green),
                               Uint8(l.color.m_blue));
        SDL_SetTextureAlphaMod(t, Uint8(l.color.m_alpha));
        const SDL_Rect src{l.src.m_x, l.src.m_y, l.src.m_width, l.src.m_height};
        const SDL_FRect dst{l.x, l.y, float(l.w), float(l.h)};
        SDL_RenderCopyF(renderer, t, &src, &dst);
    }
}

class SdlReference {
public:
    explicit SdlReference(const std::vector<Layer>& layers) : m_layers(layers) {
        m_renderer = bench::sdl_renderer(bench::window(1));
        if (!m_renderer)
            return;
        // The device's texels, filtered as the device filters them.
        m_textures = make_textures(m_renderer, m_layers, [](Sexy::MemoryImage& picture) {
            return device_texels(picture);
        });
        for (auto& t : m_textures)
            SDL_SetTextureScaleMode(t.second, SDL_ScaleModeLinear);
    }
    ~SdlReference() {
        for (auto& t : m_textures)
            SDL_DestroyTexture(t.second);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
    }
    bool ready() const { return m_renderer != nullptr; }

    void frame(std::vector<std::uint32_t>* read_back = nullptr) {
        draw_layers(m_renderer, m_layers, m_textures);
        SDL_RenderFlush(m_renderer);
        if (read_back) {
            read_back->assign(std::size_t(kWidth) * kHeight, 0);
            SDL_RenderSetClipRect(m_renderer, nullptr);
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read_back->data(),
                                 kWidth * 4);
        }
        SDL_RenderPresent(m_renderer);
        glFinish();
    }

private:
    const std::vector<Layer>& m_layers;
    SDL_Renderer* m_renderer = nullptr;
    std::map<Sexy::Image*, SDL_Texture*> m_textures;
};

// The layers of one frame, kept for the reference of the same mode.
std::vector<Layer> g_layers_3d, g_layers_2d;

void frame_3d_ours(benchmark::State& state) {
    Scene* s = scene(state);
    if (!s)
        return;
    s->app->mIs3D = true;
    Display3D& display = s->display_3d();
    if (!display.ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    // A frame recorded, the same frame drawn and presented, then SDL_Renderer's picture of it.
    display.activate();
    const RecordingScreen recording = s->record();
    s->draw(display.screen());
    display.present();
    const std::vector<std::uint32_t> ours = display.pixels();
    if (!check_layers(state, recording))
        return;
    g_layers_3d = recording.layers;
    std::vector<std::uint32_t> theirs;
    {
        SdlReference reference(g_layers_3d);
        if (!reference.ready()) {
            state.SkipWithError("no SDL_Renderer opengl driver");
            return;
        }
        reference.frame(&theirs);
    }
    if (!same_pixels(state, ours, theirs, 2, "the device drew another frame than SDL_Renderer"))
        return;
    display.activate();
    for (auto _ : state) {
        s->frame(display.screen());
        display.present();
    }
}

void frame_3d_reference(benchmark::State& state) {
    if (g_layers_3d.empty()) {
        state.SkipWithError("no frame of ours to draw");
        return;
    }
    SdlReference reference(g_layers_3d);
    if (!reference.ready()) {
        state.SkipWithError("no SDL_Renderer opengl driver");
        return;
    }
    for (auto _ : state)
        reference.frame();
}

// ---- software mode: the memory screen against pixman and SDL_Renderer's software driver ----

class PixmanReference {
public:
    explicit PixmanReference(const std::vector<Layer>& layers)
        : m_layers(layers), m_bits(std::size_t(kWidth) * kHeight) {
        m_screen =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, m_bits.data(), kWidth * 4);
        for (const Layer& l : m_layers) {
            if (l.kind != Layer::image || m_pictures.count(l.picture))
                continue;
            auto* picture = static_cast<Sexy::MemoryImage*>(l.picture);
            Picture& p = m_pictures[l.picture];
            const std::uint32_t* bits = picture->GetBits();
            p.bits.resize(std::size_t(picture->GetWidth()) * picture->GetHeight());
            for (std::size_t i = 0; i < p.bits.size(); ++i)
                p.bits[i] = bench::premultiply(bits[i]);
            p.image =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, picture->GetWidth(), picture->GetHeight(),
                                         p.bits.data(), picture->GetWidth() * 4);
        }
    }
    ~PixmanReference() {
        for (auto& p : m_pictures)
            pixman_image_unref(p.second.image);
        for (auto& m : m_masks)
            pixman_image_unref(m.second);
        pixman_image_unref(m_screen);
    }

    void frame() {
        for (const Layer& l : m_layers) {
            const pixman_op_t op = l.mode == 1 ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
            // The layer's rectangle within its clip.
            const int x0 = std::max(int(l.x), l.clip.m_x), y0 = std::max(int(l.y), l.clip.m_y);
            const int x1 = std::min(int(l.x) + l.w, l.clip.m_x + l.clip.m_width);
            const int y1 = std::min(int(l.y) + l.h, l.clip.m_y + l.clip.m_height);
            if (x1 <= x0 || y1 <= y0)
                continue;
            if (l.kind == Layer::fill) {
                const std::uint32_t c = bench::premultiply(
                    bench::argb(std::uint32_t(l.color.m_alpha), std::uint32_t(l.color.m_red),
                                std::uint32_t(l.color.m_green), std::uint32_t(l.color.m_blue)));
                const pixman_color_t pc{
                    std::uint16_t(((c >> 16) & 255) * 257), std::uint16_t(((c >> 8) & 255) * 257),
                    std::uint16_t((c & 255) * 257), std::uint16_t((c >> 24) * 257)};
                const pixman_rectangle16_t r{std::int16_t(x0), std::int16_t(y0),
                                             std::uint16_t(x1 - x0), std::uint16_t(y1 - y0)};
                pixman_image_fill_rectangles(l.color.m_alpha == 255 && l.mode == 0 ? PIXMAN_OP_SRC
                                                                                   : op,
                                             m_screen, &pc, 1, &r);
                continue;
            }
            pixman_image_composite32(op, m_pictures[l.picture].image, mask(l.color.m_alpha),
                                     m_screen, l.src.m_x + x0 - int(l.x), l.src.m_y + y0 - int(l.y),
                                     0, 0, x0, y0, x1 - x0, y1 - y0);
        }
    }
    const std::vector<std::uint32_t>& pixels() const { return m_bits; }

private:
    struct Picture {
        std::vector<std::uint32_t> bits;
        pixman_image_t* image = nullptr;
    };
    // A solid alpha mask for a layer drawn with alpha below 255; none for opaque layers.
    pixman_image_t* mask(int alpha) {
        if (alpha >= 255)
            return nullptr;
        pixman_image_t*& m = m_masks[alpha];
        if (!m) {
            const pixman_color_t c{0, 0, 0, std::uint16_t(alpha * 257)};
            m = pixman_image_create_solid_fill(&c);
        }
        return m;
    }

    const std::vector<Layer>& m_layers;
    std::vector<std::uint32_t> m_bits;
    pixman_image_t* m_screen = nullptr;
    std::map<Sexy::Image*, Picture> m_pictures;
    std::map<int, pixman_image_t*> m_masks;
};

// The references replay whole-pixel places and unscaled pictures only, as software mode draws.
bool pixman_can_draw(const std::vector<Layer>& layers) {
    for (const Layer& l : layers)
        if (l.x != float(int(l.x)) || l.y != float(int(l.y)) ||
            (l.kind == Layer::image && (l.w != l.src.m_width || l.h != l.src.m_height)) ||
            (l.kind == Layer::image &&
             (l.color.m_red != 255 || l.color.m_green != 255 || l.color.m_blue != 255)))
            return false;
    return true;
}

// SDL_Renderer's software driver drawing the same layers into a surface of the screen's size.
class SdlSoftwareReference {
public:
    explicit SdlSoftwareReference(const std::vector<Layer>& layers) : m_layers(layers) {
        m_surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = m_surface ? SDL_CreateSoftwareRenderer(m_surface) : nullptr;
        if (!m_renderer)
            return;
        m_textures = make_textures(m_renderer, m_layers, [](Sexy::MemoryImage& picture) {
            const std::uint32_t* bits = picture.GetBits();
            return std::vector<std::uint32_t>(bits,
                                              bits + picture.GetWidth() * picture.GetHeight());
        });
    }
    ~SdlSoftwareReference() {
        for (auto& t : m_textures)
            SDL_DestroyTexture(t.second);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_surface)
            SDL_FreeSurface(m_surface);
    }
    bool ready() const { return m_renderer != nullptr; }

    void frame() {
        draw_layers(m_renderer, m_layers, m_textures);
        SDL_RenderFlush(m_renderer);
    }
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> out(std::size_t(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&out[std::size_t(y) * kWidth],
                        static_cast<const char*>(m_surface->pixels) +
                            std::size_t(y) * m_surface->pitch,
                        std::size_t(kWidth) * 4);
        return out;
    }

private:
    const std::vector<Layer>& m_layers;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::map<Sexy::Image*, SDL_Texture*> m_textures;
};

void frame_2d_ours(benchmark::State& state) {
    Scene* s = scene(state);
    if (!s)
        return;
    s->app->mIs3D = false;
    Sexy::MemoryImage screen;
    screen.Create(kWidth, kHeight);
    // As the software display's screen is.
    screen.set_holds_whole_fills(true);
    const RecordingScreen recording = s->record();
    s->draw(screen);
    if (!check_layers(state, recording))
        return;
    if (!pixman_can_draw(recording.layers)) {
        state.SkipWithError("the frame drew scaled, tinted or between pixels");
        return;
    }
    g_layers_2d = recording.layers;
    PixmanReference reference(g_layers_2d);
    reference.frame();
    const std::uint32_t* bits = screen.GetBits();
    const std::vector<std::uint32_t> ours(bits, bits + kWidth * kHeight);
    if (!same_pixels(state, ours, reference.pixels(), 1, "our screen and pixman's differ"))
        return;
    SdlSoftwareReference sdl(g_layers_2d);
    if (!sdl.ready()) {
        state.SkipWithError("no SDL_Renderer software driver");
        return;
    }
    sdl.frame();
    if (!same_pixels(state, ours, sdl.pixels(), 2, "our screen and SDL_Renderer's differ"))
        return;
    for (auto _ : state) {
        s->frame(screen);
        benchmark::ClobberMemory();
    }
}

void frame_2d_reference(benchmark::State& state) {
    if (g_layers_2d.empty()) {
        state.SkipWithError("no frame of ours to draw");
        return;
    }
    PixmanReference reference(g_layers_2d);
    for (auto _ : state) {
        reference.frame();
        benchmark::ClobberMemory();
    }
}

void frame_2d_sdl_reference(benchmark::State& state) {
    if (g_layers_2d.empty()) {
        state.SkipWithError("no frame of ours to draw");
        return;
    }
    SdlSoftwareReference reference(g_layers_2d);
    if (!reference.ready()) {
        state.SkipWithError("no SDL_Renderer software driver");
        return;
    }
    for (auto _ : state) {
        reference.frame();
        benchmark::ClobberMemory();
    }
}

// ---- whole frames through the widget manager: software mode against the 3-D path ----

// The software display's screen.
struct SoftwareScreen : Sexy::MemoryImage {
    SoftwareScreen() {
        Create(kWidth, kHeight);
        set_holds_whole_fills(true);
    }
};

// Fails the run unless the frame drew a picture: some pixel other than the first.
bool drew_picture(benchmark::State& state, const Sexy::MemoryImage& screen) {
    const std::uint32_t* bits = const_cast<Sexy::MemoryImage&>(screen).GetBits();
    const std::uint32_t* end = bits + std::size_t(kWidth) * kHeight;
    if (std::find_if(bits, end, [bits](std::uint32_t p) { return p != *bits; }) != end)
        return true;
    state.SkipWithError("the frame drew one colour");
    return false;
}

// Frames played before timing: the level's or the game's opening animations run out.
constexpr int kWarmUpFrames = 60;

void whole_frame_software(benchmark::State& state, Scene& s) {
    s.app->mIs3D = false;
    SoftwareScreen screen;
    for (int i = 0; i < kWarmUpFrames; ++i)
        s.whole_frame(screen);
    if (!drew_picture(state, screen))
        return;
    for (auto _ : state) {
        s.whole_frame(screen);
        benchmark::ClobberMemory();
    }
}

void whole_frame_3d(benchmark::State& state, Scene& s) {
    s.app->mIs3D = true;
    Display3D& display = s.display_3d();
    if (!display.ready()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    display.activate();
    for (int i = 0; i < kWarmUpFrames; ++i) {
        s.whole_frame(display.screen());
        display.present();
    }
    for (auto _ : state) {
        s.whole_frame(display.screen());
        display.present();
    }
}

// The demo level's frame with its heads-up interface.
void level_frame_software(benchmark::State& state) {
    if (Scene* s = scene(state)) {
        s->desktop->set_interface_drawn(true);
        whole_frame_software(state, *s);
    }
}

void level_frame_3d(benchmark::State& state) {
    if (Scene* s = scene(state))
        whole_frame_3d(state, *s);
}

// The room of chests, made once the demo level's scene has gone (the skins are the program's).
std::unique_ptr<Scene> g_room;

Scene* room(benchmark::State& state) {
    if (!g_room) {
        g_scene.reset();
        g_room = std::make_unique<Scene>("demo_minigames");
    }
    if (!g_room->error.empty()) {
        state.SkipWithError(g_room->error.c_str());
        return nullptr;
    }
    return g_room.get();
}

// The 3-D path of the frame whose software row left top on the stack's top.
void room_frame_3d(benchmark::State& state, const screens::Screen* top, const char* missing) {
    Scene* s = room(state);
    if (!s)
        return;
    if (!top || s->system->top_screen() != top) {
        state.SkipWithError(missing);
        return;
    }
    whole_frame_3d(state, *s);
}

// The main menu over the room's level, as a player goes back to it: its background
// animation, the painting board (the painter's mini-game) and its buttons.
boost::shared_ptr<game::gui::MainMenuScreen> g_menu;

void main_menu_software(benchmark::State& state) {
    Scene* s = room(state);
    if (!s)
        return;
    s->app->mIs3D = false;
    s->close_mini_game();
    g_menu = boost::make_shared<game::gui::MainMenuScreen>(s->system.get());
    s->system->session_controller()->push_screen(g_menu);
    s->system->calculate(0);
    if (s->system->top_screen() != g_menu.get()) {
        state.SkipWithError("the main menu is not on top");
        return;
    }
    whole_frame_software(state, *s);
}

void main_menu_3d(benchmark::State& state) {
    room_frame_3d(state, g_menu.get(), "no main menu open");
}

// Software mode first: it opens the chest's game, which the 3-D row then draws.
void mini_game_software(benchmark::State& state, const DemoRoomChest& chest) {
    Scene* s = room(state);
    if (!s)
        return;
    s->app->mIs3D = false;
    if (!s->open_chest(chest.x, chest.y)) {
        state.SkipWithError("the chest opened no mini-game");
        return;
    }
    whole_frame_software(state, *s);
}

void mini_game_3d(benchmark::State& state) {
    room_frame_3d(state, g_room ? g_room->mini_game : nullptr, "no mini-game open");
}

// Leaving the demo level (its 200 objects): the save its exit makes, the level's saved game and
// the profiles with their kept copies and backup, each synced. "ours" is what the exit's frame
// spends on it; "in_frame" the same save with its commit waited for in the frame, as a frame
// that wrote the files itself would take. Counters: each iteration's frame time, median and
// longest, and the time until the files were on the disk.
void leave_level(benchmark::State& state, bool commit_in_frame) {
    Scene* s = scene(state);
    if (!s)
        return;
    using clock = std::chrono::steady_clock;
    std::vector<double> frames, commits;
    for (auto _ : state) {
        const auto start = clock::now();
        s->desktop->autosave_if_running();
        if (commit_in_frame)
            os::wait_for_background_work();
        const auto frame_end = clock::now();
        os::wait_for_background_work();
        const auto committed = clock::now();
        frames.push_back(std::chrono::duration<double>(frame_end - start).count());
        commits.push_back(std::chrono::duration<double>(committed - start).count());
        state.SetIterationTime(frames.back());
    }
    game::core::Session& session = *s->system->session_controller()->session();
    if (!session.saved_game_exists(game::core::level_id_from_indices(0, 0)) ||
        game::core::has_unsaved_progress()) {
        state.SkipWithError("the level was not saved");
        return;
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2] * 1e3;
    };
    state.counters["frame_median_ms"] = median(frames);
    state.counters["frame_max_ms"] =
        frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()) * 1e3;
    state.counters["committed_median_ms"] = median(commits);
}

} // namespace

// Names: <row>/ours and <row>/<reference>; scripts/bench.sh divides ours by each reference.
// Ours runs first in each pair: it records the frame its reference replays.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::RegisterBenchmark("scene_frame_3d/ours", frame_3d_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene_frame_3d/sdl_renderer", frame_3d_reference)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene_frame_software/ours", frame_2d_ours)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene_frame_software/pixman", frame_2d_reference)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene_frame_software/sdl_renderer", frame_2d_sdl_reference)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("level_frame/ours", level_frame_software)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("level_frame/gl", level_frame_3d)->Unit(benchmark::kMillisecond);
    for (const DemoRoomChest& chest : demo_room_chests) {
        const std::string row = std::string("mini_game_") + chest.id;
        benchmark::RegisterBenchmark((row + "/ours").c_str(), mini_game_software, chest)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((row + "/gl").c_str(), mini_game_3d)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("main_menu/ours", main_menu_software)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("main_menu/gl", main_menu_3d)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("leave_level/ours", leave_level, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("leave_level/in_frame", leave_level, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_menu.reset();
    g_room.reset();
    g_scene.reset();
    bench::close_windows();
    SDL_Quit();
}
