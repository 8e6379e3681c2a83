#pragma once
// A group task element as the player sees it: a panel of items around the group's base object,
// one per child element, opened and closed by a click on the base object. An item asks for a
// hint on its child when pressed, shows the child's title after a rest of the mouse, and plays
// its completion once the child is done and no taken object still flies into it. The flight of
// a taken object into its item is the second renderer here.
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "Gui/scene/flights/TakeObjFlightRenderer.h"
#include "base/util/Math.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>

namespace Sexy {
class Image;
}

namespace tarvo::game::logic {
class TaskElementGroupElementsManager;
}

namespace tarvo::game::gui {

class MovingImage;
class ObjItemsDrawer;

class TaskElementGroupElementsRenderer
    : public BasicGameRenderer,
      public boost::enable_shared_from_this<TaskElementGroupElementsRenderer> {
public:
    static constexpr std::int32_t draw_order = draw_keys::task_element_group_elements_order;
    // The cursor over the base object with the panel closed and open, and over an item with the
    // hint ready and not.
    static constexpr int cursor_panel_closed = 22;
    static constexpr int cursor_panel_open = 23;
    static constexpr int cursor_tip_ready = 6;
    static constexpr int cursor_tip_not_ready = 7;

    TaskElementGroupElementsRenderer(
        popcap::Control* control,
        const boost::weak_ptr<logic::TaskElementGroupElementsManager>& manager);
    ~TaskElementGroupElementsRenderer() override;

    // Never while the manager lives; then once the panel has closed for good (at once in the
    // editor).
    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    ObjItemsDrawer& items();
    // Whether no flight to the item is under way; indexes out of range are ignored.
    void set_item_landed(int item, bool landed);
    // Shows every item unless all are shown.
    void open();
    // The item of the child at that index of the group's children; -1 when it has none.
    int item_of_child(int child) const;
    // The items' looks and contents are read from the skin once per run; tests read them again.
    static void forget_content_params();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

class TaskElementGroup_TakeObjRenderer : public TakeObjFlightRenderer {
public:
    static constexpr std::int32_t draw_order = draw_keys::task_element_group_take_obj_order;

    // top_left: the picture's top-left on the desktop; the flight starts at its centre and
    // ends at the centre of the item's box, opening the panel.
    TaskElementGroup_TakeObjRenderer(popcap::Control* control,
                                     const boost::shared_ptr<Sexy::Image>& picture,
                                     const math::Point2<float>& top_left,
                                     const boost::weak_ptr<TaskElementGroupElementsRenderer>& panel,
                                     int item);
};

} // namespace tarvo::game::gui
