/*
 * Fills a trophy's sale data from one skin node, testing the required values before it assigns the
 * first field, so a refused node leaves the item untouched.
 */
#include "logic/game/TrophyShopItem.h"

#include "popcap/Skin.h"
#include "support/ValueParsers.h"

namespace tarvo::game::core {

bool TrophyShopItem::load(const std::string& node_path) {
    popcap::Skin* skin = popcap::common_skin();
    if (!skin || !skin->value_exists(node_path, "fname") ||
        !skin->value_exists(node_path, "price") || !skin->value_exists(node_path, "pos"))
        return false;
    fname = skin->string_value(node_path, "fname");
    price = skin->int_value(node_path, "price");
    pos = lib::string_to_point2i(skin->string_value(node_path, "pos"), true);
    // Depth is optional and falls back to 0.
    depth = skin->int_value(node_path, "depth", 0);
    group = skin->string_value(node_path, "group");
    return true;
}

} // namespace tarvo::game::core
