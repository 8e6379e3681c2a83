#pragma once
// What the framework-backed input widgets (edit box, slide bar, list box) share: the listener
// registry that turns the framework's integer widget ids back into widgets, and the reading of
// their colours from a skin node.
#include "platform/sexy/graphics/Color.h"

#include <boost/function.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Sexy {
class Widget;
class WidgetContainer;
} // namespace Sexy

namespace tarvo::popcap::impl {

// One registry per widget class W with its shared listener L. A widget's registration is its
// first base: it takes the next id (the first widget of a class gets 1, ids are never reused)
// and enters the map before the framework widget is built with that id, and it leaves the map
// whatever ends the widget, a failed construction included, so a late notification finds
// nothing. The templates are instantiated only in the widgets' own sources, where L is
// complete.
template <class W, class L> class WidgetRegistration {
public:
    // The widget under the id; null for an id not (or no longer) registered.
    static W* find(int id) {
        auto& widgets = state().widgets;
        auto it = widgets.find(id);
        return it == widgets.end() ? nullptr : it->second;
    }
    static L* listener() { return state().listener.get(); }

protected:
    explicit WidgetRegistration(W* widget) : m_registration_id(++state().counter) {
        state().widgets[m_registration_id] = widget;
    }
    ~WidgetRegistration() { state().widgets.erase(m_registration_id); }
    WidgetRegistration(const WidgetRegistration&) = delete;
    WidgetRegistration& operator=(const WidgetRegistration&) = delete;

    int registration_id() const { return m_registration_id; }

private:
    struct State {
        int counter = 0;
        std::map<int, W*> widgets;
        // Made on first use, deleted at exit.
        std::unique_ptr<L> listener = std::make_unique<L>();
    };
    static State& state() {
        static State s;
        return s;
    }

    int m_registration_id;
};

// The container an input widget was added to. Going, it takes the widget off that container,
// unless the container went first and has let it go already.
class ParentLink {
public:
    ParentLink(Sexy::WidgetContainer* parent, Sexy::Widget* widget)
        : m_parent(parent), m_widget(widget) {}
    ~ParentLink();
    ParentLink(const ParentLink&) = delete;
    ParentLink& operator=(const ParentLink&) = delete;
    Sexy::WidgetContainer* parent() const { return m_parent; }

private:
    Sexy::WidgetContainer* m_parent;
    Sexy::Widget* m_widget;
};

// Colours of a skinned input widget: background (0) and outline (1) fully transparent, then,
// without a background image, "<path>/background" and "<path>/border" when they have a
// "color"; the further (node suffix, index) pairs likewise whatever the image. Colours without
// an attribute keep what the widget has.
void read_widget_colors(const std::string& path, bool has_background_image,
                        const std::vector<std::pair<std::string, int>>& further,
                        const boost::function<void(int, const Sexy::Color&)>& set_color);

} // namespace tarvo::popcap::impl
