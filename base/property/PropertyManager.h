#pragma once
// The owner of a property tree: nodes by path, a changed flag, a bound file and the listeners
// and holders that watch it. Concrete managers provide the file format (load and save).
#include "base/property/Properties.h"

namespace tarvo::properties {

class PropertyManagerEvents {
public:
    virtual ~PropertyManagerEvents() = default;
    virtual void node_added(Properties* /*node*/) {}
    virtual void value_changed(Property* /*property*/) {}
    virtual void holder_added(PropertyHolder* /*holder*/) {}
    virtual void holder_removed(PropertyHolder* /*holder*/) {}
};

class PropertyManager {
public:
    using Nodes = std::map<std::string, PropertiesPtr>;

    PropertyManager();
    virtual ~PropertyManager();
    PropertyManager(const PropertyManager&) = delete;
    PropertyManager& operator=(const PropertyManager&) = delete;

    virtual void load(const std::string& path) = 0;
    // False when the file could not be written.
    virtual bool save(const std::string& path) = 0;

    Properties* find_node(const std::string& path) const;
    Properties* create_node(const std::string& path);
    // The path must not be in use here; a node of another manager is taken from it first.
    void add_node(const PropertiesPtr& node);
    void remove_node(const std::string& path);

    // Binds the path, clears the tree, loads it and clears the changed flag.
    void open(const std::string& path);
    // Saves the bound file when writable, changed and bound; the flag stays set when the
    // save fails, so a later call tries again. True when nothing needed saving or it saved.
    bool save_if_changed();
    void set_read_only() { m_read_only = true; }
    bool is_read_only() const { return m_read_only; }
    bool is_changed() const { return m_changed; }
    void set_changed() { m_changed = true; }
    const std::string& bound_path() const { return m_path; }

    void register_holder(PropertyHolder* holder);
    void unregister_holder(PropertyHolder* holder);
    const std::set<PropertyHolder*>& holders() const { return m_holders; }
    void add_listener(PropertyManagerEvents* listener);
    void remove_listener(PropertyManagerEvents* listener);

    void property_changed(Property* property);

    // Nodes in path order.
    const Nodes& nodes() const { return m_nodes; }

private:
    Nodes m_nodes;
    bool m_changed = false;
    bool m_read_only = false;
    std::string m_path;
    std::set<PropertyManagerEvents*> m_listeners;
    std::set<PropertyHolder*> m_holders;
};

} // namespace tarvo::properties
