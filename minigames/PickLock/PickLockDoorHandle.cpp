/*
 * Shows the door handle's movements by running a time, counted in frames, through its animation. A
 * success moves on to the next rest frame, a warning swings back from the rest frame and returns,
 * and a foul runs back to the first one. The key starts a foul directly and a success through the
 * owner, while update() starts a warning itself by asking the key. One mover serves all three, so
 * a new movement replaces the one under way.
 */
#include "minigames/PickLock/PickLock.h"

#include "animation/AnimationData.h"
#include "popcap/Skin.h"
#include "support/FileLookups.h"
#include "support/UniversalDrawer.h"

#include <algorithm>
#include <cstddef>

namespace tarvo::pick_lock {

namespace {

// An animation file is preferred to a picture of the same name.
std::string handle_path(const PickLockSettings& s) {
    const std::string a3d = s.graphics_dir + "/door_handle.a3d";
    return game::lib::file_with_any_ext_exists(a3d) ? a3d : s.graphics_dir + "/door_handle";
}

} // namespace

PickLockDoorHandle::PickLockDoorHandle(PickLock& owner)
    : m_owner(owner), m_drawer(std::make_unique<game::gui::UniversalDrawer>()) {
    const PickLockSettings& s = *owner.settings();
    const DoorHandleParams& p = s.door_handle_params;
    const std::string path = handle_path(s);
    m_drawer->load(path, &owner.images(), false);
    m_drawer->set_position(p.position);
    if (m_drawer->a3d()) {
        // An animation's seconds are the handle's frames: it needs no frame layout.
    } else if (!m_drawer->image()) {
        game::lib::soft_check("m_image");
    } else {
        popcap::Skin* skin = popcap::skin();
        const auto layout = skin ? skin->animation_data(m_drawer->image().get()) : nullptr;
        if (!layout)
            game::lib::soft_check("animation_data");
        else
            m_drawer->set_animation_params({float(layout->frame_count()), 0, false});
    }
    m_drawer->enable();
    set_frame(base_frame());
    // With 5 warning frames, 10 per success and 3 iterations of two clicks each, 5 + 1 + 10 * 3 *
    // 2 = 66 frames are needed, since the last rest frame is 65.
    const std::size_t needed = std::size_t(p.warning_click_frames) + 1 +
                               std::size_t(p.success_click_frames) * s.pick_iterations.size() * 2;
    if (float(m_drawer->duration()) < float(needed))
        game::lib::soft_check("settings().door_handle_params.warning_click_frames + 1 + "
                              "settings().door_handle_params.success_click_frames * "
                              "settings().pick_iterations.size() * 2 <= "
                              "(UInt)m_drawer.animation_cycle_time()");
}

PickLockDoorHandle::~PickLockDoorHandle() = default;

// The frames before the first rest frame leave room for the warning's backward swing. With 5
// warning and 10 success frames the handle rests at 5, then 15, then 25.
int PickLockDoorHandle::base_frame() const {
    const DoorHandleParams& p = m_owner.settings()->door_handle_params;
    return p.warning_click_frames + int(m_clicks) * p.success_click_frames;
}

float PickLockDoorHandle::frame() const {
    return m_drawer->time();
}

// The half aims at the middle of a frame, so a small error at either end does not cross into a
// neighbour.
void PickLockDoorHandle::move_frames(int from, int to, const game::lib::ValueMoverParams& params) {
    m_frames.start(float(from) + 0.5f, float(to) + 0.5f, params);
}

void PickLockDoorHandle::set_frame(int frame) {
    m_drawer->set_time(float(std::min(frame, int(m_drawer->duration()))));
}

bool PickLockDoorHandle::advance(float dt) {
    m_frames.update(dt);
    m_drawer->set_time(m_frames.m_value);
    return m_frames.m_complete;
}

void PickLockDoorHandle::success_click() {
    m_state = state_success;
    // A warning or an earlier click still running is cut short here, and its callback is not
    // called.
    const int from = base_frame();
    ++m_clicks;
    move_frames(from, base_frame(), m_owner.settings()->door_handle_params.success_click_movement);
}

void PickLockDoorHandle::foul() {
    m_state = state_foul;
    // Cleared before base_frame() is read, so the movement ends at the first rest frame.
    m_clicks = 0;
    move_frames(int(m_drawer->time()), base_frame(),
                m_owner.settings()->door_handle_params.foul_movement_params);
}

void PickLockDoorHandle::update(float dt) {
    PickLockSettings& s = *m_owner.settings();
    const DoorHandleParams& p = s.door_handle_params;
    const PickLockKey& key = *m_owner.key();
    // A twitch starts only from rest. If the key is still in the band when it ends, the next
    // update starts another, with its own sound and callback.
    if (m_state == state_still && key.in_warning_band()) {
        m_state = state_warning;
        m_warning_half = 0;
        move_frames(base_frame(), base_frame() - p.warning_click_frames,
                    p.warning_click_movement_0);
        m_owner.sound("data/Sound/Game/PickLock/lock_click_warning");
    }
    switch (m_state) {
    case state_warning:
        // The deeper the key strays into the band, the faster the handle twitches.
        if (!advance((1 + key.warning_level()) * dt))
            break;
        if (m_warning_half == 0) {
            m_warning_half = 1;
            move_frames(base_frame() - p.warning_click_frames, base_frame(),
                        p.warning_click_movement_1);
        } else {
            m_state = state_still;
            set_frame(base_frame());
            if (s.on_warning_done)
                s.on_warning_done(key.action());
        }
        break;
    case state_success:
        if (advance(dt)) {
            m_state = state_still;
            if (s.on_success_click_done)
                s.on_success_click_done();
        }
        break;
    case state_foul:
        if (advance(dt))
            m_state = state_still;
        break;
    default:
        break;
    }
}

void PickLockDoorHandle::draw(Sexy::Graphics& g) {
    m_drawer->draw(g);
}

} // namespace tarvo::pick_lock
