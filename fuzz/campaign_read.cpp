// Arbitrary campaign descriptions ("campaign.xml" in the levels folder): every campaign kind
// reads them without crashing or leaking, answers for each of its levels, and the level-id
// parsers take the file's texts. A damaged file or an unknown action type may raise.
#include "fuzz/FuzzFiles.h"

#include "Core/CampaignKinds.h"
#include "Core/CampaignProgressBase.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GamePacketSender.h"

#include <exception>
#include <memory>

namespace {

using namespace tarvo::game::core;

// Ids are interned for the whole run: only texts of an id's size are parsed, and only a few
// of them, so that the pool does not grow without bound over a long run.
constexpr std::size_t id_texts_max = 16, id_text_length_max = 24;

void parse_ids(const tarvo::popcap::XmlAttributesReader& values) {
    std::size_t parsed = 0;
    for (const auto& [key, value] : values.values()) {
        const std::string text = values.get_string(key);
        if (text.size() > id_text_length_max)
            continue;
        const LevelId id(text);
        chapter_index_from_id(id);
        level_index_from_id(id);
        group_level_point_from_id(id);
        if (++parsed == id_texts_max)
            break;
    }
}

void read_campaign(std::int32_t kind) {
    std::unique_ptr<CampaignBase> campaign = create_campaign(kind);
    for (const LevelId& id : campaign->all_level_ids()) {
        campaign->level_actions(id);
        campaign->chapter_index(id);
        if (auto* buttons = dynamic_cast<campaign::CampaignButtonsInterface*>(campaign.get()))
            buttons->level_button_id(id);
        if (auto* groups = dynamic_cast<campaign::CampaignLevelsGroupInterface*>(campaign.get()))
            groups->group_level_ids(groups->group_id(id));
    }
    // What opens at the start: the activation lists point anywhere.
    std::unique_ptr<CampaignProgressBase> progress = campaign->new_progress();
    tarvo::game::logic::GamePacketSender bus;
    if (progress && progress->attach(campaign.get(), &bus)) {
        progress->init(campaign.get());
        progress->levels_active();
        progress->chapter_curr();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string levels = [] {
        const std::string folder = tarvo::fuzz::make_scratch_folder("levels");
        tarvo::popcap::app_config_values().set("levels/@dir", folder);
        return folder;
    }();
    tarvo::fuzz::write_file(levels + "/campaign.xml", data, size);
    testing_reset_campaign_xml();
    try {
        parse_ids(campaign_xml());
    } catch (const std::exception&) {
        return 0; // a damaged file
    }
    for (std::int32_t kind :
         {campaign_type_graph, campaign_type_random_level, campaign_type_graph_groups}) {
        try {
            read_campaign(kind);
        } catch (const std::exception&) {
            // An action type of no name ends the reading.
        }
    }
    return 0;
}
