#pragma once
// One mini-game run as its screen runs it, without the screen: its settings read from a
// mini-games file written by the test, the settings' three callbacks answered by the harness
// (the mouse from `mouse`, the tutor calls counted), pictures and sounds generated into the
// harness folder, which is the current folder while the test runs, so that the game's content
// paths load through its own cache as in the program; each frame's cursor request and every
// sound played recorded; drawing through the software graphics into a memory image; and the
// presses, moves and releases of the player.
#include "Gui/minigame/MiniGameBase.h"
#include "Gui/screens/GameAppBase.h"
#include "base/util/Math.h"
#include "base/xml/XmlValues.h"
#include "popcap/Input.h"
#include "tests/support/RecordingSounds.h"
#include "tests/support/SpotSkin.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

// The game's side of the application for a mini-game: its display mode (mIs3D) and no screen
// stack.
class MiniGameHarnessApp : public game::GameAppBase {
public:
    MiniGameHarnessApp();
    ~MiniGameHarnessApp() override;
    bool should_quit() override { return false; }
    popcap::AppScreenSystem* create_screen_system() override { return nullptr; }
    void play_music(const std::string&, bool) override {}
    game::gui::ScreenSystem* screens() const override { return nullptr; }
};

class MiniGameHarness : public SpotSkin {
protected:
    using Pixel = std::function<std::uint32_t(int x, int y)>;

    static constexpr float frame_dt = 1.0f / 60.0f;

    // The skins SetUp makes (SpotSkin::make_skins); a fixture sets them in its constructor.
    std::string skin_xml = "<ui/>";
    std::string common_skin_xml = "<ui/>";
    std::string texts_xml = "<ui/>";
    // Where controls find their layouts.
    std::string layouts_xml = "<ui/>";

    void SetUp() override;
    void TearDown() override;

    // Settings.
    // The mini-games file from its text (a whole XML document), kept in `values`.
    void set_settings_xml(const std::string& xml);
    // The three callbacks of the host, answered here.
    void wire(game::lib::MiniGameSettingsBase& settings);
    // wire, then the settings' own load from `values` under the mini-game's id.
    void load_settings(game::lib::MiniGameSettingsBase& settings, const std::string& id);

    // The host's creation steps after the settings: the input, then create. The game is the
    // one the frames, presses and draws below act on.
    void start(game::lib::MiniGameBase& game,
               const boost::shared_ptr<game::lib::MiniGameSettingsBase>& settings,
               const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data = {});

    // Content under the harness folder, path without the extension (as the games name it).
    void write_image(const std::string& path, int width, int height, const Pixel& pixel);
    void write_image(const std::string& path, int width, int height, std::uint32_t argb);
    // A short silent sound, so that the game's play of it is recorded.
    void write_sound(const std::string& path);

    // One host frame: the game's update, then its cursor request is recorded.
    void frame(float dt = frame_dt);
    // Frames of dt until seconds have passed.
    void play(float seconds, float dt = frame_dt);

    // The player. The mouse is where the settings' position callback says it is.
    void move(int x, int y);
    void press_select();
    void release_select();
    void press_context();
    void release_context();
    // Move, press and release.
    void click(int x, int y, bool context = false);

    // The game's draw on a cleared (transparent black) memory image.
    std::vector<std::uint32_t> draw(int width, int height);
    // A pixel of the last draw.
    std::uint32_t drawn(int x, int y) const;

    // The sounds the game started, by file name as the sound layer loaded them.
    std::vector<std::string> played() const;
    std::string log_text() const;
    std::size_t log_count(const std::string& what) const;

    MiniGameHarnessApp app;
    popcap::XmlValues values;
    popcap::Input input;
    math::Point2<int> mouse;
    // The tutor's two calls: the player acted (packet 20), the taught step was reached (21).
    int tutor_postpones = 0;
    int tutor_dones = 0;
    // The game's cursor request after each frame.
    std::vector<std::string> cursors;
    RecordingSounds sounds;
    game::lib::MiniGameBase* game = nullptr;

private:
    game::lib::MiniGameBase& running() const;

    std::filesystem::path m_previous_folder;
    std::vector<std::uint32_t> m_drawn;
    int m_drawn_width = 0;
};

} // namespace tarvo::test
