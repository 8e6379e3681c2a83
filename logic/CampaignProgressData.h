#pragma once
// The player's campaign progress as the level's logic sees it: so far the inventory, the
// counted names of the items the player carries, in the order first added. The leading int32
// of each operation is ignored by the implementations; callers pass 0.
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::logic {

class CampaignProgressData {
public:
    struct Item {
        std::string name;
        std::int32_t count = 0;
    };
    using Items = std::vector<Item>;

    virtual ~CampaignProgressData() = default;

    virtual Items& items(std::int32_t) = 0;
    // Count + 1 for a name present, else a new entry with count 1.
    virtual void add_item(std::int32_t, const std::string& name) = 0;
    // False when absent; else count - 1, the entry erased at 0.
    virtual bool remove_item(std::int32_t, const std::string& name) = 0;
};

} // namespace tarvo::game::logic
