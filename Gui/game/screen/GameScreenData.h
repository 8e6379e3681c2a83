#pragma once
// The screen data of a level (kind 1): what the game screen needs of one level, prepared on the
// preloader's worker. The job takes its own copy of the session's object catalogue and works
// on that copy only, so the session's catalogue is never written while a level loads.
#include "Gui/game/screen/PresentationPrecomputedData.h"
#include "popcap/ScreenDataBasic.h"
#include "support/ImagesCache.h"
#include "support/StrDupLess.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <map>
#include <string>

namespace tarvo::game::core {
class ObjsDataReader;
}

namespace tarvo::game::logic {
class LevelMarkingData;
class ObjsDataManager;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class LevelLaunchData;

// What the level's preparation leaves for the game screen and its scene renderers.
struct LevelPreparedData {
    using Presentations = std::map<BasicStrDup<char>,
                                   boost::shared_ptr<PresentationPrecomputedData>, lib::StrDupLess>;

    LevelPreparedData();
    ~LevelPreparedData();
    LevelPreparedData(const LevelPreparedData&) = delete;
    LevelPreparedData& operator=(const LevelPreparedData&) = delete;

    // Precomputed drawing data under the presentation's id.
    Presentations presentations;
    // The job's own view of the catalogue, over its own reader.
    boost::shared_ptr<logic::ObjsDataManager> objs_data;
    boost::shared_ptr<core::ObjsDataReader> reader;
    // The level as its files give it; empty until the load has read them.
    boost::shared_ptr<logic::LevelMarkingData> level;
    // 0 to 1; written by the worker, read by the loading screen on the main thread.
    std::atomic<float> progress{0.0f};
};

class GameScreenData : public ScreenDataBasic {
public:
    using Callback = boost::function<void()>;
    using CampaignCallback = boost::function<void(bool)>;

    GameScreenData(popcap::ScreenSystem* screen_system,
                   const boost::shared_ptr<LevelLaunchData>& level_info);
    ~GameScreenData() override;

    // Also the level path.
    bool equals(const ScreenDataBasic& other) const override;
    // The resource group, the level's files over a copy of the session's catalogue, the
    // precomputed drawing data of its dynamic objects and their sounds. A level file that is
    // missing or damaged raises an error naming it.
    void load() override;
    std::string describe() const override;
    float progress() const override;

    // The precomputed drawing data prepared for one placement of a presentation; empty when
    // the presentation or the placement was not prepared.
    boost::shared_ptr<presentation_drawer::PrecomputeData>
    precompute_data(BasicStrDup<char> presentation_id, const logic::ObjDrawingParams& params) const;

    const boost::shared_ptr<LevelLaunchData>& level_info() const { return m_level_info; }
    // The level path, empty without a level.
    std::string level_path() const;
    LevelPreparedData& prepared_data() { return m_prepared; }
    const LevelPreparedData& prepared_data() const { return m_prepared; }
    // Images and sounds loaded for the screen; the game screen takes them over.
    lib::ImagesCache& cache() { return m_cache; }

    // Filled by the level flow; the game screen takes them over when it is built.
    Callback level_completed;
    Callback level_failed;
    Callback level_finished;
    CampaignCallback back_to_campaign;

protected:
    // Each step of the load reports here; the loading screen reads the stored value.
    virtual void set_progress(float value);

private:
    void prepare_dyn_objs();
    void load_sounds();
    void note_opening_dialog() const;

    boost::shared_ptr<LevelLaunchData> m_level_info;
    LevelPreparedData m_prepared;
    lib::ImagesCache m_cache;
};

} // namespace tarvo::game::gui
