#pragma once
// An in-process property window that records what the game asks of it, for the tests of the
// layout editor and of what listens to it. Installed through installed_fake_pane() and handed
// to popcap::set_property_window_entry as installed_fake_pane_entry.
#include "base/util/Math.h"
#include "popcap/InspectPane.h"

#include <vector>

namespace tarvo::test {

class FakePane : public inspect_pane::Pane {
public:
    void set_callback(inspect_pane::InspectpaneCallback* cb) override { callback = cb; }
    void show_nodes_at(const inspect_pane::NodeList& nodes, int x, int y) override {
        shown_nodes.assign(nodes.begin(), nodes.end());
        shown_at = math::Point2<int>(x, y);
    }
    const std::vector<properties::Properties*>* selected_nodes() override { return &selection; }
    void select_nodes(const inspect_pane::NodeList& nodes) override {
        selection.assign(nodes.begin(), nodes.end());
    }
    void add_selected_nodes(const inspect_pane::NodeList& nodes) override {
        selection.insert(selection.end(), nodes.begin(), nodes.end());
    }
    void clear_selection() override { selection.clear(); }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void value_changed(properties::Property*) override { ++values_changed; }
    void node_added(properties::Properties* node) override { added.push_back(node); }
    void holder_added(properties::PropertyHolder*) override { ++holders_added; }
    void holder_removed(properties::PropertyHolder*) override { ++holders_removed; }

    inspect_pane::InspectpaneCallback* callback = nullptr;
    std::vector<properties::Properties*> selection;
    std::vector<properties::Properties*> shown_nodes;
    math::Point2<int> shown_at{-1, -1};
    bool shown = false;
    int values_changed = 0, holders_added = 0, holders_removed = 0;
    std::vector<properties::Properties*> added;
};

// The window the entry hands out; null hands out none.
inline FakePane*& installed_fake_pane() {
    static FakePane* pane = nullptr;
    return pane;
}
inline inspect_pane::Pane* installed_fake_pane_entry() {
    return installed_fake_pane();
}

} // namespace tarvo::test
