/*
 * Sprays drops from a leaking joint: each update creates the drops that have come due, at random
 * places along the joint line, and sends them off in the joint's direction. A timeline then moves
 * and draws them, and drops each one once its spot reports that it is finished.
 */
#include "minigames/PipeMove/PipeLeaks.h"

#include "platform/os/Random.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::pipe_move {

namespace {

constexpr float two_pi = 6.28318530717958647692f;

} // namespace

void SpotTimeline::add(const boost::shared_ptr<SpotRenderer>& spot) {
    m_entries.push_back({m_clock, spot});
}

void SpotTimeline::update(float dt) {
    m_clock += dt;
    auto finished = [&](Entry& entry) {
        if (entry.start_time > m_clock)
            return false;
        entry.spot->update(dt);
        return entry.spot->is_finished();
    };
    // remove_if keeps the order of the survivors, so older spots are still drawn beneath newer
    // ones.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), finished), m_entries.end());
}

void SpotTimeline::draw(Sexy::Graphics& g) {
    for (const Entry& entry : m_entries)
        if (entry.start_time <= m_clock)
            entry.spot->draw(g);
}

PipeLeak::PipeLeak(const LeakData& data, const LeakParams& params)
    : m_data(data), m_params(params) {}

void PipeLeak::update(float dt) {
    m_accumulator += m_params.spots_per_sec * dt;
    // The fraction left over carries to the next frame, so the rate does not depend on frame
    // length. At 20 spots per second, a dt of 0.12 adds 2.4: two drops appear and 0.4 stays.
    while (m_accumulator >= 1) {
        m_accumulator -= 1;
        // Drawn in this order: place on the joint, turn, speed.
        const float along = os::random_unit();
        const math::Point2<float> position(
            static_cast<float>(m_data.start.x) +
                static_cast<float>(m_data.end.x - m_data.start.x) * along,
            static_cast<float>(m_data.start.y) +
                static_cast<float>(m_data.end.y - m_data.start.y) * along);
        const float angle = os::random_unit() * two_pi;
        const float speed =
            m_params.speed_interval.x +
            os::random_unit() * (m_params.speed_interval.y - m_params.speed_interval.x);
        const math::Point2<float> velocity(static_cast<float>(m_data.direction.x) * speed,
                                           static_cast<float>(m_data.direction.y) * speed);
        m_drops.add(boost::make_shared<SpotRenderer>(
            m_params.image, position, angle, velocity, math::Point2<float>(0, 0), 0.0f,
            m_params.spot_play_time, m_params.spot_play_time, false, 0, 0, false, true));
    }
    // Runs after the new drops are added, so they too advance by the full dt in this frame.
    m_drops.update(dt);
}

void PipeLeak::draw(Sexy::Graphics& g) {
    m_drops.draw(g);
}

} // namespace tarvo::pipe_move
