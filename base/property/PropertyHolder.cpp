/*
 * Turns typed reads into lookups of named text in one node, creating what is missing on the way.
 * The getters format their default as text, hand it to string_property and parse the answer, so
 * creation, mirroring and updater registration happen in that one method. The node pointer is raw,
 * and the manager nulls it when the node or the manager goes; from then on reads return the
 * default and register nothing. The destructor withdraws what was registered under this holder's
 * key.
 */
#include "base/property/PropertyHolder.h"

#include "base/property/PropertyManager.h"
#include "base/property/PropertyValueUpdater.h"
#include "base/util/CNumbers.h"

#include <sstream>

namespace tarvo::properties {

// Registration comes last, so listeners told of the holder already see its node; a derived class
// is not constructed yet at that point.
PropertyHolder::PropertyHolder(PropertyManager* manager, const std::string& path)
    : m_manager(manager) {
    if (!m_manager)
        return;
    PropertyLock lock(property_tree_mutex());
    m_node = m_manager->find_node(path);
    if (!m_node)
        m_node = m_manager->create_node(path);
    m_manager->register_holder(this);
}

PropertyHolder::PropertyHolder(PropertyManager* manager, PropertyHolder* redirect, Properties* node)
    : m_manager(manager), m_node(node), m_redirect(redirect) {
    if (!m_manager)
        return;
    PropertyLock lock(property_tree_mutex());
    m_manager->register_holder(this);
}

PropertyHolder::~PropertyHolder() {
    PropertyLock lock(property_tree_mutex());
    // The source holder may outlive this one: its node must not call our updaters any more.
    for (const boost::weak_ptr<Property>& weak : m_mirrors)
        if (const PropertyPtr mirror = weak.lock())
            mirror->drop_mirror_updaters();
    if (m_node) {
        // A redirected holder registered its updaters in the redirect's node under the redirect's
        // key, so they are left to the redirect's destructor.
        if (!m_redirect)
            for (auto it = m_node->m_updaters.begin(); it != m_node->m_updaters.end();) {
                it->second.erase(this);
                it = it->second.empty() ? m_node->m_updaters.erase(it) : std::next(it);
            }
        // Mirrors made on this holder's behalf go with it.
        std::vector<PropertyPtr> mirrors;
        // Mirrors are collected first and removed after the walk, so remove_property is free to
        // change these maps. The copied pointers keep them alive once their entry is erased.
        for (auto it = m_node->m_mirror_updaters.begin(); it != m_node->m_mirror_updaters.end();) {
            auto mine = it->second.find(this);
            if (mine != it->second.end()) {
                for (const auto& by_mirror : mine->second)
                    if (by_mirror.first->m_source_holder == this)
                        mirrors.push_back(by_mirror.first);
                it->second.erase(mine);
            }
            it = it->second.empty() ? m_node->m_mirror_updaters.erase(it) : std::next(it);
        }
        for (const PropertyPtr& m : mirrors)
            if (Properties* owner = m->owner())
                owner->remove_property(m->name());
    }
    m_source_holder.reset();
    if (m_manager)
        m_manager->unregister_holder(this);
}

// Reading "width" with default "40" where neither the node nor its bases have it adds width=40 and
// returns "40". If the source holder's node has width=55, the new property mirrors that one: it
// keeps "40" as its own text, but "55" is returned.
std::string& PropertyHolder::string_property(std::string& out, const std::string& name,
                                             const std::string& default_value,
                                             const UpdaterPtr& updater) {
    PropertyLock lock(property_tree_mutex());
    if (!m_node) {
        out = default_value;
        return out;
    }
    PropertyPtr keep;
    Property* property = m_node->find_deep(name);
    if (!property) {
        keep.reset(new Property(name, default_value));
        Properties* source_node = m_source_holder ? m_source_holder->m_node : nullptr;
        if (Property* source = source_node ? source_node->find_deep(name) : nullptr) {
            Properties* owner = source->owner();
            keep->m_source = owner->m_by_name[source->name()];
            keep->m_source_holder = m_source_holder.get();
            // Indexing creates the entry even without an updater: its key holds the mirror, and
            // the source holder's destructor finds the mirrors to remove through such entries.
            UpdaterList& list = owner->m_mirror_updaters[name][m_source_holder.get()][keep];
            if (updater) {
                list.push_back(updater);
                m_mirrors.push_back(keep);
            }
        }
        m_node->add_property(keep);
        property = keep.get();
    }
    // The value comes from m_node but later changes come from the redirect's node, so the name
    // must exist there too; it is created with the default, not with the value just read.
    if (m_redirect) {
        if (Properties* target = m_redirect->m_node) {
            if (!target->find_deep(name))
                target->add_property(PropertyPtr(new Property(name, default_value)));
            if (updater)
                target->m_updaters[name][m_redirect].push_back(updater);
        }
    } else if (updater) {
        m_node->m_updaters[name][this].push_back(updater);
    }
    out = property->value();
    if (updater)
        updater->update(out);
    return out;
}

std::string PropertyHolder::string_property(const std::string& name,
                                            const std::string& default_value,
                                            const UpdaterPtr& updater) {
    std::string out;
    return string_property(out, name, default_value, updater);
}

// Only the exact text "true" counts as true; "1" or "TRUE" reads as false.
bool PropertyHolder::get_bool(const std::string& name, bool default_value,
                              const UpdaterPtr& updater) {
    if (!m_node)
        return default_value;
    std::string text;
    return string_property(text, name, default_value ? "true" : "false", updater) == "true";
}

int PropertyHolder::get_int(const std::string& name, int default_value, const UpdaterPtr& updater) {
    if (!m_node)
        return default_value;
    std::string text;
    return c_atoi(string_property(text, name, std::to_string(default_value), updater).c_str());
}

float PropertyHolder::get_float(const std::string& name, float default_value,
                                const UpdaterPtr& updater) {
    if (!m_node)
        return default_value;
    // The stream keeps six significant digits, so a default of 1234567.0f is stored as
    // 1.23457e+06, and that text is parsed even on the first read.
    std::ostringstream formatted;
    formatted << default_value;
    std::string text;
    return narrow_to_float(c_atof(string_property(text, name, formatted.str(), updater).c_str()));
}

Properties* PropertyHolder::base_property(const std::string& name,
                                          const std::string& default_value) {
    PropertyLock lock(property_tree_mutex());
    if (!m_node)
        return nullptr;
    std::string path;
    string_property(path, name, default_value, UpdaterPtr());
    // The read may run an override or listeners, and removing the node there nulls m_node.
    if (!m_node)
        return nullptr;
    if (Property* p = m_node->find_deep(name))
        p->set_base_reference(true);
    return m_node->add_base(path);
}

Properties* PropertyHolder::base_property_or_create(const std::string& name,
                                                    const std::string& default_value) {
    PropertyLock lock(property_tree_mutex());
    if (Properties* base = base_property(name, default_value))
        return base;
    if (!m_node || !m_manager)
        return nullptr;
    Property* p = m_node->find_deep(name);
    // If the named node exists, add_base failed for another reason, and creating would replace
    // that node in the manager's map. Only a path without a node is created and tried once more.
    if (!p || m_manager->find_node(p->value()))
        return nullptr;
    m_manager->create_node(p->value());
    return base_property(name, default_value);
}

void PropertyHolder::set_source_holder(const boost::shared_ptr<PropertyHolder>& holder) {
    PropertyLock lock(property_tree_mutex());
    // Properties that already exist keep their source; only those created later mirror the new
    // one.
    m_source_holder = holder;
}

std::string PropertyHolder::node_path() const {
    PropertyLock lock(property_tree_mutex());
    return m_node ? m_node->path() : std::string();
}

} // namespace tarvo::properties
