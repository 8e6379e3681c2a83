#pragma once
// The in-level editor of a level's places, made by the game desktop under "debug/@cheating":
// F4 switches the running level into edit mode, where every place shows a marker, the mouse
// selects, adds and drags places, quad corners and shadows, the keys delete, undo, redo, copy
// and paste, the mask brush paints, and leaving edit mode writes the places back into the level.
// The members are defined in the .cpp files named above each group.
#include "Gui/game/editor/LevelEditor.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "base/util/Math.h"
#include "editor/EditorDialogData.h"
#include "editor/PlacesWithUndo.h"
#include "logic/level/ObjDrawingParams.h"
#include "logic/objects/LevelDataFiles.h"
#include "platform/sexy/graphics/Color.h"
#include "popcap/Control.h"
#include "support/BrushParams.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvo::game::logic {
class Game;
class MaterialObj;
class LevelMarkingData;
struct ObjPlacement;
} // namespace tarvo::game::logic
namespace tarvo::game::lib::objs_from_images {
class Builder;
}

namespace tarvo::game::gui {

class EditorDialogLibrary;
class EditorDialogPanel;
class GameDesktop;
class MoveablePoint;
class ObjDrawer;
class PlaceRenderer;

// "place 3: vase" lines of the places whose object was dropped on loading.
std::string dropped_objects_text(const std::vector<std::pair<std::int32_t, std::string>>& dropped);

class EditorInterface : public popcap::Control, public LevelEditor {
public:
    enum ObjEditMode : std::int32_t {
        places = 0,
        texture_corners = 1,
        mask_paint = 2,
        mask_create = 3,
        place_images = 4,
    };

    using Places = PlacesWithUndo::Places;
    using PlaceIt = Places::iterator;

    // A screen box: left, top, right, bottom in screen pixels; all 0 for none.
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool contains(const math::Point2<float>& p) const {
            return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
        }
        bool is_zero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    };

    // The identity and change counter of the objects data a list was built from.
    struct ListStamp {
        const void* source = nullptr;
        std::int32_t counter = 0;
    };

    // ---- EditorInterface.cpp ----
    // Laid out from "menu/editor-interface"; hidden and disabled until edit mode.
    explicit EditorInterface(GameDesktop& desktop);
    ~EditorInterface() override;

    // LevelEditor
    popcap::Control& control() override { return *this; }
    void* dialog_record() override { return &m_dialog_data; }
    bool on_key(int key) override;
    bool child_has_focus() const override;
    void reselect_place() override;
    bool is_mouse_over() const override;
    std::int32_t lowest_layer() const override;
    // Save (and go on when the files were written), discard (the places last loaded or saved
    // come back) or stay.
    bool may_leave_level() override;

    void on_update(float dt) override;
    void toggle_edit_mode();
    void enter_edit_mode();
    void leave_edit_mode();
    void refresh_lists();
    void reload_places();
    // The document's places replaced (the snapshots stay), nothing selected, renderers anew.
    void put_places(const Places& places);
    // The end of the list selects nothing.
    void select_place(PlaceIt place);
    void undo();
    void redo();
    void show_at_left();
    void show_at_right();
    // Binds slots 0 to 62 of the record, fills its layers and cursor ids; the record's address.
    EditorDialogData* make_dialog_callbacks();
    void nothing_6() {}
    void nothing_13(const EditorDialogData::Strings&) {}
    // Also hands the library the panel the program links in, for when no library file loads.
    void set_dialog_library(EditorDialogLibrary* library) override;
    // The linked-in dialog; null until the desktop hands over its library.
    EditorDialogPanel* dialog_panel() const { return m_panel.get(); }
    // "editor/@pictures_folder" (default "Data/Gui/Pictures") and the level's file name: the
    // folder of pictures the dialog offers to make objects from.
    std::string pictures_folder() const;

    GameDesktop& desktop() const { return m_desktop; }
    logic::Game& game() const;
    PlacesWithUndo& document() { return m_document; }
    EditorDialogData& dialog_data() { return m_dialog_data; }
    PlaceIt selected() { return m_selected; }
    bool has_selection() const { return m_selected != m_document.places().end(); }
    std::int32_t plane() const { return m_plane; }
    ObjEditMode mode() const { return m_mode; }
    bool left_down() const { return m_left_down; }
    bool right_down() const { return m_right_down; }
    bool dragging_shadow() const { return m_dragging_shadow; }
    bool dragging_part() const { return m_dragging_part; }
    const boost::shared_ptr<MoveablePoint>& handle() const { return m_handle; }
    const std::vector<LevelLaunchData>& level_records() const { return m_level_records; }
    // "editor/@place_radius", 3 by default.
    static float place_radius();

    // ---- EditorHandles.cpp ----
    // Every left press: picks the handle of the selected place (quad corners, marker).
    void on_select_press() override;
    void drop_handle();
    // The offset the image parameters give the quad for the object's image box; (0, 0) when the
    // place has no object or no picture.
    math::Point2<float> quad_offset(const logic::Place& place) const;

    // ---- EditorOverlay.cpp ----
    void draw(Sexy::Graphics& g) override;
    void draw_planes_info(Sexy::Graphics& g);

    // ---- EditorPicking.cpp ----
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    void create_place_renderers();
    void drop_place_renderers();
    void deselect_all();
    boost::shared_ptr<PlaceRenderer> place_renderer(const logic::Place& place) const;
    ObjDrawer* place_drawer(const logic::Place& place) const;
    ObjDrawer* obj_drawer(const logic::MaterialObj* obj) const;
    Box drawer_box(ObjDrawer* drawer) const;
    Box place_box(const logic::Place* place) const;
    logic::Place* find_place(std::int32_t id);
    PlaceIt find_place_position(std::int32_t id);
    PlaceIt place_under_cursor();
    PlaceIt selected_place_by_image();
    void set_obj_edit_mode(ObjEditMode mode);
    void set_show_all(bool show);
    bool show_all() const { return m_show_all; }
    boost::shared_ptr<const lib::BrushMask> brush_mask() const;
    void draw_brush(Sexy::Graphics& g);
    // The placement of a place as the editor shows it: the parent's question asked at most once
    // per place each time edit mode is entered.
    logic::ObjPlacement current_position_checked(logic::Place& place);
    // Registers the renderer of one place (also used when a single place is added).
    void add_place_renderer(logic::Place& place);

    // ---- EditorPlaces.cpp ----
    void on_scene_press() override;
    PlaceIt add_place(const logic::Place& place);
    PlaceIt add_place_at(const math::Point2<float>& point);
    void delete_selected_place();
    void copy_quad();
    void paste_quad();
    void set_everpresent_all(bool value);
    void set_place_object_from_list();
    void set_place_shadow_from_list();
    void select_place_by_id();
    // The highest level of the placements on the plane (0 with none).
    std::int32_t highest_level_on_plane(std::int32_t plane) const;
    // A mask over the clicked place's picture, shown by the selected place.
    void make_mask(logic::Place& selected, logic::Place& clicked);

    // ---- EditorProperties.cpp ----
    void next_plane();
    void prev_plane();
    void apply_parent();
    void apply_position();
    void apply_layer();
    void apply_position_name();
    void apply_visible();
    void apply_creation_flag();
    void apply_place_flag();
    void apply_obj_everpresent();
    void apply_creation_value();
    void raise_place();
    void lower_place();
    void apply_flip_x();
    void apply_flip_y();
    void apply_colorize();
    void apply_brightness();
    void apply_contrast();
    void apply_saturation();
    void apply_hue();
    void apply_alpha();
    void apply_angle();
    void apply_scale();
    void apply_light_scale();
    void reset_quads();
    void apply_shadow_alpha();
    void apply_shadow_angle();
    void apply_shadow_scale();
    void raise_state();
    void lower_state();
    // Moves a placement over the placements overlapping the box, on the edited plane.
    void raise_position(logic::ObjPlacement& placement, const Box& box);
    void lower_position(logic::ObjPlacement& placement, const Box& box);
    // The selected place's current placement; null with nothing selected.
    logic::ObjPlacement* selected_placement();
    // The placements of the dynamic objects' states, then of the places, on the plane.
    void for_positions_on_plane(std::int32_t plane,
                                const std::function<void(logic::ObjPlacement&)>& f);
    // Those on the edited plane of objects and places whose screen box meets the box.
    void for_positions_in_box(const Box& box, const std::function<void(logic::ObjPlacement&)>& f);
    // Packet 58: the game re-applies the dynamic objects' placements.
    void send_placements_changed();
    void move_state(bool raise);

    // ---- EditorObjectsFromImages.cpp ----
    void add_shadow_from_image(const std::string& image_path);
    void add_objects_from_image_files(const EditorDialogData::Strings& paths);
    void add_objects_from_a3d_files(const EditorDialogData::Strings& paths);
    void add_built_objects(const lib::objs_from_images::Builder& result);
    void reload_objects();
    // The prefix the builder names files and objects under.
    std::string level_prefix() const;

    // ---- EditorLevelFiles.cpp ----
    const logic::LevelDataFiles& level_files() const;
    // True when every file was written; a save names its files to the author either way.
    bool save_level();
    // The document's places differ from those last loaded or saved.
    bool has_unsaved_edits() const;
    void save_objs();
    void switch_level();

    // ---- EditorLists.cpp ----
    bool update_obj_list();
    bool update_static_obj_list();
    bool update_presentation_list();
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

    // ---- EditorServices.cpp ----
    bool is_title_object(const std::string& name) const;
    bool mini_game_exists(const std::string& path) const;

private:
    struct Impl;

    GameDesktop& m_desktop;
    std::unique_ptr<Impl> m_impl;
    std::int32_t m_plane = 0;
    PlaceIt m_selected;
    std::vector<LevelLaunchData> m_level_records;
    std::map<const logic::Place*, boost::weak_ptr<PlaceRenderer>> m_renderers;
    bool m_dragging_shadow = false;
    math::Point2<float> m_drag_start_shadow;
    math::Point2<float> m_drag_start_mouse;
    bool m_dragging_part = false;
    math::Point2<float> m_drag_offset;
    PlacesWithUndo m_document;
    // The places as last loaded into the document or saved from it.
    Places m_saved_places;
    boost::shared_ptr<MoveablePoint> m_handle;
    ObjEditMode m_mode = places;
    bool m_left_down = false;
    bool m_right_down = false;
    math::Point2<int> m_last_mouse;
    EditorDialogData m_dialog_data;

    // The lists' change stamps, kept here so that every group of the editor reads them.
    ListStamp m_obj_list_stamp;
    ListStamp m_static_obj_list_stamp;
    ListStamp m_presentation_list_stamp;
    bool m_show_all = true;
    bool m_reload_pending = false;
    // Places whose parent question was asked since edit mode was entered.
    std::set<const logic::Place*> m_parent_checked;
    // The quad clipboard of C and V.
    boost::optional<logic::ObjDrawingParams> m_quad_clipboard;
    // The desktop's dialog library; null until the desktop hands it over.
    EditorDialogLibrary* m_dialog_library = nullptr;
    // After the record, so that it goes first.
    std::unique_ptr<EditorDialogPanel> m_panel;

    friend struct EditorInterfaceAccess;
};

// Installs the factory that gives every game desktop under "debug/@cheating" its editor.
void install_level_editor();

// ---- EditorServices.cpp: the dialog's free services ----
StrDup intern_string(const std::string& text);
void add_obj_state(boost::shared_ptr<logic::ObjData> obj_data);
void remove_last_obj_state(boost::shared_ptr<logic::ObjData> obj_data);
void add_reaction(logic::ObjData::State& state);
void remove_last_reaction(logic::ObjData::State& state);
void set_reaction_event(logic::ObjReaction& reaction, logic::ObjEventId event);
void set_reaction_action(logic::ObjReaction& reaction, logic::ObjActionId action);
// By the first text, then the second, byte-wise.
bool pair_less(const std::pair<std::string, std::string>& a,
               const std::pair<std::string, std::string>& b);

// ---- EditorProperties.cpp ----
// The tint of a hue in [0, 1] around the colour wheel from red.
Sexy::Color hue_to_color(float hue);

} // namespace tarvo::game::gui
