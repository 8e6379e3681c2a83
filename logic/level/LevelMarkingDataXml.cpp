// The level XML: file names, play parameters, windows, planes, music, ambience, prize,
// results and dialogs, and the dynamic objects with their states and children.
#include "logic/level/LevelMarkingData.h"

#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/ProfileScope.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "base/xml/XmlValues.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/ObjQueries.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"
#include "support/ValueParsers.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"

#include <map>

namespace tarvo::game::logic {

namespace {

using popcap::config_debug_cheating;

// A path named by the level XML: used as it stands, but only when it stays inside the data
// folder; otherwise the default.
std::string level_file_key(const popcap::XmlAttributesReader& reader, const std::string& key,
                           const std::string& fallback) {
    // A missing key gives the default without a report, and the default itself is not tested.
    if (!reader.exists(key))
        return fallback;
    const std::string value = popcap::config_get_string(reader, key);
    // An empty value is treated like a path that leaves the folder: it is reported and replaced by
    // the default.
    if (!os::path_stays_inside(value) || value.empty()) {
        soft_check(key, " leaves the data folder: \"", value, "\"");
        return fallback;
    }
    return value;
}

// Both attributes are needed. On false the window is left as it was, and the callers take that as
// the end of the numbered windows.
bool read_window(const popcap::XmlAttributesReader& reader, int n, LevelWindowRect& window) {
    const std::string base = "level/window" + std::to_string(n);
    if (!reader.exists(base + "/@position") || !reader.exists(base + "/@dimensions"))
        return false;
    window.position = lib::string_to_vector2i(reader.get_string(base + "/@position"), true);
    window.dimensions = lib::string_to_vector2i(reader.get_string(base + "/@dimensions"), true);
    return true;
}

// Stops at the first missing number, so plane0, plane1 and plane3 give two planes. This keeps an
// index into the result equal to the number in the XML.
std::vector<math::Vector2<int>> read_level_planes(const popcap::XmlAttributesReader& reader) {
    std::vector<math::Vector2<int>> planes;
    for (int n = 0;; ++n) {
        const std::string key = "level/plane" + std::to_string(n) + "/@dimensions";
        if (!reader.exists(key))
            break;
        planes.push_back(lib::string_to_vector2i(reader.get_string(key), true));
    }
    return planes;
}

// Only reports; the caller reads the key afterwards all the same and gets its default.
void expect_exists(const popcap::XmlAttributesReader& reader, const char* key) {
    if (!reader.exists(key))
        soft_check("level_reader.exists(\"", key, "\")");
}

} // namespace

// Empties what a load fills by appending, and the two dialog ids. The file path stays, as load()
// still needs it, and the prize and result values are simply overwritten by load_level_xml().
void LevelMarkingData::clear() {
    m_play_params.clear();
    windows.clear();
    planes.clear();
    m_places.clear();
    dropped_objects.clear();
    dyn_objs.clear();
    xml_dyn_objs.clear();
    persons.clear();
    music_playlist.clear();
    ambient_sounds.clear();
    dialogs.start_dialog_id.clear();
    dialogs.complete_dialog_id.clear();
    // Place ids start again from 0 with each load, so an id kept from an earlier load may name a
    // different place.
    m_next_place_id = 0;
    m_load_messages.clear();
}

// Reads the level XML for itself and needs no loaded level. Each path comes from its attribute or,
// failing that, from the level path with a fixed ending: levels/a gives levels/a.dat and
// levels/a_objs.xml.
LevelDataFiles LevelMarkingData::level_data_files(const std::string& level_file_path_without_ext) {
    ProfileScope scope("LevelMarkingData::level_data_files()");
    LevelDataFiles files;
    const std::string xml_path = level_file_path_without_ext + ".xml";
    popcap::XmlAttributesReader reader;
    if (!reader.load_content(xml_path)) {
        soft_check("\xcd\xe5 \xe7\xe0\xe3\xf0\xf3\xe6\xe5\xed \xf4\xe0\xe9\xeb \xf3\xf0\xee\xe2\xed"
                   "\xff, fname = \"",
                   xml_path, "\"");
        // After the report the file is tried once more. If that fails too, the paths are returned
        // unset, and load() treats an empty marking path as no marking.
        if (!reader.load_content(xml_path))
            return files;
    }
    const std::string& base = level_file_path_without_ext;
    files.level_marking_file_path =
        level_file_key(reader, "level/@level_marking_file_path", base + ".dat");
    files.objs_data_file_path =
        level_file_key(reader, "level/@objs_data_file_path", base + "_objs.xml");
    files.shadows_data_file_path =
        level_file_key(reader, "level/@shadows_data_file_path", base + "_shadows.xml");
    files.light_sources_data_file_path =
        level_file_key(reader, "level/@light_sources_data_file_path", base + "_light_sources.xml");
    return files;
}

// Takes the size of window0 without loading the level. If the file or that window cannot be read
// the result is 0 by 0, so a caller has to test it before dividing by it.
math::Vector2<int> read_level_window_size(const std::string& level_xml_path) {
    popcap::XmlAttributesReader reader;
    LevelWindowRect window;
    if (reader.load_content(level_xml_path) && read_window(reader, 0, window))
        return window.dimensions;
    soft_check("Could not load window_size for level = ", level_xml_path);
    return math::Vector2<int>(0, 0);
}

// Fills all that the level XML says apart from the dynamic objects, which wait until the marking's
// places are there. Unlike level_data_files(), it throws when the file cannot be opened.
void LevelMarkingData::load_level_xml(const LevelLoadData& data, const std::string& xml_path) {
    ProfileScope scope("LevelMarkingData::load_level_xml()");
    popcap::XmlAttributesReader level_reader;
    if (!level_reader.load_content(xml_path)) {
        const std::string message = "Could not open: " + xml_path;
        throw_runtime_error(TARVO_HERE, message.c_str());
    }

    m_play_params.clear();
    // -1 stands for the key without a number. Its absence does not end the loop, the first missing
    // number does: with just play_params0 and play_params1 present, the result is two entries.
    for (int n = -1;; ++n) {
        const std::string key =
            n < 0 ? "level/play_params" : "level/play_params" + std::to_string(n);
        // The entry is created in the vector and filled there, so a failed read has to take it out
        // again.
        m_play_params.emplace_back();
        if (!m_play_params.back().load_xml(data.objs_data_manager, xml_path, level_reader, key)) {
            m_play_params.pop_back();
            if (n >= 0)
                break;
        }
    }
    if (m_play_params.empty())
        soft_check("\xc2 level.xml \xed\xe5 \xef\xf0\xee\xef\xe8\xf1\xe0\xed\xfb \xe8\xeb"
                   "\xe8 \xef\xf0\xee\xef\xe8\xf1\xe0\xed\xfb \xed\xe5\xea\xee\xf0\xf0\xe5"
                   "\xea\xf2\xed\xee play_params");

    // As with planes, the first gap in the numbering ends the list, so a window index is also the
    // window's number in the XML.
    windows.clear();
    for (int n = 0;; ++n) {
        LevelWindowRect window;
        if (!read_window(level_reader, n, window))
            break;
        windows.push_back(window);
    }
    planes = read_level_planes(level_reader);

    persons.clear();
    {
        // Persons need the document tree besides the attribute reader. The block limits the second
        // parse of the file to this step.
        const popcap::xml::Document document(xml_path);
        for (int n = 0;; ++n) {
            PersonParams person;
            if (!person.load_xml(level_reader, document,
                                 "level/persons/person_" + std::to_string(n)))
                break;
            persons.push_back(person);
        }
    }

    const std::string base_name = path_name(m_level_file_path_without_ext);
    // The playlist may be named by the level and is then tested as a path; the ambience file
    // follows from the level's base name alone.
    music_playlist =
        level_file_key(level_reader, "level/music/@playlist", "data/Music/" + base_name + ".txt");
    ambient_sounds = "data/Sound/Game/Amb/" + base_name + ".xml";

    // A missing prize or result value is reported and then read as 0. The dialog ids and the play
    // time below are read without such a report.
    expect_exists(level_reader, "level/@prize");
    prize = popcap::config_get_int(level_reader, "level/@prize", 0);
    expect_exists(level_reader, "level/results-default/@result_default");
    expect_exists(level_reader, "level/results-default/@result_default_delta");
    result_default =
        popcap::config_get_int(level_reader, "level/results-default/@result_default", 0);
    result_default_delta =
        popcap::config_get_int(level_reader, "level/results-default/@result_default_delta", 0);

    dialogs.start_dialog_id = popcap::config_get_string(level_reader, "level/@start_dialog_id");
    dialogs.complete_dialog_id =
        popcap::config_get_string(level_reader, "level/@complete_dialog_id");
    dialogs.a3d_play_time_min_before_level_complete =
        level_reader.get<float>("level/@a3d_play_time_min_before_level_complete", 0.0f);
}

// The first window that contains the point wins, even if windows overlap. Far edges are excluded:
// with windows covering 0 to 99 and 100 to 199, x = 100 gives index 1.
std::int32_t LevelMarkingData::window_index_of(const math::Vector2<int>& position,
                                               const std::string& xml_path,
                                               const std::string& dyn_obj_id) const {
    for (std::size_t w = 0; w < windows.size(); ++w) {
        const LevelWindowRect& r = windows[w];
        if (r.position.x <= position.x && position.x < r.position.x + r.dimensions.x &&
            r.position.y <= position.y && position.y < r.position.y + r.dimensions.y)
            return std::int32_t(w);
    }
    // A point outside all windows is reported and put into window 0. That index exists, because
    // load_dyn_objs_xml() reads objects only when there is at least one window.
    soft_check(xml_path, ": dynamic object ", dyn_obj_id, " at ", position.x, "; ", position.y,
               " lies in no window");
    return 0;
}

// Goes through all places so that duplicates are reported; the last match is returned, or null if
// there is none. The pointer leads into m_places and ends when that container grows.
Place* LevelMarkingData::find_place_by_obj_name(const StrDup& obj_name) {
    Place* found = nullptr;
    for (Place& place : m_places) {
        if (place.m_obj_creation_data.obj_name != obj_name)
            continue;
        if (found)
            soft_check("\xcd\xe5\xf1\xea\xee\xeb\xfc\xea\xee \xf2\xee\xf7\xe5\xea \xf1 "
                       "obj_name = ",
                       obj_name.str());
        found = &place;
    }
    return found;
}

// Searches dyn_objs, not xml_dyn_objs, so it finds a level's objects only once
// reconcile_dyn_objs() has run. The first match counts, and null means none.
const DynObjInfo* LevelMarkingData::find_dyn_obj(const std::string& id) const {
    for (const DynObjInfo& info : dyn_objs)
        if (info.id == id)
            return &info;
    return nullptr;
}

// Finds the state that refers to the place and returns the object's id with the state's index. An
// empty id means that no state does.
std::pair<std::string, std::size_t>
LevelMarkingData::dyn_obj_by_place(std::int32_t place_id) const {
    // -1 is what states with a placement of their own carry. Without this test a search for -1
    // would find the first of them.
    if (place_id != -1)
        for (const DynObjInfo& info : dyn_objs)
            for (std::size_t k = 0; k < info.states.size(); ++k)
                if (info.states[k].place_id == place_id)
                    return {info.id, k};
    return {std::string(), 0};
}

// Tests the id and not the index, because 0 is also the index of a real first state.
bool LevelMarkingData::is_place_of_dyn_obj(std::int32_t place_id) const {
    return !dyn_obj_by_place(place_id).first.empty();
}

namespace {

// One state of a dynamic object of window w; false ends the object's states.
bool read_dyn_obj_state(LevelMarkingData& level, const LevelLoadData& data,
                        const popcap::XmlAttributesReader& reader, const std::string& xml_path,
                        const std::string& key, const DynObjInfo& info, DynObjState& state) {
    // A state comes in two kinds. With obj_name it borrows the object data and the place of an
    // ordinary object, linked by place_id; otherwise it brings its own image, plane, position and
    // level.
    if (reader.exists(key + "/@obj_name")) {
        const StrDup name(reader.get_string(key + "/@obj_name"));
        const ObjsDataManager::ObjDataPtr obj_data = data.objs_data_manager.obj_data(name);
        if (!obj_data)
            soft_check("obj_data");
        Place* place = level.find_place_by_obj_name(name);
        if (!place)
            soft_check("place_it != m_places.end()");
        // Both lookups are reported before the return, so a name missing from the object data and
        // from the places shows up as both.
        if (!obj_data || !place)
            return false;
        // front() on an empty list would be undefined, and this runs before check_indices() has
        // rejected places without positions.
        if (place->all_possible_positions().empty()) {
            soft_check("!place.all_possible_positions().empty()");
            return false;
        }
        state.presentation_name = first_presentation_name(*obj_data);
        // The placement is a copy: a level later changed in the state does not change the place,
        // and the other way round.
        state.placement = place->all_possible_positions().front();
        state.place_id = place->place_id;
        // The borrowed presentation is also added to the dynamic object's own data. If that data
        // is missing or of another type this is reported, yet the state is kept.
        const ObjsDataManager::ObjDataPtr own = data.objs_data_manager.obj_data(info.obj_name);
        if (DynamicObjData* dynamic = dynamic_cast<DynamicObjData*>(own.get()))
            dynamic->add_presentation(state.presentation_name);
        else
            soft_check("dyn_obj_data");
        return true;
    }
    const std::string file_key = key + "/presentation/@file_name";
    // All four attributes are required. One missing ends the object's states without a report,
    // which is also how the normal end of the list is recognised.
    if (!reader.exists(file_key) || !reader.exists(key + "/@plane_index") ||
        !reader.exists(key + "/@position") || !reader.exists(key + "/@level"))
        return false;
    const std::string file_name = reader.get_string(file_key);
    const int plane_index = popcap::config_get_int(reader, key + "/@plane_index", 0);
    const math::Vector2<int> position =
        lib::string_to_vector2i(reader.get_string(key + "/@position"), true);
    const int draw_level = popcap::config_get_int(reader, key + "/@level", 0);
    // Without the function the lack is reported and the state is still built, just without its
    // presentation being read.
    if (!data.read_dyn_obj_presentation)
        soft_check("data.read_dyn_obj_presentation");
    else
        data.read_dyn_obj_presentation(info.obj_name.str(), xml_path, key + "/presentation");
    // Marks the placement as the state's own. dyn_obj_by_place() skips it, reconcile_dyn_objs()
    // looks for it, and check_indices() blames the level XML for its errors.
    state.place_id = -1;
    state.presentation_name = StrDup(file_name);
    state.placement =
        ObjPlacement(level.window_index_of(position, xml_path, info.id), plane_index,
                     math::Point2<float>(float(position.x), float(position.y)), draw_level, true);
    if (!data.image_params)
        soft_check("data.image_params");
    else
        state.placement.drawing_params.set_image_params(data.image_params(file_name));
    return true;
}

} // namespace

// Fills xml_dyn_objs and, for children not yet attached to their object, rewrites the parent and
// positions of places in m_places. It therefore needs the windows and the places to be loaded.
void LevelMarkingData::load_dyn_objs_xml(const LevelLoadData& data, const std::string& xml_path) {
    ProfileScope scope("LevelMarkingData::load_dyn_objs_xml()");
    popcap::XmlAttributesReader reader;
    // Returns silently; in a full load the same file has already been opened by load_level_xml(),
    // which throws if it cannot.
    if (!reader.load_content(xml_path))
        return;
    const popcap::xml::Document document(xml_path);
    if (document.empty())
        soft_check("loaded");
    xml_dyn_objs.clear();
    // Maps a child's obj_name to the id of the dynamic object that named it first. It lives
    // outside the loop so that claims are compared across all objects.
    std::map<StrDup, std::string, lib::StrDupLess> bound;
    // Each dynamic object is read once, not once per window: a copy per window would stand
    // twice in the scene and claim its children twice.
    if (!windows.empty())
        for (int n = 0;; ++n) {
            const std::string base = "level/dyn_obj" + std::to_string(n);
            if (!reader.exists(base + "/@id"))
                break;
            DynObjInfo info;
            info.id = reader.get_string(base + "/@id");
            // Comes before the states, because read_dyn_obj_state() uses info.obj_name to find the
            // object's data and to read presentations.
            if (!data.read_dyn_obj_data)
                soft_check("data.read_dyn_obj_data");
            else
                info.obj_name = StrDup(data.read_dyn_obj_data(xml_path, base));
            info.locked = popcap::config_get_bool(reader, base + "/@locked", false);
            info.key_name = reader.get_string(base + "/@key_name");
            // Type and id belong together: if either is missing, all three mini game fields stay
            // unset.
            if (reader.exists(base + "/mini_game/@type") &&
                reader.exists(base + "/mini_game/@id")) {
                info.mini_game_type = reader.get_string(base + "/mini_game/@type");
                info.mini_game_id = reader.get_string(base + "/mini_game/@id");
                info.start_sound_file_path =
                    reader.get_string(base + "/mini_game/@start_sound_file_path");
            }
            std::vector<std::pair<std::size_t, StrDup>> children;
            for (int k = 0;; ++k) {
                const std::string key = base + "/state" + std::to_string(k);
                DynObjState state;
                // The first state that cannot be read ends the list, so a broken state1 also hides
                // state2. In return the number in the XML equals the index in info.states.
                if (!read_dyn_obj_state(*this, data, reader, xml_path, key, info, state))
                    break;
                state.separate_window = popcap::config_get_bool(reader, key + "/@separate_window");
                g::read_interpolators_data_xml(reader, key + "/movement", state.movement);
                info.states.push_back(state);
                // The child elements share one name and carry no number, so they are walked in the
                // tree. Each is stored with k, the index of the state just added.
                if (const popcap::xml::NodePtr node = document.find_node("root/" + key))
                    for (const popcap::xml::NodePtr& child : node->children)
                        if (child->name == "child")
                            if (const popcap::xml::Attribute* a = child->find_attribute("obj_name"))
                                children.emplace_back(std::size_t(k), StrDup(to_narrow(a->value)));
            }
            // Only reports double claims, including a child named in two states of the same
            // object. bound keeps the first owner, and the loop below still handles the child.
            for (const auto& child : children) {
                auto it = bound.find(child.second);
                if (it == bound.end())
                    bound[child.second] = info.id;
                else
                    soft_check(
                        "\xce\xf8\xe8\xe1\xea\xe0 \xef\xf0\xe8\xe2\xff\xe7\xea\xe8 \xee\xe1\xfa"
                        "\xe5\xea\xf2\xe0 \xea DynamicObj \xf1 id = ",
                        info.id, " \xe2 level.xml, \xee\xe1\xfa\xe5\xea\xf2 \xf1 obj_name = ",
                        child.second.str(),
                        " \xf3\xe6\xe5 \xef\xf0\xe8\xe2\xff\xe7\xe0\xed \xe2 level.xml \xea "
                        "DynamicObj \xf1 id = ",
                        it->second);
            }
            for (const auto& child : children) {
                Place* place = find_place_by_obj_name(child.second);
                const std::size_t k = child.first;
                if (k >= info.states.size())
                    soft_check("state_index < dyn_obj_info.states.size()");
                if (!place)
                    soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2, "
                               "child (obj_data_id = \"",
                               child.second.str(), "\") \xe4\xeb\xff DynamicObj (id = \"", info.id,
                               "\")");
                if (!place || k >= info.states.size())
                    continue;
                ObjPlacements& positions = place->all_possible_positions();
                // Already attached with one position per state: the positions from the marking are
                // kept as they are. Without this test each load would overwrite them with copies
                // of the first.
                if (place->m_obj_creation_data.parent_id == info.id &&
                    positions.size() == info.states.size())
                    continue;
                if (positions.empty()) {
                    soft_check("!place.all_possible_positions().empty()");
                    continue;
                }
                const std::string text =
                    "\xd2\xee\xf7\xea\xe5 \xf0\xe0\xe7\xec\xe5\xf2\xea\xe8 \xf1 place_id = " +
                    std::to_string(std::uint32_t(place->place_id)) +
                    " \xe1\xf3\xe4\xf3\xf2 \xe8\xe7\xec\xe5\xed\xe5\xed\xfb \xef\xee\xe7\xe8\xf6"
                    "\xe8\xe8 \xe2 \xf1\xee\xee\xf2\xe2\xe5\xf2\xf1\xf2\xe2\xe8\xe8 \xf1 \xef\xf0"
                    "\xe8\xe2\xff\xe7\xe0\xed\xed\xfb\xec DynamicObj \xe2 level.xml. \xcf\xf0\xee"
                    "\xe2\xe5\xf0\xfc\xf2\xe5 \xea\xee\xf0\xf0\xe5\xea\xf2\xed\xee\xf1\xf2\xfc "
                    "\xed\xee\xe2\xfb\xf5 \xef\xee\xe7\xe8\xf6\xe8\xe9 \xe8 \xf1\xee\xf5\xf0\xe0"
                    "\xed\xe8\xf2\xe5 \xf0\xe0\xe7\xec\xe5\xf2\xea\xf3";
                // The report is made in any case; the box is queued only with the cheating setting
                // on.
                soft_check(text);
                if (config_debug_cheating.value())
                    m_load_messages.push_back({text, "Warning"});
                // Together with the new number of positions this satisfies the test above, so a
                // marking saved in this state is not rewritten at the next load.
                place->m_obj_creation_data.parent_id = info.id;
                // A copy is needed: assign() replaces the elements, so its value must not be a
                // reference into the same vector.
                const ObjPlacement first = positions.front();
                positions.assign(info.states.size(), first);
                // The child is visible just in the state that names it. For three states and a
                // child of state1 there are three equal positions, and only the one at index 1 is
                // visible.
                for (std::size_t i = 0; i < positions.size(); ++i)
                    positions[i].visible = i == k;
            }
            // An object without states is reported and left out, and reading goes on with the next
            // number. Children are collected only after a state was added, so no place has been
            // changed for it.
            if (info.states.empty()) {
                soft_check("!dyn_obj_info.states.empty()");
                continue;
            }
            xml_dyn_objs.push_back(info);
        }
}

} // namespace tarvo::game::logic
