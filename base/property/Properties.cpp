#include "base/property/Properties.h"

#include "base/property/PropertyManager.h"
#include "base/property/PropertyValueUpdater.h"

#include <algorithm>

namespace tarvo::properties {

namespace {

// Mirror chains longer than this are damaged data, not a design; the walk stops there.
constexpr int max_source_links = 64;

// Changes being delivered on this thread, so a node that is its own base (directly or through
// others, as a damaged property file can make it) does not deliver forever.
thread_local std::set<std::pair<const Properties*, const Property*>> delivering;

void call_all(const UpdaterList& updaters, const std::string& value) {
    for (const UpdaterPtr& u : updaters)
        if (u)
            u->update(value);
}

} // namespace

std::recursive_mutex& property_tree_mutex() {
    // Never destroyed: managers that are globals may still lock it during static destruction.
    static std::recursive_mutex* mutex = new std::recursive_mutex;
    return *mutex;
}

boost::shared_ptr<PropertyView> make_property_view(const std::string& type,
                                                   const std::string& detail) {
    return boost::shared_ptr<PropertyView>(new PropertyView{type, detail});
}

Property::Property(const std::string& name, const std::string& value)
    : m_name(name), m_value(value) {}

const std::string& Property::value() const {
    const Property* p = this;
    for (int i = 0; p->m_source && i < max_source_links; ++i)
        p = p->m_source.get();
    return p->m_value;
}

bool Property::is_not_saved() const {
    return m_not_saved || (m_owner && m_owner->is_not_saved());
}

bool Property::mirrors_saved_source() const {
    return m_source && !m_source->is_not_saved();
}

void Property::stop_mirroring() {
    if (!m_source)
        return;
    drop_mirror_updaters();
    m_source.reset();
    m_source_holder = nullptr;
}

void Property::drop_mirror_updaters() {
    if (!m_source)
        return;
    if (Properties* source_node = m_source->m_owner) {
        auto by_name = source_node->m_mirror_updaters.find(m_name);
        if (by_name != source_node->m_mirror_updaters.end()) {
            auto by_holder = by_name->second.find(m_source_holder);
            if (by_holder != by_name->second.end()) {
                for (auto it = by_holder->second.begin(); it != by_holder->second.end(); ++it)
                    if (it->first.get() == this) {
                        by_holder->second.erase(it);
                        break;
                    }
                if (by_holder->second.empty())
                    by_name->second.erase(by_holder);
            }
            if (by_name->second.empty())
                source_node->m_mirror_updaters.erase(by_name);
        }
    }
}

void Property::set_value(const std::string& text) {
    PropertyLock lock(property_tree_mutex());
    const std::string old = value();
    if (text == old)
        return;
    stop_mirroring();
    m_value = text;
    if (m_owner)
        m_owner->on_value_changed(this, old);
}

Properties::Properties(const std::string& path) : m_path(path) {}

Properties::~Properties() {
    PropertyLock lock(property_tree_mutex());
    drop_bases();
    for (Properties* d : m_derived) {
        d->m_bases.erase(this);
        for (auto it = d->m_bases_by_path.begin(); it != d->m_bases_by_path.end();)
            it = it->second == this ? d->m_bases_by_path.erase(it) : std::next(it);
    }
    for (const PropertyPtr& p : m_list)
        p->m_owner = nullptr;
}

void Properties::drop_bases() {
    for (Properties* b : m_bases)
        b->m_derived.erase(this);
    m_bases.clear();
    m_bases_by_path.clear();
}

void Properties::mark_changed() {
    if (m_manager)
        m_manager->set_changed();
}

Property* Properties::find(const std::string& name) const {
    auto it = m_by_name.find(name);
    return it == m_by_name.end() ? nullptr : it->second.get();
}

Property* Properties::find_deep(const std::string& name) const {
    PropertyLock lock(property_tree_mutex());
    std::set<const Properties*> visited;
    return find_deep(name, visited);
}

Property* Properties::find_deep(const std::string& name,
                                std::set<const Properties*>& visited) const {
    if (!visited.insert(this).second)
        return nullptr;
    if (Property* p = find(name))
        return p;
    for (Properties* b : m_bases)
        if (Property* p = b->find_deep(name, visited))
            return p;
    return nullptr;
}

void Properties::add_property(const PropertyPtr& property) {
    PropertyLock lock(property_tree_mutex());
    property->m_owner = this;
    m_by_name[property->name()] = property;
    m_list.push_back(property);
    mark_changed();
}

void Properties::remove_property(const std::string& name) {
    PropertyLock lock(property_tree_mutex());
    auto it = m_by_name.find(name);
    if (it == m_by_name.end())
        return;
    PropertyPtr p = it->second;
    m_by_name.erase(it);
    m_list.erase(std::find(m_list.begin(), m_list.end(), p));
    // A removed mirror must not keep hearing its source.
    p->stop_mirroring();
    p->m_owner = nullptr;
    m_updaters.erase(name);
    mark_changed();
}

Properties* Properties::add_base(const std::string& path) {
    PropertyLock lock(property_tree_mutex());
    auto known = m_bases_by_path.find(path);
    if (known != m_bases_by_path.end())
        return known->second;
    Properties* base = m_manager ? m_manager->find_node(path) : nullptr;
    if (!base)
        return nullptr;
    m_bases.insert(base);
    m_bases_by_path[path] = base;
    base->m_derived.insert(this);
    return base;
}

Properties* Properties::remove_base(const std::string& path) {
    PropertyLock lock(property_tree_mutex());
    auto it = m_bases_by_path.find(path);
    if (it == m_bases_by_path.end())
        return nullptr;
    Properties* base = it->second;
    m_bases_by_path.erase(it);
    m_bases.erase(base);
    base->m_derived.erase(this);
    return base;
}

void Properties::on_value_changed(Property* property, const std::string& old_value) {
    PropertyLock lock(property_tree_mutex());
    if (!delivering.insert({this, property}).second)
        return;
    struct Done {
        const Properties* node;
        const Property* property;
        ~Done() { delivering.erase({node, property}); }
    } done{this, property};
    // Keep the property and the tree's pieces alive while updaters run: they may change both.
    PropertyPtr keep;
    if (Properties* owner = property->m_owner) {
        auto it = owner->m_by_name.find(property->name());
        if (it != owner->m_by_name.end() && it->second.get() == property)
            keep = it->second;
    }
    const std::string name = property->name();

    auto updaters = m_updaters.find(name);
    if (updaters != m_updaters.end()) {
        const auto copy = updaters->second;
        for (const auto& by_holder : copy)
            call_all(by_holder.second, property->value());
    }
    auto mirrors = m_mirror_updaters.find(name);
    if (mirrors != m_mirror_updaters.end()) {
        const MirrorUpdaters copy = mirrors->second;
        for (const auto& by_holder : copy)
            for (const auto& by_mirror : by_holder.second)
                call_all(by_mirror.second, property->value());
    }
    if (property->is_base_reference()) {
        remove_base(old_value);
        if (Properties* base = add_base(property->value())) {
            const std::vector<PropertyPtr> list = base->m_list;
            for (const PropertyPtr& p : list)
                base->on_value_changed(p.get(), p->value());
        }
    }
    const std::set<Properties*> derived = m_derived;
    for (Properties* d : derived)
        if (m_derived.count(d))
            d->on_value_changed(property, old_value);
    if (m_manager)
        m_manager->property_changed(property);
}

} // namespace tarvo::properties
