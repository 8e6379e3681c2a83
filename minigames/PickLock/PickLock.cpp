/*
 * Runs the lock-picking game as a whole: it owns the settings, the key and the door handle, passes
 * frames and select presses to them and draws them in layers. The key judges the mouse and calls
 * success_click() here for a correct step, while a foul goes from the key straight to the handle.
 * Both parts reach the settings and each other through this owner, so the settings are stored
 * before the parts are made. install_row() ties the settings' callbacks to game packets and adds
 * the plane panel.
 */
#include "minigames/PickLock/PickLock.h"

#include "Gui/minigame/MiniGameTable.h"
#include "animation/Matrix4.h"
#include "base/config/ConfigValues.h"
#include "base/util/ProfileScope.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::pick_lock {

struct PickLock::Impl {
    boost::shared_ptr<PickLockSettings> settings;
    boost::shared_ptr<PickLockKey> key;
    boost::shared_ptr<PickLockDoorHandle> door_handle;
};

PickLock::PickLock()
    : MiniGameWith("dynamic_pointer_cast<PickLockSettings>(settings)"),
      m(std::make_unique<Impl>()) {}

PickLock::~PickLock() = default;

void PickLock::create_game(
    const boost::shared_ptr<PickLockSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
    // Without iterations the lock would open at once; without its key's picture it cannot be
    // picked.
    const boost::shared_ptr<PickLockSettings> made = m->settings;
    if (made->pick_iterations.empty()) {
        // reset() drops the game's own pointer; the local one keeps the settings alive for the
        // refusal.
        reset();
        made->refuse_setting("/PickIterations/@angle_xoy_0",
                             "is missing: the lock needs an iteration to pick");
    }
    if (!load_image(made->graphics_dir + "/key")) {
        reset();
        made->refuse_setting("/@graphics_dir",
                             "\"" + made->graphics_dir + "\" has no picture \"key\"");
    }
    // The key's constructor already reports the first action through on_action and shows its hint,
    // so the callbacks must be wired by now.
    m->key = boost::make_shared<PickLockKey>(*this);
    m->door_handle = boost::make_shared<PickLockDoorHandle>(*this);
}

void PickLock::reset() {
    // The parts first: they read the settings as they go.
    m->door_handle.reset();
    m->key.reset();
    m->settings.reset();
}

PickLockSettings* PickLock::settings() const {
    return m->settings.get();
}

PickLockKey* PickLock::key() const {
    return m->key.get();
}

PickLockDoorHandle* PickLock::door_handle() const {
    return m->door_handle.get();
}

math::Point2<float> PickLock::mouse_position() const {
    const math::Point2<int> p = m->settings ? m->settings->cursor_position() : math::Point2<int>();
    return {float(p.x), float(p.y)};
}

boost::shared_ptr<Sexy::Image> PickLock::load_image(const std::string& path) {
    return cache().load_image(path);
}

game::lib::ImagesCache& PickLock::images() {
    return cache();
}

void PickLock::sound(const std::string& path) {
    play_sound(path, false);
}

// The key calls this twice per iteration, once for the angle and once for the depth. It needs the
// handle, so create_game() must have finished.
void PickLock::success_click() {
    sound("data/Sound/Game/PickLock/success_lock_click");
    m->door_handle->success_click();
}

// With three iterations the count must reach 3 and the last click's turn of the handle must have
// ended. The settings are tested first because the key and the handle are null before
// create_game() and after reset().
bool PickLock::is_complete() const {
    return m->settings && m->key->iteration() >= m->settings->pick_iterations.size() &&
           !m->door_handle->busy();
}

void PickLock::on_update(float dt) {
    ProfileScope scope("PickLock::on_update()");
    if (!m->settings)
        return;
    // The key goes first: a click or foul it starts moves the handle in the same frame, and the
    // handle judges the warning band from the key's new place. The key sees the handle come to
    // rest one frame later.
    m->key->update(dt);
    m->door_handle->update(dt);
}

void PickLock::on_select_press() {
    if (m->key)
        m->key->take();
}

void PickLock::on_select_release() {
    if (m->key)
        m->key->release();
}

void PickLock::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    const PickLockSettings& s = *m->settings;
    if (const auto background = load_image(s.graphics_dir + "/background"))
        g.DrawImage(background.get(), 0, 0);
    m->door_handle->draw(g);
    m->key->draw(g);
    // The lock's front covers the key where it goes in.
    if (const auto front = load_image(s.graphics_dir + "/background_1"))
        g.DrawImage(front.get(), s.background_1_pos.x, s.background_1_pos.y);
    if (popcap::config_debug_cheating.value())
        s.pick_lock_plane.draw_debug(g);
}

PickLockScreen::PickLockScreen(popcap::Control* root, PickLock& game, const std::string& skin_path)
    : m_game(game) {
    // The order must match the Button enum, because update() finds a button by its index.
    const char* const names[buttons_num] = {
        "/plane_normal_inc_along_x", "/plane_normal_dec_along_x", "/plane_normal_inc_along_y",
        "/plane_normal_dec_along_y"};
    const bool shown = popcap::config_debug_cheating.value();
    for (int i = 0; i < buttons_num; ++i) {
        m_buttons[i] = std::make_unique<popcap::ImageTextPushButton>(root, skin_path + names[i]);
        if (!shown)
            m_buttons[i]->hide();
    }
}

PickLockScreen::~PickLockScreen() = default;

void PickLockScreen::update(float dt) {
    PickLockSettings* s = m_game.settings();
    if (!popcap::config_debug_cheating.value() || !s)
        return;
    PickLockPlane& plane = s->pick_lock_plane;
    const Vector3 n = plane.normal();
    Vector3 target = n;
    const auto held = [this](int i) { return m_buttons[i]->state() == 2; };
    // A later button wins over an earlier one.
    if (held(inc_along_x))
        target = plane.axis_x();
    if (held(dec_along_x))
        target = Vector3() - plane.axis_x();
    if (held(inc_along_y))
        target = plane.axis_y();
    if (held(dec_along_y))
        target = Vector3() - plane.axis_y();
    // With no button held the target is still the copied normal. Leaving here keeps the loaded
    // normal at its raw length instead of normalizing it.
    if (target.x == n.x && target.y == n.y && target.z == n.z)
        return;
    // A long frame lands on the axis rather than beyond it.
    const float k = std::min(dt, 1.0f);
    // For a normal (0, 0, 1), a target (1, 0, 0) and dt 0.1 the blend is (0.1, 0, 0.9), which
    // normalizes to about (0.11, 0, 0.99).
    plane.set_normal(math::normalized(
        {n.x + (target.x - n.x) * k, n.y + (target.y - n.y) * k, n.z + (target.z - n.z) * k}));
}

void install_row() {
    using game::logic::GamePacketType;
    game::gui::MiniGameRowOf<PickLock> row;
    row.wire_settings = [](PickLockSettings& s, const game::gui::MiniGameWiring& w) {
        const std::function<void(int)> send = w.send_packet;
        // Only the two actions have packets: another value is a fault of the game.
        const auto by_action = [send](int rotation, int pushing) {
            return [send, rotation, pushing](PickLockKey::Action action) {
                if (action == PickLockKey::action_rotation)
                    send(rotation);
                else if (action == PickLockKey::action_pushing)
                    send(pushing);
                else
                    game::lib::soft_check("action == action_rotation || action == action_pushing");
            };
        };
        s.on_action = by_action(GamePacketType::pick_lock_signal_first,
                                GamePacketType::pick_lock_signal_second);
        // The depth packet stands first because a rotation is watched for straying in depth, and a
        // push for straying in angle.
        s.on_warning_done = by_action(GamePacketType::pick_lock_warning_depth,
                                      GamePacketType::pick_lock_warning_angle);
        s.on_success_click_done = [send] { send(GamePacketType::pick_lock_iteration_success); };
        s.on_foul_done = [send] { send(GamePacketType::pick_lock_foul); };
    };
    row.after_create = [](PickLock& game, const game::gui::MiniGameWiring& w) {
        // The panel keeps a plain reference to the game, so the game has to outlive it.
        w.screen.add_panel(boost::make_shared<PickLockScreen>(w.root, game, w.skin_path));
    };
    game::gui::set_mini_game_row(game::lib::mini_game_pick_lock, row.row());
}

} // namespace tarvo::pick_lock
