#pragma once
// The record the level editor shares in memory with the optional dialog library: the values and
// lists the dialog shows, the operations it may call (slots 0 to 62, set by the editor) and the
// one it sets itself (slot 63, `changed`). Both sides must be built from this very header: the
// record carries its version and size, and a library built for another layout is refused.
#include "base/util/StrDup.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjEvents.h"
#include "logic/objects/ObjReaction.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {
struct PresentationData;
struct LightSourcePresentationData;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

struct EditorDialogData {
    // Raised whenever a field, a callback kind or their order changes.
    static constexpr std::uint32_t record_version = 2;

    using Strings = std::vector<std::string>;
    using StringPairs = std::vector<std::pair<std::string, std::string>>;

    // The kinds of the callback table, by what they take and give.
    using CallA = boost::function<void()>;
    using CallB = boost::function<void(const Strings&)>;
    using CallC = boost::function<void(const std::string&)>;
    using CallD = boost::function<void(bool)>;
    using CallE = boost::function<bool()>;
    using CallF = boost::function<boost::shared_ptr<logic::ObjData>(const std::string&)>;
    using CallG = boost::function<boost::shared_ptr<logic::PresentationData>(const std::string&)>;
    using CallH =
        boost::function<boost::shared_ptr<logic::LightSourcePresentationData>(const std::string&)>;
    using CallI = boost::function<StrDup(const std::string&)>;
    using CallJ = boost::function<bool(const std::string&)>;
    using CallK = boost::function<void(boost::shared_ptr<logic::ObjData>)>;
    using CallL = boost::function<void(logic::ObjData::State&)>;
    using CallM = boost::function<void(logic::ObjReaction&, logic::ObjEventId)>;
    using CallN = boost::function<void(logic::ObjReaction&, logic::ObjActionId)>;

    // The table in slot order; the number after each name is its slot.
    struct Callbacks {
        CallA switch_level;                 // 0
        CallA mode_places;                  // 1
        CallA mode_texture_corners;         // 2
        CallA mode_mask_paint;              // 3
        CallA mode_mask_create;             // 4
        CallA mode_place_images;            // 5
        CallA nothing_6;                    // 6
        CallA next_plane;                   // 7
        CallA prev_plane;                   // 8
        CallA reload_objects;               // 9
        CallA save_level;                   // 10
        CallB add_objects_from_image_files; // 11
        CallB add_objects_from_a3d_files;   // 12
        CallB nothing_13;                   // 13
        CallC add_shadow_from_image;        // 14
        CallA select_place_by_id;           // 15
        CallD set_show_all;                 // 16
        CallE show_all;                     // 17
        CallA set_place_object_from_list;   // 18
        CallA apply_parent;                 // 19
        CallA apply_position;               // 20
        CallA apply_layer;                  // 21
        CallA apply_position_name;          // 22
        CallA apply_visible;                // 23
        CallA apply_creation_flag;          // 24
        CallA apply_place_flag;             // 25
        CallA apply_obj_everpresent;        // 26
        CallA apply_creation_value;         // 27
        CallA raise_place;                  // 28
        CallA lower_place;                  // 29
        CallA delete_selected_place;        // 30
        CallA apply_flip_x;                 // 31
        CallA apply_flip_y;                 // 32
        CallA apply_colorize;               // 33
        CallA apply_brightness;             // 34
        CallA apply_contrast;               // 35
        CallA apply_saturation;             // 36
        CallA apply_hue;                    // 37
        CallA apply_alpha;                  // 38
        CallA apply_angle;                  // 39
        CallA apply_scale;                  // 40
        CallA apply_light_scale;            // 41
        CallA reset_quads;                  // 42
        CallA apply_shadow_alpha;           // 43
        CallA apply_shadow_angle;           // 44
        CallA apply_shadow_scale;           // 45
        CallA set_place_shadow_from_list;   // 46
        CallA raise_state;                  // 47
        CallA lower_state;                  // 48
        CallF obj_data;                     // 49
        CallG presentation_data;            // 50
        CallH light_source_data;            // 51
        CallI intern_string;                // 52
        CallJ is_title_object;              // 53
        CallJ mini_game_exists;             // 54
        CallK add_obj_state;                // 55
        CallK remove_last_obj_state;        // 56
        CallL add_reaction;                 // 57
        CallL remove_last_reaction;         // 58
        CallM set_reaction_event;           // 59
        CallN set_reaction_action;          // 60
        CallA save_objs_61;                 // 61
        CallA save_objs_62;                 // 62
        CallA changed;                      // 63, set by the library
    };

    // What the library checks before it uses the record.
    std::uint32_t version = record_version;
    std::uint32_t size = sizeof(EditorDialogData);

    Callbacks callbacks;

    float position_x = 0;
    float position_y = 0;
    std::string position_name;
    std::string parent_name;
    std::uint8_t place_flag = 0;
    std::uint8_t obj_everpresent = 0;
    std::uint8_t visible = 0;
    std::uint8_t creation_flag = 0;
    std::uint8_t flip_x = 0;
    std::uint8_t flip_y = 0;
    std::uint8_t colorize = 0;
    std::int32_t creation_value = 0;
    float brightness = 0;
    float contrast = 0;
    float saturation = 0;
    float hue = 0;
    float alpha = 0;
    float angle = 0;
    float scale = 1;
    float light_scale = 1;
    float shadow_alpha = 0;
    float shadow_angle = 0;
    float shadow_scale = 1;
    // Written by the dialog only; read at every use of the mask brush.
    float brush_size = 0;
    Strings levels;
    std::int32_t level_index = -1;
    StringPairs objects;
    std::int32_t object_index = -1;
    std::vector<std::pair<std::string, std::int32_t>> dyn_objs;
    std::string dyn_obj_name;
    std::int32_t dyn_obj_state = 0;
    Strings presentations;
    Strings shadows;
    std::int32_t shadow_index = -1;
    Strings light_sources;
    StringPairs static_objects;
    Strings presentations_copy;
    std::vector<std::pair<std::int32_t, std::string>> places_list;
    std::int32_t place_id = -1;
    Strings layers;
    // 0 or 1 as in `layers`; 2 when no place is selected.
    std::int32_t layer_index = 2;
    Strings cursor_ids;
    // Why the last value applied was refused ("scale: not a number"), empty when it was taken;
    // the refused field holds the value in effect again.
    std::string refusal;

    // `changed` when the library has set it.
    void notify_changed() const {
        if (callbacks.changed)
            callbacks.changed();
    }
};

} // namespace tarvo::game::gui
