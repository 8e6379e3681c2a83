#pragma once
// A level's description as its files give it: the play parameters, windows and planes of the
// level XML, the marking places with every position they can take, the dynamic objects (those
// in use, those of the level XML and the two lists the marking file stored), music, ambience,
// prize, default results and dialog ids.
#include "base/util/Math.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/PersonParams.h"
#include "logic/level/ObjDrawingParams.h"
#include "logic/level/Place.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/LevelDataFiles.h"

#include <boost/function.hpp>

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

class Game;
class ObjsDataManager;

// What the loaders need besides the files: the catalogue of the game in progress and the
// readers of a dynamic object's own data and state presentations in the level XML.
struct LevelLoadData {
    std::string level_file_path_without_ext;
    const ObjsDataManager& objs_data_manager;
    // (level XML path, key of one dynamic object): reads its object data, answers its name.
    boost::function<std::string(const std::string&, const std::string&)> read_dyn_obj_data;
    // (object name, level XML path, key of a state's presentation node).
    boost::function<std::string(const std::string&, const std::string&, const std::string&)>
        read_dyn_obj_presentation;
    boost::function<ObjDrawingImageParams(const std::string&)> image_params;
};

struct LevelWindowRect {
    math::Vector2<int> position;
    math::Vector2<int> dimensions;
};

// A message box the load wants shown. The load may run on a loading thread, which never opens
// one: it logs the text and keeps it for the main thread (show_load_messages).
struct LevelLoadMessage {
    std::string text;
    std::string caption;
};

// The dimensions of window 0 of a level XML; (0, 0) with a soft check when it has none.
math::Vector2<int> read_level_window_size(const std::string& level_xml_path);

class LevelMarkingData {
public:
    static constexpr std::uint8_t user_marking_version = 4;

    struct Dialogs {
        std::string start_dialog_id;
        std::string complete_dialog_id;
        float a3d_play_time_min_before_level_complete = 0;
    };

    LevelMarkingData() = default;
    LevelMarkingData(const LevelMarkingData&) = delete;
    LevelMarkingData& operator=(const LevelMarkingData&) = delete;
    LevelMarkingData(LevelMarkingData&&) = default;

    // The full load with the checks on.
    void load(const LevelLoadData& data);
    void load(const LevelLoadData& data, bool check);
    void clear();
    void load_level_xml(const LevelLoadData& data, const std::string& level_xml_path);
    void load_dyn_objs_xml(const LevelLoadData& data, const std::string& level_xml_path);
    static LevelDataFiles level_data_files(const std::string& level_file_path_without_ext);

    // The stream's header was read when it opened. Stream failures reach the caller.
    void load_user_marking(io::IStream& in);
    // Opens the file and reads it; a damaged or missing file raises an error naming it.
    void load_user_marking_file(const std::string& path);
    // The file's content after the header, in the newest version.
    void write_user_marking(io::OStream& out) const;
    // The level's marking file (from level_data_files).
    void save_user_marking() const;
    // Replaces the file whole or leaves it as it was; raises an error naming it on failure.
    void save_user_marking(const std::string& path) const;

    void set_places(const std::list<Place>& places) { m_places = places; }
    // Gives every place repeating an earlier place's id a free one; true when any changed.
    bool make_place_ids_unique();

    // The designer's checks of the load: they log, and repair levels in memory.
    void check_levels();
    void check_empty_places() const;
    void check_places_in_window() const;

    // The entry to play: the preferred mode's when configured, else a random one.
    PlayParams& play_params_rand();
    // True when every play-parameters entry can fill the marking; an error box otherwise.
    bool check_marking(Game& game);
    // The free places handed to the chosen entry's generator. taken: for each object taken
    // before, its name and its positions (window, plane, x, y), from the campaign data.
    using TakenPlaceRecord = CampaignProgressData::TakenObjRecord;
    void generate_objs(GeneratedLevelContent& out, Game& game, const PlayParams& chosen,
                       const std::vector<TakenPlaceRecord>& taken) const;

    const DynObjInfo* find_dyn_obj(const std::string& id) const;
    // The dynamic object one of whose states took the place, with the state's index.
    std::pair<std::string, std::size_t> dyn_obj_by_place(std::int32_t place_id) const;
    bool is_place_of_dyn_obj(std::int32_t place_id) const;
    // The first window holding a position of the level XML; 0 with a soft check naming the
    // file when none does.
    std::int32_t window_index_of(const math::Vector2<int>& position, const std::string& xml_path,
                                 const std::string& dyn_obj_id) const;
    // The last place holding the object, with a soft check for every further one.
    Place* find_place_by_obj_name(const StrDup& obj_name);

    // The message boxes the last load asked for; shown and forgotten by the main thread.
    const std::vector<LevelLoadMessage>& load_messages() const { return m_load_messages; }
    void show_load_messages();

    const std::string& start_dialog_id() const { return dialogs.start_dialog_id; }
    const std::string& complete_dialog_id() const { return dialogs.complete_dialog_id; }
    float a3d_play_time_min_before_level_complete() const {
        return dialogs.a3d_play_time_min_before_level_complete;
    }
    // Returns the id for a new place and counts on.
    std::int32_t next_place_id() { return m_next_place_id++; }
    std::int32_t peek_next_place_id() const { return m_next_place_id; }
    void set_next_place_id(std::int32_t id) { m_next_place_id = id; }
    const std::string& level_file_path_without_ext() const { return m_level_file_path_without_ext; }

    Dialogs dialogs;
    std::vector<PlayParams> m_play_params;
    // The level's persons in XML order.
    std::vector<PersonParams> persons;
    std::vector<LevelWindowRect> windows;
    std::vector<math::Vector2<int>> planes;
    std::list<Place> m_places;
    // Places whose object the catalogue lacks, the object dropped by the checked load: (place id,
    // object name), named to the level's author before a save makes the loss permanent.
    std::vector<std::pair<std::int32_t, std::string>> dropped_objects;
    DynObjInfos dyn_objs;
    DynObjInfos xml_dyn_objs;
    DynObjInfos marking_dyn_objs;
    DynObjInfos marking_xml_dyn_objs;
    std::string music_playlist;
    std::string ambient_sounds;
    std::int32_t prize = 0;
    std::int32_t result_default = 0;
    std::int32_t result_default_delta = 0;
    std::string m_level_file_path_without_ext;

private:
    // Reconciles the level XML's dynamic objects with the marking's; marking_read: the file
    // was there.
    void reconcile_dyn_objs(bool marking_read);
    void renumber_levels();
    // Every window and plane index and every parent's positions against the level; an error
    // naming the file on the first bad one.
    void check_indices(const std::string& marking_path, const std::string& level_xml_path) const;
    void apply_play_params_to_marking(const LevelLoadData& data, const std::string& xml_path);
    // Logs the text and keeps the box for the main thread.
    void ask_message_box(const std::string& text, const std::string& caption);

    std::int32_t m_next_place_id = 0;
    std::vector<LevelLoadMessage> m_load_messages;
};

} // namespace tarvo::game::logic

namespace tarvo::game::core {

class ObjsDataReader;

// Binds a loading context's two readers to the catalogue reader, over one shared reading of
// the level XML ("" when it does not load).
void bind_level_readers(logic::LevelLoadData& data, ObjsDataReader& reader);

} // namespace tarvo::game::core
