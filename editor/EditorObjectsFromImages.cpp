/*
 * Turns picture and a3d files into catalogue entries of the level and places that use them. The
 * builder makes the pictures, the object, presentation and shadow data, and the placements;
 * add_built_objects then saves the pictures, enters the data through the ObjsDataReader and only
 * after that adds the places, which refer to the data by name. A single shadow takes a shorter
 * way: it is entered in the catalogue and given to the selected place. The operations that start
 * from files save the document state before they build. Reloading reads the catalogue again and
 * brings quads, drawers and lists into line with it.
 */
#include "editor/EditorObjectsFromImages.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/tasks/PlaceRenderer.h"
#include "base/config/ConfigValues.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "editor/EditorInterface.h"
#include "editor/EditorPlacementTools.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/objects/ObjsFromImages.h"
#include "platform/os/MessageBox.h"
#include "popcap/Skin.h"

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<bool>
    config_cut_level_path("editor/@cut_level_path_for_add_objects_images", false);

// Any answer but yes, closing the box included, counts as a refusal.
bool confirm(const std::string& question) {
    return os::message_box(nullptr, question,
                           "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5",
                           os::mb_yesno) == os::id_yes;
}

math::Point2<float> shadow_box(const lib::objs_from_images::ShadowPlacement& shadow) {
    return math::Point2<float>(shadow.size[0], shadow.size[1]);
}

} // namespace

std::string EditorObjectsFromImages::level_prefix() const {
    const std::string& path = m_editor.desktop().level_info().path;
    // With the default, false, the names are built on the whole level path; when the option is
    // set, on the stem alone.
    return config_cut_level_path ? path_stem(path) : path;
}

// Gives the selected place a shadow made from a picture: the picture is saved, the shadow entered
// in the catalogue, and the place is changed last, so a failure or refusal on the way leaves it as
// it was.
void EditorObjectsFromImages::add_shadow_from_image(const std::string& image_path) {
    if (!m_editor.has_selection()) {
        os::message_box(nullptr, "\xd2\xee\xf7\xea\xe0 \xed\xe5 \xe2\xfb\xe1\xf0\xe0\xed\xe0",
                        "Error", os::mb_ok);
        return;
    }
    m_editor.document().save_state();
    const lib::objs_from_images::ShadowResult result =
        lib::objs_from_images::make_shadow_from_image(level_prefix(), image_path);
    // An empty name or missing data means no shadow was made, so neither the catalogue nor the
    // place is touched.
    if (result.shadow.name.empty() || !result.image_data || !result.shadow_data)
        return;
    // The question comes up only when saving fails; a refusal stops before the catalogue is
    // changed.
    if (!result.image_data->save() &&
        !confirm("\xca\xe0\xf0\xf2\xe8\xed\xea\xe0 \xed\xe5 \xe1\xfb\xeb\xe0 "
                 "\xf1\xee\xf5\xf0\xe0\xed\xe5\xed\xe0.\n\xc4\xee\xe1\xe0\xe2\xe8\xf2\xfc "
                 "\xf2\xe5\xed\xfc?"))
        return;
    m_editor.desktop().objs_data_reader().add_level_shadow_data(
        m_editor.files().level_files().shadows_data_file_path, result.shadow_data);
    logic::ObjCreationData& data = m_editor.selected()->m_obj_creation_data;
    data.place_presentation_name = result.shadow.name;
    data.place_presentation_shift =
        math::Vector2<float>(result.shadow.shift.x, result.shadow.shift.y);
    // The name and shift above are set even when the place has no placement to fit. The zero
    // offset puts the quad's top-left at the position, as the shift is stored apart from the quad.
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        fit_to_image_box(p->shadow_drawing_params, shadow_box(result.shadow),
                         math::Point2<float>());
    // The list is rebuilt first, because the new name must be in it to be selected.
    m_editor.lists().update_shadow_list();
    m_editor.lists().select_shadow_by_name(result.shadow.name.str(), true);
}

void EditorObjectsFromImages::add_objects_from_image_files(const EditorDialogData::Strings& paths) {
    m_editor.document().save_state();
    const lib::objs_from_images::Builder built(level_prefix(), paths);
    add_built_objects(built);
}

void EditorObjectsFromImages::add_objects_from_a3d_files(const EditorDialogData::Strings& paths) {
    m_editor.document().save_state();
    std::string animation;
    // The loop runs to the end, so of several a3d files the last names the animation: with one.a3d
    // and two.a3d it is the stem of two.a3d. The extension is compared in lower case, so .A3D
    // counts too.
    for (const std::string& path : paths)
        if (to_lower_copy(path_ext(path)) == ".a3d")
            animation = path_stem(path);
    if (animation.empty())
        return;
    lib::objs_from_images::Builder built(level_prefix(), {});
    // The builder starts without pictures and gets the whole list here, the a3d file among the
    // rest.
    built.add_animation_3d(animation, paths);
    add_built_objects(built);
}

// Saves no document state itself, so the caller must do it first.
void EditorObjectsFromImages::add_built_objects(const lib::objs_from_images::Builder& result) {
    bool all_saved = true;
    // A failed save does not end the loop: every picture is tried and one question covers all
    // failures. Null entries are skipped and do not count as failures.
    for (const lib::objs_from_images::ImageDataPtr& image : result.images_data())
        if (image && !image->save())
            all_saved = false;
    // A refusal leaves the catalogue and the places alone, but pictures already saved stay on
    // disk.
    if (!all_saved && !confirm("\xcd\xe5 \xe2\xf1\xe5 \xf4\xe0\xe9\xeb\xfb "
                               "\xee\xe1\xfa\xe5\xea\xf2\xee\xe2 \xe1\xfb\xeb\xe8 "
                               "\xf1\xee\xf5\xf0\xe0\xed\xe5\xed\xfb."
                               "\n\xc4\xee\xe1\xe0\xe2\xe8\xf2\xfc \xee\xe1\xfa\xe5\xea\xf2\xfb?"))
        return;
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    const logic::LevelDataFiles& files = m_editor.files().level_files();
    // Objects and presentations go to the same file, shadows to their own.
    for (const auto& obj : result.objs_data())
        reader.add_level_obj_data(files.objs_data_file_path, obj);
    for (const auto& presentation : result.presentations_data())
        reader.add_level_presentation_data(files.objs_data_file_path, presentation);
    for (const auto& shadow : result.shadows_data())
        reader.add_level_shadow_data(files.shadows_data_file_path, shadow);
    logic::LevelMarkingData& marking = m_editor.game().level_marking_data();
    for (const lib::objs_from_images::Placement& entry : result.placements()) {
        // The highest level is asked for again for each entry, after add_place has stored the one
        // before, so the new places stack in order: over a highest level of 4 they get 5, 6, 7.
        logic::ObjPlacement placement(
            0, m_editor.plane(), entry.position,
            m_editor.place_edits().highest_level_on_plane(m_editor.plane()) + 1, true);
        math::Point2<float> size, offset;
        // When no image size is found the placement keeps the drawing parameters it was
        // constructed with.
        if (m_editor.lists().object_image_size(entry.name.str(), size, offset))
            fit_to_image_box(placement.drawing_params, size, offset);
        const bool has_shadow = !entry.shadow.name.empty();
        if (has_shadow)
            fit_to_image_box(placement.shadow_drawing_params, shadow_box(entry.shadow),
                             math::Point2<float>());
        logic::Place place(marking.next_place_id(), placement);
        place.m_obj_creation_data.obj_name = entry.name;
        if (has_shadow) {
            place.m_obj_creation_data.place_presentation_name = entry.shadow.name;
            place.m_obj_creation_data.place_presentation_shift =
                math::Vector2<float>(entry.shadow.shift.x, entry.shadow.shift.y);
        }
        // add_place stores a copy, so the place has to be complete by now.
        m_editor.place_edits().add_place(place);
    }
}

void EditorObjectsFromImages::reload_objects() {
    // The picture caches are emptied before the catalogue is read, so what follows does not work
    // from cached pictures.
    if (popcap::Skin* s = popcap::skin())
        s->clear_image_cache();
    if (popcap::Skin* s = popcap::common_skin())
        s->clear_image_cache();
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    reader.reread(false);
    reader.try_load_level_objs(m_editor.files().level_files());
    for (logic::Place& place : m_editor.document().places()) {
        math::Point2<float> size, offset;
        // Fitting replaces the quad of the current placement, corners moved by hand included.
        // Places whose object has no known image size keep theirs.
        if (m_editor.lists().object_image_size(place.m_obj_creation_data.obj_name.str(), size,
                                               offset))
            if (logic::ObjPlacement* p = current_placement(place, m_editor.game()))
                fit_to_image_box(p->drawing_params, size, offset);
    }
    // Comes after the reading, since the drawers are made anew from the catalogue.
    m_editor.picking().clear_place_drawers();
    m_editor.lists().invalidate_list_stamps();
    m_editor.lists().update_obj_list();
    m_editor.lists().update_presentation_list();
    m_editor.lists().update_light_source_list();
    m_editor.lists().update_static_obj_list();
    m_editor.lists().update_dyn_objs_list();
    m_editor.lists().update_shadow_list();
    // The dialog is told once, when the last list is up to date.
    m_editor.dialog_data().notify_changed();
}

} // namespace tarvo::game::gui
