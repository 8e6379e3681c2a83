#pragma once
// The player's campaign progress as the level's logic sees it: the inventory, the counted names
// of the items the player carries, in the order first added, a general counter, the fouls left,
// the scores and the objects taken from the current location. The leading int32 of each operation
// is ignored by the implementations; callers pass 0.
#include "base/util/Math.h"
#include "base/util/StrDup.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

// The scores a progress keeps, as score() is asked for them.
enum ScoreKind : std::int32_t {
    score_kind_level = 0, // the current level's score
    score_kind_money = 1, // the coins to spend
    score_kind_total = 2, // the campaign's running total
};

class CampaignProgressData {
public:
    struct Item {
        std::string name;
        std::int32_t count = 0;
    };
    using Items = std::vector<Item>;
    // A taken object: its name and its positions as (window, plane) and point.
    using TakenObjRecord =
        std::pair<StrDup, std::vector<std::pair<std::pair<int, int>, math::Point2<float>>>>;
    using TakenObjRecords = std::vector<TakenObjRecord>;

    virtual ~CampaignProgressData() = default;

    virtual Items& items(std::int32_t) = 0;
    // Count + 1 for a name present, else a new entry with count 1.
    virtual void add_item(std::int32_t, const std::string& name) = 0;
    // False when absent; else count - 1, the entry erased at 0.
    virtual bool remove_item(std::int32_t, const std::string& name) = 0;
    virtual std::int32_t counter(std::int32_t) { return 0; }
    virtual void increase_counter(std::int32_t, std::int32_t) {}
    virtual void decrease_counter(std::int32_t, std::int32_t) {}
    // The fouls the player may still commit; the level fails at 0.
    virtual std::int32_t fouls(std::int32_t) = 0;
    virtual void increase_fouls(std::int32_t, std::int32_t) {}
    virtual void decrease_fouls(std::int32_t, std::int32_t) {}
    // The score of a ScoreKind; 0 for any other kind.
    virtual std::int32_t score(std::int32_t) { return 0; }
    // An amount for a numbered score event, which decides the scores it changes.
    virtual void inc_score(std::int32_t, std::int32_t) {}
    virtual void dec_score(std::int32_t, std::int32_t) {}
    // The objects taken from the current location, which a new game of a level sharing its
    // objects file leaves out; none unless the progress keeps them.
    virtual const TakenObjRecords& taken_objs(std::int32_t) {
        static const TakenObjRecords none;
        return none;
    }
    virtual void clear_taken_objs(std::int32_t) {}
    // Records an object taken from the current location; kept only by progress that keeps them.
    virtual void add_taken_obj(std::int32_t, const TakenObjRecord&) {}
};

} // namespace tarvo::game::logic
