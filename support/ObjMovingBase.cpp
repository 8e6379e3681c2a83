#include "support/ObjMovingBase.h"

#include "base/log/Log.h"

#include <utility>

namespace tarvo::game::lib {

ObjMovingBase::ObjMovingBase(float click_time)
    : m_catch_by_click(click_time > 0), m_click_time(click_time) {}

ObjMovingBase::~ObjMovingBase() = default;

void ObjMovingBase::on_catch() {}
void ObjMovingBase::on_release() {}

void ObjMovingBase::update(const math::Point2F& obj_point, const math::Point2F& cursor,
                           float time) {
    m_time = time;
    m_cursor = cursor;
    if (m_catched && !m_catching_data_valid) {
        m_catching_time = time;
        m_catching_cursor = cursor;
        m_catching_offset = math::Point2F(cursor.x - obj_point.x, cursor.y - obj_point.y);
        m_catching_data_valid = true;
    }
    if (!m_catched)
        return;
    TARVO_EXPECT(m_catching_data_valid);
    // The object keeps its offset to the cursor, so it does not jump when caught.
    change_obj_position(
        math::Point2F(cursor.x - m_catching_offset.x, cursor.y - m_catching_offset.y));
}

void ObjMovingBase::on_press() {
    if (m_catch_by_click && m_catched) {
        release();
        return;
    }
    TARVO_EXPECT(!m_catched);
    m_catched = true;
    m_catching_data_valid = false;
    on_catch();
}

void ObjMovingBase::on_button_release() {
    if (!m_catched)
        return;
    if (!m_catch_by_click) {
        release();
        return;
    }
    // A press and its release between two frames (a quick click, or frames held back by a
    // screen above the level) are a click that has not moved: the next frame takes the catch.
    if (!m_catching_data_valid)
        return;
    TARVO_EXPECT(m_time >= m_catching_time);
    // Measured with the time and cursor of the last frame.
    const float dx = m_cursor.x - m_catching_cursor.x, dy = m_cursor.y - m_catching_cursor.y;
    const bool click = m_time - m_catching_time <= m_click_time &&
                       dx * dx + dy * dy <= m_click_distance * m_click_distance;
    if (!click)
        release();
}

void ObjMovingBase::release() {
    m_catched = false;
    on_release();
}

ObjMovingWithCallbacks::ObjMovingWithCallbacks(float click_time,
                                               PositionHandler change_obj_position_handler,
                                               Handler catch_handler, Handler release_handler)
    : ObjMovingBase(click_time),
      m_change_obj_position_handler(std::move(change_obj_position_handler)),
      m_catch_handler(std::move(catch_handler)), m_release_handler(std::move(release_handler)) {}

void ObjMovingWithCallbacks::on_catch() {
    if (m_catch_handler)
        m_catch_handler();
}

void ObjMovingWithCallbacks::on_release() {
    if (m_release_handler)
        m_release_handler();
}

void ObjMovingWithCallbacks::change_obj_position(const math::Point2F& point) {
    if (!m_change_obj_position_handler) {
        TARVO_EXPECT(m_change_obj_position_handler);
        return;
    }
    m_change_obj_position_handler(point);
}

} // namespace tarvo::game::lib
