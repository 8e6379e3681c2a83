#pragma once
// The level's view of the player's inventory, which lives in the campaign progress: items
// added, tested and used up by name or by a key their object data carries. And the names of
// the candle-lighting puzzle, found once in the object catalogue.
#include "logic/game/CampaignProgressData.h"

#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

class Game;
class ObjsDataManager;

class GameInventory {
public:
    explicit GameInventory(Game* game) : m_game(game) {}

    void add_item(const std::string& name);
    // Uses up one unit; false when there is none.
    bool use_item(const std::string& name);
    bool has_item(const std::string& name) const;
    // The first item, in inventory order, whose object data has a presentation with the key.
    bool use_item_with_key(const std::string& key);
    bool has_item_with_key(const std::string& key) const;

    // The items are saved with the campaign progress: only a version byte here.
    void save(io::OStream& out) const;
    void load(io::IStream& in);

private:
    const CampaignProgressData::Item* first_item_with_key(const std::string& key,
                                                          bool log_unknown) const;

    Game* m_game;
};

struct CandleLightingNames {
    std::string candle;
    std::string candlestick;
    std::string lighter;
    std::string candlestick_presentation;
    std::string candlestick_with_candle_presentation;
};

// The run's one record, rebuilt from the catalogue while any field is empty.
const CandleLightingNames& candle_lighting_names(const ObjsDataManager& manager);
// Test support only: the record emptied, so that the next lookup reads its catalogue again.
void testing_reset_candle_lighting_names();

} // namespace tarvo::game::logic
