/*
 * Keeps the progress that does not depend on the campaign kind: the current level, money and total
 * score, items, finished actions, diary and taken objects. Level records belong to the derived
 * classes and are reached through the virtual level_info, so scoring, timing and completion work
 * over any grid. init empties the state for a new game, while attach only binds existing state to
 * a campaign and a packet sender. set_level_curr has to come before play, because scores, time and
 * taken objects are booked to the current level. A kept copy of the progress lets put_back_level
 * undo one level without touching the others.
 */
#include "Core/CampaignProgressBase.h"

#include "Core/StreamReads.h"
#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/CampaignSwitches.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "popcap/Skin.h"

#include <algorithm>

namespace tarvo::game::core {

namespace {

// Written as the first byte; read still takes lower numbers. Finished actions are read from
// version 1 on, the diary from 3, taken objects from 4 and the started flag from 5. A change of
// layout needs a higher number here and a matching condition in read.
constexpr std::uint8_t base_version = 5;

void write_text(io::OStream& out, const std::string& text) {
    out.write_string(text);
}

std::string read_text(io::IStream& in) {
    std::string text;
    in.read_string(text);
    return text;
}

// Without a sender the packet is dropped after a soft check and play goes on.
void send_packet(logic::GamePacketSender* sender, int type) {
    if (!sender)
        soft_check("m_packets_sender");
    else
        sender->send_packet(logic::GameAction(type));
}

} // namespace

// A fresh record starts from the configured score, not necessarily zero; this also holds for
// records made only to fill gaps in a grid.
LevelInfo::LevelInfo() : score(initial_level_score()) {}

void LevelInfo::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod1(out, complete);
    io::write_pod4(out, score);
    io::write_pod4(out, time);
    io::write_pod4(out, action_index);
}

void LevelInfo::read(io::IStream& in) {
    // Skips the zero byte that write puts in front of each record.
    read_byte(in);
    complete = read_byte(in) != 0;
    score = read_int(in);
    io::read_pod4(in, time);
    action_index = read_int(in);
}

CampaignProgressBase::CampaignProgressBase() = default;
CampaignProgressBase::~CampaignProgressBase() = default;

// Leaves the packet sender as it is; only attach sets that. Since it calls the virtual
// clear_levels_info, it has to run on a fully constructed object, not from a base constructor.
void CampaignProgressBase::init(CampaignBase* campaign) {
    m_campaign = campaign;
    m_game_started = false;
    m_level_id_curr = LevelId();
    m_play_time = 0;
    m_items.clear();
    m_counter = 0;
    m_fouls = campaign ? campaign->num_fouls_for_level : 0;
    popcap::Skin* skin = popcap::common_skin();
    m_money = skin ? skin->int_value("menu/game", "score_initial", 0) : 0;
    m_score_total = 0;
    m_taken_objs_info.clear();
    m_level_actions_completed.clear();
    m_diary.clear();
    // Must follow the skin's starting value, which it overrides.
    if (config_score_initial_infinity.value())
        m_money = score_infinity;
    clear_levels_info();
}

// The campaign and sender are stored even when the answer is false, so the caller has to replace a
// progress of the wrong kind rather than go on with it.
bool CampaignProgressBase::attach(CampaignBase* campaign, logic::GamePacketSender* packets_sender) {
    m_campaign = campaign;
    m_packets_sender = packets_sender;
    return is_campaign_kind();
}

// May return null after the soft check, so callers still test the result. Methods here that can do
// without a campaign look at m_campaign directly and avoid the report.
CampaignBase* CampaignProgressBase::campaign() const {
    if (!m_campaign)
        soft_check("m_campaign");
    return m_campaign;
}

// An empty id clears the current level but does not take back the started flag.
void CampaignProgressBase::set_level_curr(const LevelId& id) {
    m_level_id_curr = id;
    if (!id.empty())
        m_game_started = true;
}

// The packet goes out while the level is still the current one. A differing id is only reported,
// and the current level is cleared in either case. The record's complete flag is not set here but
// in on_level_action_complete.
void CampaignProgressBase::on_level_complete(const LevelId& id) {
    send_packet(m_packets_sender, logic::GamePacketType::level_complete);
    if (!(id == m_level_id_curr))
        soft_check("level_id_curr() == level_id");
    m_level_id_curr = LevelId();
}

// Moves the level on to its next action and completes it after the last. With three actions the
// index goes 0, 1, 2, and reaching 3, the number of actions, sets the complete flag.
void CampaignProgressBase::on_level_action_complete(const LevelId& id, std::int32_t action_index) {
    if (!(id == m_level_id_curr))
        soft_check("level_id_curr() == level_id_base");
    LevelInfo& info = level_info(id);
    if (info.action_index != action_index)
        soft_check("level_action_curr_index(level_id_base) == action_index");
    if (info.complete)
        soft_check("!level_info_.complete");

    // Listed once per level and action, however often the same action is reported.
    const LevelActionID action{id, action_index};
    if (std::find(m_level_actions_completed.begin(), m_level_actions_completed.end(), action) ==
        m_level_actions_completed.end())
        m_level_actions_completed.push_back(action);

    // Only the expected action advances the record: a second report of action 0 when the index is
    // already 1 leaves it at 1.
    if (info.action_index != action_index) {
        soft_check("action_index == action_index_");
    } else {
        ++info.action_index;
        // Without a campaign the number of actions is unknown, so the level stays incomplete.
        if (m_campaign && std::size_t(info.action_index) == m_campaign->level_actions(id).size())
            info.complete = true;
    }
    // Has to precede chapter_curr, which in a graph campaign may otherwise answer from levels
    // cached before this action.
    level_records_changed();
    if (!chapter_curr())
        send_packet(m_packets_sender, logic::GamePacketType::level_action_complete);
}

void CampaignProgressBase::put_back_level(CampaignProgressBase& kept, const LevelId& id) {
    // With itself as the kept progress, the erase below would remove the level's finished actions
    // before they could be copied back.
    if (id.empty() || &kept == this)
        return;
    LevelInfo& info = level_info(id);
    const LevelInfo& kept_info = kept.level_info(id);
    // While the level is the current one, every score it earned or lost went into its record,
    // the money and the total alike; without a current level nothing tells what was won
    // where, and the money and the total go back as they were.
    const bool tracked = m_level_id_curr == id;
    // Example: money 500 now and 300 kept, level score 120 now and 50 kept. Tracked, 70 is taken
    // off and 430 remains, so a trophy bought meanwhile stays paid for; untracked, the money
    // returns to 300.
    m_money -= tracked ? info.score - kept_info.score : m_money - kept.m_money;
    m_score_total -= tracked ? info.score - kept_info.score : m_score_total - kept.m_score_total;
    // Only after the two subtractions, which still need the score of the abandoned attempt.
    info = kept_info;
    level_records_changed();

    const auto of_level = [&id](const LevelActionID& action) { return action.level_id == id; };
    // Removes this level's actions and appends the kept ones; those of other levels keep their
    // order.
    m_level_actions_completed.erase(std::remove_if(m_level_actions_completed.begin(),
                                                   m_level_actions_completed.end(), of_level),
                                    m_level_actions_completed.end());
    for (const LevelActionID& action : kept.m_level_actions_completed)
        if (of_level(action))
            m_level_actions_completed.push_back(action);

    // Taken objects are filed by the location of each action, so every action of the level is
    // visited. A location unknown to the kept progress is erased, which makes its objects
    // available again. Without a campaign the paths cannot be found and the lists stay.
    if (m_campaign) {
        const std::size_t actions = m_campaign->level_actions(id).size();
        for (std::size_t i = 0; i < actions; ++i) {
            const std::string location =
                level_files_of_action(*m_campaign, LevelActionID{id, std::int32_t(i)})
                    .objs_data_file_path;
            const auto found = kept.m_taken_objs_info.find(location);
            if (found == kept.m_taken_objs_info.end())
                m_taken_objs_info.erase(location);
            else
                m_taken_objs_info[location] = found->second;
        }
    }
    // Fouls and the counter are not split by level and return whole. Play time, items and the
    // diary are not put back.
    m_fouls = kept.m_fouls;
    m_counter = kept.m_counter;
    // Leaves the level current, so that what is scored next is booked to it.
    m_level_id_curr = id;
}

std::int32_t CampaignProgressBase::level_score(const LevelId& id) {
    if (id.empty()) {
        soft_check("!level_id.empty()");
        return 0;
    }
    return level_info(id).score;
}

// Time without a current level counts in the total alone, without a report.
void CampaignProgressBase::add_play_time(float seconds) {
    m_play_time += seconds;
    if (!m_level_id_curr.empty())
        level_info(m_level_id_curr).time += seconds;
}

const CampaignProgressBase::DiaryRecords&
CampaignProgressBase::diary_records(std::int32_t chapter) const {
    // A shared empty list for chapters without records. Looking up with find instead of indexing
    // keeps empty chapters out of the map and so out of the stream.
    static const DiaryRecords none;
    const auto found = m_diary.find(chapter);
    return found == m_diary.end() ? none : found->second;
}

void CampaignProgressBase::add_diary_record(const DiaryRecord& record) {
    // Filed under the record's own chapter, so the map key and the field agree.
    m_diary[record.diary_chapter].push_back(record);
}

// The level's score needs a current level and is 0 after a soft check otherwise; an unknown kind
// gives 0 silently.
std::int32_t CampaignProgressBase::score(std::int32_t kind) {
    switch (kind) {
    case logic::score_kind_level:
        if (m_level_id_curr.empty()) {
            soft_check("!m_level_id_curr.empty()");
            return 0;
        }
        return level_info(m_level_id_curr).score;
    case logic::score_kind_money:
        return m_money;
    case logic::score_kind_total:
        return m_score_total;
    default:
        return 0;
    }
}

// With level_part, money, total and the level's record move by the same amount, which is what
// put_back_level relies on to undo a level. Without it only the money changes.
void CampaignProgressBase::change_score(std::int32_t amount, bool level_part) {
    m_money += amount;
    if (!level_part)
        return;
    m_score_total += amount;
    // Money and total have already moved by now; without a current level only the record misses
    // the amount.
    if (m_level_id_curr.empty())
        soft_check("!m_level_id_curr.empty()");
    else
        level_info(m_level_id_curr).score += amount;
}

// Event numbers are split by order: from 0 up to just below score_event_foul they earn, from there
// to score_event_trophy_bought they cost. Numbers outside are ignored silently, those of the other
// half after a soft check.
void CampaignProgressBase::inc_score(std::int32_t amount, std::int32_t event) {
    if (event > score_event_trophy_bought || event < 0)
        return;
    if (event >= score_event_foul) {
        soft_check("inc_score for dec_score event");
        return;
    }
    change_score(amount, true);
}

void CampaignProgressBase::dec_score(std::int32_t amount, std::int32_t event) {
    if (event > score_event_trophy_bought || event < 0)
        return;
    if (event < score_event_foul) {
        soft_check("dec_score for inc_score event");
        return;
    }
    // A trophy costs money but leaves the total and the level's score alone. The money is not held
    // at zero: 30 less 50 gives -20.
    change_score(-amount, event != score_event_trophy_bought);
}

// The list belongs to the location of the current action, so after the action advances the same
// call may lead to another list. Asking for a location for the first time creates its empty list.
// The fallback is shared and emptied on each call.
CampaignProgressBase::TakenObjsInfo& CampaignProgressBase::taken_objs_info_curr_location() {
    if (!m_campaign || m_level_id_curr.empty()) {
        soft_check("m_campaign && !m_level_id_curr.empty()");
        static TakenObjsInfo none;
        none.clear();
        return none;
    }
    const LevelActionID action{m_level_id_curr, level_action_curr_index(m_level_id_curr)};
    return m_taken_objs_info[level_files_of_action(*m_campaign, action).objs_data_file_path];
}

// Rebuilds m_taken_records from the current location each time; the returned reference shows the
// new contents after the next call. The argument is not used.
const logic::CampaignProgressData::TakenObjRecords& CampaignProgressBase::taken_objs(std::int32_t) {
    m_taken_records.clear();
    for (const auto& info : taken_objs_info_curr_location()) {
        TakenObjRecord record;
        record.first = StrDup(info.name.c_str());
        for (const auto& entry : info.entries)
            record.second.push_back({{entry.window, entry.plane}, entry.position});
        m_taken_records.push_back(std::move(record));
    }
    return m_taken_records;
}

// The reverse of the conversion in taken_objs: the nested pair ((window, plane), position) becomes
// the three fields of a key.
void CampaignProgressBase::add_taken_obj(std::int32_t, const TakenObjRecord& record) {
    logic::TakenObjInfo info;
    info.name = BasicStrDup<char>(record.first.c_str());
    for (const auto& placement : record.second) {
        logic::ObjPlacementKey key;
        key.window = placement.first.first;
        key.plane = placement.first.second;
        key.position = placement.second;
        info.entries.push_back(key);
    }
    push_taken_obj_info(info);
}

// One entry per name: a second item of the same name raises the count instead of adding an entry.
void CampaignProgressBase::add_item(std::int32_t, const std::string& name) {
    for (auto& item : m_items)
        if (item.name == name) {
            ++item.count;
            return;
        }
    m_items.push_back({name, 1});
}

bool CampaignProgressBase::remove_item(std::int32_t, const std::string& name) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it)
        if (it->name == name) {
            // A count of 2 drops to 1 and the entry stays; from 1 it reaches 0 and the entry goes.
            // The iterator is not used after the erase, as the method returns at once.
            if (--it->count <= 0)
                m_items.erase(it);
            return true;
        }
    return false;
}

// Field order is the format: read takes the same fields in the same order, so both have to change
// together. The campaign and the sender are not stored and must be attached again after loading.
void CampaignProgressBase::write(io::OStream& out) const {
    io::write_pod1(out, base_version);
    write_text(out, m_level_id_curr.str());
    io::write_pod4(out, m_play_time);
    io::write_pod4(out, std::int32_t(m_items.size()));
    for (const auto& item : m_items) {
        io::write_pod1(out, std::uint8_t(0));
        write_text(out, item.name);
        io::write_pod4(out, item.count);
    }
    io::write_pod4(out, m_counter);
    io::write_pod4(out, m_fouls);
    io::write_pod4(out, m_money);
    io::write_pod4(out, m_score_total);
    io::write_pod4(out, std::int32_t(m_level_actions_completed.size()));
    for (const auto& action : m_level_actions_completed) {
        write_text(out, action.level_id.str());
        io::write_pod4(out, action.level_action_index);
    }
    io::write_pod4(out, std::int32_t(m_diary.size()));
    for (const auto& chapter : m_diary) {
        io::write_pod4(out, chapter.first);
        io::write_pod4(out, std::int32_t(chapter.second.size()));
        for (const auto& record : chapter.second) {
            io::write_pod1(out, std::uint8_t(0));
            write_text(out, record.lang_xml_path);
            io::write_pod4(out, record.diary_chapter);
        }
    }
    io::write_pod4(out, std::int32_t(m_taken_objs_info.size()));
    for (const auto& location : m_taken_objs_info) {
        write_text(out, location.first);
        io::write_pod4(out, std::int32_t(location.second.size()));
        for (const auto& info : location.second)
            info.write(out);
    }
    io::write_pod1(out, m_game_started);
}

void CampaignProgressBase::read(io::IStream& in) {
    const std::uint8_t version = read_byte(in);
    m_level_id_curr = LevelId(read_text(in).c_str());
    io::read_pod4(in, m_play_time);
    m_items.clear();
    // This loop and those below also stop when the stream fails, so a count larger than the data
    // does not keep them running.
    for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i) {
        read_byte(in);
        Item item;
        item.name = read_text(in);
        item.count = read_int(in);
        m_items.push_back(item);
    }
    m_counter = read_int(in);
    m_fouls = read_int(in);
    m_money = read_int(in);
    m_score_total = read_int(in);
    m_level_actions_completed.clear();
    if (version >= 1) {
        for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i) {
            LevelActionID action;
            action.level_id = BasicStrDup<char>(read_text(in).c_str());
            action.level_action_index = read_int(in);
            m_level_actions_completed.push_back(action);
        }
    }
    // Version 2 alone has a list of texts at this place; they are read and dropped so that the
    // following fields line up.
    if (version == 2)
        for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i)
            read_text(in);
    m_diary.clear();
    if (version >= 3) {
        for (std::int32_t c = read_list_count(in); c > 0 && !in.fail(); --c) {
            // Indexing creates the chapter even when its list is empty; a chapter number met twice
            // adds to the same list.
            DiaryRecords& records = m_diary[read_int(in)];
            for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i) {
                read_byte(in);
                DiaryRecord record;
                record.lang_xml_path = read_text(in);
                record.diary_chapter = read_int(in);
                records.push_back(record);
            }
        }
    }
    m_taken_objs_info.clear();
    if (version >= 4) {
        for (std::int32_t l = read_list_count(in); l > 0 && !in.fail(); --l) {
            TakenObjsInfo& infos = m_taken_objs_info[read_text(in)];
            for (std::int32_t i = read_list_count(in); i > 0 && !in.fail(); --i) {
                logic::TakenObjInfo info;
                info.read(in);
                infos.push_back(info);
            }
        }
    }
    // Earlier versions carry no flag, so a game with any play time counts as started.
    if (version >= 5)
        m_game_started = read_byte(in) != 0;
    else
        m_game_started = m_play_time > 0;
}

} // namespace tarvo::game::core
