/*
 * Fills the lists the editor's dialog shows by copying names and ids out of the objects data, the
 * level's marking data, the editor's document, the campaign and the dialogs folder into the dialog
 * record. The object, static object and presentation lists each keep a stamp of the data they were
 * built from and are rebuilt only when it no longer matches; the others are rebuilt on every call.
 * Selections are kept as indices into these lists, so replacing the objects, shadows or levels
 * list also resets its index. The remaining methods look up single catalogue entries by name and
 * measure an object's picture.
 */
#include "editor/EditorLists.h"

#include "editor/EditorInterface.h"
#include "editor/EditorServices.h"

#include "Core/CampaignBase.h"
#include "Core/LevelActionDescriptor.h"
#include "Core/Session.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "base/file/FileFinder.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/objects/PresentationData.h"
#include "platform/sexy/pak/PakInterface.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {

// Stands for "no object" or "no shadow" in the lists. It is an ordinary entry, so looking this
// text up by name finds its index rather than -1.
const char* const empty_entry = "<empty>";

// Sorts by the text of the keys, whatever order the map iterates in.
template <class Map> EditorDialogData::Strings sorted_names(const Map& map) {
    EditorDialogData::Strings names;
    for (const auto& entry : map)
        names.push_back(entry.first.str());
    std::sort(names.begin(), names.end());
    return names;
}

// (group, name) of the object data of the kinds taken, unsorted.
EditorDialogData::StringPairs objects_of(const logic::ObjsDataManager::Data* data,
                                         bool (*take)(std::int32_t kind)) {
    // Null data gives an empty list, and an entry without a record is skipped before its kind is
    // read.
    EditorDialogData::StringPairs objects;
    if (data)
        for (const auto& entry : data->obj_datas)
            if (entry.second && take(entry.second->kind))
                objects.emplace_back(entry.second->group, entry.first.str());
    return objects;
}

// The index of the first entry that equals the name by key, -1 when none.
template <class List, class Key>
std::int32_t index_of(const List& list, const std::string& name, Key key) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (key(list[i]) == name)
            return std::int32_t(i);
    return -1;
}

} // namespace

// Stale when the list was built from another objects data or at another counter value.
bool EditorLists::refresh_stamp(ListStamp& stamp, const void* source, std::int32_t counter) {
    if (stamp.source == source && stamp.counter == counter)
        return false;
    // The stamp is updated before the caller has rebuilt anything, so a true result obliges the
    // caller to rebuild: asking again with the same data answers false.
    stamp.source = source;
    stamp.counter = counter;
    return true;
}

// Takes every kind except the dynamic one. The shared pointer keeps the data alive while its names
// are copied; the stamp keeps only the address, for comparison.
bool EditorLists::update_obj_list() {
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    const boost::shared_ptr<logic::ObjsDataManager::Data> data = reader.objs_data();
    if (!refresh_stamp(m_obj_list_stamp, data.get(), reader.objs_revision()))
        return false;
    EditorDialogData::StringPairs objects =
        objects_of(data.get(), [](std::int32_t kind) { return kind != logic::obj_kind_dynamic; });
    // Added before sorting, so its index is wherever pair_less puts it and must be looked up, not
    // assumed.
    objects.emplace_back(empty_entry, empty_entry);
    std::stable_sort(objects.begin(), objects.end(), pair_less);
    m_editor.dialog_data().objects = std::move(objects);
    // Positions may have shifted in the new list, so the old index could point at another object.
    // A caller that wants the selection back selects it again by name.
    m_editor.dialog_data().object_index = -1;
    return true;
}

// Has its own stamp although it watches the same counter as the object list: with a shared one,
// whichever list updated first would make the other look current.
bool EditorLists::update_static_obj_list() {
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    const boost::shared_ptr<logic::ObjsDataManager::Data> data = reader.objs_data();
    if (!refresh_stamp(m_static_obj_list_stamp, data.get(), reader.objs_revision()))
        return false;
    EditorDialogData::StringPairs objects =
        objects_of(data.get(), [](std::int32_t kind) { return kind == logic::obj_kind_static; });
    std::stable_sort(objects.begin(), objects.end(), pair_less);
    m_editor.dialog_data().static_objects = std::move(objects);
    return true;
}

// Follows the presentations' counter, not the objects' one, so a change counted only there leaves
// the two object lists alone.
bool EditorLists::update_presentation_list() {
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    const boost::shared_ptr<logic::ObjsDataManager::Data> data = reader.objs_data();
    if (!refresh_stamp(m_presentation_list_stamp, data.get(), reader.presentations_revision()))
        return false;
    m_editor.dialog_data().presentations.clear();
    if (data)
        m_editor.dialog_data().presentations = sorted_names(data->presentations);
    // Refreshed together with the list, also when there is no data, so both hold the same names
    // after a rebuild.
    m_editor.dialog_data().presentations_copy = m_editor.dialog_data().presentations;
    return true;
}

// Each update runs before the results are combined. Joining the calls directly with || would stop
// at the first rebuilt list and leave the later ones stale.
bool EditorLists::update_stamped_lists() {
    const bool objs_rebuilt = update_obj_list();
    const bool statics_rebuilt = update_static_obj_list();
    const bool presentations_rebuilt = update_presentation_list();
    return objs_rebuilt || statics_rebuilt || presentations_rebuilt;
}

void EditorLists::update_light_source_list() {
    const boost::shared_ptr<logic::ObjsDataManager::Data> data =
        m_editor.desktop().objs_data_reader().objs_data();
    m_editor.dialog_data().light_sources.clear();
    if (data)
        m_editor.dialog_data().light_sources = sorted_names(data->light_sources);
}

void EditorLists::update_shadow_list() {
    const boost::shared_ptr<logic::ObjsDataManager::Data> data =
        m_editor.desktop().objs_data_reader().objs_data();
    // The empty entry goes in front of the already sorted names, so it is always index 0 and the
    // first real shadow is index 1.
    EditorDialogData::Strings shadows{empty_entry};
    if (data) {
        const EditorDialogData::Strings names = sorted_names(data->shadows);
        shadows.insert(shadows.end(), names.begin(), names.end());
    }
    m_editor.dialog_data().shadows = std::move(shadows);
    // An index into the list it replaced means nothing now.
    m_editor.dialog_data().shadow_index = -1;
}

// Pairs each dynamic object's id with its number of states. The chosen name is cleared along with
// the list it was chosen from.
void EditorLists::update_dyn_objs_list() {
    m_editor.dialog_data().dyn_objs.clear();
    m_editor.dialog_data().dyn_obj_name.clear();
    for (const logic::DynObjInfo& record : m_editor.game().level_marking_data().dyn_objs)
        m_editor.dialog_data().dyn_objs.emplace_back(record.id, std::int32_t(record.states.size()));
    // Compares ids only; records with equal ids keep the order they have in the marking data.
    std::stable_sort(m_editor.dialog_data().dyn_objs.begin(), m_editor.dialog_data().dyn_objs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Reads the editor's document, not the marking data, which receives the edited places only when
// they are written back. Entries follow the document's order, so a position in the list need not
// equal the place id.
void EditorLists::update_places_list() {
    m_editor.dialog_data().places_list.clear();
    for (const logic::Place& place : m_editor.document().places())
        m_editor.dialog_data().places_list.emplace_back(place.place_id,
                                                        place.m_obj_creation_data.obj_name.str());
}

// Lists the campaign's game levels first, then the dialog files. Without a session or campaign
// only the dialog files are listed.
void EditorLists::list_levels() {
    m_editor.dialog_data().levels.clear();
    m_level_records.clear();
    m_editor.dialog_data().level_index = -1;
    const LevelLaunchData& running = m_editor.desktop().level_info();
    const auto append = [&](const LevelLaunchData& record, const std::string& name) {
        // The size before the push is the index the record is about to get: with two levels
        // listed, a match on the third stores 2. The first match wins, and -1 remains when the
        // running level is not listed.
        if (m_editor.dialog_data().level_index < 0 && record.same_path(running))
            m_editor.dialog_data().level_index = std::int32_t(m_level_records.size());
        // Records and names are pushed together, so one index serves both; switching levels uses
        // the dialog's index to pick the record.
        m_level_records.push_back(record);
        m_editor.dialog_data().levels.push_back(name);
    };
    core::Session* session = m_editor.desktop().session();
    if (const core::CampaignBase* campaign = session ? session->campaign() : nullptr)
        for (const core::LevelId& id : campaign->all_level_ids()) {
            const core::LevelActions& actions = campaign->level_actions(id);
            const std::int32_t index = core::first_game_action_index(actions);
            // A level without a game action gives a negative index, which must not reach the
            // subscript below.
            if (index < 0)
                continue;
            const auto* game_action =
                dynamic_cast<const core::LevelActionData_Game*>(actions[index].data.get());
            // The cast gives null when the action's data is of another type, and such a level is
            // left out.
            if (game_action)
                append(LevelLaunchData({id, index}, game_action->fname), game_action->fname);
        }
    const FileFinder dialogs(core::level_path("dialogs/*.xml"), FileFinder::files);
    for (const FileFinder::Entry& file : dialogs) {
        // A name shorter than four characters would make the unsigned subtraction below wrap
        // around.
        if (file.name.size() < 4 || !Sexy::p_exists(file.path().c_str()))
            continue;
        // Drops the four characters of ".xml": "intro.xml" has nine, so five are kept and the
        // level is named "/dialogs/intro".
        const std::string name = "/dialogs/" + file.name.substr(0, file.name.size() - 4);
        append(LevelLaunchData(name), name);
    }
}

void EditorLists::select_obj_by_name(const std::string& name, bool notify) {
    // The update must come before the search: a rebuild resets the index and can move entries, so
    // an index found earlier would be lost or wrong.
    update_obj_list();
    m_editor.dialog_data().object_index = index_of(m_editor.dialog_data().objects, name,
                                                   [](const auto& entry) { return entry.second; });
    if (notify)
        m_editor.dialog_data().notify_changed();
}

// Searches the shadow list as last built, without refreshing it, so a shadow added since then
// gives -1.
void EditorLists::select_shadow_by_name(const std::string& name, bool notify) {
    m_editor.dialog_data().shadow_index = index_of(m_editor.dialog_data().shadows, name,
                                                   [](const std::string& entry) { return entry; });
    if (notify)
        m_editor.dialog_data().notify_changed();
}

// The dialog changes what it is given: the level's own copy, never the shared record.
boost::shared_ptr<logic::ObjData> EditorLists::obj_data(const std::string& name) const {
    return m_editor.desktop().objs_data_reader().obj_data_for_change(StrDup(name));
}

boost::shared_ptr<logic::PresentationData>
EditorLists::presentation_data(const std::string& id) const {
    return m_editor.desktop().objs_data_reader().presentation_data_for_change(StrDup(id));
}

// Looked up through a manager over the current data; null when no data is loaded.
boost::shared_ptr<logic::LightSourcePresentationData>
EditorLists::light_source_data(const std::string& name) const {
    const boost::shared_ptr<logic::ObjsDataManager::Data> data =
        m_editor.desktop().objs_data_reader().objs_data();
    return data ? logic::ObjsDataManager(data).light_source_data(StrDup(name))
                : boost::shared_ptr<logic::LightSourcePresentationData>();
}

// The offset is the image's top-left corner from the object's position (its junction point).
bool EditorLists::object_image_size(const std::string& obj_name, math::Point2<float>& size,
                                    math::Point2<float>& offset) const {
    // On every false return the size and offset are left as the caller passed them.
    const boost::shared_ptr<logic::ObjsDataManager::Data> data =
        m_editor.desktop().objs_data_reader().objs_data();
    if (!data)
        return false;
    const logic::ObjsDataManager manager(data);
    const boost::shared_ptr<logic::ObjData> obj = manager.obj_data(StrDup(obj_name));
    if (!obj)
        return false;
    const std::vector<StrDup> presentations = obj->presentation_names();
    if (presentations.empty() || !manager.presentation_exists(presentations.front()))
        return false;
    const logic::ObjDrawingImageParams image =
        presentation_image_info(manager, presentations.front());
    size = math::Point2<float>(image.size.width, image.size.height);
    // The pivot is a fraction of the image's size: a 100 by 40 image with pivot (0.5, 1) gets the
    // offset (-50, -40).
    offset =
        math::Point2<float>(-image.pivot.x * image.size.width, -image.pivot.y * image.size.height);
    return true;
}

void EditorLists::invalidate_list_stamps() {
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    const void* source = reader.objs_data().get();
    // Same data but a counter one behind: at revision 7 the stamp holds 6, so the next comparison
    // fails and the list is rebuilt. Nothing is rebuilt here.
    m_obj_list_stamp = {source, reader.objs_revision() - 1};
    m_static_obj_list_stamp = {source, reader.objs_revision() - 1};
    m_presentation_list_stamp = {source, reader.presentations_revision() - 1};
}

} // namespace tarvo::game::gui
