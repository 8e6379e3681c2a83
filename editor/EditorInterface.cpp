// The editor control: its construction and buttons, the keys the desktop hands it, entering and
// leaving edit mode, the lists and the places reloaded, the selection, undo and redo, the
// per-frame step, the dialog's callback table and the factory the program installs.
#include "editor/EditorInterface.h"

#include "editor/EditorPlacementTools.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/editor/EditorDialogLibrary.h"
#include "Gui/hud/Interface.h"
#include "Gui/scene/ObjDrawer.h"
#include "Gui/scene/PlaceRenderer.h"
#include "Gui/scene/PresentationDrawerCompound.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "editor/EditorDialogPanel.h"
#include "editor/MoveablePoint.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Place.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/widget/EditWidget.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <boost/bind/bind.hpp>

namespace tarvo::game::gui {

namespace {

using popcap::config_place_radius;
popcap::ConfigValueReadOnly<std::string> config_pictures_folder("editor/@pictures_folder",
                                                                "Data/Gui/Pictures");

const char* const skin_node = "menu/editor-interface";

constexpr int key_f4 = Sexy::VK_F4;
constexpr int key_f5 = Sexy::VK_F5;
constexpr int key_f6 = Sexy::VK_F6;
constexpr int key_f7 = Sexy::VK_F7;

// Undo or redo: the selection is not kept across either, and the renderers follow the places.
void step_document(EditorInterface& editor, bool (PlacesWithUndo::*can)() const,
                   void (PlacesWithUndo::*step)()) {
    PlacesWithUndo& document = editor.document();
    if (!(document.*can)())
        return;
    editor.select_place(document.places().end());
    editor.drop_handle();
    editor.drop_place_renderers();
    // The list's end stays the same node, so the selection remains "none".
    (document.*step)();
    editor.create_place_renderers();
    editor.update_places_list();
    editor.dialog_data().notify_changed();
}

} // namespace

struct EditorInterface::Impl {
    explicit Impl(EditorInterface& owner) : editor(owner) {
        packets.set_sender(owner.desktop().scene_packet_sender());
        packets.subscribe(logic::GamePacketType::level_started,
                          [this](const logic::GameAction&) { on_level_start(); });
    }
    ~Impl() { packets.disconnect_all(); }

    // A level started while editing: its places are read again on the next frame.
    void on_level_start() {
        if (editor.game().edit_mode() == 1)
            editor.m_reload_pending = true;
    }

    EditorInterface& editor;
    logic::GamePacketClient packets;
    // The skin's buttons for the operations a dialog would otherwise offer.
    std::vector<std::unique_ptr<popcap::ImageTextPushButton>> buttons;
};

EditorInterface::EditorInterface(GameDesktop& desktop)
    : popcap::Control(skin_node, "lang_property_manager_id"), m_desktop(desktop) {
    // The document is declared after the selection, so the selection starts here.
    m_selected = m_document.places().end();
    m_impl = std::make_unique<Impl>(*this);
    // Without a dialog library these buttons are the only way to the modes and the save.
    const std::pair<const char*, boost::function<void()>> buttons[] = {
        {"button_places", [this] { set_obj_edit_mode(places); }},
        {"button_corners", [this] { set_obj_edit_mode(texture_corners); }},
        {"button_paint_mask", [this] { set_obj_edit_mode(mask_paint); }},
        {"button_new_mask", [this] { set_obj_edit_mode(mask_create); }},
        {"button_by_picture", [this] { set_obj_edit_mode(place_images); }},
        {"button_save_level", [this] { save_level(); }},
    };
    popcap::Skin* skin = popcap::skin();
    for (const auto& [name, action] : buttons) {
        const std::string path = std::string(skin_node) + "/" + name;
        if (!skin || !skin->value_exists(path, "type"))
            continue;
        auto button = std::make_unique<popcap::ImageTextPushButton>(this, path);
        button->set_on_click(action);
        m_impl->buttons.push_back(std::move(button));
    }
}

EditorInterface::~EditorInterface() {
    if (m_dialog_library)
        m_dialog_library->set_linked_dialog(nullptr);
    m_panel.reset();
    drop_place_renderers();
    m_impl.reset();
}

void EditorInterface::set_dialog_library(EditorDialogLibrary* library) {
    if (m_dialog_library)
        m_dialog_library->set_linked_dialog(nullptr);
    m_dialog_library = library;
    if (!library)
        return;
    if (!m_panel) {
        try {
            m_panel = std::make_unique<EditorDialogPanel>(m_desktop,
                                                          [this] { return pictures_folder(); });
        } catch (const std::exception& e) {
            // A skin without the panel's resources: the editor works on keys and mouse.
            log_error_channel.record()
                << "Level editor: no dialog panel: " << e.what() << std::endl;
            return;
        }
    }
    library->set_linked_dialog(m_panel.get());
}

std::string EditorInterface::pictures_folder() const {
    config_pictures_folder.sync();
    return config_pictures_folder.value() + "/" + path_stem(m_desktop.level_info().path);
}

bool EditorInterface::on_key(int key) {
    const bool edit_keys_free = game().edit_mode() == 1 && !child_has_focus();
    switch (key) {
    case key_f4:
        if (game().edit_mode() != 1 || may_leave_level())
            toggle_edit_mode();
        return true;
    case key_f5:
        show_at_left();
        if (m_dialog_library)
            m_dialog_library->show();
        return true;
    case key_f6:
        hide();
        return true;
    case key_f7:
        show_at_right();
        return true;
    default:
        break;
    }
    if (!edit_keys_free)
        return false;
    switch (key) {
    case Sexy::VK_DELETE:
        delete_selected_place();
        return true;
    case 'Z':
        undo();
        return true;
    case 'X':
        redo();
        return true;
    case 'C':
        copy_quad();
        return true;
    case 'V':
        paste_quad();
        return true;
    case 'E':
        if (os::message_box(nullptr,
                            "\xce\xe1\xed\xf3\xeb\xe8\xf2\xfc \xe2\xf1\xe5\xec "
                            "\xf2\xee\xf7\xea\xe0\xec obj_everpresent ?",
                            "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5",
                            os::mb_yesno | os::mb_iconquestion) == os::id_yes)
            set_everpresent_all(false);
        return true;
    case Sexy::VK_OEM_PLUS:
        next_plane();
        return true;
    case Sexy::VK_OEM_MINUS:
        prev_plane();
        return true;
    default:
        return false;
    }
}

bool EditorInterface::child_has_focus() const {
    // The buttons take the focus when pressed but no letters: only an edit box holds the keys.
    const Sexy::WidgetManager* widgets = impl()->GetWidgetManager();
    const Sexy::Widget* focus = widgets ? widgets->mFocusWidget : nullptr;
    if (!dynamic_cast<const Sexy::EditWidget*>(focus))
        return false;
    if (m_panel && m_panel->has_focus())
        return true;
    for (const Sexy::WidgetContainer* w = focus->mParent; w; w = w->mParent)
        if (w == impl())
            return true;
    return false;
}

void EditorInterface::reselect_place() {
    if (has_selection())
        select_place(m_selected);
}

bool EditorInterface::is_mouse_over() const {
    const math::Point2<float> mouse = m_desktop.scene_mouse_position();
    const math::Point2<int> at(int(mouse.x), int(mouse.y));
    return (is_visible() && hit_test(at)) || (m_panel && m_panel->contains(at));
}

std::int32_t EditorInterface::lowest_layer() const {
    return 0;
}

void EditorInterface::on_update(float dt) {
    popcap::Control::on_update(dt);
    if (m_reload_pending) {
        reload_places();
        m_reload_pending = false;
    }
    const math::Point2<float> mouse = m_desktop.scene_mouse_position();
    if (m_handle && has_selection()) {
        m_handle->drag_to(mouse);
        if (const logic::ObjPlacement* at = current_placement(*m_selected, game())) {
            m_dialog_data.position_x = at->position.x;
            m_dialog_data.position_y = at->position.y;
        }
        m_dialog_data.notify_changed();
    }
    const bool paused = game().is_paused();
    if (m_dragging_shadow && !paused && has_selection())
        m_selected->m_obj_creation_data.place_presentation_shift =
            math::Vector2<float>(m_drag_start_shadow.x + mouse.x - m_drag_start_mouse.x,
                                 m_drag_start_shadow.y + mouse.y - m_drag_start_mouse.y);
    if (m_dragging_part && !paused && has_selection())
        if (const boost::shared_ptr<PlaceRenderer> renderer = place_renderer(*m_selected)) {
            ObjDrawer& drawer = renderer->obj_drawer();
            const auto compound =
                boost::dynamic_pointer_cast<PresentationDrawerCompound>(drawer.current_drawer());
            if (CompoundOutPartDrawer* part = compound ? compound->current_part() : nullptr)
                part->move_image_to(
                    drawer.position(),
                    math::Point2<float>(mouse.x + m_drag_offset.x, mouse.y + m_drag_offset.y));
        }
    // Dynamic objects follow the places their states name.
    bool any_changed = false;
    const logic::ObjsDataManager& objs = game().objs_data_manager();
    for (logic::DynObjInfo& record : game().level_marking_data().dyn_objs) {
        for (logic::DynObjState& state : record.states) {
            if (state.place_id < 0)
                continue;
            const logic::Place* place = find_place(state.place_id);
            if (!place || place->all_possible_positions().empty())
                continue;
            StrDup presentation;
            if (const auto obj = objs.obj_data(place->m_obj_creation_data.obj_name))
                if (!obj->presentation_names().empty())
                    presentation = obj->presentation_names().front();
            const logic::ObjPlacement& first = place->all_possible_positions().front();
            if (state.presentation_name == presentation && state.placement == first)
                continue;
            state.presentation_name = presentation;
            state.placement = first;
            any_changed = true;
        }
    }
    if (any_changed)
        m_desktop.send_game_action(logic::GamePacketType::editor_reapply_dyn_obj_marking);
    if (m_dialog_data.callbacks.changed) {
        const bool objs_rebuilt = update_obj_list();
        const bool statics_rebuilt = update_static_obj_list();
        const bool presentations_rebuilt = update_presentation_list();
        if (objs_rebuilt || statics_rebuilt || presentations_rebuilt)
            m_dialog_data.notify_changed();
    }
}

void EditorInterface::toggle_edit_mode() {
    if (game().edit_mode() == 1)
        leave_edit_mode();
    else
        enter_edit_mode();
}

void EditorInterface::enter_edit_mode() {
    set_visible(true);
    set_enabled(true);
    if (m_dialog_library)
        m_dialog_library->show();
    m_desktop.objs_data_reader().untrim_masks();
    m_parent_checked.clear();
    game().set_edit_mode(1);
    refresh_lists();
    const auto& dropped = game().level_marking_data().dropped_objects;
    if (!dropped.empty())
        os::message_box(nullptr,
                        "These places lost their object on loading: the catalogue lacks it.\n" +
                            dropped_objects_text(dropped),
                        "Level editor", os::mb_ok | os::mb_iconwarning);
    log_info_channel.record() << "Level editor: edit mode with " << m_document.places().size()
                              << " places" << std::endl;
}

void EditorInterface::leave_edit_mode() {
    hide();
    disable();
    if (m_dialog_library)
        m_dialog_library->hide();
    m_desktop.objs_data_reader().trim_masks();
    logic::LevelMarkingData& marking = game().level_marking_data();
    marking.set_places(m_document.places());
    log_info_channel.record() << "Level editor: " << m_document.places().size()
                              << " places written back" << std::endl;
    marking.check_marking(game());
    if (const boost::shared_ptr<Interface>& hud = m_desktop.interface())
        hud->reset_task_panels();
    drop_handle();
    game().set_edit_mode(0);
    deselect_all();
}

void EditorInterface::refresh_lists() {
    invalidate_list_stamps();
    drop_handle();
    reload_places();
    update_shadow_list();
    list_levels();
    update_obj_list();
    update_presentation_list();
    update_light_source_list();
    update_static_obj_list();
    update_dyn_objs_list();
    m_dialog_data.notify_changed();
}

void EditorInterface::reload_places() {
    m_parent_checked.clear();
    put_places(game().level_marking_data().m_places);
    m_saved_places = m_document.places();
}

void EditorInterface::put_places(const Places& places) {
    drop_place_renderers();
    drop_handle();
    m_document.assign(places);
    m_selected = m_document.places().end();
    create_place_renderers();
    select_place(m_document.places().end());
    update_places_list();
}

void EditorInterface::select_place(PlaceIt place) {
    m_selected = place;
    EditorDialogData& d = m_dialog_data;
    if (place == m_document.places().end()) {
        d.position_x = d.position_y = 0;
        d.position_name.clear();
        d.place_flag = d.obj_everpresent = d.creation_flag = 0;
        d.flip_x = d.flip_y = d.colorize = 0;
        d.visible = 1;
        d.creation_value = 0;
        d.brightness = d.contrast = d.saturation = d.hue = d.alpha = d.angle = 0;
        d.shadow_alpha = d.shadow_angle = 0;
        d.scale = d.light_scale = d.shadow_scale = 1.0f;
        d.object_index = -1;
        d.place_id = -1;
        d.layer_index = 2;
    } else {
        const logic::ObjPlacement at = place->current_position(game());
        const logic::ObjDrawingParams& image = at.drawing_params;
        d.position_x = at.position.x;
        d.position_y = at.position.y;
        d.position_name = at.name();
        d.parent_name = place->m_obj_creation_data.parent_id;
        d.place_flag = place->place_flag;
        d.obj_everpresent = place->obj_everpresent;
        d.visible = at.visible;
        d.creation_flag = place->m_obj_creation_data.light_on;
        d.creation_value = place->m_obj_creation_data.score_group;
        d.flip_x = image.carried_flag_2;
        d.flip_y = image.carried_flag_3;
        d.colorize = image.carried_flag;
        d.brightness = image.values[0];
        d.contrast = image.values[1];
        d.saturation = image.values[2];
        d.hue = image.values[3];
        d.alpha = image.alpha;
        d.angle = image.angle;
        d.scale = image.scale;
        d.light_scale = at.extra_drawing_params.scale;
        d.shadow_alpha = at.shadow_drawing_params.alpha;
        d.shadow_angle = at.shadow_drawing_params.angle;
        d.shadow_scale = at.shadow_drawing_params.scale;
        d.layer_index = at.level == caustic_lighting_level ? 1 : 0;
        d.place_id = place->place_id;
        select_obj_by_name(place->m_obj_creation_data.obj_name.str(), false);
        select_shadow_by_name(place->m_obj_creation_data.place_presentation_name.str(), false);
    }
    m_dragging_shadow = false;
    m_dragging_part = false;
    d.notify_changed();
}

void EditorInterface::undo() {
    step_document(*this, &PlacesWithUndo::can_undo, &PlacesWithUndo::undo_state);
}

void EditorInterface::redo() {
    step_document(*this, &PlacesWithUndo::can_redo, &PlacesWithUndo::redo_state);
}

void EditorInterface::show_at_left() {
    set_visible(true);
    set_position(math::Point2<int>(0, 0));
}

void EditorInterface::show_at_right() {
    set_visible(true);
    logic::config_screen_lx.sync();
    set_position(math::Point2<int>(logic::config_screen_lx.value() - dimensions().width, 0));
}

EditorDialogData* EditorInterface::make_dialog_callbacks() {
    using Self = EditorInterface;
    EditorDialogData::Callbacks& c = m_dialog_data.callbacks;
    c.switch_level = [this] { switch_level(); };
    c.mode_places = [this] { set_obj_edit_mode(places); };
    c.mode_texture_corners = [this] { set_obj_edit_mode(texture_corners); };
    c.mode_mask_paint = [this] { set_obj_edit_mode(mask_paint); };
    c.mode_mask_create = [this] { set_obj_edit_mode(mask_create); };
    c.mode_place_images = [this] { set_obj_edit_mode(place_images); };
    c.nothing_6 = [this] { nothing_6(); };
    c.next_plane = [this] { next_plane(); };
    c.prev_plane = [this] { prev_plane(); };
    c.reload_objects = [this] { reload_objects(); };
    c.save_level = [this] { save_level(); };
    c.add_objects_from_image_files = [this](const EditorDialogData::Strings& paths) {
        add_objects_from_image_files(paths);
    };
    c.add_objects_from_a3d_files = [this](const EditorDialogData::Strings& paths) {
        add_objects_from_a3d_files(paths);
    };
    c.nothing_13 = [this](const EditorDialogData::Strings& paths) { nothing_13(paths); };
    c.add_shadow_from_image = [this](const std::string& path) { add_shadow_from_image(path); };
    c.select_place_by_id = [this] { select_place_by_id(); };
    c.set_show_all = [this](bool show) { set_show_all(show); };
    c.show_all = [this] { return show_all(); };
    // The slots that take nothing and give nothing, bound to the members of the same name.
    const std::pair<EditorDialogData::CallA*, void (Self::*)()> plain[] = {
        {&c.set_place_object_from_list, &Self::set_place_object_from_list},
        {&c.apply_parent, &Self::apply_parent},
        {&c.apply_position, &Self::apply_position},
        {&c.apply_layer, &Self::apply_layer},
        {&c.apply_position_name, &Self::apply_position_name},
        {&c.apply_visible, &Self::apply_visible},
        {&c.apply_creation_flag, &Self::apply_creation_flag},
        {&c.apply_place_flag, &Self::apply_place_flag},
        {&c.apply_obj_everpresent, &Self::apply_obj_everpresent},
        {&c.apply_creation_value, &Self::apply_creation_value},
        {&c.raise_place, &Self::raise_place},
        {&c.lower_place, &Self::lower_place},
        {&c.delete_selected_place, &Self::delete_selected_place},
        {&c.apply_flip_x, &Self::apply_flip_x},
        {&c.apply_flip_y, &Self::apply_flip_y},
        {&c.apply_colorize, &Self::apply_colorize},
        {&c.apply_brightness, &Self::apply_brightness},
        {&c.apply_contrast, &Self::apply_contrast},
        {&c.apply_saturation, &Self::apply_saturation},
        {&c.apply_hue, &Self::apply_hue},
        {&c.apply_alpha, &Self::apply_alpha},
        {&c.apply_angle, &Self::apply_angle},
        {&c.apply_scale, &Self::apply_scale},
        {&c.apply_light_scale, &Self::apply_light_scale},
        {&c.reset_quads, &Self::reset_quads},
        {&c.apply_shadow_alpha, &Self::apply_shadow_alpha},
        {&c.apply_shadow_angle, &Self::apply_shadow_angle},
        {&c.apply_shadow_scale, &Self::apply_shadow_scale},
        {&c.set_place_shadow_from_list, &Self::set_place_shadow_from_list},
        {&c.raise_state, &Self::raise_state},
        {&c.lower_state, &Self::lower_state},
        {&c.save_objs_61, &Self::save_objs},
        {&c.save_objs_62, &Self::save_objs},
    };
    for (const auto& [slot, member] : plain) {
        const auto call = member;
        *slot = [this, call] { (this->*call)(); };
    }
    c.obj_data = [this](const std::string& name) { return obj_data(name); };
    c.presentation_data = [this](const std::string& id) { return presentation_data(id); };
    c.light_source_data = [this](const std::string& name) { return light_source_data(name); };
    c.intern_string = [](const std::string& text) { return intern_string(text); };
    c.is_title_object = [this](const std::string& name) { return is_title_object(name); };
    c.mini_game_exists = [this](const std::string& path) { return mini_game_exists(path); };
    c.add_obj_state = [](boost::shared_ptr<logic::ObjData> data) { add_obj_state(data); };
    c.remove_last_obj_state = [](boost::shared_ptr<logic::ObjData> data) {
        remove_last_obj_state(data);
    };
    c.add_reaction = [](logic::ObjData::State& state) { add_reaction(state); };
    c.remove_last_reaction = [](logic::ObjData::State& state) { remove_last_reaction(state); };
    c.set_reaction_event = [](logic::ObjReaction& reaction, logic::ObjEventId event) {
        set_reaction_event(reaction, event);
    };
    c.set_reaction_action = [](logic::ObjReaction& reaction, logic::ObjActionId action) {
        set_reaction_action(reaction, action);
    };
    m_dialog_data.object_index = -1;
    m_dialog_data.place_id = -1;
    m_dialog_data.cursor_ids.clear();
    if (ScreenSystem* screens = m_desktop.screen_system())
        for (const auto& cursor : screens->cursor_manager().all_descriptions())
            m_dialog_data.cursor_ids.push_back(cursor->id);
    m_dialog_data.layers = {"game_objs", "caustic_lighting"};
    return &m_dialog_data;
}

logic::Game& EditorInterface::game() const {
    return m_desktop.game();
}

float EditorInterface::place_radius() {
    return config_place_radius.value();
}

void install_level_editor() {
    set_level_editor_factory([](GameDesktop& desktop) -> std::unique_ptr<LevelEditor> {
        auto editor = std::make_unique<EditorInterface>(desktop);
        editor->make_dialog_callbacks();
        return editor;
    });
}

} // namespace tarvo::game::gui
