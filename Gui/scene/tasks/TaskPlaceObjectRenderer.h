#pragma once
// The place a carried object belongs to: the moving object's outline stands still at the
// appearing object's position while the task item is pending, answers the query for the place's
// renderer, turns a click on it into a hint and plays the hint's stars over it; once the item is
// done the outline and the moving object's picture fade out with a sound.
#include "Gui/render/BasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "base/util/Math.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::game::logic {
class TaskPlaceObjManager;
}

namespace tarvo::game::gui {

class TaskPlaceObjectRenderer : public BasicGameRenderer,
                                public boost::enable_shared_from_this<TaskPlaceObjectRenderer> {
public:
    static constexpr std::int32_t draw_order = draw_keys::task_place_object_order;
    // The cursor over the outline while the hint is ready, and while it is not.
    static constexpr int cursor_tip_ready = 6;
    static constexpr int cursor_tip_not_ready = 7;

    // Made with the manager, while the manager and its moving object exist.
    TaskPlaceObjectRenderer(popcap::Control* control,
                            const boost::weak_ptr<logic::TaskPlaceObjManager>& manager);
    ~TaskPlaceObjectRenderer() override;

    // Never before the outline is made; then once both fades are over.
    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // Empty until the outline is made.
    const boost::shared_ptr<Sexy::MemoryImage>& contour_image() const;
    const math::Point2<float>& contour_position() const;
    // The hint points at the place: its stars play over the outline "times" times.
    void start_tip();

    // On the outline, or with pictures also on the moving object's picture laid inside it.
    bool hit_test(const math::Point2<float>& point, bool with_pictures) const;
    // The outline's alpha as drawn; 255 until it fades.
    float contour_alpha() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
