/*
 * Stores no items itself: the item calls work on list 0 of the game's campaign data, and without
 * that data they find, add and remove nothing. Searches by key go through the object data of each
 * held item. The second half derives the candle names from the compound objects' data and keeps
 * them in one static shared by all callers.
 */
#include "logic/scene/GameInventory.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/scene/ObjQueries.h"

namespace tarvo::game::logic {

namespace {

KeysHolder one_key(const std::string& key) {
    KeysHolder keys;
    keys.insert(key);
    return keys;
}

} // namespace

void GameInventory::add_item(const std::string& name) {
    if (CampaignProgressData* data = m_game->campaign_data())
        data->add_item(0, name);
}

bool GameInventory::use_item(const std::string& name) {
    CampaignProgressData* data = m_game->campaign_data();
    return data && data->remove_item(0, name);
}

bool GameInventory::has_item(const std::string& name) const {
    CampaignProgressData* data = m_game->campaign_data();
    if (!data)
        return false;
    for (const CampaignProgressData::Item& item : data->items(0))
        if (item.name == name)
            return true;
    return false;
}

// The result points to the list's own entry, so it must not be used after the list changes.
const CampaignProgressData::Item* GameInventory::first_item_with_key(const std::string& key,
                                                                     bool log_unknown) const {
    CampaignProgressData* data = m_game->campaign_data();
    if (!data)
        return nullptr;
    const KeysHolder keys = one_key(key);
    const ObjsDataManager& manager = m_game->objs_data_manager();
    for (const CampaignProgressData::Item& item : data->items(0)) {
        ObjsDataManager::ObjDataPtr obj_data = manager.obj_data(BasicStrDup<char>(item.name));
        if (!obj_data) {
            // An item without object data is skipped either way; has_item_with_key() reports it,
            // use_item_with_key() stays silent.
            if (log_unknown)
                TARVO_EXPECT(obj_data);
            continue;
        }
        if (has_presentation_with_keys(manager, *obj_data, keys))
            return &item;
    }
    return nullptr;
}

bool GameInventory::use_item_with_key(const std::string& key) {
    const CampaignProgressData::Item* item = first_item_with_key(key, false);
    // The entry may go: the name is copied first.
    return item && use_item(std::string(item->name));
}

bool GameInventory::has_item_with_key(const std::string& key) const {
    return first_item_with_key(key, true) != nullptr;
}

void GameInventory::save(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
}

void GameInventory::load(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

namespace {

CandleLightingNames& lighting_names() {
    static CandleLightingNames names;
    return names;
}

} // namespace

void testing_reset_candle_lighting_names() {
    // Assigns into the same static, so references handed out earlier now show empty names.
    lighting_names() = CandleLightingNames();
}

const CandleLightingNames& candle_lighting_names(const ObjsDataManager& manager) {
    CandleLightingNames& names = lighting_names();
    // The stored names are reused only when all five are filled, and then the manager passed in is
    // not consulted. An incomplete result is searched for again on the next call.
    if (!names.candle.empty() && !names.candlestick.empty() && !names.lighter.empty() &&
        !names.candlestick_presentation.empty() &&
        !names.candlestick_with_candle_presentation.empty())
        return names;
    names.candle.clear();
    names.candlestick.clear();
    std::string key;
    for (const ObjsDataManager::ObjDataPtr& data : manager.obj_datas_of_kind(obj_kind_compound)) {
        const auto* compound = dynamic_cast<const CompoundObjData*>(data.get());
        // The candlestick is recognized by its structure: a compound with exactly one part whose
        // presentation is a light source with a turn-on key. The part's item is then the candle.
        if (!compound || compound->parts.size() != 1)
            continue;
        const CompoundObjData::Part& part = compound->parts.front();
        ObjsDataManager::PresentationPtr p = manager.presentation_data(part.presentation_name);
        if (!p || !p->light_source || p->light_source->turn_on_obj_key.empty())
            continue;
        // The loop does not stop at a match, so with two matching compounds the later one sets all
        // four names and the key together.
        names.candle = part.item_obj_name.str();
        names.candlestick = compound->name.str();
        names.candlestick_presentation = compound->first_presentation_id.str();
        names.candlestick_with_candle_presentation = part.presentation_name.str();
        key = p->light_source->turn_on_obj_key;
    }
    if (key.empty()) {
        // "The object that lights the candles is not identified"
        soft_check("\xcd\xe5 \xee\xef\xf0\xe5\xe4\xe5\xeb\xe5\xed \xee\xe1"
                   "\xfa\xe5\xea\xf2, \xe7\xe0\xe6\xe8\xe3\xe0\xfe\xf9\xe8"
                   "\xe9 \xf1\xe2\xe5\xf7\xe8");
        return names;
    }
    const ObjsDataManager::ObjDatas lighters =
        manager.obj_datas_with_keys(one_key(key), false, false);
    // The first object carrying the key becomes the lighter; with none the name is empty, which
    // makes the next call search again.
    names.lighter = lighters.empty() ? std::string() : lighters.front()->name.str();
    return names;
}

} // namespace tarvo::game::logic
