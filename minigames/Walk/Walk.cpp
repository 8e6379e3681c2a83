/*
 * Runs a walk in which a hero must reach the finish circle without entering an enemy's vision.
 * create_game() loads the obstacles and enemy paths and builds the persons from them, with the
 * hero first in the list. on_update() then moves everybody and switches the state from playing to
 * won or lost; a win loops a scaling effect on the hero, and a loss plays the detection effect and
 * then notifies the host once. In edit mode the persons still move, but nothing is won or lost and
 * input also reaches the editor.
 */
#include "minigames/Walk/Walk.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "minigames/Walk/WalkEditorPanel.h"
#include "minigames/Walk/WalkLossScreen.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Input.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"
#include "support/UniversalDrawer.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <cmath>
#include <cstdio>

namespace tarvo::walk {

namespace {

// Declared with the walk; no one reads it.
popcap::ConfigValueReadOnly<float> config_time_for_hint("walk/@time_for_hint", 30.0f);

const char* const detection_sound =
    "data/Sound/Game/MiniGames/Walk/enemy_vision_detection_animation_start";

} // namespace

// Keys may come in any order. The sort is stable, so keys sharing a time keep their given order,
// which value() relies on for jumps.
void KeyframeCurve::set_keys(const std::vector<std::pair<float, float>>& keys) {
    m_keys = keys;
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Linear between keys and constant outside them; a curve without keys gives 0.
float KeyframeCurve::value(float t) const {
    if (m_keys.empty())
        return 0;
    if (t < m_keys.front().first)
        return m_keys.front().second;
    if (t >= m_keys.back().first)
        return m_keys.back().second;
    // upper_bound finds the first key later than t, and the two returns above guarantee that it
    // has a predecessor. With keys (0, 0), (1, 10), (1, 20), (2, 30), t = 1 yields 20, while a
    // time just before 1 yields nearly 10, so a doubled time makes a step.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                       [](float v, const auto& key) { return v < key.first; });
    const auto prev = next - 1;
    const float span = next->first - prev->first;
    const float k = span > 0 ? (t - prev->first) / span : 0.0f;
    return prev->second + (next->second - prev->second) * k;
}

// Writes exactly eight decimals with a literal dot. Whole and fractional parts are printed
// separately, so the locale's decimal sign never gets in.
std::string walk_number_text(double value) {
    std::string text = value < 0 ? "-" : "";
    double a = std::fabs(value);
    double whole = std::floor(a);
    long long frac = std::llround((a - whole) * 1e8);
    // Rounding can fill the fraction up to a whole: 2.999999999 gives 100000000, which without
    // this carry would print as nine digits after the dot. With it the text is "3.00000000".
    if (frac >= 100000000LL) {
        whole += 1;
        frac -= 100000000LL;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f.%08lld", whole, frac);
    return text + buffer;
}

std::string hero_dump_text(const Vec2& position, float angle) {
    return "Hero\nposition = \"" + walk_number_text(position.x) + ";" +
           walk_number_text(position.y) + "\" angle = \"" + walk_number_text(angle) + "\"\n";
}

// One flag for the whole process. It is handed out by reference, and since restart() does not
// touch it, a sighting stays recorded across restarts.
bool& walk_debug_was_seen() {
    static bool was_seen = false;
    return was_seen;
}

// Loops the hero's scale along a curve after a win. take() must supply the curve first; its last
// key time becomes the period, and start() only rewinds.
class WinEffect {
public:
    explicit WinEffect(Walk& game) : m_game(game) {}
    void take(const WalkKeyframes& keys) {
        m_curve.set_keys(keys.keys);
        m_time = 0;
        m_period = 0;
        if (m_curve.empty())
            soft_check("!m_game.settings().win_effect_hero_scaling_animation.keys.empty()");
        else
            m_period = m_curve.last_time();
    }
    void start() { m_time = 0; }
    void update(float dt) {
        // A period of 0 has to leave here, since the wrapping loop below would never end with it.
        if (!(m_period > 0))
            return;
        m_time += dt;
        // A loop rather than one subtraction, because dt may span several periods: with period 2,
        // a time of 6.5 comes down to 0.5.
        while (m_period <= m_time)
            m_time -= m_period;
        if (WalkHero* hero = m_game.hero())
            hero->set_scale(m_curve.value(m_time));
        else
            soft_check("m_game.hero()");
    }

private:
    Walk& m_game;
    KeyframeCurve m_curve;
    float m_time = 0;
    float m_period = 0;
};

// Plays the loss in two stages on one clock: up to m_duration the curve sets the intensity of the
// seeing enemy's vision, and after that the loss animation runs. The enemy is held weakly, so the
// effect does not keep alive a person the walk has dropped.
class DetectionEffect {
public:
    explicit DetectionEffect(Walk& game) : m_game(game) {}
    void take(const WalkKeyframes& keys, const game::lib::ImagesCache::AnimationPtr& loss) {
        m_curve.set_keys(keys.keys);
        m_duration = 0;
        if (m_curve.empty())
            soft_check("!vision_intensity_animation.keys.empty()");
        else
            m_duration = m_curve.last_time();
        m_render.set_animation(loss);
    }
    // True when the start sound should play.
    bool start(const boost::shared_ptr<WalkEnemy>& enemy) {
        if (!m_enemy.expired() || !enemy)
            soft_check("m_enemy.expired() && !enemy.expired()");
        m_enemy = enemy;
        m_time = 0;
        m_render.set_time(0);
        return m_duration > 0;
    }
    void update(float dt) {
        m_time += dt;
        if (m_time <= m_duration) {
            // The curve is expected to stay within 0 to 1. A value of 0.5 gives 127, which goes
            // into the top byte above three full colour bytes: 0x7FFFFFFF. Values outside the
            // range are reported and leave the colour alone.
            const int color_i = int(m_curve.value(m_time) * 255);
            const boost::shared_ptr<WalkEnemy> enemy = m_enemy.lock();
            if (!enemy || color_i < 0 || color_i > 255)
                soft_check("!m_enemy.expired() && 0 <= color_i && color_i <= 255");
            else
                enemy->vision().set_colour((std::uint32_t(color_i) << 24) | 0xFFFFFFu);
        } else if (m_render.has_animation()) {
            m_render.update(dt);
        }
    }
    void draw(Sexy::Graphics& g) {
        if (m_duration < m_time && m_render.has_animation())
            m_render.draw(g);
    }
    bool finished() const {
        // Without a loss animation the effect ends as soon as the clock passes m_duration. The
        // comparison is strict, as in draw(), so the last moment of the curve still belongs to the
        // first stage.
        return m_duration < m_time && (!m_render.has_animation() || m_render.is_finished());
    }
    void forget() { m_enemy.reset(); }

private:
    Walk& m_game;
    boost::weak_ptr<WalkEnemy> m_enemy;
    popcap::a3d::AnimationRender m_render;
    KeyframeCurve m_curve;
    float m_time = 0;
    float m_duration = 0;
};

struct Walk::Impl {
    // The walk is still under construction here; win and detection only store the reference.
    explicit Impl(Walk& walk) : editor(walk), win(walk), detection(walk) {}

    game::lib::ImagesCache cache;
    // Never left null, so settings() can be dereferenced before create_game() has run.
    boost::shared_ptr<WalkSettings> settings = boost::make_shared<WalkSettings>();
    int state = playing;
    WalkCollisions collisions;
    int mode = play;
    WalkEditor editor;
    game::gui::UniversalDrawer finish_drawer;
    WinEffect win;
    DetectionEffect detection;
    bool loss_notified = false;
};

Walk::Walk()
    : MiniGameWith("settings", game::lib::OnWrongSettings::play_defaults),
      m(std::make_unique<Impl>(*this)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Walk::~Walk() = default;

void Walk::reset() {
    m->settings = boost::make_shared<WalkSettings>();
    persons.clear();
    m->loss_notified = false;
}

void Walk::create_game(const boost::shared_ptr<WalkSettings>& settings,
                       const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
    const std::string& dir = m->settings->graphics_dir;
    m->collisions.bind(this, dir);
    // The paths must be loaded before create_persons(), which makes one enemy for each of them.
    m->editor.load(dir + "/enemies.dat");
    create_persons();

    game::gui::UniversalDrawer& finish = m->finish_drawer;
    if (!finish.load(dir + "/finish", &m->cache, false))
        soft_check("finish_drawer_inited_success");
    const Vec2& at = m->settings->hero_finish.position;
    math::Point2<int> position(int(at.x), int(at.y));
    // The finish point is the picture's centre, while the drawer is placed by its top-left corner:
    // a 64 by 48 picture at (300, 200) goes to (268, 176). Without an image the point is used
    // directly.
    if (const boost::shared_ptr<Sexy::Image>& image = finish.image()) {
        position.x -= image->GetWidth() / 2;
        position.y -= image->GetHeight() / 2;
    }
    finish.set_position(position);
    if (m->settings->hero_finish.animation_play_time > 0)
        finish.set_animation_cycle_time(m->settings->hero_finish.animation_play_time);
    // A drawer with a plain image is told to loop here. Any other kind has to be looped by its own
    // data, so that is only checked.
    if (finish.image()) {
        game::gui::UniversalDrawer::AnimationParams params;
        params.looped = true;
        params.cycle_time = m->settings->hero_finish.animation_play_time;
        finish.set_animation_params(params);
    } else if (!finish.is_looped()) {
        soft_check("m.finish_drawer.looped()");
    }
    finish.enable();

    m->win.take(m->settings->win_effect_hero_scaling_animation);
    m->detection.take(m->settings->enemy_vision_detection_animation,
                      m->cache.load_a3d(dir + "/loss"));
}

void Walk::create_persons() {
    persons.clear();
    persons.reserve(m->editor.paths().size() + 1);
    // The hero has to be element 0: hero(), is_complete() and find_seeing_enemy() all look for it
    // there.
    persons.push_back(boost::make_shared<WalkHero>());
    for (const boost::shared_ptr<WalkEnemyPath>& path : m->editor.paths())
        persons.push_back(boost::make_shared<WalkEnemy>(*path));
    for (const boost::shared_ptr<WalkPerson>& person : persons)
        person->set_game(this);
}

int Walk::mode() const {
    return m->mode;
}

void Walk::set_mode(int mode) {
    m->mode = mode;
    // Going back to play rebuilds everybody from the editor's current paths, so edits take effect
    // and the walk begins anew. Entering edit mode keeps the persons as they stand.
    if (mode == play)
        create_persons();
}

int Walk::state() const {
    return m->state;
}

const WalkSettings& Walk::settings() const {
    return *m->settings;
}

WalkCollisions& Walk::collisions() {
    return m->collisions;
}

const WalkCollisions& Walk::collisions() const {
    return m->collisions;
}

WalkEditor& Walk::editor() {
    return m->editor;
}

const WalkEditor& Walk::editor() const {
    return m->editor;
}

// Null, after a report, when the list is empty or does not begin with a hero; callers have to test
// the result.
WalkHero* Walk::hero() const {
    auto* first = persons.empty() ? nullptr : dynamic_cast<WalkHero*>(persons.front().get());
    if (!first)
        soft_check("!persons.empty() && dynamic_cast<WalkHero*>(persons[0].get())");
    return first;
}

void Walk::restart() {
    m->state = playing;
    m->loss_notified = false;
    // DetectionEffect::start() expects no enemy from an earlier loss. Dropping the link here makes
    // that hold even if something else still owns the old enemy.
    m->detection.forget();
    create_persons();
}

boost::shared_ptr<Sexy::Image> Walk::load_image(const std::string& path) {
    return m->cache.load_image(path);
}

math::Point2<float> Walk::cursor_position() const {
    const math::Point2<int> p = m->settings->cursor_position_callback();
    return math::Point2<float>(float(p.x), float(p.y));
}

void Walk::toggle_editor_target() {
    // Flips between targets 0 and 1.
    m->editor.set_target(1 - m->editor.target());
}

bool Walk::save_obstacles() {
    return m->collisions.save();
}

// Both files are attempted independently: the paths are saved before the hero is looked up, and
// the hero's text is written even when saving the paths failed. The result is true only if both
// succeeded.
bool Walk::save_enemies() {
    const bool saved = m->editor.save();
    const WalkHero* h = hero();
    if (!h)
        return false;
    return save_walk_edit_file("hero.txt", hero_dump_text(h->position(), h->angle())) && saved;
}

// Returns the first seeing enemy in path order, or null. A missing hero gives null without a
// report, unlike hero(), so drawing code can ask at any time.
boost::shared_ptr<WalkEnemy> Walk::find_seeing_enemy() const {
    const WalkHero* h = persons.empty() ? nullptr : dynamic_cast<WalkHero*>(persons[0].get());
    if (!h)
        return {};
    for (const boost::shared_ptr<WalkPerson>& person : persons)
        if (auto enemy = boost::dynamic_pointer_cast<WalkEnemy>(person))
            if (enemy->vision().contains(h->position()))
                return enemy;
    return {};
}

bool Walk::hero_seen() const {
    return bool(find_seeing_enemy());
}

bool Walk::key_down(int key) const {
    return input() && input()->is_key_down(key);
}

void Walk::on_developer_key(int key) {
    if (!walk_cheating())
        return;
    if (key == walk_key_e) {
        toggle_editor_target();
    } else if (key == walk_key_s) {
        save_obstacles();
        save_enemies();
    } else if (key == walk_key_f4) {
        set_mode(mode() == play ? edit : play);
    }
}

bool Walk::is_complete() const {
    if (m->mode != play)
        soft_check("mode() == play");
    const WalkHero* h = persons.empty() ? nullptr : dynamic_cast<WalkHero*>(persons[0].get());
    if (!h) {
        soft_check("m.hero()");
        return true;
    }
    const float r = m->settings->hero_finish.radius;
    // Squared lengths avoid a root, and the edge counts as inside: with radius 5, a hero 3 right
    // and 4 below the centre gives 25 >= 25 and has arrived.
    return r * r >= length_sq(h->position() - m->settings->hero_finish.position);
}

void Walk::on_update(float dt) {
    ProfileScope scope("Walk::on_update()");
    m->finish_drawer.update(dt);
    // Persons keep moving so that edited paths can be watched, but the return skips the finish and
    // vision tests.
    if (m->mode == edit) {
        for (const boost::shared_ptr<WalkPerson>& person : persons)
            person->update(dt);
        m->editor.update();
        return;
    }
    if (m->state == playing) {
        for (const boost::shared_ptr<WalkPerson>& person : persons)
            person->update(dt);
        // The finish is tested before the enemies' vision, so a hero who arrives and is seen in
        // the same step wins. From then on the persons are no longer updated.
        if (is_complete()) {
            m->state = won;
            m->win.start();
        } else if (const boost::shared_ptr<WalkEnemy> enemy = find_seeing_enemy()) {
            m->state = lost;
            if (m->detection.start(enemy))
                play_sound(detection_sound, false);
        }
    } else if (m->state == lost) {
        m->detection.update(dt);
        if (m->detection.finished() && !m->loss_notified) {
            if (!m->settings->loss_notify) {
                soft_check("settings().loss_notify");
            } else {
                // Set before the call because restart() clears it. Set afterwards, it would
                // overwrite that reset, and the next loss would go unreported.
                m->loss_notified = true;
                // The host's screen may restart the walk from inside the call.
                const boost::function<void()> notify = m->settings->loss_notify;
                // Called through a local copy, which stays alive even if the call replaces the
                // settings that hold the original.
                notify();
            }
        }
    } else if (m->state == won) {
        m->win.update(dt);
    }
}

// After a loss the buttons wait for the restart, except in edit mode.
bool Walk::to_persons(void (WalkPerson::*event)()) {
    // A win blocks the buttons as well. The result is true only in edit mode and tells the caller
    // to pass the event on to the editor.
    if (m->state != playing && m->mode != edit)
        return false;
    // Indexed, with the size read again at each step, because a handler that changes the list
    // would invalidate iterators.
    for (std::size_t i = 0; i < persons.size(); ++i)
        (persons[i].get()->*event)();
    return m->mode == edit;
}

void Walk::on_select_press() {
    if (to_persons(&WalkPerson::on_select_press))
        m->editor.on_select_press();
}

void Walk::on_select_release() {
    if (to_persons(&WalkPerson::on_select_release))
        m->editor.on_select_release();
}

void Walk::on_context_press() {
    to_persons(&WalkPerson::on_context_press);
}

void Walk::on_context_release() {
    if (to_persons(&WalkPerson::on_context_release))
        m->editor.on_context_release();
}

void draw_walk_marker(Sexy::Graphics& g, const Vec2& p) {
    // The marker is a square centred on the point: a radius of 5 gives a side of 10, starting 5
    // pixels left of and above it.
    const int side = int(2 * walk_place_radius());
    g.FillRect(int(p.x) - side / 2, int(p.y) - side / 2, side, side);
}

void draw_walk_arrow(Sexy::Graphics& g, const Vec2& from, const Vec2& to) {
    // A line of a pixel or less is dropped; for two equal points there would be no direction to
    // take a unit vector from.
    if (!(length_sq(to - from) > 1))
        return;
    const Vec2 u = unit(to - from);
    const Vec2 n = perp(u);
    // The head's strokes end 10 pixels back along the line and 3 to either side. An arrow from (0,
    // 0) to (100, 0) gets them at x = 90, with y at -3 and 3.
    const Vec2 left = to - u * 10 - n * 3;
    const Vec2 right = to - u * 10 + n * 3;
    g.DrawLine(int(from.x), int(from.y), int(to.x), int(to.y));
    g.DrawLine(int(to.x), int(to.y), int(left.x), int(left.y));
    g.DrawLine(int(to.x), int(to.y), int(right.x), int(right.y));
}

void Walk::draw_enemies_marking(Sexy::Graphics& g) const {
    ProfileScope scope("draw enemies_marking");
    for (const boost::shared_ptr<WalkEnemyPath>& path : m->editor.paths()) {
        const std::vector<WalkPathPoint>& points = path->points;
        g.SetColor(Sexy::Color(255, 0, 0));
        // Starts at 1 because each step draws the segment from the previous point, so a path with
        // a single point shows nothing.
        for (std::size_t k = 1; k < points.size(); ++k) {
            draw_walk_marker(g, points[k - 1].pos);
            draw_walk_marker(g, points[k].pos);
            draw_walk_arrow(g, points[k - 1].pos, points[k].pos);
        }
        // The segment that closes the loop is darker, which tells it apart from the path's own
        // order of points.
        if (path->circular && points.size() > 1) {
            g.SetColor(Sexy::Color(155, 0, 0));
            draw_walk_arrow(g, points.back().pos, points.front().pos);
        }
    }
}

void Walk::draw_debug_texts(Sexy::Graphics& g) {
    popcap::Skin* skin = popcap::skin();
    Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr;
    if (m->mode < 0 || m->mode > 1)
        soft_check("0 <= m.mode && m.mode < 2");
    if (font) {
        g.SetFont(font);
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawString(m->mode == edit ? L"edit" : L"play", 50, 50);
    }
    if (m->mode == edit)
        m->editor.draw(g);
    // Worked out even without a font, so the lasting flag keeps recording while no text can be
    // shown.
    const bool seen_now = hero_seen();
    walk_debug_was_seen() |= seen_now;
    if (font) {
        g.SetFont(font);
        g.SetColor(Sexy::Color(255, 0, 0));
        g.DrawString(std::wstring(L"was_seen = ") + (walk_debug_was_seen() ? L"true" : L"false"),
                     200, 50);
        g.DrawString(seen_now ? L"see_now" : L"", 200, 100);
    }
}

void Walk::draw(Sexy::Graphics& g) {
    if (const boost::shared_ptr<Sexy::Image> background =
            load_image(m->settings->graphics_dir + "/background"))
        g.DrawImage(background.get(), 0, 0);
    m->collisions.draw(g);
    // All vision areas are drawn before any person, so no person is covered by another's area. The
    // hero's own area shows only when its switch is on.
    for (const boost::shared_ptr<WalkPerson>& person : persons)
        if (dynamic_cast<const WalkEnemy*>(person.get()) || walk_draw_hero_vision())
            person->vision().draw(g);
    m->finish_drawer.draw(g);
    for (const boost::shared_ptr<WalkPerson>& person : persons)
        person->draw(g);
    if (m->mode == play && m->state == lost)
        m->detection.draw(g);
    const bool cheating = walk_cheating();
    if (cheating)
        draw_enemies_marking(g);
    // draw_debug_texts() draws the editor itself in edit mode; the else keeps it from being drawn
    // twice.
    if (cheating) {
        draw_debug_texts(g);
    } else if (m->mode == edit) {
        m->editor.draw(g);
    }
}

void install_row() {
    game::gui::MiniGameRowOf<Walk> row;
    row.wire_settings = [](WalkSettings& settings, const game::gui::MiniGameWiring& wiring) {
        game::gui::MiniGameScreen* screen = &wiring.screen;
        // Captures the plain screen pointer and not the wiring, which is only a reference passed
        // to this call. The screen must therefore outlive the settings and the notice.
        settings.loss_notify = [screen] {
            popcap::ScreenSystem* system = screen->screen_system();
            const auto notice = boost::make_shared<WalkLossScreen>(system, [screen] {
                // The game is looked up when the notice calls back, not when the loss happens, so
                // a screen that by then holds another game or none is left alone.
                if (auto* walk = dynamic_cast<Walk*>(screen->mini_game()))
                    walk->restart();
            });
            if (game::gui::SessionControllerBase* c = game::gui::session_controller_of(system))
                c->push_modal_screen(notice);
        };
    };
    row.on_developer_key = [](Walk& walk, int key) { walk.on_developer_key(key); };
    // The editor's panel is made at the first switch to mode edit.
    row.after_create = [](Walk& walk, const game::gui::MiniGameWiring& wiring) {
        wiring.screen.add_panel(game::gui::make_walk_editor_slot(wiring.root, walk));
    };
    game::gui::set_mini_game_row(game::lib::mini_game_walk, row.row());
}

} // namespace tarvo::walk
