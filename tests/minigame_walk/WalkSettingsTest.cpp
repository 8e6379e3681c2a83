/*
 * Checks how WalkSettings is filled from the mini-game XML, through the same parser and settings
 * loader for a complete node and for a sparse one. Each test passes a walk node to the fixture,
 * which writes it to a file, parses it and returns the loaded settings by value. The tests then
 * compare fields and count log lines, because a value that reads as zero looks the same in the
 * struct whether it was given or missing.
 */
#include "minigames/Walk/WalkSettings.h"

#include "base/xml/XmlValues.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using walk::WalkSettings;

class WalkSettingsTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // Logging must be running before load() is called, since both tests judge the loader
        // partly by the lines it leaves in the log.
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
    }
    // The node is wrapped in the mini_games root here, so callers pass only the walk element,
    // whose name must match the "walk" path given to settings.load.
    WalkSettings load(const std::string& node_xml) {
        dir.write("mini_games.xml", "<mini_games>" + node_xml + "</mini_games>");
        popcap::XmlValues values;
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning
        // void. After a failed parse the test therefore goes on, and later checks may fail as
        // well.
        EXPECT_TRUE(values.load(dir / "mini_games.xml"));
        WalkSettings settings;
        settings.load(values, "walk");
        return settings;
    }
};

TEST_F(WalkSettingsTest, AFullNodeReadsEveryValueAndKeysStopAtTheFirstGap) {
    const WalkSettings s = load(R"(<walk graphics_dir="data/walk">
        <hero_speed_params speed_max_abs="120" acceleration_abs="1" back_acceleration_abs="2"
                           rotation_speed_abs="6.5"/>
        <enemy_speed_params speed_max_abs="60" rotation_speed_abs="3"/>
        <enemy turn_to_hero_radius="80" turn_to_hero_speed="2.5">
          <vision_detection_animation>
            <key_0 time="0" value="1"/><key_1 time="0.5" value="0.2"/><key_3 time="2" value="9"/>
          </vision_detection_animation>
        </enemy>
        <hero_start position="40.5;700" angle="1.5"/>
        <hero_finish position="900;60.25" radius="25" animation_play_time="1.25"/>
        <win_effect><hero_scaling_animation><key_0 time="0" value="1"/></hero_scaling_animation>
        </win_effect></walk>)");
    EXPECT_EQ(s.graphics_dir, "data/walk");
    EXPECT_FLOAT_EQ(s.hero_speed_params.speed_max_abs, 120);
    EXPECT_FLOAT_EQ(s.hero_speed_params.back_acceleration_abs, 2);
    EXPECT_FLOAT_EQ(s.hero_speed_params.rotation_speed_abs, 6.5f);
    EXPECT_FLOAT_EQ(s.enemy_speed_params.speed_max_abs, 60);
    // The XML gives the enemy no acceleration_abs, so it reads 0, and the last check of this test
    // shows that this gap is not reported.
    EXPECT_FLOAT_EQ(s.enemy_speed_params.acceleration_abs, 0);
    EXPECT_FLOAT_EQ(s.enemy.turn_to_hero_radius, 80);
    EXPECT_FLOAT_EQ(s.enemy.turn_to_hero_speed, 2.5f);
    EXPECT_FLOAT_EQ(s.hero_start.position.x, 40.5f);
    EXPECT_FLOAT_EQ(s.hero_start.position.y, 700);
    EXPECT_FLOAT_EQ(s.hero_start.angle, 1.5f);
    EXPECT_FLOAT_EQ(s.hero_finish.position.y, 60.25f);
    EXPECT_FLOAT_EQ(s.hero_finish.radius, 25);
    EXPECT_FLOAT_EQ(s.hero_finish.animation_play_time, 1.25f);
    // key_2 is missing: key_3 is never reached.
    const std::vector<std::pair<float, float>> keys = {{0, 1}, {0.5f, 0.2f}};
    // Pairs are (time, value) and compare exactly, so two of the three key nodes in the XML must
    // arrive, in order.
    EXPECT_EQ(s.enemy_vision_detection_animation.keys, keys);
    EXPECT_EQ(s.win_effect_hero_scaling_animation.keys.size(), 1u);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
    EXPECT_EQ(log_count("Not exists value for"), 0u);
}

TEST_F(WalkSettingsTest, MissingValuesGiveZerosAndTheRequiredOnesAreReported) {
    const WalkSettings s = load(R"(<walk graphics_dir="g"><hero_start position="12"/>
        <hero_finish position="300;200"/></walk>)");
    // Facing +x, never moving, never turning; only the finish's exact centre reaches it.
    EXPECT_EQ(s.hero_start.angle, 0);
    EXPECT_EQ(s.hero_speed_params.speed_max_abs, 0);
    EXPECT_EQ(s.hero_speed_params.rotation_speed_abs, 0);
    EXPECT_EQ(s.enemy_speed_params.speed_max_abs, 0);
    EXPECT_EQ(s.hero_finish.radius, 0);
    EXPECT_EQ(s.hero_finish.animation_play_time, 0);
    // A position without ";" has no y.
    EXPECT_FLOAT_EQ(s.hero_start.position.x, 12);
    EXPECT_EQ(s.hero_start.position.y, 0);
    EXPECT_TRUE(s.enemy_vision_detection_animation.keys.empty());
    // Logged paths start below the mini_games root, with "@" before an attribute name.
    EXPECT_EQ(log_count("Not exists value for: walk/hero_finish/@radius"), 1u) << log_text();
    EXPECT_EQ(log_count("Not exists value for: walk/enemy/@turn_to_hero_radius"), 1u);
    // The text stops at the element's name, so a zero count covers all its attributes: absent
    // speeds stay silent, unlike the absent radius.
    EXPECT_EQ(log_count("Not exists value for: walk/hero_speed_params"), 0u);
    // The searched text is a condition naming the field, so renaming the field may require
    // changing this string too.
    EXPECT_EQ(log_count("!enemy_vision_detection_animation.keys.empty()"), 1u);
    EXPECT_EQ(log_count("!win_effect_hero_scaling_animation.keys.empty()"), 1u);
}

} // namespace
} // namespace tarvo::test
