/*
 * Keeps the state of a run in one Session_Impl_, to which the Session methods forward. The
 * skin_loaded packet builds the campaign and binds the players of all profiles to it; logging a
 * profile in creates its player if it has none, so the campaign should be there first. Log-ins and
 * log-offs are announced on the session's own packet sender, at moments when the profile concerned
 * is still or already current. Save paths are built from the current player's folder, and an empty
 * path stands for no player or an unusable level id.
 */
#include "Core/Session.h"

#include "Core/CampaignPlayer.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/ProfileScope.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "popcap/Skin.h"
#include "popcap/Statistics.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::core {

namespace {

LogChannel session_log("Core.Session_Impl_", log_bit_info);

const char* const last_logged_key = "profiles/@last_logged";
const char* const fouls_node = "menu/game/fouls";
const char* const default_results_node = "menu/best-results/default/player";

} // namespace

const char* const best_results_key = "A7CCE641-3829-4cbb-B7FA-0FEA98260907";
const char* const tip_type_names[TipData::types_num] = {"stars_by_contour", "loupe"};

std::int32_t tip_kind_from_str(const std::string& text) {
    return lib::string_to_enum(tip_type_names, TipData::types_num, text, true);
}

std::string results_path() {
    return GetAppDataFolder() + "saves\\results.bin";
}

std::string autosave_folder() {
    os::wait_for_background_work();
    return GetAppDataFolder() + "saves\\autosave";
}

std::string player_dir(CampaignPlayer& player) {
    return autosave_folder() + "/" + player.player_id();
}

void FoulCursorHideParams::load(const std::string& node) {
    popcap::Skin* common = popcap::common_skin();
    if (!common) {
        // Without the common skin the previous value is kept.
        soft_check("common_skin()");
        return;
    }
    value = common->float_value(node, "value");
}

void FoulsSettings::load() {
    popcap::Skin* common = popcap::common_skin();
    const std::string text = common ? common->string_value(fouls_node, "type", "") : "";
    type = fouls_type_from_str(text);
    // Dropped before the type is examined, so that parameters of an earlier foul type never
    // outlive a change. Only the cursor-hide type gets an object; for the others params stays null
    // and users must test it.
    params.reset();
    if (type == fouls_type_cursor_hide)
        params = std::make_unique<FoulCursorHideParams>();
    if (params)
        params->load(fouls_node);
}

// The state behind Session. It owns the campaign, the results and the packet sender, shares the
// current profile, and only borrows the ProfilesManager, which must outlive it.
class Session_Impl_ {
public:
    // Constructing m_results already loads the results file; each of its tables is limited to 10
    // rows.
    Session_Impl_(Session* session, ProfilesManager& profiles)
        : m_session(session), m_profiles(&profiles), m_results(results_path(), 10) {
        // The handler captures this, so the connection is kept for the destructor to cut.
        m_skin_loaded =
            m_packets_sender.connect(logic::GamePacketType::skin_loaded,
                                     [this](const logic::GameAction&) { on_skin_loaded(); });
    }
    virtual ~Session_Impl_() {
        // Disconnected first, so that no skin_loaded packet can build a campaign again while the
        // object is going away.
        m_packets_sender.disconnect(m_skin_loaded);
        // The players point at the campaign: none of them may be asked anything after this.
        m_campaign.reset();
    }

    void on_skin_loaded();
    void set_current_profile(const boost::shared_ptr<Profile>& profile);
    void logoff();
    // May return null: the soft check reports a missing campaign but does not stop the caller.
    CampaignBase* campaign() {
        if (!m_campaign)
            soft_check("m_campaign");
        return m_campaign.get();
    }
    CampaignPlayer* current_player() const {
        // The pointer is borrowed from the profile's property; callers must not delete it or keep
        // it beyond the player's life.
        return m_profile ? m_profile->property<CampaignPlayer>().get() : nullptr;
    }
    // The current player's folder; empty, with a soft check, without a campaign player.
    std::string current_player_dir() {
        CampaignPlayer* player = current_player();
        if (!player) {
            soft_check("player");
            return std::string();
        }
        return player_dir(*player);
    }
    // A player's save folder: moved aside rather than deleted, so that nothing of the player's
    // is lost when a campaign no longer fits.
    void move_player_dir_aside(CampaignPlayer& player);

    Session* m_session;
    ProfilesManager* m_profiles;
    boost::shared_ptr<Profile> m_profile;
    // Players are given this as a raw pointer through init_campaign and new_campaign, so replacing
    // it means binding them again, as on_skin_loaded does.
    std::unique_ptr<CampaignBase> m_campaign;
    SessionStatistics m_statistics;
    ObjsDataReader m_objs_data_reader;
    logic::GamePacketSender m_packets_sender;
    FoulsSettings m_fouls;
    ResultsManager m_results;
    logic::GamePacketSender::Connection m_skin_loaded;
};

namespace {

class SingleSession_Impl_ : public Session_Impl_ {
public:
    using Session_Impl_::Session_Impl_;
};

// A level id becomes part of a file name in the player's folder: it must not lead out of it.
bool names_one_file(const LevelId& id) {
    const std::string text = id.str();
    // Both separators are refused because Windows accepts either in a path. An id "3" passes;
    // "../3" is logged and the path functions then answer with an empty string.
    if (text.find_first_of("/\\") == std::string::npos)
        return true;
    log_error_channel.record() << "Not a level id, no save path made: " << text << std::endl;
    return false;
}

} // namespace

void Session_Impl_::on_skin_loaded() {
    // The old campaign is destroyed before its successor is created, so the two never exist side
    // by side. This runs on every skin_loaded packet, not just the first.
    m_campaign.reset();
    m_campaign = create_campaign(campaign_type());
    if (!m_campaign)
        return;
    for (unsigned i = 0; i < m_profiles->count(); ++i) {
        const boost::shared_ptr<Profile> profile = m_profiles->profile_at(i);
        const boost::shared_ptr<CampaignPlayer> player =
            profile ? profile->property<CampaignPlayer>() : nullptr;
        // A profile that has never been logged in may have no player yet; set_current_profile
        // creates one then.
        if (!player)
            continue;
        player->set_packets_sender(&m_packets_sender);
        // False means that the player's stored progress could not be bound to this campaign; the
        // player then starts a new one.
        if (player->init_campaign(m_campaign.get()))
            continue;
        soft_check("Unsuccess player->init_campaign. Shall be new campaign");
        // Moved before new_campaign, so that saves of the old campaign are not taken for those of
        // the new one.
        move_player_dir_aside(*player);
        player->new_campaign(m_campaign.get());
    }
}

void Session_Impl_::move_player_dir_aside(CampaignPlayer& player) {
    const std::string id = player.player_id();
    // The id becomes part of the path that is moved, so it is checked before any path is built
    // from it.
    if (!is_player_id(id)) {
        log_error_channel.record() << "Not a player folder, left alone: " << id << std::endl;
        return;
    }
    const std::string folder = player_dir(player);
    if (!os::is_directory(folder))
        return;
    // Takes the first free name, so copies kept earlier are not overwritten: ".old", then
    // ".old-2", then ".old-3".
    std::string aside = folder + ".old";
    for (int n = 2; os::path_exists(aside); ++n)
        aside = folder + ".old-" + std::to_string(n);
    // A failed move is only logged; the caller goes on to start the new campaign either way.
    if (os::move_file(folder, aside))
        session_log.record() << "The saves of a finished campaign are kept in " << aside
                             << std::endl;
    else
        log_error_channel.record()
            << "Cannot move the saves " << folder << " aside to " << aside << std::endl;
}

void Session_Impl_::set_current_profile(const boost::shared_ptr<Profile>& profile) {
    // Also covers null given while nobody is logged in: no packet is sent.
    if (profile == m_profile)
        return;
    // Sent while m_profile is still the old profile, so that listeners can still reach its player
    // through the session.
    if (m_profile)
        m_packets_sender.send_packet(logic::GameAction(logic::GamePacketType::profile_logging_off));
    m_profile = profile;
    if (m_profile) {
        // Written only for a real profile: after a log-off the configuration still names the last
        // one.
        popcap::user_config_values().set(last_logged_key, m_profile->name());
        if (!m_profile->has_property<CampaignPlayer>()) {
            auto player = boost::make_shared<CampaignPlayer>();
            player->set_packets_sender(&m_packets_sender);
            // campaign() is null here if the skins have not been announced yet.
            player->new_campaign(campaign());
            m_profile->set_property<CampaignPlayer>(player);
            // Saved at once, so that the profiles file holds the new player before anything is
            // played.
            m_profiles->save();
        }
        // Sent last: listeners find the profile current and its player in place.
        m_packets_sender.send_packet(logic::GameAction(logic::GamePacketType::profile_logged_in));
    }
}

void Session_Impl_::logoff() {
    if (!m_profile)
        return;
    // As in set_current_profile, the packet goes out before the profile is let go.
    m_packets_sender.send_packet(logic::GameAction(logic::GamePacketType::profile_logging_off));
    m_profile.reset();
}

Session::Session(std::unique_ptr<Session_Impl_> impl) : m_impl(std::move(impl)) {}

// Defined here and not in the header because unique_ptr needs the complete Session_Impl_ to delete
// it.
Session::~Session() = default;

ProfilesManager& Session::profiles_manager() {
    return *m_impl->m_profiles;
}

void Session::set_current_profile(const boost::shared_ptr<Profile>& profile) {
    m_impl->set_current_profile(profile);
    // Runs even when the profile was already current, as the early return above lies inside the
    // implementation's method.
    m_impl->m_fouls.load();
}

void Session::logoff() {
    m_impl->logoff();
}

bool Session::has_profile() const {
    return bool(m_impl->m_profile);
}

boost::shared_ptr<Profile> Session::current_profile() const {
    return m_impl->m_profile;
}

CampaignPlayer* Session::current_player() const {
    return m_impl->current_player();
}

CampaignPlayer* current_player_of(const Session* session) {
    return session ? session->current_player() : nullptr;
}

CampaignProgressBase* current_progress_of(const Session* session) {
    CampaignPlayer* player = current_player_of(session);
    return player ? player->progress().get() : nullptr;
}

std::string Session::last_logged_profile() const {
    return popcap::user_config_values().get<std::string>(last_logged_key, std::string());
}

ObjsDataReader& Session::objs_data_reader() {
    return m_impl->m_objs_data_reader;
}

logic::GamePacketSender& Session::game_packet_sender() {
    return m_impl->m_packets_sender;
}

CampaignBase* Session::campaign() {
    return m_impl->campaign();
}

ResultsManager& Session::results_manager() {
    return m_impl->m_results;
}

unsigned Session::add_best_result(const ResultEntry& entry) {
    return m_impl->m_results.add(best_results_key, entry);
}

std::vector<ResultEntry> Session::best_results(std::size_t n) const {
    return m_impl->m_results.top(best_results_key, n);
}

void Session::clear_results() {
    m_impl->m_results.clear();
}

void Session::fill_default_best_results() {
    popcap::Skin* language = popcap::skin();
    if (!language) {
        soft_check("skin()");
        return;
    }
    // The numbering must have no gap: with scores for player1, player2 and player4, only the first
    // two are added.
    for (int i = 1;; ++i) {
        const std::string node = default_results_node + std::to_string(i);
        if (!language->value_exists(node, "score"))
            break;
        const int score = language->int_value(node, "score");
        // Names are stored in the results as CP1251 bytes, not as wide text.
        const std::string name = os::wide_to_cp1251(language->text(node));
        // Goes through the ordinary add, so every row is ranked, subject to the row limit and
        // followed by a save of the whole file.
        add_best_result(ResultEntry(name, boost::make_shared<GameScoreResult>(score)));
    }
}

bool Session::saved_game_exists(const LevelId& id) {
    ProfileScope scope("Session::saved_game_exists()");
    const std::string path = level_save_path(id);
    return !path.empty() && file_exists(path);
}

std::string Session::level_save_path(const LevelId& id) {
    const std::string dir = m_impl->current_player_dir();
    // For an id "5" the file is "level_5" in the player's folder. Callers must test for the empty
    // answer before using the path.
    return dir.empty() || !names_one_file(id) ? std::string() : dir + "/level_" + id.str();
}

void Session::delete_saved_game(const LevelId& id) {
    const std::string path = level_save_path(id);
    if (!path.empty() && file_exists(path))
        delete_file(path);
}

std::string Session::player_dir() {
    return m_impl->current_player_dir();
}

std::string Session::restart_flag_path(const LevelId& id) {
    const std::string dir = m_impl->current_player_dir();
    // Follows the rules of level_save_path, with its own prefix so that the flag and the save of
    // one level do not collide.
    return dir.empty() || !names_one_file(id) ? std::string() : dir + "/restart_for_" + id.str();
}

void Session::delete_player_saves() {
    CampaignPlayer* player = m_impl->current_player();
    if (!player) {
        soft_check("player");
        return;
    }
    // The id is the last part of a path that is deleted with everything below it, so it is checked
    // before that path is made.
    if (!is_player_id(player->player_id())) {
        log_error_channel.record()
            << "Not a player folder, not deleted: " << player->player_id() << std::endl;
        return;
    }
    // The qualification is needed: inside Session the plain name finds the member player_dir(),
    // which takes no argument.
    const std::string folder = core::player_dir(*player);
    if (os::is_directory(folder) && !delete_directory_tree(folder))
        log_error_channel.record() << "Cannot delete the saves " << folder << std::endl;
}

FoulsSettings& Session::fouls_settings() {
    return m_impl->m_fouls;
}

void Session::write_stats(io::OStream& out) const {
    m_impl->m_statistics.write(out);
}

void Session::read_stats(io::IStream& in) {
    m_impl->m_statistics.read(in);
}

SessionStatistics& Session::statistics() {
    return m_impl->m_statistics;
}

// The Session base is not constructed yet when this is passed on; the implementation may only
// store the pointer at this point, which is all it does.
SingleSession::SingleSession(ProfilesManager& profiles)
    : Session(std::make_unique<SingleSession_Impl_>(this, profiles)) {}

SingleSession::~SingleSession() = default;

} // namespace tarvo::game::core
