#pragma once
// The game's side of the optional property window: a loader that binds the "inspectpane"
// library once (by absolute path beside the program, and only with
// "app/@use_visual_property_holders" on) and forwards the game's requests to its window, and
// the callback through which the window reads and changes the property managers. Without the
// library every request is ignored.
//
// The callback's catalogue holds its nodes weakly: a node a manager removed, or a manager that
// went, is never handed to the window.
#include "base/property/PropertyManager.h"
#include "popcap/InspectPane.h"

#include <boost/weak_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::popcap {

class PopCapPropertyManager;

class InspectpaneCallback : public inspect_pane::InspectpaneCallback,
                            public properties::PropertyManagerEvents {
public:
    InspectpaneCallback();
    // Unsubscribes from every manager still alive.
    ~InspectpaneCallback() override;

    void set_pane(inspect_pane::Pane* pane);
    inspect_pane::Pane* pane() const { return m_pane; }
    // Rebuilds the catalogue and the holder counts from every manager and subscribes to them.
    void refresh();

    std::size_t node_count() override;
    // Null past the end.
    properties::Properties* node_at(std::size_t index) override;
    bool node_has_holders(properties::Properties* node) override;
    bool save_window_position() override;
    boost::shared_ptr<properties::PropertyView> find_wrapper_view(const std::string& path,
                                                                  const std::string& key) override;
    boost::shared_ptr<properties::PropertyView> find_base_view(const std::string& path,
                                                               const std::string& key) override;
    void set_value(properties::Property* property, const std::string& text) override;
    void copy_values(const std::string& source, const std::string& destination) override;
    void remove_nodes(const std::string& path) override;
    void save_all() override;

    void node_added(properties::Properties* node) override;
    void value_changed(properties::Property* property) override;
    void holder_added(properties::PropertyHolder* holder) override;
    void holder_removed(properties::PropertyHolder* holder) override;

private:
    // Drops the nodes that died or left their manager.
    void prune();
    void append(properties::Properties* node);

    inspect_pane::Pane* m_pane = nullptr;
    std::vector<boost::weak_ptr<properties::Properties>> m_catalogue;
    std::map<const properties::Properties*, int> m_holder_counts;
    std::vector<boost::weak_ptr<PopCapPropertyManager>> m_subscribed;
};

class PropertyWindow {
public:
    PropertyWindow();
    ~PropertyWindow();
    PropertyWindow(const PropertyWindow&) = delete;
    PropertyWindow& operator=(const PropertyWindow&) = delete;

    // Each but is_shown loads first (once) and acts only when the library gives a window.
    bool selected_nodes(std::vector<properties::Properties*>& out);
    void show_nodes_at(properties::Properties* node, int screen_x, int screen_y);
    void select_nodes(properties::Properties* node);
    void add_selected_nodes(properties::Properties* node);
    void clear_selection();
    void show();
    void hide();
    bool is_shown() const;

    void load();
    void unload();
    InspectpaneCallback& callback() { return *m_callback; }

private:
    inspect_pane::Pane* window();

    std::unique_ptr<InspectpaneCallback> m_callback;
    void* m_module = nullptr;
    inspect_pane::PaneEntry m_entry = nullptr;
    bool m_shown = false;
    bool m_load_attempted = false;
};

// The global loader, made on first use.
PropertyWindow& property_window();
// Null before first use and after release.
PropertyWindow* existing_property_window();
void release_property_window();
// An in-process window in place of the library (tests); null goes back to the library. Takes
// effect for loaders made afterwards.
void set_property_window_entry(inspect_pane::PaneEntry entry);

// Copies every value of the source node into the destination node: a key it has gets the
// text, a missing one is registered with it.
void copy_node_values(const properties::Properties& source, properties::PropertyHolder& target);

} // namespace tarvo::popcap
