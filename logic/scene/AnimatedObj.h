#pragma once
// A scene object that plays a 3D animation when clicked, step after step of a cyclic list. A
// step may create a new object when its animation ends, once, one draw level above; while the
// object made by the previous step exists, a "disable_parent" step cannot play.
#include "logic/scene/MaterialObj.h"

namespace tarvo::game::logic {

class AnimatedObj : public MaterialObj {
public:
    struct CreatedObj {
        boost::weak_ptr<MaterialObj> obj;
        std::int32_t count = 0;
    };

    void write(io::OStream& out) const override;
    // A current step or a record list that does not fit the steps fails the stream.
    void read(io::IStream& in) override;
    void update(float dt) override;
    void start() override;
    bool on_click() override;
    ObjPlacements placements() const override { return placed_obj_placements(); }
    void for_each_placement(const ObjPlacementFunction& f) override {
        for_each_placed_obj_placement(f);
    }
    BasicStrDup<char> presentation_name_override() const override { return m_presentation_name; }

    // A copy of the steps and their current index, with one empty record per step.
    void set_steps(const AnimatedObjData::Steps& steps);
    bool can_play() const;
    // Null when the object has no step.
    const AnimatedObjData::Step* current_step() const;
    bool playing() const { return m_playing; }
    const std::vector<CreatedObj>& created_objs() const { return m_created; }

private:
    void on_update(float dt);

    BasicStrDup<char> m_presentation_name;
    AnimatedObjData::Steps m_steps;
    std::vector<CreatedObj> m_created;
    bool m_playing = false;
    float m_end_time = 0;
    std::int32_t m_limitation = AnimatedObjData::limitation_none;
};

} // namespace tarvo::game::logic
