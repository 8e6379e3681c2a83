// Round trips as a player makes them, over the application itself on a freshly written demo
// data folder: from the main menu "Play" to the campaign map, the demo level's button, the
// level loading screen, the level played for a while, Esc and "exit" back to the map, the map's
// "back" and "exit" to the menu. Once in software mode and once in 3-D mode; after each trip the
// heap the program holds (bytes in use after a trim, and live blocks of operator new), with the
// first trips' and the last's figures and the growth per trip after the first.
#include "Gui/frontend/CampaignScreen.h"
#include "Gui/game/screen/GameScreen.h"
#include "Gui/modal/ContinueSavedGameScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/PlayerScreens.h"
#include "Gui/modal/SelectGameModeScreen.h"
#include "Gui/screens/LevelButton.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/story/ComicsScreen.h"
#include "Gui/story/DialogScreen.h"
#include "base/config/ConfigValues.h"
#include "base/util/Path.h"
#include "main/GameApp.h"
#include "main/MainMenuScreen.h"
#include "platform/d3d8/DeviceBase.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/WindowMessages.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/PathManager.h"
#include "render/D3DImage.h"
#include "render/D3DInterface.h"

#include "BenchFolders.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes its allocator has handed out and not got back.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {
std::atomic<long>& live_blocks();
}

// The program's operator new counts the live blocks it hands out (the aligned forms keep the
// library's own pair).
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    ++live_blocks();
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p)
        ++live_blocks();
    return p;
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    if (!p)
        return;
    --live_blocks();
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    operator delete(p);
}

namespace {

using namespace tarvo;
namespace gui = game::gui;

// Made before the first allocation asks for it.
std::atomic<long>& live_blocks() {
    static std::atomic<long> blocks{0};
    return blocks;
}

// The heap in use: bytes the allocator handed out and not yet got back, and live blocks.
struct HeapHeld {
    long bytes = 0, blocks = 0;
};
HeapHeld heap_held() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's allocator serves the program; glibc's counts only its own arenas.
    return {long(__sanitizer_get_current_allocated_bytes()), live_blocks().load()};
#else
    malloc_trim(0);
    return {long(mallinfo2().uordblks), live_blocks().load()};
#endif
}

// The level played on each trip, as the demo campaign's map names its button.
constexpr const char* kLevel = "0;0";
// Updates of the level between its first showing and the Esc that leaves it.
constexpr int kLevelUpdates = 90;
// A screen is acted on once it has stood on top, with no screen change pending, this long
// (its show effect over), and again after kRetry when it is still there.
constexpr auto kSettle = std::chrono::milliseconds(400);
constexpr auto kRetry = std::chrono::seconds(3);
// A trip that takes longer is stuck.
constexpr auto kTripLimit = std::chrono::seconds(120);

// The application over the demo folder as its program folder, brought to its main menu with
// a player logged in. The demo level's story is left out of the campaign: it plays once, and
// the trips are to repeat the same path.
class Player {
public:
    explicit Player(bool is_3d) {
        if (std::system(("'" TARVO_DEMOCONTENT "' '" + m_root + "' >/dev/null").c_str()) != 0) {
            error = "democontent failed";
            return;
        }
        if (!game_only_first_level()) {
            error = "the demo campaign did not read";
            return;
        }
        setenv("XDG_DATA_HOME", (m_root + "/home").c_str(), 1);
        m_old_cwd = os::current_directory();
        os::set_current_directory(m_root);
        reset_app_data_folder_for_tests();
        game::forget_cached_values_for_tests();
        popcap::reset_path_manager_for_tests();
        m_app = std::make_unique<game::GameApp>();
        m_app->set_config_name(m_config_name);
        m_app->Init();
        popcap::app_config_values().set("debug/@skip_logo", true);
        popcap::app_config_values().sync_values();
        m_app->screens()->set_screen_mode(true, is_3d);
        if (m_app->mIs3D != is_3d) {
            error = is_3d ? "no 3-D display" : "no software display";
            return;
        }
        // The logos, the start-up loading, the new player's name: up to the menu.
        m_leg = Leg::to_menu;
        run_until([this] { return m_leg == Leg::home; });
    }
    ~Player() {
        m_app.reset();
        if (!m_old_cwd.empty())
            os::set_current_directory(m_old_cwd);
        std::error_code ignored;
        std::filesystem::remove(os::program_directory() + "/config/" + m_config_name + ".cfg.xml",
                                ignored);
        std::filesystem::remove_all(m_root, ignored);
        reset_app_data_folder_for_tests();
        game::forget_cached_values_for_tests();
        popcap::reset_path_manager_for_tests();
    }

    // Menu -> map -> level -> map -> menu; false with error set when the trip got stuck.
    bool trip() {
        m_leg = Leg::to_level;
        m_level_updates = 0;
        m_acted_on = nullptr;
        return run_until([this] { return m_leg == Leg::home; });
    }

    // The device's live textures in 3-D mode; 0 in software mode.
    long live_textures() const {
        auto* screen =
            m_app->mIs3D ? dynamic_cast<Sexy::D3DImage*>(m_app->GetScreenImage()) : nullptr;
        Sexy::D3DInterface* d3d = screen ? screen->d3d_interface() : nullptr;
        return d3d ? long(static_cast<d3d8::DeviceBase*>(d3d->device())->live_texture_count()) : 0;
    }

    std::string error;

private:
    enum class Leg { to_level, in_level, to_menu, home };

    screens::Screen* top() const { return m_app->screens()->top_screen(); }
    gui::MainMenuScreen* menu() const {
        for (screens::Screen* s : m_app->screens()->pending_stack())
            if (auto* m = dynamic_cast<gui::MainMenuScreen*>(s))
                return m;
        return nullptr;
    }

    template <class Done> bool run_until(Done done) {
        const auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (!m_app->process() || m_app->mShutdown) {
                error = "the application ended";
                return false;
            }
            if (std::chrono::steady_clock::now() - start > kTripLimit) {
                const screens::Screen* t = top();
                error = std::string("stuck on ") + (t ? typeid(*t).name() : "an empty stack");
                return false;
            }
            act();
        }
        return true;
    }

    // What a player does about the screen on top, once it has settled.
    void act() {
        gui::ScreenSystem* screens = m_app->screens();
        screens::Screen* t = top();
        const auto now = std::chrono::steady_clock::now();
        if (t != m_top || screens->has_pending_screen_change() || !screens->is_queue_empty()) {
            m_top = t;
            m_top_since = now;
            return;
        }
        if (dynamic_cast<gui::GameScreen*>(t) && m_leg == Leg::to_level)
            m_leg = Leg::in_level;
        if (dynamic_cast<gui::GameScreen*>(t) && m_level_updates++ < kLevelUpdates)
            return;
        if (now - m_top_since < kSettle || (t == m_acted_on && now - m_acted_at < kRetry))
            return;
        m_acted_on = t;
        m_acted_at = now;
        if (auto* m = dynamic_cast<gui::MainMenuScreen*>(t)) {
            if (m_leg == Leg::to_menu)
                m_leg = Leg::home;
            else
                m->on_play();
        } else if (dynamic_cast<gui::NewPlayerScreen*>(t)) {
            if (gui::MainMenuScreen* m = menu())
                m->on_new_player("Ann");
        } else if (auto* mode = dynamic_cast<gui::SelectGameModeScreen*>(t)) {
            mode->notify(gui::SelectGameModeScreen::campaign);
        } else if (auto* saved = dynamic_cast<gui::ContinueSavedGameScreen*>(t)) {
            saved->notify(gui::ContinueSavedGameScreen::load_saved_game);
        } else if (auto* comics = dynamic_cast<gui::ComicsScreen*>(t)) {
            comics->on_next();
            m_acted_on = nullptr;
        } else if (auto* dialog = dynamic_cast<gui::DialogScreen*>(t)) {
            dialog->on_ok();
        } else if (auto* map = dynamic_cast<gui::CampaignScreen*>(t)) {
            if (m_leg != Leg::to_level) {
                m_leg = Leg::to_menu;
                map->on_back_button();
            } else {
                for (const auto& button : map->level_buttons())
                    if (std::string(button->level_id().c_str()) == kLevel) {
                        map->on_level_click(*button);
                        break;
                    }
            }
        } else if (auto* question = dynamic_cast<gui::GameBreakScreen*>(t)) {
            question->notify(gui::GameBreakScreen::exit);
        } else if (dynamic_cast<gui::GameScreen*>(t)) {
            screens->process_message(Sexy::WM_KEYDOWN, Sexy::VK_ESCAPE, 0);
            screens->process_message(Sexy::WM_KEYUP, Sexy::VK_ESCAPE, 0);
            m_leg = Leg::to_menu;
        }
        // The loading screens go on by themselves; anything else over the level: a click.
        else if (!dynamic_cast<gui::CommonLoadingScreen*>(t)) {
            screens->process_message(Sexy::WM_MOUSEMOVE, 0, (418u << 16) | 512u);
            screens->process_message(Sexy::WM_LBUTTONDOWN, 0, (418u << 16) | 512u);
            screens->process_message(Sexy::WM_LBUTTONUP, 0, (418u << 16) | 512u);
        }
    }

    // The first level's story actions out of the campaign: its game action only.
    bool game_only_first_level() {
        const std::string file = m_root + "/Data/Logic/Levels/campaign.xml";
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in)
            return false;
        const std::size_t from = text.find("<action0 type=\"dialog\"");
        const std::size_t game = text.find("<action4 type=\"game\"", from);
        const std::size_t end = text.find("<action5 ", game);
        const std::size_t end_line = text.find('\n', end);
        if (from == std::string::npos || game == std::string::npos || end_line == std::string::npos)
            return false;
        std::string game_action = text.substr(game, text.find('\n', game) - game);
        game_action.replace(0, 8, "<action0");
        text.replace(from, end_line - from, game_action);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        return bool(out);
    }

    std::string m_root = bench::temp_folder("tarvo_bench_round_trips_");
    std::string m_old_cwd;
    std::string m_config_name = "bench-round-trips-" + std::to_string(::getpid());
    std::unique_ptr<game::GameApp> m_app;
    Leg m_leg = Leg::to_level;
    int m_level_updates = 0;
    screens::Screen* m_top = nullptr;
    std::chrono::steady_clock::time_point m_top_since;
    screens::Screen* m_acted_on = nullptr;
    std::chrono::steady_clock::time_point m_acted_at;
};

// Each iteration one round trip; the counters: the heap held after the first three trips and
// after the last, and the growth per trip from the first (and from the second) to the last, in
// bytes, blocks and (3-D mode) the device's textures.
void round_trips(benchmark::State& state, bool is_3d) {
    Player player(is_3d);
    if (!player.error.empty()) {
        state.SkipWithError(player.error.c_str());
        return;
    }
    // Made to their size first: their own growth is no part of the trips'.
    std::vector<HeapHeld> held;
    std::vector<long> textures;
    held.reserve(std::size_t(state.max_iterations));
    textures.reserve(std::size_t(state.max_iterations));
    for (auto _ : state) {
        if (!player.trip()) {
            state.SkipWithError(player.error.c_str());
            return;
        }
        held.push_back(heap_held());
        textures.push_back(player.live_textures());
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(3, held.size()); ++i) {
        const std::string n = std::to_string(i + 1);
        state.counters["held_kb_" + n] = double(held[i].bytes) / 1024;
        state.counters["held_blocks_" + n] = double(held[i].blocks);
    }
    state.counters["held_kb_last"] = double(held.back().bytes) / 1024;
    state.counters["held_blocks_last"] = double(held.back().blocks);
    // From the first trip, and from the second: the first starts a new game, the others
    // continue the level's saved game, so the second is the first of its path.
    for (std::size_t from : {0, 1}) {
        if (held.size() <= from + 1)
            break;
        const std::string name = from == 0 ? "_per_trip" : "_per_trip_after_2";
        const double trips = double(held.size() - 1 - from);
        state.counters["growth_bytes" + name] =
            double(held.back().bytes - held[from].bytes) / trips;
        state.counters["growth_blocks" + name] =
            double(held.back().blocks - held[from].blocks) / trips;
        if (is_3d)
            state.counters["growth_textures" + name] =
                double(textures.back() - textures[from]) / trips;
    }
}

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Fifty round trips each (BENCH_ROUND_TRIPS others: the test build's brief run takes
    // three); the time of a trip is mostly the level's showing and its loading.
    const char* trips_asked = std::getenv("BENCH_ROUND_TRIPS");
    const int trips = trips_asked ? std::max(2, std::atoi(trips_asked)) : 50;
    benchmark::RegisterBenchmark("round_trips_software", round_trips, false)
        ->Iterations(trips)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("round_trips_3d", round_trips, true)
        ->Iterations(trips)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
}
