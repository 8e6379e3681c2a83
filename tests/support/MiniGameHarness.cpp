/*
 * Drives one mini-game from a test: it sets up skins, log and working folder, passes in mouse and
 * button events, steps time by hand, and keeps the cursors, pixels and sounds that result. A test
 * writes its images, sounds and settings XML first, loads the settings, then calls start(), which
 * the input, frame and draw helpers depend on. The mouse position is shared by the settings'
 * callbacks and the game's input.
 */
#include "tests/support/MiniGameHarness.h"

#include "animation/SkinAnimationLibrary.h"
#include "base/log/Log.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tarvo::test {

MiniGameHarnessApp::MiniGameHarnessApp() {
    mCompanyName = "Tarvo77";
    mProdName = "MiniGameHarness";
    mRegKey = "Tarvo77\\MiniGameHarness";
    set_product_folder_postfix("Tarvo77/MiniGameHarness/");
    // Test processes run side by side: each writes its own configuration file.
    set_config_name("minigame-harness-" + std::to_string(::getpid()));
    mIs3D = true;
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
MiniGameHarnessApp::~MiniGameHarnessApp() {
    std::error_code ignored;
    std::filesystem::remove(app_config_path(), ignored);
}

void MiniGameHarness::SetUp() {
    make_skins(skin_xml, common_skin_xml, texts_xml, layouts_xml);
    // The sprite layouts of the animation library, which the games' spots draw with.
    popcap::a3d::install_skin_animations();
    dir.write("run.log.ini", "[!] =* [*] e=*");
    testing_reset_log(dir / "run.log.ini", dir / "run.log");
    os::set_message_box_hook([](const os::MessageBoxRequest&) { return os::id_ok; });
    app.InitSoundManager();
    m_previous_folder = std::filesystem::current_path();
    // Relative file names now resolve in the test's folder, where write_image() and write_sound()
    // put their files.
    std::filesystem::current_path(dir.path());
}

void MiniGameHarness::TearDown() {
    std::filesystem::current_path(m_previous_folder);
    os::set_message_box_hook(nullptr);
    testing_reset_log("", "");
    SpotSkin::TearDown();
}

void MiniGameHarness::set_settings_xml(const std::string& xml) {
    dir.write("mini_games.xml", xml);
    // Starts from an empty object, so no value of an earlier XML remains.
    values = popcap::XmlValues();
    EXPECT_TRUE(values.load(dir / "mini_games.xml")) << values.load_error();
}

// The callbacks capture the harness, not a copy of the position: a later move() is seen at the
// next query. The settings must not call them once the harness is gone.
void MiniGameHarness::wire(game::lib::MiniGameSettingsBase& settings) {
    settings.set_callbacks([this] { return mouse; }, [this] { ++tutor_postpones; },
                           [this] { ++tutor_dones; });
}

void MiniGameHarness::load_settings(game::lib::MiniGameSettingsBase& settings,
                                    const std::string& id) {
    wire(settings);
    settings.load(values, id);
}

// Only the game's address is kept, so the caller's game must outlive every later helper call. The
// input is set before create() runs.
void MiniGameHarness::start(game::lib::MiniGameBase& game_,
                            const boost::shared_ptr<game::lib::MiniGameSettingsBase>& settings,
                            const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) {
    game = &game_;
    game_.set_input(&input);
    game_.create(settings, data);
}

// Pixels are stored row by row: at width 4, pixel (1, 2) goes to index 2 * 4 + 1 = 9. The path is
// given without its extension.
void MiniGameHarness::write_image(const std::string& path, int width, int height,
                                  const Pixel& pixel) {
    std::vector<std::uint32_t> argb(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel(x, y);
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(ImageLib::codec::encode_png(argb.data(), width, height, &png, &error)) << error;
    dir.write(path + ".png", std::string(png.begin(), png.end()));
}

void MiniGameHarness::write_image(const std::string& path, int width, int height,
                                  std::uint32_t argb) {
    write_image(path, width, height, [argb](int, int) { return argb; });
}

void MiniGameHarness::write_sound(const std::string& path) {
    dir.write(path + ".wav", make_wav(0.02, 0));
}

game::lib::MiniGameBase& MiniGameHarness::running() const {
    EXPECT_TRUE(game) << "start the game first";
    return *game;
}

void MiniGameHarness::frame(float dt) {
    running().update(dt);
    // Taken after the update, so each entry shows the cursor that frame ended with.
    cursors.push_back(running().cursor());
}

// Plays whole frames until the time is reached: 0.6 s at 0.25 runs three, 0.75 s in all. Zero
// seconds runs none; dt must be positive for the loop to end.
void MiniGameHarness::play(float seconds, float dt) {
    for (float t = 0; t < seconds; t += dt)
        frame(dt);
}

void MiniGameHarness::move(int x, int y) {
    mouse = math::Point2<int>(x, y);
    input.set_cursor_position(mouse);
}

void MiniGameHarness::press_select() {
    running().on_select_press_event();
}

void MiniGameHarness::release_select() {
    running().on_select_release_event();
}

void MiniGameHarness::press_context() {
    running().on_context_press_event();
}

void MiniGameHarness::release_context() {
    running().on_context_release_event();
}

// Press and release arrive with no update between them; a test of a held button calls the two
// halves itself with frames between.
void MiniGameHarness::click(int x, int y, bool context) {
    move(x, y);
    if (context) {
        press_context();
        release_context();
    } else {
        press_select();
        release_select();
    }
}

std::vector<std::uint32_t> MiniGameHarness::draw(int width, int height) {
    Sexy::MemoryImage target;
    target.Create(width, height);
    // Pixels the game leaves untouched read back as 0, transparent black.
    std::fill(target.GetBits(), target.GetBits() + std::size_t(width) * std::size_t(height), 0u);
    target.BitsChanged();
    {
        Sexy::Graphics g(&target);
        running().draw(g);
    }
    const std::uint32_t* bits = target.GetBits();
    m_drawn.assign(bits, bits + std::size_t(width) * std::size_t(height));
    m_drawn_width = width;
    return m_drawn;
}

// Reads the copy kept by the last draw(), not the game's present state.
std::uint32_t MiniGameHarness::drawn(int x, int y) const {
    return m_drawn.at(std::size_t(y) * std::size_t(m_drawn_width) + std::size_t(x));
}

std::vector<std::string> MiniGameHarness::played() const {
    std::vector<std::string> files;
    for (const RecordingSounds::Event& e : sounds.events)
        if (e.play)
            files.push_back(e.file);
    return files;
}

std::string MiniGameHarness::log_text() const {
    return dir.read("run.log");
}

// Counts matches that don't overlap: "aa" occurs twice in "aaaa". The text must not be empty, as
// the search advances by its length.
std::size_t MiniGameHarness::log_count(const std::string& what) const {
    const std::string text = log_text();
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return n;
}

} // namespace tarvo::test
