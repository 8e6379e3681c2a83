/*
 * Turns the launch data of a level into what the game screen draws and plays from. load() keeps a
 * fixed order: the object catalogue is copied, the level is read against that copy, and then the
 * drawing data and sounds are gathered from the level's dynamic objects. The results collect in
 * m_prepared and m_cache; of these only the progress value is atomic, so the rest should be read
 * after the load has ended. precompute_data() then looks the drawing data up by presentation and
 * placement.
 */
#include "Gui/game/screen/GameScreenData.h"

#include "Core/Session.h"
#include "Gui/game/desktop/GameSounds.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/MaterialObj.h"
#include "support/AmbientSounds.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

// Neither pointer is null before load(), which later fills this reader and puts a new manager in
// place of this one.
LevelPreparedData::LevelPreparedData()
    : objs_data(boost::make_shared<logic::ObjsDataManager>()),
      reader(boost::make_shared<core::ObjsDataReader>()) {}

LevelPreparedData::~LevelPreparedData() = default;

GameScreenData::GameScreenData(popcap::ScreenSystem* screen_system,
                               const boost::shared_ptr<LevelLaunchData>& level_info)
    : ScreenDataBasic(screen_system, kind_game, "menu/game"), m_level_info(level_info) {}

GameScreenData::~GameScreenData() = default;

std::string GameScreenData::level_path() const {
    return m_level_info ? m_level_info->path : std::string();
}

// The level id plays no part here: one file launched under two ids counts as the same data if the
// base class agrees. Two data without a level both give an empty path and match.
bool GameScreenData::equals(const ScreenDataBasic& other) const {
    if (!ScreenDataBasic::equals(other))
        return false;
    const auto* game = dynamic_cast<const GameScreenData*>(&other);
    return game && game->level_path() == level_path();
}

std::string GameScreenData::describe() const {
    return "GameScreenData(" + (m_level_info ? m_level_info->file_name : std::string()) + ")";
}

// Relaxed order is enough because the number stands alone: it tells how far the load is, not that
// another result may be read yet.
float GameScreenData::progress() const {
    return m_prepared.progress.load(std::memory_order_relaxed);
}

void GameScreenData::set_progress(float value) {
    m_prepared.progress.store(value, std::memory_order_relaxed);
}

// Each step needs the results of the one before it. Progress reaches 1 on the last line, so a load
// that throws stops short of it.
void GameScreenData::load() {
    ProfileScope scope("GameScreenData::load()");
    ScreenDataBasic::load();
    if (!m_level_info)
        throw_runtime_error(TARVO_HERE, "GameScreenData: no level to load.");

    // The session's catalogue is only read here; everything after works on the copy.
    core::ObjsDataReader& reader = *m_prepared.reader;
    const core::ObjsDataReader& session_reader = objs_data_reader();
    // When the session has no catalogue, the reader stays as the constructor made it.
    if (session_reader.objs_data())
        reader.copy_from(session_reader);
    // The constructor made its manager without any data, so a new one is built over the copied
    // catalogue.
    m_prepared.objs_data = boost::make_shared<logic::ObjsDataManager>(reader.objs_data());

    const std::string& path = m_level_info->path;
    // The level's own object files go into the copy before the level itself is read.
    reader.try_load_level_objs(logic::LevelMarkingData::level_data_files(path));

    logic::LevelLoadData data{path, *m_prepared.objs_data, {}, {}, {}};
    core::bind_level_readers(data, reader);
    const boost::shared_ptr<logic::ObjsDataManager> manager = m_prepared.objs_data;
    // The lambda shares ownership of the manager, so the manager lives as long as the callback is
    // kept.
    data.image_params = [manager](const std::string& presentation) {
        return presentation_image_params(*manager, presentation);
    };
    auto level = boost::make_shared<logic::LevelMarkingData>();
    level->load(data);
    // Stored only after load(data) has returned, so a file that raises an error leaves no
    // half-read level here. The steps below dereference this pointer without a check.
    m_prepared.level = level;
    set_progress(0.05f);

    prepare_dyn_objs();
    load_sounds();
    note_opening_dialog();
    set_progress(1.0f);
}

// Objects with the same presentation share one entry, and add() skips placements it already holds.
// Two objects with one presentation and equal drawing parameters therefore cost a single datum.
void GameScreenData::prepare_dyn_objs() {
    ProfileScope scope("GameScreenData::prepare_dyn_objs()");
    const logic::ObjsDataManager& manager = *m_prepared.objs_data;
    const logic::DynObjInfos& objs = m_prepared.level->dyn_objs;
    const std::size_t n = objs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const logic::DynObjInfo& obj = objs[i];
        // An object without a name, or one the catalogue does not know, gives null and is skipped,
        // but it still counts towards the progress.
        const boost::shared_ptr<logic::ObjData> obj_data =
            obj.obj_name.empty() ? nullptr : manager.obj_data(obj.obj_name);
        if (obj_data) {
            for (const BasicStrDup<char>& id : obj_data->presentation_names()) {
                const boost::shared_ptr<logic::PresentationData> presentation =
                    manager.presentation_data(id);
                if (!presentation)
                    continue;
                // The index operator inserts a null pointer for a new id, which the check below
                // replaces; for a known id it returns the existing entry.
                boost::shared_ptr<PresentationPrecomputedData>& entry =
                    m_prepared.presentations[id];
                if (!entry)
                    entry = boost::make_shared<PresentationPrecomputedData>(presentation);
                for (const logic::DynObjState& state : obj.states)
                    entry->add(state.placement.drawing_params);
            }
        }
        // Runs from 0.05 to 0.95 and leaves the rest to the sounds. With n = 4 the second object
        // gives 0.05 + 0.9 * 2 / 4 = 0.5. Without objects the loop body is not entered, so there
        // is no division by zero.
        set_progress(0.05f + 0.9f * float(i + 1) / float(n));
    }
}

void GameScreenData::load_sounds() {
    ProfileScope scope("GameScreenData::load_sounds()");
    if (m_level_info->has_level_id()) {
        for (const logic::DynObjInfo& obj : m_prepared.level->dyn_objs) {
            if (obj.obj_name.empty())
                continue;
            if (const auto obj_data = m_prepared.objs_data->obj_data(obj.obj_name))
                logic::MaterialObj::load_sounds(m_cache, *obj_data);
        }
        // The desktop's own sounds, so that the first take or hint does not wait for the disk.
        preload_game_sounds(m_cache);
    }
    // The ambient sounds are the level's own, with or without a level id.
    preload_ambient_sounds(m_cache, m_prepared.level->ambient_sounds);
}

// Changes nothing and only writes a log line, for a level that has an id and an opening dialog but
// no saved game.
void GameScreenData::note_opening_dialog() const {
    const std::string& dialog = m_prepared.level->start_dialog_id();
    if (!m_level_info->has_level_id() || dialog.empty())
        return;
    core::Session* current = session();
    if (current && current->saved_game_exists(m_level_info->id.level_id))
        return;
    // No dialog screen data can be queued yet: the level flow opens the dialog when the level
    // starts.
    log_info_channel.record() << "GameScreenData: the opening dialog \"" << dialog << "\" of "
                              << m_level_info->path << " is not preloaded" << std::endl;
}

boost::shared_ptr<presentation_drawer::PrecomputeData>
GameScreenData::precompute_data(BasicStrDup<char> presentation_id,
                                const logic::ObjDrawingParams& params) const {
    // find() is used because the index operator would add an entry for an unknown id.
    const auto found = m_prepared.presentations.find(presentation_id);
    if (found == m_prepared.presentations.end() || !found->second)
        return {};
    return found->second->find(params);
}

} // namespace tarvo::game::gui
