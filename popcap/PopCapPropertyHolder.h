#pragma once
// A property holder on one of the application's two property managers: the common manager
// (language-independent values) or the language manager. Every read first moves the key out of
// the other manager, so a key lives in one manager only: the one whose holder asked last.
// Typed values are kept as texts: points and sizes "x; y", colours "r; g; b; a".
#include "base/property/PropertyHolder.h"
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <string>

namespace tarvo::popcap {

class PopCapPropertyHolder : public properties::PropertyHolder {
public:
    // The common manager when common is set, else the language manager.
    PopCapPropertyHolder(const std::string& node_path, bool common);
    // The manager registered under the id (common_property_manager_id or
    // lang_property_manager_id).
    PopCapPropertyHolder(const std::string& node_path, const std::string& manager_id);
    // Without this a literal id would choose the bool form.
    PopCapPropertyHolder(const std::string& node_path, const char* manager_id)
        : PopCapPropertyHolder(node_path, std::string(manager_id)) {}

    using properties::PropertyHolder::string_property;
    std::string& string_property(std::string& out, const std::string& name,
                                 const std::string& default_value,
                                 const properties::UpdaterPtr& updater) override;

    // The key's text when this node (or a base) holds it; nothing is registered.
    bool find_property(const std::string& name, std::string& out);

    math::Point2<int> point_property(const std::string& name,
                                     const math::Point2<int>& default_value,
                                     const properties::UpdaterPtr& updater = {});
    math::Dimensions2<int> size_property(const std::string& name,
                                         const math::Dimensions2<int>& default_value,
                                         const properties::UpdaterPtr& updater = {});
    math::Point2<int> offset_property(const std::string& name,
                                      const math::Point2<int>& default_value,
                                      const properties::UpdaterPtr& updater = {});
    Sexy::Color color_property(const std::string& name, const Sexy::Color& default_value,
                               const properties::UpdaterPtr& updater = {});

    const std::string& manager_id() const { return m_manager_id; }

private:
    std::string m_manager_id;
};

// Texts of typed values, as nodes and property files hold them.
std::string point_to_text(const math::Point2<int>& point);
std::string size_to_text(const math::Dimensions2<int>& size);
std::string color_to_text(const Sexy::Color& color);
// False, with the output zeroed (black, alpha 255 for a colour), when the text holds fewer than
// two numbers (three for a colour); further numbers are ignored (the fourth is a colour's alpha).
bool text_to_point(const std::string& text, math::Point2<int>& out);
bool text_to_size(const std::string& text, math::Dimensions2<int>& out);
bool text_to_color(const std::string& text, Sexy::Color& out);

} // namespace tarvo::popcap
