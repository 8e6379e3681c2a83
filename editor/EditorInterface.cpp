// The editor control: its construction and buttons, the keys and presses the desktop hands it,
// entering and leaving edit mode, the lists and the places reloaded, the selection, the plane
// and mode, undo and redo, the per-frame step, the dialog's callback table and the factory the
// program installs.
#include "editor/EditorInterface.h"

#include "editor/EditorPlacementTools.h"
#include "editor/EditorServices.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/editor/EditorDialogLibrary.h"
#include "Gui/hud/Interface.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "editor/EditorDialogPanel.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Place.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/widget/EditWidget.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <boost/bind/bind.hpp>

#include <initializer_list>
#include <utility>

namespace tarvo::game::gui {

namespace {

using popcap::config_place_radius;
// Root of the pictures; pictures_folder() appends the open level's name, so by default a level
// whose stem is harbor gets Data/Gui/Pictures/harbor.
popcap::ConfigValueReadOnly<std::string> config_pictures_folder("editor/@pictures_folder",
                                                                "Data/Gui/Pictures");

// Node the control is built from and the prefix of each button's path, as in
// menu/editor-interface/button_places.
const char* const skin_node = "menu/editor-interface";

constexpr int key_f4 = Sexy::VK_F4;
constexpr int key_f5 = Sexy::VK_F5;
constexpr int key_f6 = Sexy::VK_F6;
constexpr int key_f7 = Sexy::VK_F7;

// Undo or redo: the selection is not kept across either, and the renderers follow the places.
void step_document(EditorInterface& editor, bool (PlacesWithUndo::*can)() const,
                   void (PlacesWithUndo::*step)()) {
    PlacesWithUndo& document = editor.document();
    // With no state to step to, the function returns before anything is touched, so pressing the
    // key on an empty history keeps the selection and the handle.
    if (!(document.*can)())
        return;
    // The selection is an iterator into the document's list. It moves to the end before the step,
    // because a step that removes or replaces the selected node would leave it dangling.
    editor.select_place(document.places().end());
    editor.handles().drop_handle();
    // The renderers of the old places go before the step and are made anew after it, so none is
    // left showing a place that the step took away.
    editor.picking().drop_place_renderers();
    // The list's end stays the same node, so the selection remains "none".
    (document.*step)();
    editor.picking().create_place_renderers();
    editor.lists().update_places_list();
    // select_place() above has already notified the dialog, but with the old places. This second
    // notice follows the rebuilt list, so the dialog reads the state after the step.
    editor.dialog_data().notify_changed();
}

// Binds the record's slots that take nothing and give nothing to the part's members.
template <class Part>
void bind_plain(
    Part& part,
    std::initializer_list<std::pair<EditorDialogData::CallA*, void (Part::*)()>> slots) {
    for (const auto& [slot, member] : slots) {
        // The member pointer is copied into a plain variable because a lambda cannot portably
        // capture a structured binding. The part is captured by reference, so it must live as long
        // as the record that holds the slot.
        const auto call = member;
        *slot = [&part, call] { (part.*call)(); };
    }
}

} // namespace

// Holds what ties the editor to the running game, the packet subscription, together with the
// skin's buttons. The packet handler captures this object's address, so it must stay where it was
// made; the editor keeps it behind a pointer.
struct EditorInterface::Impl {
    explicit Impl(EditorInterface& owner) : editor(owner) {
        packets.set_sender(owner.desktop().scene_packet_sender());
        packets.subscribe(logic::GamePacketType::level_started,
                          [this](const logic::GameAction&) { on_level_start(); });
    }
    // The handler uses this object, so it is disconnected before the members start to go.
    ~Impl() { packets.disconnect_all(); }

    // A level started while editing: its places are read again on the next frame.
    void on_level_start() {
        // Only a flag is set here; on_update() does the reload, so the places and renderers are
        // not replaced in the middle of packet handling. Outside edit mode nothing is needed,
        // since entering it reads the places anyway.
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
    // Made in the body and not in the initializer list, because it calls back into the editor for
    // the desktop, which must be set by then.
    m_impl = std::make_unique<Impl>(*this);
    // Without a dialog library these buttons are the only way to the modes and the save.
    const std::pair<const char*, boost::function<void()>> buttons[] = {
        {"button_places", [this] { set_obj_edit_mode(places); }},
        {"button_corners", [this] { set_obj_edit_mode(texture_corners); }},
        {"button_paint_mask", [this] { set_obj_edit_mode(mask_paint); }},
        {"button_new_mask", [this] { set_obj_edit_mode(mask_create); }},
        {"button_by_picture", [this] { set_obj_edit_mode(place_images); }},
        {"button_save_level", [this] { m_files.save_level(); }},
    };
    popcap::Skin* skin = popcap::skin();
    for (const auto& [name, action] : buttons) {
        const std::string path = std::string(skin_node) + "/" + name;
        // A button is optional: if there is no skin, or its node has no type value, it is left out
        // without an error and the others are still made.
        if (!skin || !skin->value_exists(path, "type"))
            continue;
        auto button = std::make_unique<popcap::ImageTextPushButton>(this, path);
        button->set_on_click(action);
        // The button has this control as its parent but belongs to Impl, so it is destroyed in the
        // editor's destructor body while the control itself is still whole.
        m_impl->buttons.push_back(std::move(button));
    }
}

// The order matters: the library gives up its pointer to the panel before the panel is destroyed,
// and the renderers and Impl go while the members they may refer to still exist.
EditorInterface::~EditorInterface() {
    if (m_dialog_library)
        m_dialog_library->set_linked_dialog(nullptr);
    m_panel.reset();
    m_picking.drop_place_renderers();
    m_impl.reset();
}

// Links the editor to a dialog library, or unlinks it when given null. The panel is made once, at
// the first library, and is handed on to later ones. The library is not owned here, so it must
// outlive the editor or be replaced by null first.
void EditorInterface::set_dialog_library(EditorDialogLibrary* library) {
    // The former library must let go of the panel first, or two libraries would hold it. Passing
    // the same library again unlinks it and links it anew.
    if (m_dialog_library)
        m_dialog_library->set_linked_dialog(nullptr);
    m_dialog_library = library;
    if (!library)
        return;
    if (!m_panel) {
        try {
            // The folder is passed as a function and not as a string, because it depends on the
            // level open at the time of the call.
            m_panel = std::make_unique<EditorDialogPanel>(m_desktop,
                                                          [this] { return pictures_folder(); });
        } catch (const std::exception& e) {
            // A skin without the panel's resources: the editor works on keys and mouse.
            log_error_channel.record()
                << "Level editor: no dialog panel: " << e.what() << std::endl;
            // The library stays set although no panel is linked, so F5 and edit mode still show
            // and hide it. As the panel pointer is still null, the next call tries to make it
            // again.
            return;
        }
    }
    library->set_linked_dialog(m_panel.get());
}

std::string EditorInterface::pictures_folder() const {
    config_pictures_folder.sync();
    return config_pictures_folder.value() + "/" + path_stem(m_desktop.level_info().path);
}

// Returns true for a key it handled. The function keys work in and out of edit mode and whatever
// holds the focus; the rest work only in edit mode while no edit box of the editor is being typed
// in.
bool EditorInterface::on_key(int key) {
    const bool edit_keys_free = game().edit_mode() == 1 && !child_has_focus();
    switch (key) {
    case key_f4:
        // The question about leaving the level is asked only when edit mode is on; if the answer
        // is no, the mode stays, yet the key still counts as handled.
        if (game().edit_mode() != 1 || m_files.may_leave_level())
            toggle_edit_mode();
        return true;
    case key_f5:
        show_at_left();
        if (m_dialog_library)
            m_dialog_library->show();
        return true;
    case key_f6:
        // Hides only the control: edit mode stays on and the dialog library is left as it is.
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
    // Letter key codes equal the capital letters, so 'Z' matches with or without Shift. No
    // modifier is checked: a plain Z undoes and a plain X redoes.
    switch (key) {
    case Sexy::VK_DELETE:
        m_places.delete_selected_place();
        return true;
    case 'Z':
        undo();
        return true;
    case 'X':
        redo();
        return true;
    case 'C':
        m_places.copy_quad();
        return true;
    case 'V':
        m_places.paste_quad();
        return true;
    case 'E':
        // The change reaches all places at once, so it needs a Yes; any other answer changes
        // nothing, and the key counts as handled either way.
        if (os::message_box(nullptr,
                            "\xce\xe1\xed\xf3\xeb\xe8\xf2\xfc \xe2\xf1\xe5\xec "
                            "\xf2\xee\xf7\xea\xe0\xec obj_everpresent ?",
                            "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5",
                            os::mb_yesno | os::mb_iconquestion) == os::id_yes)
            m_places.set_everpresent_all(false);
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
    // A control outside a widget manager yields a null focus; the cast of null below is null too,
    // so the answer is false and the editing keys stay free.
    const Sexy::Widget* focus = widgets ? widgets->mFocusWidget : nullptr;
    if (!dynamic_cast<const Sexy::EditWidget*>(focus))
        return false;
    // The panel is made with the desktop and not with this control, so it is asked on its own
    // instead of relying on the walk below.
    if (m_panel && m_panel->has_focus())
        return true;
    // Climbs from the focused edit box through its containers, so a box nested at any depth in
    // this control is found, while one elsewhere in the game, such as another dialog's, ends at
    // the root.
    for (const Sexy::WidgetContainer* w = focus->mParent; w; w = w->mParent)
        if (w == impl())
            return true;
    return false;
}

void EditorInterface::on_select_press() {
    m_handles.on_select_press();
}

void EditorInterface::on_select_release() {
    m_handles.on_select_release();
}

void EditorInterface::on_context_press() {
    m_handles.on_context_press();
}

void EditorInterface::on_context_release() {
    m_handles.on_context_release();
}

void EditorInterface::on_scene_press() {
    m_places.on_scene_press();
    // The editor's keys work again once no widget holds the focus.
    Sexy::WidgetManager* widgets = impl()->mWidgetManager;
    // The control has no manager of its own while it is not in the widget tree, so the desktop's
    // is used to clear the focus.
    if (!widgets)
        widgets = m_desktop.impl()->mWidgetManager;
    if (widgets)
        widgets->SetFocus(nullptr);
}

// Runs the whole selection path again on the same place, so the shown properties are refreshed,
// the right-button drags end and the dialog is notified.
void EditorInterface::reselect_place() {
    if (has_selection())
        select_place(m_selected);
}

bool EditorInterface::is_mouse_over() const {
    const math::Point2<float> mouse = m_desktop.scene_mouse_position();
    // The conversion drops the fraction, so 12.9 becomes 12, because the hit tests work on whole
    // pixels.
    const math::Point2<int> at(int(mouse.x), int(mouse.y));
    // The panel is tested even when the control is hidden, since the two are shown separately.
    return (is_visible() && hit_test(at)) || (m_panel && m_panel->contains(at));
}

std::int32_t EditorInterface::lowest_layer() const {
    return 0;
}

void EditorInterface::on_update(float dt) {
    popcap::Control::on_update(dt);
    // A pending reload comes before the other steps, so the handle and the object states work on
    // the new places and not on ones about to be replaced.
    if (m_reload_pending) {
        reload_places();
        m_reload_pending = false;
    }
    m_handles.follow_mouse();
    m_places.update_dyn_obj_states();
    // The lists are compared only when the record has a changed callback; without one the test
    // stops at its first half and the lists are not examined.
    if (m_dialog_data.callbacks.changed && m_lists.update_stamped_lists())
        m_dialog_data.notify_changed();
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
    // The masks stay untrimmed for the whole of edit mode; leave_edit_mode() trims them again.
    // This comes before refresh_lists(), which makes the renderers.
    m_desktop.objs_data_reader().untrim_masks();
    m_picking.clear_parent_checks();
    game().set_edit_mode(1);
    refresh_lists();
    // Read after the lists are filled, so the warning appears over an editor that is ready for
    // use.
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
    // The edited places replace the game's own here, in the level's marking in memory. This must
    // come before the check below, which would otherwise run on the places from before the
    // editing.
    marking.set_places(m_document.places());
    log_info_channel.record() << "Level editor: " << m_document.places().size()
                              << " places written back" << std::endl;
    marking.check_marking(game());
    // The interface may be absent, so the task panels are reset only when there is one.
    if (const boost::shared_ptr<Interface>& hud = m_desktop.interface())
        hud->reset_task_panels();
    m_handles.drop_handle();
    game().set_edit_mode(0);
    // Comes last because the steps above still use the document. It also drops the renderers,
    // which are needed only while editing.
    deselect_all();
}

void EditorInterface::refresh_lists() {
    m_lists.invalidate_list_stamps();
    m_handles.drop_handle();
    // Replaces the document with the places of the level's marking, so edits that have not been
    // written back there are lost. The lists below are then built from the fresh places.
    reload_places();
    m_lists.update_shadow_list();
    m_lists.list_levels();
    m_lists.update_obj_list();
    m_lists.update_presentation_list();
    m_lists.update_light_source_list();
    m_lists.update_static_obj_list();
    m_lists.update_dyn_objs_list();
    // One notice after the last list, so the dialog never has to read a half-filled set.
    m_dialog_data.notify_changed();
}

void EditorInterface::reload_places() {
    m_picking.clear_parent_checks();
    put_places(game().level_marking_data().m_places);
    // The document now equals the level's own places, so it counts as saved until the next edit.
    m_files.mark_saved();
}

// Swaps in a whole new set of places. Everything that refers to the old ones, the renderers and
// the handle, is let go before the assignment and built again after it.
void EditorInterface::put_places(const Places& places) {
    m_picking.drop_place_renderers();
    m_handles.drop_handle();
    m_document.assign(places);
    // Set directly and at once, so the selection is a valid iterator while the renderers are made.
    // The select_place() call below then brings the properties and the dialog into line.
    m_selected = m_document.places().end();
    m_picking.create_place_renderers();
    select_place(m_document.places().end());
    m_lists.update_places_list();
}

// Takes an iterator of this document's list, with the end meaning no selection. The properties are
// filled before the notice, so the dialog reads those of the new place.
void EditorInterface::select_place(PlaceIt place) {
    m_selected = place;
    m_properties.show_selected();
    m_handles.stop_drags();
    m_dialog_data.notify_changed();
}

// Null when nothing is selected, so callers must test the result.
logic::ObjPlacement* EditorInterface::selected_placement() {
    return has_selection() ? current_placement(*m_selected, game()) : nullptr;
}

void EditorInterface::next_plane() {
    // The size is made signed before the subtraction: with no planes the limit is -1 and the plane
    // stays, where an unsigned size would wrap to a huge number. With three planes the index runs
    // from 0 to 2 and stops there.
    if (m_plane < std::int32_t(game().planes().size()) - 1)
        ++m_plane;
}

void EditorInterface::prev_plane() {
    // Stops at plane 0 and does not wrap to the last one.
    if (m_plane > 0)
        --m_plane;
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
    // Puts the control's right edge on the screen's: a screen 1024 wide and a control 300 wide
    // give x = 724.
    set_position(math::Point2<int>(logic::config_screen_lx.value() - dimensions().width, 0));
}

// Fills the record's slots and returns a pointer to it. The record stays a member of the editor
// and the slots capture the editor's address, so neither the pointer nor a slot may be used once
// the editor is gone. The changed callback, which on_update() tests, is not set here.
EditorDialogData* EditorInterface::make_dialog_callbacks() {
    EditorDialogData::Callbacks& c = m_dialog_data.callbacks;
    c.switch_level = [this] { m_files.switch_level(); };
    c.mode_places = [this] { set_obj_edit_mode(places); };
    c.mode_texture_corners = [this] { set_obj_edit_mode(texture_corners); };
    c.mode_mask_paint = [this] { set_obj_edit_mode(mask_paint); };
    c.mode_mask_create = [this] { set_obj_edit_mode(mask_create); };
    c.mode_place_images = [this] { set_obj_edit_mode(place_images); };
    c.nothing_6 = [this] { nothing_6(); };
    c.next_plane = [this] { next_plane(); };
    c.prev_plane = [this] { prev_plane(); };
    c.reload_objects = [this] { m_objects_from_images.reload_objects(); };
    c.save_level = [this] { m_files.save_level(); };
    c.add_objects_from_image_files = [this](const EditorDialogData::Strings& paths) {
        m_objects_from_images.add_objects_from_image_files(paths);
    };
    c.add_objects_from_a3d_files = [this](const EditorDialogData::Strings& paths) {
        m_objects_from_images.add_objects_from_a3d_files(paths);
    };
    c.nothing_13 = [this](const EditorDialogData::Strings& paths) { nothing_13(paths); };
    c.add_shadow_from_image = [this](const std::string& path) {
        m_objects_from_images.add_shadow_from_image(path);
    };
    c.select_place_by_id = [this] { m_places.select_place_by_id(); };
    c.set_show_all = [this](bool show) { set_show_all(show); };
    c.show_all = [this] { return show_all(); };
    // The slots that take nothing and give nothing, bound to the members of the same name.
    bind_plain(m_places,
               {
                   {&c.set_place_object_from_list, &EditorPlaces::set_place_object_from_list},
                   {&c.delete_selected_place, &EditorPlaces::delete_selected_place},
                   {&c.set_place_shadow_from_list, &EditorPlaces::set_place_shadow_from_list},
               });
    bind_plain(m_properties,
               {
                   {&c.apply_parent, &EditorProperties::apply_parent},
                   {&c.apply_position, &EditorProperties::apply_position},
                   {&c.apply_layer, &EditorProperties::apply_layer},
                   {&c.apply_position_name, &EditorProperties::apply_position_name},
                   {&c.apply_visible, &EditorProperties::apply_visible},
                   {&c.apply_creation_flag, &EditorProperties::apply_creation_flag},
                   {&c.apply_place_flag, &EditorProperties::apply_place_flag},
                   {&c.apply_obj_everpresent, &EditorProperties::apply_obj_everpresent},
                   {&c.apply_creation_value, &EditorProperties::apply_creation_value},
                   {&c.raise_place, &EditorProperties::raise_place},
                   {&c.lower_place, &EditorProperties::lower_place},
                   {&c.apply_flip_x, &EditorProperties::apply_flip_x},
                   {&c.apply_flip_y, &EditorProperties::apply_flip_y},
                   {&c.apply_colorize, &EditorProperties::apply_colorize},
                   {&c.apply_brightness, &EditorProperties::apply_brightness},
                   {&c.apply_contrast, &EditorProperties::apply_contrast},
                   {&c.apply_saturation, &EditorProperties::apply_saturation},
                   {&c.apply_hue, &EditorProperties::apply_hue},
                   {&c.apply_alpha, &EditorProperties::apply_alpha},
                   {&c.apply_angle, &EditorProperties::apply_angle},
                   {&c.apply_scale, &EditorProperties::apply_scale},
                   {&c.apply_light_scale, &EditorProperties::apply_light_scale},
                   {&c.reset_quads, &EditorProperties::reset_quads},
                   {&c.apply_shadow_alpha, &EditorProperties::apply_shadow_alpha},
                   {&c.apply_shadow_angle, &EditorProperties::apply_shadow_angle},
                   {&c.apply_shadow_scale, &EditorProperties::apply_shadow_scale},
                   {&c.raise_state, &EditorProperties::raise_state},
                   {&c.lower_state, &EditorProperties::lower_state},
               });
    // Both slots run the same save.
    bind_plain(m_files, {{&c.save_objs_61, &EditorLevelFiles::save_objs},
                         {&c.save_objs_62, &EditorLevelFiles::save_objs}});
    c.obj_data = [this](const std::string& name) { return m_lists.obj_data(name); };
    c.presentation_data = [this](const std::string& id) { return m_lists.presentation_data(id); };
    c.light_source_data = [this](const std::string& name) {
        return m_lists.light_source_data(name);
    };
    // This slot and the state and reaction slots below call free functions on what they are given,
    // so they capture nothing of the editor.
    c.intern_string = [](const std::string& text) { return intern_string(text); };
    c.is_title_object = [this](const std::string& name) { return is_title_object(game(), name); };
    c.mini_game_exists = [](const std::string& path) { return mini_game_exists(path); };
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
    // Emptied first, so calling this function a second time does not double the ids. Without a
    // screen system the list stays empty.
    m_dialog_data.cursor_ids.clear();
    if (ScreenSystem* screens = m_desktop.screen_system())
        for (const auto& cursor : screens->cursor_manager().all_descriptions())
            m_dialog_data.cursor_ids.push_back(cursor->id);
    m_dialog_data.layers = {"game_objs", "caustic_lighting"};
    return &m_dialog_data;
}

// Unlike select_place() with the end, this neither refreshes the properties nor notifies the
// dialog, and it also removes the renderers, so it suits leaving edit mode and not a mere change
// of selection.
void EditorInterface::deselect_all() {
    m_selected = m_document.places().end();
    m_picking.drop_place_renderers();
}

void EditorInterface::set_obj_edit_mode(ObjEditMode mode) {
    // Choosing the current mode again changes nothing, so a handle being dragged is kept. In a
    // real change the handle goes first, since it was picked under the old mode.
    if (mode == m_mode)
        return;
    m_handles.drop_handle();
    m_mode = mode;
}

void EditorInterface::set_show_all(bool show) {
    m_show_all = show;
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
        // The constructor does not fill the callback record, so it is done here, before the editor
        // is handed out. Its address is fixed on the heap, so the callbacks that captured it stay
        // valid when the pointer's ownership passes to the caller.
        editor->make_dialog_callbacks();
        return editor;
    });
}

} // namespace tarvo::game::gui
