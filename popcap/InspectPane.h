#pragma once
// The boundary to the optional property-window library ("inspectpane"): the window object it
// hands out and the callback through which it reads and changes the game's property trees. The
// objects crossing the boundary are the game's own property types.
#include "base/property/Properties.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <list>
#include <string>
#include <vector>

namespace tarvo::properties {
class PropertyHolder;
}

namespace tarvo::inspect_pane {

// A holder's node first, then the node of the same path in the other manager when there is one.
using NodeList = std::list<properties::Properties*>;

class InspectpaneCallback {
public:
    virtual ~InspectpaneCallback() = default;
    virtual std::size_t node_count() = 0;
    virtual properties::Properties* node_at(std::size_t index) = 0;
    virtual bool node_has_holders(properties::Properties* node) = 0;
    virtual bool save_window_position() = 0;
    virtual boost::shared_ptr<properties::PropertyView>
    find_wrapper_view(const std::string& path, const std::string& key) = 0;
    virtual boost::shared_ptr<properties::PropertyView> find_base_view(const std::string& path,
                                                                       const std::string& key) = 0;
    virtual void set_value(properties::Property* property, const std::string& text) = 0;
    virtual void copy_values(const std::string& source, const std::string& destination) = 0;
    virtual void remove_nodes(const std::string& path) = 0;
    virtual void save_all() = 0;
};

// Lives in the library; the game never creates or deletes it.
class Pane {
public:
    virtual void set_callback(InspectpaneCallback* callback) = 0;
    virtual void show_nodes_at(const NodeList& nodes, int screen_x, int screen_y) = 0;
    // The window's own vector; null counts as no selection.
    virtual const std::vector<properties::Properties*>* selected_nodes() = 0;
    virtual void select_nodes(const NodeList& nodes) = 0;
    virtual void add_selected_nodes(const NodeList& nodes) = 0;
    virtual void clear_selection() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void value_changed(properties::Property* property) = 0;
    virtual void node_added(properties::Properties* node) = 0;
    virtual void holder_added(properties::PropertyHolder* holder) = 0;
    virtual void holder_removed(properties::PropertyHolder* holder) = 0;

protected:
    virtual ~Pane() = default;
};

// The library's exported entry, "inspectpane_interface": the same window object every call.
using PaneEntry = Pane* (*)();

} // namespace tarvo::inspect_pane
