/*
 * Loads the campaign file into one process-wide map on demand and turns its texts into numbers and
 * ids. CampaignBase's constructor takes the shared values from that map, so building any campaign
 * may trigger the load and may raise with it. Level ids are numbers joined by ";", made by the two
 * builders and split again by the point functions, which report negative numbers but still return
 * them.
 */
#include "Core/CampaignBase.h"

#include "base/error/Exception.h"
#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/util/CNumbers.h"
#include "logic/objects/ObjsDataReader.h"
#include "popcap/PathManager.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace tarvo::game::core {

namespace {

// One holder shared by campaign_xml and the reset. Resetting destroys the map, so references
// handed out earlier must not be used afterwards.
std::unique_ptr<popcap::XmlAttributesReader>& loaded_campaign() {
    static std::unique_ptr<popcap::XmlAttributesReader> values;
    return values;
}

// The position of a name is its CampaignType value; keep both in the same order.
const char* const campaign_type_names[] = {"empty", "graph", "random_level", "graph_groups"};
const char* const fouls_type_names[] = {"empty",       "ghosts", "score",
                                        "cursor_hide", "blot",   "cursor_take_away"};

} // namespace

const popcap::XmlAttributesReader& campaign_xml() {
    std::unique_ptr<popcap::XmlAttributesReader>& values = loaded_campaign();
    if (values)
        return *values;
    const std::string plain = level_path("campaign.xml");
    const std::string local = popcap::resource_local_path(plain);
    // A file at the local path wins over the plain one.
    const std::string path = file_exists(local) ? local : plain;
    auto read = std::make_unique<popcap::XmlAttributesReader>();
    if (!read->load_content(path))
        throw_runtime_error(TARVO_HERE, ("Cannot open campaign file " + path).c_str());
    values = std::move(read);
    return *values;
}

void testing_reset_campaign_xml() {
    loaded_campaign().reset();
}

std::int32_t campaign_type_from_str(const std::string& text) {
    const int kind = lib::string_to_enum(campaign_type_names, 4, text, true);
    // A result of 4, the table size, or more means no name matched.
    return kind < 4 ? kind : campaign_type_empty;
}

std::int32_t fouls_type_from_str(const std::string& text) {
    const int kind = lib::string_to_enum(fouls_type_names, 6, text, false);
    if (kind < 6)
        return kind;
    log_error_channel.record() << "Wrong fouls_type: " << text << std::endl;
    return 0;
}

LevelId level_id_from_indices(std::int32_t chapter, std::int32_t level) {
    return LevelId(std::to_string(chapter) + ";" + std::to_string(level));
}

LevelId level_id_from_group_indices(std::int32_t chapter, std::int32_t group, std::int32_t level) {
    return LevelId(std::to_string(chapter) + ";" + std::to_string(group) + ";" +
                   std::to_string(level));
}

// "3;7" gives {3, 7}. Negative numbers pass through after the soft check, so callers test the
// range themselves.
std::pair<std::int32_t, std::int32_t> level_point_from_id(const LevelId& id) {
    const math::Vector2<int> v = lib::string_to_vector2i(id.str(), true);
    if (!(v.x >= 0 && v.y >= 0))
        soft_check("v.x() >= 0 && v.y() >= 0");
    return {v.x, v.y};
}

std::int32_t chapter_index_from_id(const LevelId& id) {
    return level_point_from_id(id).first;
}

std::int32_t level_index_from_id(const LevelId& id) {
    return level_point_from_id(id).second;
}

GroupLevelPoint group_level_point_from_id(const LevelId& id) {
    GroupLevelPoint p;
    // strchr and c_atoi need a real string, so a null text is read as an empty one.
    const char* text = id.c_str() ? id.c_str() : "";
    p.chapter = c_atoi(text);
    // Each number is read from just after a separator: "2;1;4" gives 2, 1, 4, and "2;1" leaves
    // level at 0.
    if (const char* second = std::strchr(text, ';')) {
        p.group = c_atoi(second + 1);
        if (const char* third = std::strchr(second + 1, ';'))
            p.level = c_atoi(third + 1);
    }
    if (!(p.chapter >= 0 && p.group >= 0 && p.level >= 0))
        soft_check("v.x() >= 0 && v.y() >= 0 && v.z() >= 0");
    return p;
}

const LevelId& empty_level_id() {
    static const LevelId id("");
    return id;
}

const LevelActions& empty_level_actions() {
    static const LevelActions actions;
    return actions;
}

CampaignBase::CampaignBase(std::int32_t kind) : type(kind) {
    const popcap::XmlAttributesReader& values = campaign_xml();
    const std::string num_fouls_key = "campaign/@num_fouls_for_level";
    if (!values.exists(num_fouls_key))
        soft_check("xml_reader.exists(num_fouls_key)");
    num_fouls_for_level = lib::attr_int(values, num_fouls_key, 0);
    // Keys are numbered from 0 and the first missing one ends the list: with 0, 1 and 3 present,
    // two groups are read.
    for (int i = 0;; ++i) {
        const std::string key = "campaign/@score_group_" + std::to_string(i);
        if (!values.exists(key))
            break;
        const math::Vector2<int> v = lib::string_to_vector2i(values.get_string(key), true);
        // The two numbers may come in either order; 500 and 100 become min 100, max 500.
        score_groups.push_back({std::min(v.x, v.y), std::max(v.x, v.y)});
    }
}

CampaignBase::~CampaignBase() = default;

LevelId CampaignBase::add_game_action_level(const std::string&) {
    return empty_level_id();
}

} // namespace tarvo::game::core
