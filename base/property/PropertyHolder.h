#pragma once
// A component's view of one node: every read gives a default, and a missing property is
// created with it, so the tree collects every value the program uses. An updater given with a
// read hears the current value at once and every later change.
#include "base/property/Properties.h"

#include <boost/weak_ptr.hpp>

#include <vector>

namespace tarvo::properties {

class PropertyHolder {
public:
    // The manager's node of the path, created empty when missing.
    PropertyHolder(PropertyManager* manager, const std::string& path);
    // Reads through the given node and registers updaters with the redirect holder's node.
    PropertyHolder(PropertyManager* manager, PropertyHolder* redirect, Properties* node);
    virtual ~PropertyHolder();
    PropertyHolder(const PropertyHolder&) = delete;
    PropertyHolder& operator=(const PropertyHolder&) = delete;

    // The effective value of the property (created with the default when missing).
    virtual std::string& string_property(std::string& out, const std::string& name,
                                         const std::string& default_value,
                                         const UpdaterPtr& updater);
    std::string string_property(const std::string& name, const std::string& default_value,
                                const UpdaterPtr& updater = UpdaterPtr());

    bool get_bool(const std::string& name, bool default_value,
                  const UpdaterPtr& updater = UpdaterPtr());
    int get_int(const std::string& name, int default_value,
                const UpdaterPtr& updater = UpdaterPtr());
    float get_float(const std::string& name, float default_value,
                    const UpdaterPtr& updater = UpdaterPtr());

    // Reads the property as the path of a base node and makes that node a base of this one.
    Properties* base_property(const std::string& name, const std::string& default_value);
    // As base_property, creating an empty node at the named path when there is none.
    Properties* base_property_or_create(const std::string& name, const std::string& default_value);

    void set_source_holder(const boost::shared_ptr<PropertyHolder>& holder);
    std::string node_path() const;
    Properties* node() const { return m_node; }
    PropertyManager* manager() const { return m_manager; }

private:
    friend class PropertyManager;

    PropertyManager* m_manager;
    boost::shared_ptr<PropertyHolder> m_source_holder;
    Properties* m_node = nullptr;
    PropertyHolder* m_redirect = nullptr;
    // Mirrors this holder made with an updater: their updaters go when the holder goes.
    std::vector<boost::weak_ptr<Property>> m_mirrors;
};

} // namespace tarvo::properties
