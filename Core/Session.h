#pragma once
// The one session of a run: the profiles and the logged-in one, the campaign (built when the
// skins are announced), the results table, the play statistics, the object catalogue reader,
// the run's packet bus and the fouls settings. Screens, the level's desktop and the
// application reach the player's state only through it.
#include "Core/CampaignBase.h"
#include "Core/CampaignKinds.h"
#include "Core/ResultsManager.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game {
struct SessionStatistics;
namespace logic {
class GamePacketSender;
}
} // namespace tarvo::game

namespace tarvo::game::core {

class CampaignPlayer;
class ObjsDataReader;
class Profile;
class ProfilesManager;

enum FoulsType : std::int32_t {
    fouls_type_empty,
    fouls_type_ghosts,
    fouls_type_score,
    fouls_type_cursor_hide,
    fouls_type_blot,
    fouls_type_cursor_take_away
};

class FoulParamsBase {
public:
    virtual ~FoulParamsBase() = default;
    virtual void load(const std::string& node) = 0;
};

class FoulCursorHideParams : public FoulParamsBase {
public:
    // The common skin's "value" of the node; a missing one raises as the skin's reader does.
    void load(const std::string& node) override;

    float value = 0;
};

// The foul kind of the levels, from the common skin's "menu/game/fouls".
struct FoulsSettings {
    std::int32_t type = fouls_type_empty;
    std::unique_ptr<FoulParamsBase> params;

    void load();
};

// The key of the best-results table in the results file.
extern const char* const best_results_key;

// The user folder's "saves\results.bin".
std::string results_path();
// The user folder's "saves\autosave": one folder per player id below it. Every path into it is
// made from this one, so it first waits for the saves still being committed there
// (os::wait_for_background_work): what is read or written next finds them done.
std::string autosave_folder();
// The player's save folder: the autosave folder, "/" and the player id.
std::string player_dir(CampaignPlayer& player);
// The style of the hint marker.
struct TipData {
    enum Type { stars_by_contour = 0, loupe = 1, types_num = 2 };
    // types_num for a style name the table does not know: no marker.
    int type = stars_by_contour;
};
extern const char* const tip_type_names[TipData::types_num];
// "stars_by_contour" 0, "loupe" 1; another text is reported and gives 2.
std::int32_t tip_kind_from_str(const std::string& text);

class Session_Impl_;

class Session {
public:
    virtual ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ProfilesManager& profiles_manager();
    // Logs the profile in (nothing when it is the current one), then reloads the fouls
    // settings. A profile's first log-in gives it its campaign player and saves the profiles.
    void set_current_profile(const boost::shared_ptr<Profile>& profile);
    void logoff();
    bool has_profile() const;
    boost::shared_ptr<Profile> current_profile() const;
    // The campaign player of the logged-in profile; null when there is none.
    CampaignPlayer* current_player() const;
    // The user configuration's "profiles/@last_logged"; empty when absent.
    std::string last_logged_profile() const;

    ObjsDataReader& objs_data_reader();
    logic::GamePacketSender& game_packet_sender();
    // Null, with a soft check, before the skins were announced.
    CampaignBase* campaign();

    ResultsManager& results_manager();
    // The entry's 1-based place in the best results (0 when it fell off); saves the file.
    unsigned add_best_result(const ResultEntry& entry);
    std::vector<ResultEntry> best_results(std::size_t n) const;
    void clear_results();
    // The language skin's "menu/best-results/default/player<N>" rows, N = 1, 2, ... up to the
    // first without a "score".
    void fill_default_best_results();

    // The current player's saves; each is a soft check without a campaign player.
    bool saved_game_exists(const LevelId& id);
    std::string level_save_path(const LevelId& id);
    void delete_saved_game(const LevelId& id);
    std::string player_dir();
    std::string restart_flag_path(const LevelId& id);
    void delete_player_saves();

    FoulsSettings& fouls_settings();

    // The statistics body of "saves\stats.dat": the current record and the records by name.
    void write_stats(io::OStream& out) const;
    void read_stats(io::IStream& in);
    SessionStatistics& statistics();

protected:
    explicit Session(std::unique_ptr<Session_Impl_> impl);

private:
    std::unique_ptr<Session_Impl_> m_impl;
};

class SingleSession : public Session {
public:
    // The results file is loaded now; the campaign is read when the skins are announced.
    explicit SingleSession(ProfilesManager& profiles);
    ~SingleSession() override;
};

// The session's current player and that player's progress; null without a session or a player.
CampaignPlayer* current_player_of(const Session* session);
CampaignProgressBase* current_progress_of(const Session* session);

} // namespace tarvo::game::core
