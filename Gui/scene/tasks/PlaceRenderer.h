#pragma once
// The level editor's renderer of one place of the level marking: the place's object in the
// presentation the designer steps to with the context button, at the place's current position.
#include "Gui/render/BasicRenderer.h"

#include <boost/function.hpp>

#include <memory>

namespace tarvo::game::logic {
class Place;
}

namespace tarvo::game::gui {

class ObjDrawer;
class ObjInterfaceByPlace;

class PlaceRenderer : public BasicGameRenderer {
public:
    // The place is the editor's; it outlives the renderer or is detached first.
    PlaceRenderer(popcap::Control* control, logic::Place* place);
    ~PlaceRenderer() override;

    // Without a game, without a place, or outside the editor.
    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // The editor deleted the place.
    void detach();
    ObjDrawer& obj_drawer();
    ObjInterfaceByPlace& obj_interface();
    // Whether the editor shows hidden placements; every placement shows without a query.
    void set_show_all_query(const boost::function<bool()>& show_all);
    // The place the editor has selected, null without one; the selected place is outlined.
    void set_selection_query(const boost::function<const logic::Place*()>& selected);
    bool with_contour() const;
    // Whether the place is drawn: never a dynamic object's state's place, a hidden placement
    // only while the editor shows all, and only with an object the level's data holds.
    bool would_draw() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
