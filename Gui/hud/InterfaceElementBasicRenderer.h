#pragma once
// The renderers of the in-level interface: their common base, and the one that draws a single
// picture over the scene (the interface's background) while the interface is shown.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace Sexy {
class Image;
}

namespace tarvo::game::gui {

class InterfaceElementBasicRenderer : public BasicGameRenderer {
public:
    InterfaceElementBasicRenderer(popcap::Control* desktop, std::int32_t layer, std::int32_t order)
        : BasicGameRenderer(desktop, layer, order) {}
};

class InterfaceUpper : public InterfaceElementBasicRenderer {
public:
    InterfaceUpper(popcap::Control* desktop, std::int32_t layer, std::int32_t order,
                   const boost::shared_ptr<Sexy::Image>& picture,
                   const math::Point2<int>& position);

    bool is_finished() override { return !m_picture; }
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics&) override {}
    void update(float) override {}
    bool visible_while_paused() const override { return true; }

    const boost::shared_ptr<Sexy::Image>& picture() const { return m_picture; }
    const math::Point2<int>& position() const { return m_position; }

private:
    boost::shared_ptr<Sexy::Image> m_picture;
    math::Point2<int> m_position;
};

} // namespace tarvo::game::gui
