#pragma once
// The level editor's lists in the dialog record: the objects, static objects, presentations,
// light sources, shadows, dynamic objects, places and levels, and the catalogue's entries the
// dialog reads and changes. The three lists built from the objects data are rebuilt only when
// that data or its change counter moved on.
#include "Gui/game/screen/LevelLaunchData.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::logic {
class ObjData;
class PresentationData;
class LightSourcePresentationData;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class EditorInterface;

class EditorLists {
public:
    explicit EditorLists(EditorInterface& editor) : m_editor(editor) {}

    // The stamped lists: true when the list was rebuilt.
    bool update_obj_list();
    bool update_static_obj_list();
    bool update_presentation_list();
    // The three stamped lists brought up to date; true when any was rebuilt.
    bool update_stamped_lists();
    void update_light_source_list();
    void update_shadow_list();
    void update_dyn_objs_list();
    void update_places_list();
    void list_levels();
    void select_obj_by_name(const std::string& name, bool notify);
    void select_shadow_by_name(const std::string& name, bool notify);
    boost::shared_ptr<logic::ObjData> obj_data(const std::string& name) const;
    boost::shared_ptr<logic::PresentationData> presentation_data(const std::string& id) const;
    boost::shared_ptr<logic::LightSourcePresentationData>
    light_source_data(const std::string& name) const;
    // The first presentation's image box (size and offset as drawn) of an existing object; the
    // offset is the image's top-left corner from the object's position (minus the junction).
    bool object_image_size(const std::string& obj_name, math::Point2<float>& size,
                           math::Point2<float>& offset) const;
    // Makes the three stamped lists stale, so that their next update rebuilds them.
    void invalidate_list_stamps();
    // The levels of the level list, in its order.
    const std::vector<LevelLaunchData>& level_records() const { return m_level_records; }

private:
    // The identity and change counter of the objects data a list was built from.
    struct ListStamp {
        const void* source = nullptr;
        std::int32_t counter = 0;
    };
    static bool refresh_stamp(ListStamp& stamp, const void* source, std::int32_t counter);

    EditorInterface& m_editor;
    std::vector<LevelLaunchData> m_level_records;
    ListStamp m_obj_list_stamp;
    ListStamp m_static_obj_list_stamp;
    ListStamp m_presentation_list_stamp;
};

} // namespace tarvo::game::gui
