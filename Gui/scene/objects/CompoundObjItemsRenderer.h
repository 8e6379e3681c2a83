#pragma once
// The panel of a compound object's missing parts: items around the compound that a click on the
// compound opens and closes. Pointing at an item shows the hint cursor, a click on it hints the
// part's object; an item completes once its part is in the compound and no flight to it is
// pending. While the panel is open the compound's task element does not complete.
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "base/util/Math.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace tarvo::game::logic {
class MaterialObj;
class TaskElementCompoundComplete;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class ObjItemsDrawer;

class CompoundObjItemsRenderer : public BasicGameRenderer,
                                 public boost::enable_shared_from_this<CompoundObjItemsRenderer> {
public:
    static constexpr std::int32_t draw_order = draw_keys::compound_obj_items_order;
    static constexpr const char* skin_node = "menu/game/task/TaskElementCompoundComplete";

    // The compound is the object showing the element's presentation.
    CompoundObjItemsRenderer(popcap::Control* control,
                             const boost::shared_ptr<logic::TaskElementCompoundComplete>& element);
    ~CompoundObjItemsRenderer() override;

    // Once the compound is gone; once the panel is closed and the compound is done or takes no
    // parts; at once in edit mode.
    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    const boost::shared_ptr<logic::TaskElementCompoundComplete>& element() const;
    boost::shared_ptr<logic::MaterialObj> compound() const;
    // Every item is shown (none before the items are built).
    bool is_open() const;
    ObjItemsDrawer& items();
    // The item of the part; -1 when none.
    int item_of_part(int part_index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
