/*
 * Turns plain test values into a running Walk. A test first sets the speed, start, finish and
 * radius fields and writes the layout files, then calls start_walk, which renders the fields as
 * XML through node(), loads them into new settings and starts a new Walk on them. Fields changed
 * later reach the game only with the next start_walk. After the start, tests reach the live
 * persons through hero() and enemy().
 */
#pragma once
// A walk run through the mini-game harness: its pictures generated into the harness folder
// ("walk/..."), its layout files written through the walk's own writers, its settings node
// built from the values a test changes.
#include "base/config/ConfigValues.h"
#include "minigames/Walk/Walk.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace tarvo::test {

class WalkFixture : public MiniGameHarness {
protected:
    // Colours of the generated pictures.
    static constexpr std::uint32_t background_colour = 0xFF101010;
    static constexpr std::uint32_t hero_colour = 0xFF00C000;
    static constexpr std::uint32_t enemy_colour = 0xFFC00000;
    // The cone is told apart by its blue byte: the other colours keep blue at 0x10 or less, so a
    // drawing test can look for blue above 0x80.
    static constexpr std::uint32_t cone_colour = 0xFF0000FF;
    static constexpr std::uint32_t finish_colour = 0xFFE0E000;

    void SetUp() override {
        MiniGameHarness::SetUp();
        // The flag sits in application-wide values, so it is cleared before and after a test;
        // otherwise one test's setting would reach the next.
        set_cheating(false);
        write_image("walk/background", 400, 300, background_colour);
        write_image("walk/hero", 10, 10, hero_colour);
        write_image("walk/enemy", 10, 10, enemy_colour);
        // R = 80 and a half-angle whose cosine is exactly 0.8.
        write_image("walk/vision_sector", 96, 80, cone_colour);
        write_image("walk/finish", 20, 20, finish_colour);
    }
    void TearDown() override {
        set_cheating(false);
        MiniGameHarness::TearDown();
    }
    static void set_cheating(bool on) {
        popcap::app_config_values().set("debug/@cheating", on);
        popcap::app_config_values().sync_values();
    }

    void write_obstacles(const std::vector<walk::CollisionSegment>& segments) {
        dir.write("walk/obstacles.dat", walk::obstacles_file_bytes(segments));
    }
    // Each path its points, open unless circular.
    void write_enemies(const std::vector<std::vector<walk::Vec2>>& paths, bool circular = false) {
        walk::WalkEnemyPaths list;
        for (const auto& points : paths) {
            auto path = boost::make_shared<walk::WalkEnemyPath>();
            // The empty second member is the point's rotation list; a test that needs rotations
            // builds its paths itself and calls write_enemy_paths.
            for (const walk::Vec2& p : points)
                path->points.push_back({p, {}});
            path->circular = circular;
            list.push_back(path);
        }
        write_enemy_paths(list);
    }
    void write_enemy_paths(const walk::WalkEnemyPaths& paths) {
        dir.write("walk/enemies.dat", walk::enemies_file_bytes(paths));
    }

    // The detection pulse falls from 1 to 0.2 at 0.25 s and is over at 0.5 s; the loss tests time
    // their checks by these keys.
    std::string node() const {
        std::ostringstream s;
        s << "<mini_games><walk graphics_dir=\"walk\">"
          << "<hero_speed_params speed_max_abs=\"" << hero_speed << "\" rotation_speed_abs=\"10\"/>"
          << "<enemy_speed_params speed_max_abs=\"" << enemy_speed
          << "\" rotation_speed_abs=\"10\"/>"
          << "<enemy turn_to_hero_radius=\"" << turn_radius
          << "\" turn_to_hero_speed=\"4\"><vision_detection_animation>"
          << "<key_0 time=\"0\" value=\"1\"/><key_1 time=\"0.25\" value=\"0.2\"/>"
          << "<key_2 time=\"0.5\" value=\"1\"/></vision_detection_animation></enemy>"
          << "<hero_start position=\"" << start.x << ";" << start.y << "\" angle=\"0\"/>"
          << "<hero_finish position=\"" << finish.x << ";" << finish.y << "\" radius=\""
          << finish_radius << "\"/>"
          << "<win_effect><hero_scaling_animation><key_0 time=\"0\" value=\"1\"/>"
          << "<key_1 time=\"0.5\" value=\"1.5\"/></hero_scaling_animation></win_effect>"
          << "</walk></mini_games>";
        return s.str();
    }

    // A second call destroys the earlier Walk, so references to it must not be used afterwards.
    walk::Walk& start_walk() {
        set_settings_xml(node());
        settings = boost::make_shared<walk::WalkSettings>();
        load_settings(*settings, "walk");
        settings->loss_notify = [this] { ++loss_notifies; };
        walk_game = std::make_unique<walk::Walk>();
        MiniGameHarness::start(*walk_game, settings);
        return *walk_game;
    }
    walk::WalkHero& hero() const { return *walk_game->hero(); }
    // The hero is persons[0], hence the + 1; a wrong k throws from at().
    walk::WalkEnemy& enemy(std::size_t k = 0) const {
        return dynamic_cast<walk::WalkEnemy&>(*walk_game->persons.at(k + 1));
    }

    float hero_speed = 120;
    float enemy_speed = 60;
    // The radius test is strict, so 0 means that no hero distance turns the enemy.
    float turn_radius = 0;
    walk::Vec2 start{40, 150};
    walk::Vec2 finish{360, 150};
    float finish_radius = 10;

    // Declared before walk_game, so the walk is destroyed first.
    boost::shared_ptr<walk::WalkSettings> settings;
    std::unique_ptr<walk::Walk> walk_game;
    // Not reset by start_walk: it counts over all walks of a test.
    int loss_notifies = 0;
};

} // namespace tarvo::test
