#pragma once
// A plain scene object: a picture that can be found, clicked, taken and can react.
#include "logic/scene/MaterialObj.h"

namespace tarvo::game::logic {

class StaticObj : public MaterialObj {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    ObjPlacements placements() const override { return placed_obj_placements(); }
    void for_each_placement(const ObjPlacementFunction& f) override {
        for_each_placed_obj_placement(f);
    }
    BasicStrDup<char> presentation_name_override() const override {
        return presentation_name_from_state();
    }
};

} // namespace tarvo::game::logic
