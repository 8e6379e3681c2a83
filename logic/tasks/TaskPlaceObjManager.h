#pragma once
// One item of a place-objects task element in play: the player picks the moving object up with
// the mouse, carries it and drops it. Dropped near enough to where the appearing object stands,
// the appearing object shows, the moving one leaves the level and packet 77 reports the item
// placed; dropped elsewhere, it flies back home. While it is held the screen's tutor lessons,
// object tooltips and ordinary clicks are held back (packets 93 to 95).
#include "logic/level/DrawLevels.h"
#include "logic/level/Obj.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <memory>

namespace tarvo::game::logic {

class MaterialObj;

class TaskPlaceObjManager : public Obj {
public:
    // For the streams: no objects until read.
    TaskPlaceObjManager();
    TaskPlaceObjManager(const boost::shared_ptr<MaterialObj>& obj_moving,
                        const boost::shared_ptr<MaterialObj>& obj_appear);
    // The copy starts idle and unconnected.
    TaskPlaceObjManager(const TaskPlaceObjManager& other);
    TaskPlaceObjManager& operator=(const TaskPlaceObjManager&) = delete;
    ~TaskPlaceObjManager() override;

    // The carried state is not stored: a loaded manager starts idle.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void update(float dt) override;
    void connect() override;
    // Leaving the game answers what the screen still waits for and drops the subscriptions.
    void stop() override;

    const boost::weak_ptr<MaterialObj>& obj_moving() const;
    const boost::weak_ptr<MaterialObj>& obj_appear() const;

    // The moving object's draw level while it is carried or flies back: above everything.
    static constexpr std::int32_t moving_draw_level = highest_object_level;
    static constexpr float target_radius = 25.0f;
    static constexpr float click_time = 0.5f;
    // The tutor comes back this long in game time after a drop.
    static constexpr float tutor_resume_delay = 2.0f;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::logic
