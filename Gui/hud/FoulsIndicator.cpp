#include "Gui/hud/FoulsIndicator.h"

#include "popcap/Skin.h"
#include "support/ValueParsers.h"

namespace tarvo::game::gui {

namespace {

math::Point2<float> node_point(popcap::Skin& skin, const std::string& node, const char* attr) {
    const math::Vector2<int> v = lib::string_to_vector2i(skin.string_value(node, attr), true);
    return math::Point2<float>(float(v.x), float(v.y));
}

} // namespace

FoulsIndicator::FoulsIndicator(popcap::Control* desktop, const std::string& node)
    : m_desktop(desktop), m_node(node) {
    popcap::Skin* skin = popcap::skin();
    const std::string ghost = node + "/ghost";
    m_enabled = skin && skin->value_exists(ghost, "speed_average");
    if (!m_enabled)
        return;
    m_position = skin->position(node);
    m_size = skin->dimensions(node);
    m_p0 = node_point(*skin, node, "p0");
    m_p1 = node_point(*skin, node, "p1");
    m_p2 = node_point(*skin, node, "p2");
    m_speed_average = skin->float_value(ghost, "speed_average");
    m_scale_time = skin->float_value(ghost, "scale_time");
    m_wait_time_min = skin->float_value(ghost, "wait_time_min");
    m_wait_time_max = skin->float_value(ghost, "wait_time_max");
}

FoulsIndicator::~FoulsIndicator() = default;

math::RectI FoulsIndicator::rect() const {
    if (!m_enabled)
        return math::RectI();
    return math::RectI{m_position.x, m_position.y, m_position.x + m_size.width,
                       m_position.y + m_size.height};
}

void FoulsIndicator::update_and_draw(Sexy::Graphics&, float) {
    // The ghosts of the fouls left are made, flown and drawn here once ghosts exist; until
    // then the row stays empty.
}

boost::shared_ptr<Ghost> FoulsIndicator::pop_ghost() {
    if (m_ghosts.empty())
        return nullptr;
    boost::shared_ptr<Ghost> last = m_ghosts.back();
    m_ghosts.pop_back();
    return last;
}

} // namespace tarvo::game::gui
