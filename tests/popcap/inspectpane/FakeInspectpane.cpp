// A stand-in of the optional property-window library, built beside the popcap tests as
// "libinspectpane.so": its window selects the first node of the game's catalogue when shown,
// which proves the calls cross the boundary both ways.
#include "popcap/InspectPane.h"

namespace {

class LibraryPane : public tarvo::inspect_pane::Pane {
public:
    void set_callback(tarvo::inspect_pane::InspectpaneCallback* callback) override {
        m_callback = callback;
    }
    void show_nodes_at(const tarvo::inspect_pane::NodeList&, int, int) override {}
    const std::vector<tarvo::properties::Properties*>* selected_nodes() override {
        return &m_selection;
    }
    void select_nodes(const tarvo::inspect_pane::NodeList& nodes) override {
        m_selection.assign(nodes.begin(), nodes.end());
    }
    void add_selected_nodes(const tarvo::inspect_pane::NodeList& nodes) override {
        m_selection.insert(m_selection.end(), nodes.begin(), nodes.end());
    }
    void clear_selection() override { m_selection.clear(); }
    void show() override {
        m_selection.clear();
        if (m_callback && m_callback->node_count() > 0)
            m_selection.push_back(m_callback->node_at(0));
    }
    void hide() override { m_selection.clear(); }
    void value_changed(tarvo::properties::Property*) override {}
    void node_added(tarvo::properties::Properties*) override {}
    void holder_added(tarvo::properties::PropertyHolder*) override {}
    void holder_removed(tarvo::properties::PropertyHolder*) override {}

private:
    tarvo::inspect_pane::InspectpaneCallback* m_callback = nullptr;
    std::vector<tarvo::properties::Properties*> m_selection;
};

} // namespace

extern "C" __attribute__((visibility("default"))) tarvo::inspect_pane::Pane*
inspectpane_interface() {
    static LibraryPane pane;
    return &pane;
}
