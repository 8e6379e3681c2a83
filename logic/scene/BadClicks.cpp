/*
 * Keeps a single float between calls: add() raises it by the configured step and tests it against
 * the foul limit, and update() lowers it in proportion to dt, stopping at 0. Each config value is
 * synced just before it is read.
 */
#include "logic/scene/BadClicks.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/util/ProfileScope.h"

#include <cstdint>

namespace tarvo::game::logic {

namespace {

using popcap::config_click_error;
using popcap::config_error_for_foul;
popcap::ConfigValueReadOnly<float> config_error_fall_speed("bad_clicks/@error_fall_speed", 1.0f);

} // namespace

bool BadClicks::add(bool reset_on_foul) {
    config_click_error.sync();
    config_error_for_foul.sync();
    m_level += config_click_error.value();
    // Reaching the limit exactly is enough: with step 1 and limit 3, the third quick click gives 3
    // >= 3. Without the reset the level stays up there until update() lowers it.
    if (m_level >= config_error_for_foul.value()) {
        if (reset_on_foul)
            m_level = 0;
        return true;
    }
    return false;
}

void BadClicks::update(float dt) {
    ProfileScope scope("BadClicks::update()");
    config_error_fall_speed.sync();
    m_level -= config_error_fall_speed.value() * dt;
    if (m_level < 0)
        m_level = 0;
}

void BadClicks::save(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, m_level);
}

void BadClicks::load(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, m_level);
}

} // namespace tarvo::game::logic
