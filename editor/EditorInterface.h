#pragma once
// The in-level editor of a level's places, made by the game desktop under "debug/@cheating":
// F4 switches the running level into edit mode, where every place shows a marker, the mouse
// selects, adds and drags places, quad corners and shadows, the keys delete, undo, redo, copy
// and paste, the mask brush paints, and leaving edit mode writes the places back into the level.
// The control owns what every part reads (the document, the selection, the edited plane, the
// mode and the dialog record), hands the desktop's keys and presses to the part whose job they
// are, and binds the dialog record's slots to the parts' members.
#include "Gui/game/editor/LevelEditor.h"
#include "editor/EditorDialogData.h"
#include "editor/EditorHandles.h"
#include "editor/EditorLevelFiles.h"
#include "editor/EditorLists.h"
#include "editor/EditorObjectsFromImages.h"
#include "editor/EditorOverlay.h"
#include "editor/EditorPicking.h"
#include "editor/EditorPlaces.h"
#include "editor/EditorProperties.h"
#include "editor/EditorTypes.h"
#include "editor/PlacesWithUndo.h"
#include "popcap/Control.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo::game::logic {
class Game;
struct ObjPlacement;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class EditorDialogLibrary;
class EditorDialogPanel;
class GameDesktop;

class EditorInterface : public popcap::Control, public LevelEditor, public EditorTypes {
public:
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
    bool may_leave_level() override { return m_files.may_leave_level(); }
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    void on_scene_press() override;
    void on_update(float dt) override;
    void draw(Sexy::Graphics& g) override { m_overlay.draw(g); }

    void toggle_edit_mode();
    void enter_edit_mode();
    void leave_edit_mode();
    void refresh_lists();
    void reload_places();
    // The document's places replaced (the snapshots stay), nothing selected, renderers anew.
    void put_places(const Places& places);
    // The end of the list selects nothing.
    void select_place(PlaceIt place);
    // Nothing selected and the place renderers gone.
    void deselect_all();
    void undo();
    void redo();
    void next_plane();
    void prev_plane();
    void set_obj_edit_mode(ObjEditMode mode);
    void set_show_all(bool show);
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
    bool show_all() const { return m_show_all; }
    // The selected place's current placement; null with nothing selected.
    logic::ObjPlacement* selected_placement();
    // "editor/@place_radius", 3 by default.
    static float place_radius();

    EditorLists& lists() { return m_lists; }
    EditorLevelFiles& files() { return m_files; }
    EditorObjectsFromImages& objects_from_images() { return m_objects_from_images; }
    EditorProperties& properties() { return m_properties; }
    EditorPlaces& place_edits() { return m_places; }
    EditorPicking& picking() { return m_picking; }
    EditorHandles& handles() { return m_handles; }
    EditorOverlay& overlay() { return m_overlay; }

private:
    struct Impl;

    GameDesktop& m_desktop;
    std::unique_ptr<Impl> m_impl;
    std::int32_t m_plane = 0;
    PlaceIt m_selected;
    PlacesWithUndo m_document;
    ObjEditMode m_mode = places;
    EditorDialogData m_dialog_data;
    bool m_show_all = true;
    bool m_reload_pending = false;

    // The parts, after the document: a handle or a renderer they keep points into its places.
    EditorLists m_lists{*this};
    EditorLevelFiles m_files{*this};
    EditorObjectsFromImages m_objects_from_images{*this};
    EditorProperties m_properties{*this};
    EditorPlaces m_places{*this};
    EditorPicking m_picking{*this};
    EditorHandles m_handles{*this};
    EditorOverlay m_overlay{*this};
    // The desktop's dialog library; null until the desktop hands it over.
    EditorDialogLibrary* m_dialog_library = nullptr;
    // After the record, so that it goes first.
    std::unique_ptr<EditorDialogPanel> m_panel;
};

// Installs the factory that gives every game desktop under "debug/@cheating" its editor.
void install_level_editor();

} // namespace tarvo::game::gui
