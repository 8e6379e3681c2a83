/*
 * Reads text, point, size and colour values from a property node and keeps each key in the manager
 * this holder belongs to. The typed readers turn their default into text, pass it through
 * string_property and parse the answer, so there is one storage path for all types. The tree lock
 * is held over the whole of each read, because the node can change between the steps. Parsing has
 * its own fallbacks, which are not the caller's default.
 */
#include "popcap/PopCapPropertyHolder.h"

#include "base/property/PropertyManagerRegistry.h"
#include "base/property/PropertyValueUpdater.h"

namespace tarvo::popcap {

namespace {

// Decides which way a key is moved: any id other than the common one counts as the language side.
bool is_common(const std::string& manager_id) {
    return manager_id == common_property_manager_id;
}

} // namespace

PopCapPropertyHolder::PopCapPropertyHolder(const std::string& node_path, bool common)
    : properties::PropertyHolder(property_manager_by_kind(common), node_path),
      m_manager_id(common ? common_property_manager_id : lang_property_manager_id) {}

PopCapPropertyHolder::PopCapPropertyHolder(const std::string& node_path,
                                           const std::string& manager_id)
    : properties::PropertyHolder(find_property_manager(property_managers(), manager_id), node_path),
      m_manager_id(manager_id) {}

std::string& PopCapPropertyHolder::string_property(std::string& out, const std::string& name,
                                                   const std::string& default_value,
                                                   const properties::UpdaterPtr& updater) {
    // The typed readers already hold this lock when they call here, so the mutex must let one
    // thread take it again.
    properties::PropertyLock lock(properties::property_tree_mutex());
    // The move comes before the read, so a value the other manager held is found instead of the
    // default. Without a node there is nothing to move to, and the base class answers alone.
    if (node())
        move_property_attribute(node()->path(), name, is_common(m_manager_id));
    return properties::PropertyHolder::string_property(out, name, default_value, updater);
}

// Unlike string_property it takes no default. When the answer is false, out keeps its old text.
bool PopCapPropertyHolder::find_property(const std::string& name, std::string& out) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    if (!node())
        return false;
    move_property_attribute(node()->path(), name, is_common(m_manager_id));
    // The move may have emptied and dropped a node of the other manager, never this one.
    const properties::Property* property = node()->find_deep(name);
    if (!property)
        return false;
    out = property->value();
    return true;
}

math::Point2<int> PopCapPropertyHolder::point_property(const std::string& name,
                                                       const math::Point2<int>& default_value,
                                                       const properties::UpdaterPtr& updater) {
    // The node may be taken away by another thread between the test and the read.
    properties::PropertyLock lock(properties::property_tree_mutex());
    if (!node())
        return default_value;
    std::string text;
    math::Point2<int> point;
    // A default of (3, 4) goes in as "3; 4" and comes back as (3, 4). A stored text with fewer
    // than two numbers gives (0, 0), not the default; the default itself is returned only without
    // a node.
    text_to_point(string_property(text, name, point_to_text(default_value), updater), point);
    return point;
}

math::Dimensions2<int>
PopCapPropertyHolder::size_property(const std::string& name,
                                    const math::Dimensions2<int>& default_value,
                                    const properties::UpdaterPtr& updater) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    if (!node())
        return default_value;
    std::string text;
    math::Dimensions2<int> size;
    // The size takes the same way through text as a point, so a stored "64" alone gives a zero
    // size.
    text_to_size(string_property(text, name, size_to_text(default_value), updater), size);
    return size;
}

math::Point2<int> PopCapPropertyHolder::offset_property(const std::string& name,
                                                        const math::Point2<int>& default_value,
                                                        const properties::UpdaterPtr& updater) {
    // Offsets share the point format, so one key can be read through either method.
    return point_property(name, default_value, updater);
}

Sexy::Color PopCapPropertyHolder::color_property(const std::string& name,
                                                 const Sexy::Color& default_value,
                                                 const properties::UpdaterPtr& updater) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    if (!node())
        return default_value;
    std::string text;
    Sexy::Color color;
    // A stored text with fewer than three numbers gives opaque black here, not the default colour.
    text_to_color(string_property(text, name, color_to_text(default_value), updater), color);
    return color;
}

// The number order and the separator must stay in step with text_to_point, because point_property
// writes and reads a default through this pair.
std::string point_to_text(const math::Point2<int>& point) {
    return std::to_string(point.x) + "; " + std::to_string(point.y);
}

std::string size_to_text(const math::Dimensions2<int>& size) {
    return std::to_string(size.width) + "; " + std::to_string(size.height);
}

std::string color_to_text(const Sexy::Color& color) {
    return std::to_string(color.GetRed()) + "; " + std::to_string(color.GetGreen()) + "; " +
           std::to_string(color.GetBlue()) + "; " + std::to_string(color.GetAlpha());
}

bool text_to_point(const std::string& text, math::Point2<int>& out) {
    const std::vector<int> v = parse_int_list(text);
    out = v.size() < 2 ? math::Point2<int>() : math::Point2<int>(v[0], v[1]);
    return v.size() >= 2;
}

bool text_to_size(const std::string& text, math::Dimensions2<int>& out) {
    const std::vector<int> v = parse_int_list(text);
    // Both numbers are needed before either is used: "5" gives a zero size and false, not a width
    // of 5.
    out = v.size() < 2 ? math::Dimensions2<int>() : math::Dimensions2<int>(v[0], v[1]);
    return v.size() >= 2;
}

bool text_to_color(const std::string& text, Sexy::Color& out) {
    const std::vector<int> v = parse_int_list(text);
    if (v.size() < 3) {
        out = Sexy::Color(0, 0, 0, 255);
        return false;
    }
    // Alpha is optional: "10; 20; 30" gives alpha 255, and "10; 20; 30; 40" gives alpha 40.
    out = Sexy::Color(v[0], v[1], v[2], v.size() > 3 ? v[3] : 255);
    return true;
}

} // namespace tarvo::popcap
