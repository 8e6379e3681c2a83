#pragma once
// Property trees: nodes (Properties) addressed by a slash-separated path in their manager, each
// holding named text properties. Nodes inherit from base nodes; a property may mirror a
// property of another node; updaters registered with reads hear every change of a value.
// All trees share one lock (property_tree_mutex), since loading threads read skins too.
#include <boost/shared_ptr.hpp>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace tarvo::properties {

class Properties;
class PropertyHolder;
class PropertyManager;
class PropertyValueUpdaterBase;

using UpdaterPtr = boost::shared_ptr<PropertyValueUpdaterBase>;
using UpdaterList = std::vector<UpdaterPtr>;

// The one lock of every property tree, manager and holder; re-entrant, since updaters and
// listeners may read and change properties while a change is delivered.
std::recursive_mutex& property_tree_mutex();
using PropertyLock = std::lock_guard<std::recursive_mutex>;

class Property {
public:
    Property(const std::string& name, const std::string& value);

    const std::string& name() const { return m_name; }
    // The value of the last property reached by following source links.
    const std::string& value() const;
    const std::string& own_value() const { return m_value; }
    // Stops mirroring and delivers the change; a text equal to the value changes nothing.
    void set_value(const std::string& text);
    // The name the GUI's editors use for set_value.
    void set_text(const std::string& text) { set_value(text); }

    bool is_not_saved() const;
    bool mirrors_saved_source() const;
    bool not_saved_flag() const { return m_not_saved; }
    void set_not_saved(bool not_saved) { m_not_saved = not_saved; }
    bool is_base_reference() const { return m_base_reference; }
    void set_base_reference(bool base_reference) { m_base_reference = base_reference; }

    Properties* owner() const { return m_owner; }
    const boost::shared_ptr<Property>& source() const { return m_source; }
    PropertyHolder* source_holder() const { return m_source_holder; }

private:
    friend class Properties;
    friend class PropertyHolder;

    void stop_mirroring();
    // Takes this mirror's entry, with its updaters, out of its source node; it still mirrors.
    void drop_mirror_updaters();

    std::string m_name;
    std::string m_value;
    Properties* m_owner = nullptr;
    boost::shared_ptr<Property> m_source;
    PropertyHolder* m_source_holder = nullptr;
    bool m_not_saved = false;
    bool m_base_reference = false;
};

using PropertyPtr = boost::shared_ptr<Property>;

class Properties {
public:
    explicit Properties(const std::string& path);
    ~Properties();
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    const std::string& path() const { return m_path; }
    PropertyManager* manager() const { return m_manager; }
    bool is_not_saved() const { return m_not_saved; }
    void set_not_saved(bool not_saved) { m_not_saved = not_saved; }

    // This node's property, else the first found by asking each base in turn.
    Property* find_deep(const std::string& name) const;
    Property* find(const std::string& name) const;
    // The node must not hold the name yet (check with find_deep first).
    void add_property(const PropertyPtr& property);
    void remove_property(const std::string& name);

    Properties* add_base(const std::string& path);
    Properties* remove_base(const std::string& path);
    const std::map<std::string, Properties*>& bases() const { return m_bases_by_path; }

    // Delivers a change of a property of this node (or of a base) to every listener of it.
    void on_value_changed(Property* property, const std::string& old_value);

    // The properties in the order of adding.
    const std::vector<PropertyPtr>& property_list() const { return m_list; }
    const std::map<std::string, PropertyPtr>& properties() const { return m_by_name; }

private:
    friend class Property;
    friend class PropertyHolder;
    friend class PropertyManager;

    using MirrorUpdaters = std::map<PropertyHolder*, std::map<PropertyPtr, UpdaterList>>;

    Property* find_deep(const std::string& name, std::set<const Properties*>& visited) const;
    void mark_changed();
    void drop_bases();

    PropertyManager* m_manager = nullptr;
    std::string m_path;
    bool m_not_saved = false;
    std::map<std::string, PropertyPtr> m_by_name;
    std::vector<PropertyPtr> m_list;
    std::set<Properties*> m_bases;
    std::map<std::string, Properties*> m_bases_by_path;
    std::set<Properties*> m_derived;
    std::map<std::string, std::map<PropertyHolder*, UpdaterList>> m_updaters;
    std::map<std::string, MirrorUpdaters> m_mirror_updaters;
};

using PropertiesPtr = boost::shared_ptr<Properties>;

// How a property is edited in the property window: a type name ("bool", "string") and a
// detail text.
struct PropertyView {
    std::string type;
    std::string detail;
};

boost::shared_ptr<PropertyView> make_property_view(const std::string& type,
                                                   const std::string& detail);

} // namespace tarvo::properties
