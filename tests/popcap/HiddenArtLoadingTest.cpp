// The hidden art's entry phases on a clock the test moves: appear (fade or reveal), play,
// fade out, end behaviour; the minimum time and the times it hands to the entries.
#include "popcap/HiddenArtLoading.h"
#include "base/config/ConfigValues.h"
#include "base/util/Timer.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using tarvo::game::gui::HiddenArtLoading;

// The current time in timer ticks. It is a global because the tick source is handed over as a
// plain function, which can't carry any state of its own.
std::atomic<std::uint64_t> fake_ticks{0};
tarvo::Ticks fake_source() {
    return fake_ticks.load();
}
// Multiplies before dividing, so the integer division doesn't lose the milliseconds: at 1,000,000
// ticks a second, 1500 ms gives 1,500,000.
void set_time_ms(std::uint64_t ms) {
    fake_ticks = ms * tarvo::timer_frequency() / 1000;
}

// Two white frames of 4 x 4 side by side; the playing spot paints its first frame green.
class FakeSpot : public HiddenArtLoading::Spot {
public:
    FakeSpot() : m_image(tarvo::test::solid_image(8, 4, 0xFFFFFFFFu)) {}
    void set_play_time(float seconds) override { play_time = seconds; }
    void set_position(const Sexy::Point& p) override { m_position = p; }
    Sexy::Point position() const override { return m_position; }
    void set_loop(bool looped) override { m_looped = looped; }
    bool is_looped() const override { return m_looped; }
    // Counts the starts, so a test can tell a spot that was started once from one restarted on
    // every draw.
    void play() override {
        playing = true;
        ++plays;
    }
    bool is_playing() const override { return playing; }
    // Time never ends the playing here; a test ends a pass by clearing the flag itself.
    void update(float) override {}
    // Green marks pixels painted by the playing spot. The frames of the image are white, so equal
    // red and green mean that the entry drew a frame itself, as it does while fading.
    void draw(Sexy::Graphics* g) override {
        g->SetColor(Sexy::Color(0, 255, 0));
        g->FillRect(m_position.m_x, m_position.m_y, 4, 4);
    }
    int frame_count() const override { return 2; }
    Sexy::Image* image() const override { return m_image.get(); }
    Sexy::Rect frame_source(int frame) const override { return {4 * frame, 0, 4, 4}; }
    Sexy::Point frame_offset(int) const override { return {0, 0}; }

    // A negative start value shows that no time was handed over, since 0 is a time an entry can
    // really have.
    float play_time = -1.0f;
    bool playing = false;
    int plays = 0;

private:
    std::unique_ptr<Sexy::MemoryImage> m_image;
    Sexy::Point m_position;
    bool m_looped = false;
};

// A skin held in maps: node path, then attribute name, then the value as text. It also records the
// spots it made, the files asked for and the resource groups, so the tests can check what the
// loading screen requested.
class FakeSkin : public HiddenArtLoading::Skin {
public:
    std::map<std::string, std::map<std::string, std::string>> nodes;
    std::map<std::string, boost::shared_ptr<FakeSpot>> spots;
    std::vector<std::string> groups;

    bool value_exists(const std::string& node, const std::string& attribute) override {
        const auto it = nodes.find(node);
        return it != nodes.end() && it->second.count(attribute);
    }
    // Throws for a missing value, and the last test relies on that. The lookup with operator[]
    // below can't add an empty entry, because existence was checked first.
    std::string required(const std::string& node, const std::string& attribute) {
        if (!value_exists(node, attribute))
            throw std::runtime_error("missing " + node + "/@" + attribute);
        return nodes[node][attribute];
    }
    int int_value(const std::string& n, const std::string& a) override {
        return std::stoi(required(n, a));
    }
    float float_value(const std::string& n, const std::string& a) override {
        return std::stof(required(n, a));
    }
    // Only the exact text "true" counts as true; another value gives false, and the fallback
    // serves only when the attribute is absent.
    bool bool_value(const std::string& n, const std::string& a, bool fallback) override {
        return value_exists(n, a) ? required(n, a) == "true" : fallback;
    }
    std::string string_value(const std::string& n, const std::string& a,
                             const std::string& fallback) override {
        return value_exists(n, a) ? required(n, a) : fallback;
    }
    // Positions are written as two integers with one space between, such as "10 10"; a node
    // without one sits at 0 0.
    Sexy::Point position(const std::string& node) override {
        const std::string p = string_value(node, "position", "0 0");
        const auto space = p.find(' ');
        return {std::stoi(p.substr(0, space)), std::stoi(p.substr(space + 1))};
    }
    boost::shared_ptr<HiddenArtLoading::Spot> make_spot(const std::string& node,
                                                        const std::string& file) override {
        // An entry marked "none" gets an empty pointer and leaves no trace in files or spots.
        if (string_value(node, "image", "yes") == "none")
            return {};
        files.push_back(file);
        auto spot = boost::shared_ptr<FakeSpot>(new FakeSpot);
        // The map and the loading screen share the spot, so a test can read or change it while the
        // screen is using it.
        spots[node] = spot;
        return spot;
    }
    Sexy::Font* find_font(const std::string&) override { return nullptr; }
    std::wstring text(const std::string&) override { return L"Loading"; }
    std::wstring text_with_values(const std::string&,
                                  const std::map<std::string, std::string>&) override {
        return L"0%";
    }
    // Loads are logged with "+" and releases with "-" in one list, which keeps their order.
    void load_resources(const std::string& g) override { groups.push_back("+" + g); }
    void release_resources(const std::string& g) override { groups.push_back("-" + g); }
    std::vector<std::string> files;
};

class HiddenArtLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        tarvo::set_tick_source_for_tests(&fake_source);
        // The clock goes to zero before a test builds its HiddenArtLoading, so the times in the
        // tests count from its start.
        set_time_ms(0);
        // The screen size of the black background.
        tarvo::popcap::app_config_values().sync_values();
        // The text's x_max of 40 is the distance the reveal line travels in the left-to-right
        // test.
        skin.nodes[H + "/loading_progress_text"] = {{"position", "0 50"}, {"x_max", "40"}};
    }
    // A null source ends the use of the fake clock, so it does not carry over into other tests.
    void TearDown() override { tarvo::set_tick_source_for_tests(nullptr); }
    void entry(int n, std::map<std::string, std::string> attributes) {
        skin.nodes[H + "/animation" + std::to_string(n)] = std::move(attributes);
    }
    // The red and green of the screen at (x, 11) after a draw at time ms.
    std::pair<int, int> draw_at(HiddenArtLoading& art, std::uint64_t ms, int x = 11) {
        // Sets the clock before drawing, because the phase of an entry follows from the time at
        // the draw. The default point (11, 11) lies inside a 4 x 4 spot placed at 10 10.
        set_time_ms(ms);
        art.draw(&graphics);
        const std::uint32_t p = screen->GetBits()[11 * 64 + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
    }
    const std::string H = "menu/HiddenArtLoading";
    FakeSkin skin;
    std::unique_ptr<Sexy::MemoryImage> screen = tarvo::test::make_image(64, 64);
    // Draws into screen, so it must be declared after it: members are built in the order of their
    // declaration.
    Sexy::Graphics graphics{screen.get()};
};

TEST_F(HiddenArtLoadingTest, AnEntryFadesInPlaysFadesOutAndEndsAsItsSkinSays) {
    // The timeline in seconds: nothing until 1, fading in until 2, playing until 4, fading out
    // until 5, then the last frame stays because hide_at_end is false.
    const std::map<std::string, std::string> timed = {
        {"position", "10 10"},       {"level", "0"},
        {"start_time", "1"},         {"appear_time", "1"},
        {"appear_type", "by_alpha"}, {"play_time", "2"},
        {"alpha_dec_time", "1"},     {"hide_at_end", "false"}};
    // Entry 0 stands at 30 30, away from the sampled pixel, so only entry 1 decides the colours
    // below.
    entry(0, {{"position", "30 30"}, {"level", "0"}, {"start_time", "0"}});
    entry(1, timed);
    HiddenArtLoading art(H, &skin);
    EXPECT_EQ(skin.groups, (std::vector<std::string>{"+HiddenArtLoading"}));
    EXPECT_EQ(skin.files, (std::vector<std::string>{"data/Gui/Screens/Loading/animation0",
                                                    "data/Gui/Screens/Loading/animation1"}));
    EXPECT_FLOAT_EQ(art.loading_time_min(), 5.0f) << "1 + 1 + 2 + 1";
    const auto& spot = skin.spots[H + "/animation1"];
    EXPECT_FLOAT_EQ(spot->play_time, 2.0f);

    struct Phase {
        std::uint64_t ms;
        int red, green;
        const char* what;
    };
    for (const Phase& p :
         {Phase{500, 0, 0, "before the start"}, Phase{1500, 127, 127, "half faded in"},
          Phase{2500, 0, 255, "playing"}, Phase{4500, 127, 127, "half faded out, last frame"},
          Phase{6000, 255, 255, "last frame kept"}}) {
        const auto [red, green] = draw_at(art, p.ms);
        EXPECT_NEAR(red, p.red, 2) << p.what;
        EXPECT_NEAR(green, p.green, 2) << p.what;
    }
    EXPECT_EQ(spot->plays, 1) << "started once, when its play time began";
}

// Entry 1 covers only x and y from 0 to 3, so the pixel sampled at (11, 11) belongs to entry 0. At
// 3 s its one second of play is long over.
TEST_F(HiddenArtLoadingTest, HiddenAtEndUnlessKeptAndLoopedEntriesStartAgain) {
    entry(0, {{"position", "10 10"}, {"level", "1"}, {"start_time", "0"}, {"play_time", "1"}});
    entry(1, {{"position", "0 0"},
              {"level", "0"},
              {"start_time", "0"},
              {"play_time", "1"},
              {"looped", "true"}});
    HiddenArtLoading art(H, &skin);
    EXPECT_EQ(draw_at(art, 3000), std::make_pair(0, 0)) << "hidden after its time";
    auto& looped = *skin.spots[H + "/animation1"];
    // Stands for the end of a pass. The next draw must notice that the spot has stopped and start
    // it again.
    looped.playing = false;
    draw_at(art, 3100);
    EXPECT_TRUE(looped.playing) << "a looped entry starts again";
}

TEST_F(HiddenArtLoadingTest, ARevealEndsWithTheMinimumTimeAndMovesTheTextSplit) {
    // The minimum of 3 s is given by the skin here, and the open times follow from it: entry 0
    // appears for 3 - 1 = 2 s, and entry 1 plays for 3 - 1 - 0.5 = 1.5 s.
    skin.nodes[H]["loading_time_min"] = "3";
    entry(0, {{"position", "10 10"},
              {"level", "0"},
              {"start_time", "1"},
              {"appear_type", "left_to_right"},
              {"play_time_type", "play_while_loading"}});
    entry(1, {{"position", "30 30"},
              {"level", "0"},
              {"start_time", "1"},
              {"appear_time", "0.5"},
              {"play_time_type", "play_while_loading"}});
    HiddenArtLoading art(H, &skin);
    const auto& e = art.entries();
    EXPECT_FLOAT_EQ(e[0].appear_time, 2.0f) << "appears from its start to the minimum time";
    EXPECT_FLOAT_EQ(e[0].play_time, 0.0f);
    EXPECT_FLOAT_EQ(e[1].play_time, 1.5f) << "its one pass ends at the minimum time";
    EXPECT_FLOAT_EQ(skin.spots[H + "/animation1"]->play_time, 1.5f);

    // From x 0 to the text's x_max 40 over two seconds: at 1.6 s the line is at x 12.
    EXPECT_EQ(draw_at(art, 1600, 11).first, 255);
    // The elapsed part is (1.6 - 1) / 2 = 0.3 of 40, so 12 is the first column not yet revealed
    // and 11 the last one shown.
    EXPECT_EQ(draw_at(art, 1600, 12).first, 0);
    EXPECT_EQ(art.text_split_x(), 12);
}

TEST_F(HiddenArtLoadingTest, TheMinimumTimeGatesTheElapsedFlagAndThePercentage) {
    entry(0, {{"position", "0 0"}, {"level", "0"}, {"start_time", "0"}, {"play_time", "2"}});
    // This entry would start at 9 s and has no level, yet it neither raises the minimum time nor
    // throws, because it has no image.
    entry(1, {{"position", "0 0"}, {"image", "none"}, {"start_time", "9"}});
    HiddenArtLoading art(H, &skin);
    EXPECT_FLOAT_EQ(art.loading_time_min(), 2.0f) << "an entry without image takes no part";
    set_time_ms(1000);
    // No draw takes place in this test: the clock is moved and set_progress called. Progress of
    // 0.9 does not set the flag while only 1 of the 2 seconds has passed.
    art.set_progress(0.9f);
    EXPECT_FALSE(art.is_min_time_elapsed());
    EXPECT_FLOAT_EQ(art.time_fraction(), 0.5f);
    set_time_ms(2000);
    art.set_progress(0.9f);
    EXPECT_TRUE(art.is_min_time_elapsed());
    // Even with the clock moved back to the start, the flag has to stay set.
    set_time_ms(0);
    art.set_progress(0.9f);
    EXPECT_TRUE(art.is_min_time_elapsed()) << "never cleared";
    // A minimum of zero or less can't serve as a divisor, so the fraction must read as complete.
    for (float min : {0.0f, -1.0f}) {
        art.set_loading_time_min(min);
        art.set_progress(0.2f);
        EXPECT_FLOAT_EQ(art.time_fraction(), 1.0f) << min;
    }
}

// The exception thrown by the skin's required() has to pass out of the constructor and must not be
// replaced by a default level.
TEST_F(HiddenArtLoadingTest, AMissingRequiredValueRaises) {
    entry(0, {{"position", "0 0"}, {"start_time", "0"}});
    EXPECT_THROW(HiddenArtLoading(H, &skin), std::runtime_error) << "no level";
}

} // namespace
