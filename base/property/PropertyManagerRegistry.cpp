/*
 * Stores managers under string ids and gives the rest of the program one published registry to
 * look them up in. A manager is opened before it is stored, so a lookup cannot return one that is
 * still loading. Lookups return raw pointers, which hold only while the registry keeps that
 * manager: remove, clear or an add under the same id may destroy it. The published pointer is not
 * owned either, so it has to be withdrawn before the registry is destroyed.
 */
#include "base/property/PropertyManagerRegistry.h"

namespace tarvo::popcap {

const char* const common_property_manager_id = "common_property_manager_id";
const char* const lang_property_manager_id = "lang_property_manager_id";

namespace {

PropertyManagerRegistry* published = nullptr;

} // namespace

void PropertyManagerRegistry::add(const std::string& id, const std::string& path) {
    boost::shared_ptr<PopCapPropertyManager> manager(new PopCapPropertyManager);
    manager->open(path);
    store(id, manager);
}

void PropertyManagerRegistry::add(const std::string& id, const std::string& path,
                                  const xml::Document& parsed) {
    boost::shared_ptr<PopCapPropertyManager> manager(new PopCapPropertyManager);
    manager->open_parsed(path, parsed);
    store(id, manager);
}

void PropertyManagerRegistry::store(const std::string& id,
                                    const boost::shared_ptr<PopCapPropertyManager>& manager) {
    // The registry's flag reaches managers added after make_read_only through this step.
    if (m_read_only)
        manager->set_read_only();
    properties::PropertyLock lock(properties::property_tree_mutex());
    m_managers[id] = manager;
}

void PropertyManagerRegistry::remove(const std::string& id) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    m_managers.erase(id);
}

// There is no way back: the managers still accept changes in memory, but their save_if_changed
// returns true without writing.
void PropertyManagerRegistry::make_read_only() {
    properties::PropertyLock lock(properties::property_tree_mutex());
    m_read_only = true;
    for (auto& entry : m_managers)
        entry.second->set_read_only();
}

// The read-only flag survives, so managers added afterwards are read-only too.
void PropertyManagerRegistry::clear() {
    properties::PropertyLock lock(properties::property_tree_mutex());
    m_managers.clear();
}

PopCapPropertyManager* PropertyManagerRegistry::find(const std::string& id) const {
    properties::PropertyLock lock(properties::property_tree_mutex());
    auto it = m_managers.find(id);
    return it == m_managers.end() ? nullptr : it->second.get();
}

PopCapPropertyManager* find_property_manager(const PropertyManagerRegistry* registry,
                                             const std::string& id) {
    return registry ? registry->find(id) : nullptr;
}

void set_property_managers(PropertyManagerRegistry* registry) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    published = registry;
}

PropertyManagerRegistry* property_managers() {
    properties::PropertyLock lock(properties::property_tree_mutex());
    return published;
}

PopCapPropertyManager* common_property_manager() {
    return find_property_manager(property_managers(), common_property_manager_id);
}

PopCapPropertyManager* lang_property_manager() {
    return find_property_manager(property_managers(), lang_property_manager_id);
}

PopCapPropertyManager* property_manager_by_kind(bool common) {
    return common ? common_property_manager() : lang_property_manager();
}

// With to_common set, the language manager is the source and the common one the target. If the
// source node holds only width=40, the text "40" is copied, the property and then the emptied node
// are removed, and width=40 is added to the common node at the same path, created if needed. One
// lock covers all of it, so other threads taking the lock never see the value in neither tree.
void move_property_attribute(const std::string& node_path, const std::string& name,
                             bool to_common) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    PopCapPropertyManager* source_manager = property_manager_by_kind(!to_common);
    PopCapPropertyManager* target_manager = property_manager_by_kind(to_common);
    if (!source_manager || !target_manager || source_manager == target_manager)
        return;
    properties::Properties* source = source_manager->find_node(node_path);
    properties::Property* found = source ? source->find_deep(name) : nullptr;
    if (!found)
        return;
    // A copy is needed because value() returns a reference into a property that the next step may
    // destroy. For a mirror this is the source's value, and the target gets a plain property.
    const std::string value = found->value();
    source->remove_property(name);
    // Removing the node also detaches the holders bound to it, and the source pointer must not be
    // used afterwards.
    if (source->properties().empty())
        source_manager->remove_node(node_path);

    properties::Properties* target = target_manager->find_node(node_path);
    if (!target)
        target = target_manager->create_node(node_path);
    // A value the target already has, itself or through a base, wins, and the moved one is
    // dropped.
    if (!target->find_deep(name))
        target->add_property(properties::PropertyPtr(new properties::Property(name, value)));
}

} // namespace tarvo::popcap
