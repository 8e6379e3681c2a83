#pragma once
// The walk mini-game (type 6): the player leads a hero with the mouse from its start to a finish
// circle past enemies that patrol their paths and watch a cone of vision; obstacle segments
// block movement and the opaque ones also the view. Seen by an enemy, the attempt is lost (the
// vision pulses, a loss animation plays, the host's loss screen restarts it); the hero's centre
// in the finish circle wins. In mode edit a developer draws the obstacles and the patrol paths.
#include "Gui/minigame/MiniGameBase.h"
#include "minigames/Walk/WalkCollisions.h"
#include "minigames/Walk/WalkEditor.h"
#include "minigames/Walk/WalkPersons.h"
#include "minigames/Walk/WalkSettings.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::walk {

// Values between keys linearly interpolated; before the first key its value, from the last
// key on its value, 0 without keys.
class KeyframeCurve {
public:
    void set_keys(const std::vector<std::pair<float, float>>& keys);
    float value(float t) const;
    bool empty() const { return m_keys.empty(); }
    float last_time() const { return m_keys.empty() ? 0.0f : m_keys.back().first; }

private:
    std::vector<std::pair<float, float>> m_keys;
};

// "-" when negative, the integer part, ".", then exactly 8 fractional digits.
std::string walk_number_text(double value);
// The two lines of the hero dump "hero.txt".
std::string hero_dump_text(const Vec2& position, float angle);

// Set by the cheating overlay once any enemy has seen the hero; never cleared.
bool& walk_debug_was_seen();

class Walk : public game::lib::MiniGameWith<WalkSettings> {
public:
    enum Mode { play = 0, edit = 1 };
    enum State { playing = 0, lost = 1, won = 2 };

    Walk();
    ~Walk() override;

    void create_game(const boost::shared_ptr<WalkSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // The hero's centre within the finish circle (the boundary counts).
    bool is_complete() const override;
    void reset() override;

    int mode() const;
    // Entering play re-makes the persons from the current paths; the state stays.
    void set_mode(int mode);
    int state() const;
    const WalkSettings& settings() const;
    WalkCollisions& collisions();
    const WalkCollisions& collisions() const;
    WalkEditor& editor();
    const WalkEditor& editor() const;

    // The first person when it is the hero; null otherwise (with the soft check).
    WalkHero* hero() const;
    // Element 0 is the hero, then one enemy per path.
    std::vector<boost::shared_ptr<WalkPerson>> persons;

    // The host's loss screen: everyone back at the start, patrols from their first point.
    void restart();
    boost::shared_ptr<Sexy::Image> load_image(const std::string& path);
    math::Point2<float> cursor_position() const;
    void toggle_editor_target();
    bool save_obstacles();
    // "enemies.dat", then the hero dump "hero.txt" in the current folder.
    bool save_enemies();
    boost::shared_ptr<WalkEnemy> find_seeing_enemy() const;
    bool hero_seen() const;
    // The host's developer keys (with "debug/@cheating"): E target, S save, F4 play/edit.
    void on_developer_key(int key);

    // The keyboard of the host (null without one).
    bool key_down(int key) const;

protected:
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;

private:
    // The event to every person unless the buttons wait for a restart; true in edit mode.
    bool to_persons(void (WalkPerson::*event)());
    void create_persons();
    void draw_enemies_marking(Sexy::Graphics& g) const;
    void draw_debug_texts(Sexy::Graphics& g);

    struct Impl;
    std::unique_ptr<Impl> m;
};

// Key codes of the host's keyboard.
enum WalkKey : int {
    walk_key_left = 37,
    walk_key_up = 38,
    walk_key_right = 39,
    walk_key_down = 40,
    walk_key_delete = 46,
    walk_key_e = 69,
    walk_key_s = 83,
    walk_key_f4 = 115,
};

// A marker: a filled square of side 2 * "editor/@place_radius" centred on p.
void draw_walk_marker(Sexy::Graphics& g, const Vec2& p);
// A line with a head at its end, only when the ends are more than 1 pixel apart.
void draw_walk_arrow(Sexy::Graphics& g, const Vec2& from, const Vec2& to);

// Fills the mini-game table's row of type 6: the game, its settings, the loss screen behind
// loss_notify, the developer keys and the editor's panel.
void install_row();

} // namespace tarvo::walk
