/*
 * Keeps the map of nodes and the set of holders consistent with each other: whenever a node or the
 * whole manager goes, the raw pointers that holders and nodes keep to them are nulled here.
 * Changes to the tree raise a flag that open and a successful save_if_changed clear. Listeners are
 * called with the tree lock held, so they may call back on the same thread.
 */
#include "base/property/PropertyManager.h"

#include "base/property/PropertyHolder.h"

namespace tarvo::properties {

PropertyManager::PropertyManager() = default;

PropertyManager::~PropertyManager() {
    PropertyLock lock(property_tree_mutex());
    // Holders outliving their manager answer defaults from then on.
    for (PropertyHolder* h : m_holders) {
        // With both pointers null, the holder's destructor skips unregister_holder and does not
        // touch the dead manager.
        h->m_node = nullptr;
        h->m_manager = nullptr;
    }
    for (auto& entry : m_nodes)
        entry.second->m_manager = nullptr;
}

Properties* PropertyManager::find_node(const std::string& path) const {
    PropertyLock lock(property_tree_mutex());
    auto it = m_nodes.find(path);
    return it == m_nodes.end() ? nullptr : it->second.get();
}

Properties* PropertyManager::create_node(const std::string& path) {
    PropertiesPtr node(new Properties(path));
    add_node(node);
    return node.get();
}

void PropertyManager::add_node(const PropertiesPtr& node) {
    PropertyLock lock(property_tree_mutex());
    // This must run before m_manager is overwritten. The node arrives without its former bases,
    // derived nodes and holders, since remove_node cuts them all.
    if (node->m_manager && node->m_manager != this)
        node->m_manager->remove_node(node->path());
    m_nodes[node->path()] = node;
    node->m_manager = this;
    m_changed = true;
    // Iterating over a copy lets a listener add or remove listeners during the round.
    const auto listeners = m_listeners;
    for (PropertyManagerEvents* l : listeners)
        l->node_added(node.get());
}

void PropertyManager::remove_node(const std::string& path) {
    PropertyLock lock(property_tree_mutex());
    auto it = m_nodes.find(path);
    if (it == m_nodes.end())
        return;
    PropertiesPtr node = it->second;
    for (PropertyHolder* h : m_holders)
        if (h->m_node == node.get())
            h->m_node = nullptr;
    // The set is copied so that remove_base can change m_derived during the loop.
    const std::set<Properties*> derived = node->m_derived;
    for (Properties* d : derived)
        d->remove_base(path);
    node->drop_bases();
    node->m_manager = nullptr;
    // The path may refer to this entry's own key, as in open, so it must not be used after the
    // erase. The local pointer still keeps the node alive.
    m_nodes.erase(it);
    m_changed = true;
}

void PropertyManager::open(const std::string& path) {
    PropertyLock lock(property_tree_mutex());
    m_path = path;
    while (!m_nodes.empty())
        remove_node(m_nodes.begin()->first);
    load(path);
    // Clearing and loading both raise the flag, so it is reset last. Holders bound to the old
    // nodes are not bound to the loaded ones.
    m_changed = false;
}

bool PropertyManager::save_if_changed() {
    PropertyLock lock(property_tree_mutex());
    if (m_read_only || !m_changed || m_path.empty())
        return true;
    if (!save(m_path))
        return false;
    m_changed = false;
    return true;
}

void PropertyManager::register_holder(PropertyHolder* holder) {
    PropertyLock lock(property_tree_mutex());
    m_holders.insert(holder);
    const auto listeners = m_listeners;
    for (PropertyManagerEvents* l : listeners)
        l->holder_added(holder);
}

void PropertyManager::unregister_holder(PropertyHolder* holder) {
    PropertyLock lock(property_tree_mutex());
    m_holders.erase(holder);
    const auto listeners = m_listeners;
    for (PropertyManagerEvents* l : listeners)
        l->holder_removed(holder);
}

void PropertyManager::add_listener(PropertyManagerEvents* listener) {
    PropertyLock lock(property_tree_mutex());
    m_listeners.insert(listener);
}

void PropertyManager::remove_listener(PropertyManagerEvents* listener) {
    PropertyLock lock(property_tree_mutex());
    m_listeners.erase(listener);
}

void PropertyManager::property_changed(Property* property) {
    PropertyLock lock(property_tree_mutex());
    const auto listeners = m_listeners;
    for (PropertyManagerEvents* l : listeners)
        l->value_changed(property);
    // Set after the round, so the change stays marked even when a listener saved during it.
    m_changed = true;
}

} // namespace tarvo::properties
