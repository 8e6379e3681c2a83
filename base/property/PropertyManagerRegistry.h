#pragma once
// The application's property managers by id: the common manager ("common_property_manager_id",
// language-independent values) and the language manager ("lang_property_manager_id"). The
// application owns the registry and publishes it while it lives; before and after, every
// lookup answers null.
#include "base/property/PopCapPropertyManager.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace tarvo::popcap {

extern const char* const common_property_manager_id;
extern const char* const lang_property_manager_id;

class PropertyManagerRegistry {
public:
    using Managers = std::map<std::string, boost::shared_ptr<PopCapPropertyManager>>;

    // Opens the file in a new manager (read-only when the registry is) and stores it under
    // the id, replacing a manager registered there before.
    void add(const std::string& id, const std::string& path);
    // The same with the file already parsed by another reader.
    void add(const std::string& id, const std::string& path, const xml::Document& parsed);
    void remove(const std::string& id);
    // Every registered manager, and every one added later, never saves again.
    void make_read_only();
    void clear();

    PopCapPropertyManager* find(const std::string& id) const;
    const Managers& managers() const { return m_managers; }

private:
    void store(const std::string& id, const boost::shared_ptr<PopCapPropertyManager>& manager);

    Managers m_managers;
    bool m_read_only = false;
};

PopCapPropertyManager* find_property_manager(const PropertyManagerRegistry* registry,
                                             const std::string& id);

// Publishes (or, with null, withdraws) the registry the lookups below read.
void set_property_managers(PropertyManagerRegistry* registry);
PropertyManagerRegistry* property_managers();

PopCapPropertyManager* common_property_manager();
PopCapPropertyManager* lang_property_manager();
// The common manager when the flag is set, else the language manager.
PopCapPropertyManager* property_manager_by_kind(bool common);

// Moves a property of the node at the path from the other manager into the one the flag
// names, so it lives in exactly one of them: the one whose holder read it last.
void move_property_attribute(const std::string& node_path, const std::string& name, bool to_common);

} // namespace tarvo::popcap
