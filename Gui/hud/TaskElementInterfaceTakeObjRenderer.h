#pragma once
// A taken object's picture flying from the scene into the task list line that wanted it,
// above the desktop's own controls. While it flies the line neither starts to disappear nor
// advances its disappearance, and the level does not end.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class MovingImage;
class TaskElementInterface;

class TaskElementInterface_TakeObjRenderer : public BasicGameRenderer {
public:
    // top_left: the picture's top-left on the desktop; the flight starts at its centre.
    TaskElementInterface_TakeObjRenderer(popcap::Control* control,
                                         const boost::shared_ptr<Sexy::Image>& picture,
                                         const math::Point2<float>& top_left,
                                         const boost::weak_ptr<TaskElementInterface>& target);
    ~TaskElementInterface_TakeObjRenderer() override;

    // Once the fade after the landing is over.
    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    bool arrived() const;
    const MovingImage& moving() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace tarvo::game::gui
