#include "popcap/PropertyWindow.h"

#include "base/log/Log.h"
#include "base/property/PropertyHolder.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/os/DynamicLibrary.h"
#include "popcap/AppSettings.h"

#include <algorithm>

namespace tarvo::popcap {

namespace {

std::unique_ptr<PropertyWindow>& global_window() {
    static std::unique_ptr<PropertyWindow> window;
    return window;
}

inspect_pane::PaneEntry& injected_entry() {
    static inspect_pane::PaneEntry entry = nullptr;
    return entry;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The holder's node, then the node of the same path in the other manager.
inspect_pane::NodeList node_list(properties::Properties* node) {
    inspect_pane::NodeList nodes;
    if (!node)
        return nodes;
    nodes.push_back(node);
    properties::PropertyManager* common = common_property_manager();
    properties::PropertyManager* other =
        node->manager() == common ? lang_property_manager() : common;
    if (other && other != node->manager())
        if (properties::Properties* counterpart = other->find_node(node->path()))
            nodes.push_back(counterpart);
    return nodes;
}

} // namespace

InspectpaneCallback::InspectpaneCallback() = default;

InspectpaneCallback::~InspectpaneCallback() {
    for (const auto& weak : m_subscribed)
        if (const boost::shared_ptr<PopCapPropertyManager> manager = weak.lock())
            manager->remove_listener(this);
}

void InspectpaneCallback::set_pane(inspect_pane::Pane* pane) {
    m_pane = pane;
}

void InspectpaneCallback::append(properties::Properties* node) {
    properties::PropertyManager* manager = node ? node->manager() : nullptr;
    if (!manager)
        return;
    const auto& nodes = manager->nodes();
    auto it = nodes.find(node->path());
    if (it != nodes.end() && it->second.get() == node)
        m_catalogue.push_back(it->second);
}

void InspectpaneCallback::prune() {
    auto gone = [](const boost::weak_ptr<properties::Properties>& weak) {
        const properties::PropertiesPtr node = weak.lock();
        return !node || !node->manager();
    };
    m_catalogue.erase(std::remove_if(m_catalogue.begin(), m_catalogue.end(), gone),
                      m_catalogue.end());
}

void InspectpaneCallback::refresh() {
    m_catalogue.clear();
    m_holder_counts.clear();
    PropertyManagerRegistry* registry = property_managers();
    if (!registry)
        return;
    for (const auto& [id, manager] : registry->managers()) {
        (void)id;
        for (const auto& [path, node] : manager->nodes()) {
            (void)path;
            m_catalogue.push_back(node);
        }
        for (properties::PropertyHolder* holder : manager->holders())
            if (holder->node())
                ++m_holder_counts[holder->node()];
        bool known = false;
        for (const auto& weak : m_subscribed)
            known = known || weak.lock() == manager;
        if (!known) {
            manager->add_listener(this);
            m_subscribed.push_back(manager);
        }
    }
}

std::size_t InspectpaneCallback::node_count() {
    prune();
    return m_catalogue.size();
}

properties::Properties* InspectpaneCallback::node_at(std::size_t index) {
    prune();
    return index < m_catalogue.size() ? m_catalogue[index].lock().get() : nullptr;
}

bool InspectpaneCallback::node_has_holders(properties::Properties* node) {
    return m_holder_counts.count(node) != 0;
}

bool InspectpaneCallback::save_window_position() {
    return app_save_window_pos_setting();
}

boost::shared_ptr<properties::PropertyView>
InspectpaneCallback::find_wrapper_view(const std::string&, const std::string&) {
    return {};
}

boost::shared_ptr<properties::PropertyView>
InspectpaneCallback::find_base_view(const std::string&, const std::string&) {
    return {};
}

void InspectpaneCallback::set_value(properties::Property* property, const std::string& text) {
    if (property)
        property->set_text(text);
}

void copy_node_values(const properties::Properties& source, properties::PropertyHolder& target) {
    properties::Properties* node = target.node();
    if (!node)
        return;
    for (const properties::PropertyPtr& value : source.property_list()) {
        if (properties::Property* existing = node->find(value->name()))
            existing->set_text(value->value());
        else
            target.string_property(value->name(), value->value());
    }
}

void InspectpaneCallback::copy_values(const std::string& source, const std::string& destination) {
    prune();
    const std::size_t n = source.size();
    // A copy: making the new nodes adds to the catalogue.
    std::vector<properties::PropertiesPtr> items;
    properties::PropertyManager* target = nullptr;
    properties::PropertyManager* lang = lang_property_manager();
    for (const auto& weak : m_catalogue) {
        const properties::PropertiesPtr node = weak.lock();
        const std::string& path = node->path();
        if (starts_with(path, source) && (path.size() == n || path[n] == '/'))
            items.push_back(node);
        if (!target && starts_with(path, destination) && node->manager() != lang)
            target = node->manager();
    }
    if (!target)
        return;
    for (const properties::PropertiesPtr& item : items) {
        if (!item->manager())
            continue;
        const std::string path = destination + item->path().substr(n);
        properties::PropertyHolder holder(item->manager() == lang ? lang : target, path);
        copy_node_values(*item, holder);
    }
}

void InspectpaneCallback::remove_nodes(const std::string& path) {
    m_catalogue.erase(std::remove_if(m_catalogue.begin(), m_catalogue.end(),
                                     [&](const boost::weak_ptr<properties::Properties>& weak) {
                                         const properties::PropertiesPtr node = weak.lock();
                                         return !node || node->path() == path;
                                     }),
                      m_catalogue.end());
    if (PropertyManagerRegistry* registry = property_managers())
        for (const auto& entry : registry->managers())
            entry.second->remove_node(path);
}

void InspectpaneCallback::save_all() {
    if (PropertyManagerRegistry* registry = property_managers())
        for (const auto& entry : registry->managers())
            entry.second->save_if_changed();
}

void InspectpaneCallback::node_added(properties::Properties* node) {
    append(node);
    if (m_pane)
        m_pane->node_added(node);
}

void InspectpaneCallback::value_changed(properties::Property* property) {
    if (m_pane)
        m_pane->value_changed(property);
}

void InspectpaneCallback::holder_added(properties::PropertyHolder* holder) {
    ++m_holder_counts[holder->node()];
    if (m_pane)
        m_pane->holder_added(holder);
}

void InspectpaneCallback::holder_removed(properties::PropertyHolder* holder) {
    auto it = m_holder_counts.find(holder->node());
    if (it == m_holder_counts.end())
        return;
    if (--it->second == 0)
        m_holder_counts.erase(it);
    if (m_pane)
        m_pane->holder_removed(holder);
}

PropertyWindow::PropertyWindow() : m_callback(std::make_unique<InspectpaneCallback>()) {}

PropertyWindow::~PropertyWindow() {
    unload();
}

void PropertyWindow::load() {
    if (m_load_attempted)
        return;
    m_load_attempted = true;
    if (inspect_pane::PaneEntry entry = injected_entry()) {
        m_entry = entry;
    } else {
        if (!app_use_visual_property_holders_setting()) {
            log_info_channel.record()
                << "property window off: app/@use_visual_property_holders is false" << std::endl;
            return;
        }
        const std::string path = os::library_path_beside_program("inspectpane");
        std::string error;
        m_module = os::load_library(path, &error);
        if (!m_module) {
            log_info_channel.record() << "property window off: " << error << std::endl;
            return;
        }
        m_entry = reinterpret_cast<inspect_pane::PaneEntry>(
            os::find_library_symbol(m_module, "inspectpane_interface"));
        if (!m_entry) {
            log_info_channel.record()
                << "property window off: no inspectpane_interface in " << path << std::endl;
            return;
        }
    }
    inspect_pane::Pane* pane = m_entry();
    if (pane)
        pane->set_callback(m_callback.get());
    m_callback->set_pane(pane);
}

void PropertyWindow::unload() {
    if (m_entry) {
        m_callback->set_pane(nullptr);
        if (inspect_pane::Pane* pane = m_entry())
            pane->set_callback(nullptr);
    }
    if (m_module) {
        os::free_library(m_module);
        m_module = nullptr;
    }
    m_entry = nullptr;
    m_callback.reset();
}

inspect_pane::Pane* PropertyWindow::window() {
    load();
    return m_entry ? m_entry() : nullptr;
}

bool PropertyWindow::selected_nodes(std::vector<properties::Properties*>& out) {
    inspect_pane::Pane* pane = window();
    if (!pane)
        return false;
    const std::vector<properties::Properties*>* selected = pane->selected_nodes();
    if (!selected)
        return false;
    out.insert(out.end(), selected->begin(), selected->end());
    return !selected->empty();
}

void PropertyWindow::show_nodes_at(properties::Properties* node, int screen_x, int screen_y) {
    if (inspect_pane::Pane* pane = window())
        pane->show_nodes_at(node_list(node), screen_x, screen_y);
}

void PropertyWindow::select_nodes(properties::Properties* node) {
    if (inspect_pane::Pane* pane = window())
        pane->select_nodes(node_list(node));
}

void PropertyWindow::add_selected_nodes(properties::Properties* node) {
    if (inspect_pane::Pane* pane = window())
        pane->add_selected_nodes(node_list(node));
}

void PropertyWindow::clear_selection() {
    if (inspect_pane::Pane* pane = window())
        pane->clear_selection();
}

void PropertyWindow::show() {
    if (inspect_pane::Pane* pane = window()) {
        m_shown = true;
        m_callback->refresh();
        pane->show();
    }
}

void PropertyWindow::hide() {
    if (inspect_pane::Pane* pane = window()) {
        m_shown = false;
        pane->hide();
    }
}

bool PropertyWindow::is_shown() const {
    return m_shown;
}

PropertyWindow& property_window() {
    std::unique_ptr<PropertyWindow>& window = global_window();
    if (!window)
        window = std::make_unique<PropertyWindow>();
    return *window;
}

PropertyWindow* existing_property_window() {
    return global_window().get();
}

void release_property_window() {
    global_window().reset();
}

void set_property_window_entry(inspect_pane::PaneEntry entry) {
    injected_entry() = entry;
}

} // namespace tarvo::popcap
