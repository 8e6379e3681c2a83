/*
 * Stores what a player keeps between runs: id, statistics, carried values, lessons, marks,
 * trophies and the progress of the current campaign. write and read are a pair over a stream
 * without field names, so their order and widths have to agree step by step. After a read,
 * init_campaign tries to attach the loaded progress to the campaign; if that fails, new_campaign
 * builds a fresh one. Both go through bind, which expects the packets sender to be set already.
 * Carried values change in game mode 0 alone, while the id is shared by the modes and differs by a
 * suffix.
 */
#include "Core/CampaignPlayer.h"

#include "Core/CampaignBase.h"
#include "Core/StreamReads.h"
#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/CampaignSwitches.h"
#include "popcap/Skin.h"

#include <algorithm>

namespace tarvo::game::core {

namespace {

// Written at the head of each body; read uses it to choose the trophy layout. A change to the
// field order or widths needs a new number and a branch for the old one.
constexpr std::uint8_t body_version = 2;
constexpr std::uint8_t record_version = 0;
// Four 32-bit words of eight hex digits each.
constexpr std::size_t id_length = 32;
// The one suffix a game mode adds to the id.
constexpr char mode_suffix = 'S';

void write_trophy(io::OStream& out, const TrophyId& id) {
    io::write_pod4(out, id.chapter);
    io::write_pod4(out, id.slot);
    io::write_pod4(out, id.number);
}

TrophyId read_trophy(io::IStream& in) {
    TrophyId id;
    id.chapter = read_int(in);
    id.slot = read_int(in);
    id.number = read_int(in);
    return id;
}

// The second value goes out before the first, and read_mode_record takes them in that order.
// Reordering one side alone would swap the two on load.
void write_mode_record(io::OStream& out, const CampaignModeRecord& record) {
    io::write_pod1(out, record_version);
    io::write_pod4(out, record.second);
    io::write_pod4(out, record.first);
    io::write_pod4(out, record.third);
    io::write_pod1(out, record.first_flag);
    io::write_pod1(out, record.second_flag);
    io::write_vector(out, record.values);
}

void read_mode_record(io::IStream& in, CampaignModeRecord& record) {
    // The version byte is dropped, but it must be consumed to keep the following fields in place.
    read_byte(in);
    record.second = read_int(in);
    record.first = read_int(in);
    record.third = read_int(in);
    record.first_flag = read_byte(in) != 0;
    record.second_flag = read_byte(in) != 0;
    io::read_vector(in, record.values);
}

// The id as made here, or empty: an id from a file becomes a folder name.
std::string checked_player_id(const std::string& id) {
    // An empty id passes without a warning because player_id() makes one when asked. The cut to 32
    // characters removes a stored mode suffix, which player_id() adds again when needed; kept, it
    // would appear twice.
    if (id.empty() || is_player_id(id))
        return id.substr(0, std::min(id.size(), id_length));
    log_warning_channel.record() << "A stored player id is not one this game makes and is "
                                    "dropped; a new one is made: \""
                                 << id << "\"" << std::endl;
    return std::string();
}

bool in_modes(std::int32_t mode) {
    if (mode >= 0 && mode < CampaignPlayer::mode_count)
        return true;
    soft_check("mode >= 0 && mode < mode_count");
    return false;
}

// Gives the out-of-range queries something to refer to. The value is reset at each call, so what a
// caller writes there is lost at the next one, and two references of the same type share one
// object.
template <class T> T& scratch() {
    static T value;
    value = T();
    return value;
}

} // namespace

std::string guid_to_player_id(const os::Guid& guid) {
    // The digit row starts with '1', so 0 is written as '1', 9 as '0' and 10 as 'A'. Reordering it
    // would give the same guid another id.
    static const char digits[] = "1234567890ABCDEF";
    // Joins four bytes, lowest first, by shifts, so the result does not depend on the machine's
    // byte order.
    auto word_of = [&](std::size_t at) {
        return std::uint32_t(guid.data4[at]) | std::uint32_t(guid.data4[at + 1]) << 8 |
               std::uint32_t(guid.data4[at + 2]) << 16 | std::uint32_t(guid.data4[at + 3]) << 24;
    };
    const std::uint32_t words[4] = {guid.data1,
                                    std::uint32_t(guid.data2) | std::uint32_t(guid.data3) << 16,
                                    word_of(0), word_of(4)};
    std::string id;
    id.reserve(id_length);
    // Digits are taken from the low end: the word 0x0000001A becomes "A2111111".
    for (std::uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 4)
            id += digits[(word >> shift) & 0xF];
    return id;
}

bool is_player_id(const std::string& id) {
    // The suffix letter is no hex digit, so a 33-character id is accepted just when its last
    // character is that letter and the 32 before it are digits or A to F. Lower case is refused.
    const bool suffixed = id.size() == id_length + 1 && id.back() == mode_suffix;
    const std::size_t length = suffixed ? id_length : id.size();
    if (length != id_length)
        return false;
    return std::all_of(id.begin(), id.begin() + std::ptrdiff_t(length),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

CampaignPlayer::CampaignPlayer() = default;
CampaignPlayer::~CampaignPlayer() = default;

// Arrays of fixed size go out without a count, so changing such a size changes the format. Lists
// that vary have their count in front.
void CampaignPlayer::write(io::OStream& out) const {
    io::write_pod1(out, body_version);
    io::write_pod1(out, m_flag);
    out.write_string(m_player_id);
    for (const PlayStatistics& stats : m_mode_statistics)
        write_play_statistics(out, stats);
    io::write_pod1(out, m_carry_over);
    io::write_pod1(out, record_version);
    io::write_pod4(out, m_carried_lives);
    io::write_pod4(out, m_carried_points);
    write_play_statistics(out, m_statistics);
    io::write_pod4(out, std::int32_t(m_named_statistics.size()));
    for (const auto& [key, stats] : m_named_statistics) {
        out.write_string(key);
        write_play_statistics(out, stats);
    }
    io::write_pod4(out, m_game_mode);
    io::write_pod1(out, m_mode_choice_unlocked);
    for (const auto& triple : m_triples)
        for (std::int32_t v : triple)
            io::write_pod4(out, v);
    for (const CampaignModeRecord& record : m_mode_records)
        write_mode_record(out, record);
    for (std::int32_t v : m_values)
        io::write_pod4(out, v);
    io::write_pod4(out, m_value);
    for (std::int32_t v : m_three_values)
        io::write_pod4(out, v);
    io::write_pod4(out, std::int32_t(m_tutor_lessons.size()));
    for (const TutorLesson& lesson : m_tutor_lessons) {
        io::write_pod1(out, lesson.taught);
        io::write_pod4(out, lesson.times_taught);
    }
    io::write_pod4(out, std::int32_t(m_quest_marks.size()));
    for (const std::string& mark : m_quest_marks)
        out.write_string(mark);
    io::write_shared(out, m_progress);
    io::write_pod4(out, std::int32_t(m_bought_trophies.size()));
    for (const TrophyId& id : m_bought_trophies)
        write_trophy(out, id);
}

void CampaignPlayer::read(io::IStream& in) {
    const std::uint8_t version = read_byte(in);
    m_flag = read_byte(in);
    std::string id;
    in.read_string(id);
    // Up to here just the flag has been replaced; the old id and everything after it stay when the
    // stream fails.
    if (in.fail())
        return;
    m_player_id = checked_player_id(id);
    for (PlayStatistics& stats : m_mode_statistics)
        read_play_statistics(in, stats);
    m_carry_over = read_byte(in) != 0;
    // Skips the record version that write puts before the carried values.
    read_byte(in);
    m_carried_lives = read_int(in);
    m_carried_points = read_int(in);
    read_play_statistics(in, m_statistics);
    m_named_statistics.clear();
    // The failure test stops a count that is larger than the data that follows it.
    for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i) {
        std::string key;
        in.read_string(key);
        PlayStatistics stats;
        read_play_statistics(in, stats);
        // An entry cut short by the end of the stream is not stored under its key.
        if (!in.fail())
            m_named_statistics[key] = stats;
    }
    m_game_mode = read_int(in);
    m_mode_choice_unlocked = read_byte(in) != 0;
    for (auto& triple : m_triples)
        for (std::int32_t& v : triple)
            v = read_int(in);
    for (CampaignModeRecord& record : m_mode_records)
        read_mode_record(in, record);
    for (std::int32_t& v : m_values)
        v = read_int(in);
    m_value = read_int(in);
    for (std::int32_t& v : m_three_values)
        v = read_int(in);
    m_tutor_lessons.clear();
    for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i) {
        TutorLesson lesson;
        lesson.taught = read_byte(in) != 0;
        lesson.times_taught = read_int(in);
        m_tutor_lessons.push_back(lesson);
    }
    m_quest_marks.clear();
    for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i) {
        std::string mark;
        in.read_string(mark);
        m_quest_marks.insert(mark);
    }
    // On failure the old progress and trophies remain, while the fields above have already been
    // overwritten.
    if (in.fail())
        return;
    io::read_shared(in, m_progress);
    m_bought_trophies.clear();
    const std::int32_t trophies = read_list_count(in);
    if (version == 0) {
        // Older bodies kept an ordered set of (slot, number) pairs without the chapter.
        std::set<std::pair<std::int32_t, std::int32_t>> pairs;
        for (std::int32_t i = 0; i < trophies && !in.fail(); ++i) {
            const std::int32_t a = read_int(in);
            const std::int32_t b = read_int(in);
            pairs.emplace(a, b);
        }
        // The set sorts the pairs and drops repeats: (2,5), (1,3), (2,5) become {-1,1,3} and
        // {-1,2,5}. The -1 fills the chapter these bodies do not have.
        for (const auto& [a, b] : pairs)
            m_bought_trophies.push_back(TrophyId{-1, a, b});
    } else if (version == 1) {
        // Version 1 also passes through a set, so the list comes out sorted and without repeats;
        // later bodies keep the stored order and any repeats.
        std::set<TrophyId> keys;
        for (std::int32_t i = 0; i < trophies && !in.fail(); ++i)
            keys.insert(read_trophy(in));
        m_bought_trophies.assign(keys.begin(), keys.end());
    } else {
        for (std::int32_t i = 0; i < trophies && !in.fail(); ++i)
            m_bought_trophies.push_back(read_trophy(in));
    }
    // The progress object has just been replaced, so it is attached again if a campaign is already
    // bound. Otherwise init_campaign does that later.
    if (m_campaign && m_packets_sender && m_progress)
        m_progress->attach(m_campaign, m_packets_sender);
}

// The id is made at the first request and stored without the suffix, so a change of game mode
// changes the answer but not the stored id.
std::string CampaignPlayer::player_id() {
    if (m_player_id.empty())
        m_player_id = guid_to_player_id(os::create_guid());
    return m_game_mode != 0 ? m_player_id + mode_suffix : m_player_id;
}

// Outside mode 0 the call is silently ignored, as in set_carried_values, so other modes leave the
// carried state of mode 0 alone.
void CampaignPlayer::set_carry_over(bool on) {
    if (m_game_mode == 0)
        m_carry_over = on;
}

void CampaignPlayer::set_carried_values(std::int32_t lives, std::int32_t points) {
    if (m_game_mode != 0)
        return;
    m_carried_lives = lives;
    m_carried_points = points;
}

// An index below zero or past the end reads as not taught, and asking does not grow the list.
bool CampaignPlayer::lesson_taught(std::int32_t lesson) const {
    return lesson >= 0 && std::size_t(lesson) < m_tutor_lessons.size() &&
           m_tutor_lessons[std::size_t(lesson)].taught;
}

std::int32_t CampaignPlayer::lesson_teach_count(std::int32_t lesson) const {
    // A count is never below zero; a damaged record reads as no showing.
    return lesson >= 0 && std::size_t(lesson) < m_tutor_lessons.size()
               ? std::max<std::int32_t>(0, m_tutor_lessons[std::size_t(lesson)].times_taught)
               : 0;
}

void CampaignPlayer::mark_lesson_taught(std::int32_t lesson) {
    if (lesson < 0)
        return;
    // Marking lesson 4 in a list of two grows it to five; the entries between get default values.
    // The count of showings is left as it is.
    if (m_tutor_lessons.size() <= std::size_t(lesson))
        m_tutor_lessons.resize(std::size_t(lesson) + 1);
    m_tutor_lessons[std::size_t(lesson)].taught = true;
}

void CampaignPlayer::count_lesson_teach(std::int32_t lesson) {
    if (lesson < 0)
        return;
    if (m_tutor_lessons.size() <= std::size_t(lesson))
        m_tutor_lessons.resize(std::size_t(lesson) + 1);
    std::int32_t& count = m_tutor_lessons[std::size_t(lesson)].times_taught;
    // Clamped before the increment, so a damaged count of -5 becomes 1.
    count = std::max<std::int32_t>(0, count) + 1;
}

// A valid mode gives the stored statistics for direct editing; a bad one gives the scratch object,
// so edits do not reach the player.
PlayStatistics& CampaignPlayer::mode_statistics(std::int32_t mode) {
    return in_modes(mode) ? m_mode_statistics[std::size_t(mode)] : scratch<PlayStatistics>();
}

CampaignModeRecord& CampaignPlayer::mode_record(std::int32_t mode) {
    return in_modes(mode) ? m_mode_records[std::size_t(mode)] : scratch<CampaignModeRecord>();
}

void CampaignPlayer::bind(CampaignBase* campaign) {
    m_campaign = campaign;
    if (!m_packets_sender)
        soft_check("m_packets_sender");
}

// Just the progress part is limited to the given level, and it needs a progress on both sides.
// Mode statistics and carried values are copied whole from the other player.
void CampaignPlayer::put_back_level(CampaignPlayer& kept, const LevelId& id) {
    if (m_progress && kept.m_progress)
        m_progress->put_back_level(*kept.m_progress, id);
    m_mode_statistics = kept.m_mode_statistics;
    m_carry_over = kept.m_carry_over;
    m_carried_lives = kept.m_carried_lives;
    m_carried_points = kept.m_carried_points;
}

// True means nothing had to be rebuilt, which includes a player without any progress: none is
// created in that case. False means the stored progress did not attach and a new one took its
// place.
bool CampaignPlayer::init_campaign(CampaignBase* campaign) {
    bind(campaign);
    if (!m_progress || m_progress->attach(campaign, m_packets_sender))
        return true;
    // Cleared first because new_campaign may carry completed actions over by the skin's setting,
    // and those of a progress that did not attach must not come along.
    m_progress->set_level_actions_completed({});
    new_campaign(campaign);
    return false;
}

void CampaignPlayer::new_campaign(CampaignBase* campaign) {
    bind(campaign);
    // A null campaign is already bound at this point, but the existing progress, marks and
    // trophies are left untouched.
    if (!campaign) {
        soft_check("campaign");
        return;
    }
    popcap::Skin* skin = popcap::common_skin();
    // Without a skin the actions are cleared, the same as the default passed for the setting.
    const bool clear_actions =
        !skin || skin->bool_value("menu/CampaignProgress",
                                  "clear_completed_levels_actions_when_new_campaign", true);
    std::vector<LevelActionID> kept_actions;
    // Has to be fetched before m_progress is replaced below.
    if (!clear_actions && m_progress)
        kept_actions = m_progress->level_actions_completed();

    m_progress = ProgressPtr(campaign->new_progress().release());
    m_progress->attach(campaign, m_packets_sender);
    m_progress->init(campaign);
    // Set after init, so the kept list replaces whatever init leaves there.
    if (!clear_actions)
        m_progress->set_level_actions_completed(kept_actions);
    m_quest_marks.clear();
    m_progress->add_item(0, "torch");
    m_bought_trophies.clear();
    // Lessons normally outlast a new campaign, so a player is not taught the same things again;
    // the switch makes them start over.
    if (config_tutor_lessons_info_clear.value())
        m_tutor_lessons.clear();
}

} // namespace tarvo::game::core
