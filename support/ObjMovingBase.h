#pragma once
// The mouse side of carrying a scene object: a press catches it, the object keeps the offset to
// the cursor it had when caught, and a release drops it. With a click time, a short click (not
// longer and not farther than the click limits) catches the object and leaves it following the
// cursor until a release that is no such click.
#include "base/util/Math.h"

#include <boost/function.hpp>

namespace tarvo::game::lib {

class ObjMovingBase {
public:
    // A click time above 0 lets a click catch the object.
    explicit ObjMovingBase(float click_time);
    virtual ~ObjMovingBase();

    // Once per frame with the object's point, the cursor and the game time.
    void update(const math::Point2F& obj_point, const math::Point2F& cursor, float time);
    void on_press();
    void on_button_release();
    bool catched() const { return m_catched; }

protected:
    virtual void on_catch();
    virtual void on_release();
    virtual void change_obj_position(const math::Point2F& point) = 0;

    bool m_catch_by_click;
    float m_click_time;
    float m_click_distance = 10.0f;
    float m_time = 0;
    math::Point2F m_cursor;
    bool m_catched = false;
    bool m_catching_data_valid = false;
    float m_catching_time = 0;
    math::Point2F m_catching_cursor;
    math::Point2F m_catching_offset;

private:
    void release();
};

// The general form: the object is moved, caught and released through callables.
class ObjMovingWithCallbacks : public ObjMovingBase {
public:
    using PositionHandler = boost::function<void(const math::Point2F&)>;
    using Handler = boost::function<void()>;

    ObjMovingWithCallbacks(float click_time, PositionHandler change_obj_position_handler,
                           Handler catch_handler, Handler release_handler);

protected:
    void on_catch() override;
    void on_release() override;
    void change_obj_position(const math::Point2F& point) override;

private:
    PositionHandler m_change_obj_position_handler;
    Handler m_catch_handler;
    Handler m_release_handler;
};

} // namespace tarvo::game::lib
