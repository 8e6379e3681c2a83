/*
 * Takes a framework widget off its container when its link ends, and passes skin colours to a
 * widget through a callback, so the reading depends on no widget class.
 */
#include "popcap/gui/InputWidgets.h"

#include "platform/sexy/widget/Widget.h"
#include "popcap/Skin.h"

namespace tarvo::popcap::impl {

ParentLink::~ParentLink() {
    // Reads the widget, so the link must be destroyed while the widget still exists.
    if (m_parent && m_widget->mParent == m_parent)
        m_parent->RemoveWidget(m_widget);
}

void read_widget_colors(const std::string& path, bool has_background_image,
                        const std::vector<std::pair<std::string, int>>& further,
                        const boost::function<void(int, const Sexy::Color&)>& set_color) {
    // Set before the skin is fetched, so both hold even without one; a node's colour read later
    // replaces them.
    set_color(0, Sexy::Color(0, 0, 0, 0));
    set_color(1, Sexy::Color(0, 0, 0, 0));
    Skin* s = skin();
    if (!s)
        return;
    auto read = [&](const std::string& suffix, int index) {
        const std::string node = path + suffix;
        if (s->value_exists(node, "color"))
            set_color(index, s->color(node));
    };
    if (!has_background_image) {
        read("/background", 0);
        read("/border", 1);
    }
    for (const auto& [suffix, index] : further)
        read(suffix, index);
}

} // namespace tarvo::popcap::impl
