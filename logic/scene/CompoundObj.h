#pragma once
// A scene object the player completes by attaching its missing parts, strictly in order, each
// an inventory item used up by the click that attaches it.
#include "logic/scene/MaterialObj.h"

#include <list>

namespace tarvo::game::logic {

class CompoundObj : public MaterialObj {
public:
    struct Part {
        BasicStrDup<char> item_name;
        BasicStrDup<char> presentation;
    };
    using Parts = std::list<Part>;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void update(float dt) override;
    bool on_click() override;
    ObjPlacements placements() const override { return placed_obj_placements(); }
    void for_each_placement(const ObjPlacementFunction& f) override {
        for_each_placed_obj_placement(f);
    }
    BasicStrDup<char> presentation_name_override() const override { return m_presentation_name; }

    // The data's parts and first presentation.
    void set_data(const CompoundObjData& data);
    // The next part to attach; null when complete.
    const Part* first_part() const { return m_parts.empty() ? nullptr : &m_parts.front(); }
    const Parts& parts() const { return m_parts; }

private:
    BasicStrDup<char> m_presentation_name;
    Parts m_parts;
};

} // namespace tarvo::game::logic
