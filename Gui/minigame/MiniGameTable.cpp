/*
 * Keeps one row of factories and hooks per mini-game type in a single static table, and builds
 * settings and precomputed data from it. Rows are replaced whole, and readers get a pointer into
 * the table, so a later set or clear changes what they see. Lookups share one range check;
 * mini_game_row answers null where built_mini_game_row throws.
 */
#include "Gui/minigame/MiniGameTable.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace tarvo::game::gui {

namespace {

// Filled on the main thread at start-up, read afterwards from any thread.
MiniGameRow (&rows())[lib::mini_game_types_num] {
    // Constructed on first use, so a row can be set even from another source file's static
    // initialisers.
    static MiniGameRow table[lib::mini_game_types_num];
    return table;
}

bool in_table(std::int32_t type) {
    return type >= 0 && type < lib::mini_game_types_num;
}

bool has_precompute_data(std::int32_t type) {
    return type == lib::mini_game_puzzle || type == lib::mini_game_pipe_move ||
           type == lib::mini_game_restore_places;
}

} // namespace

void set_mini_game_row(std::int32_t type, MiniGameRow row) {
    if (in_table(type))
        rows()[type] = std::move(row);
}

void clear_mini_game_rows() {
    for (MiniGameRow& row : rows())
        row = MiniGameRow();
}

const MiniGameRow* mini_game_row(std::int32_t type) {
    return in_table(type) ? &rows()[type] : nullptr;
}

const MiniGameRow& built_mini_game_row(std::int32_t type) {
    const MiniGameRow* row = mini_game_row(type);
    if (!row)
        throw std::runtime_error("Incorrect mini-game type " + std::to_string(type));
    // A row never filled still exists, so empty factories, not a null pointer, mark a type without
    // a game.
    if (!row->make_game || !row->make_settings)
        throw std::runtime_error("Incorrect mini-game type " + std::to_string(type) + " (\"" +
                                 lib::mini_game_type_name(type) + "\"): its game is not built");
    return *row;
}

boost::shared_ptr<lib::MiniGameSettingsBase> create_mini_game_settings(std::int32_t type) {
    const MiniGameRow* row = mini_game_row(type);
    return row && row->make_settings ? row->make_settings()
                                     : boost::shared_ptr<lib::MiniGameSettingsBase>();
}

boost::shared_ptr<lib::MiniGamePrecomputeDataBase>
create_mini_game_precompute_data(std::int32_t type) {
    const MiniGameRow* row = mini_game_row(type);
    // A type outside has_precompute_data gets null even when its row carries a factory.
    if (!row || !has_precompute_data(type) || !row->make_precompute_data)
        return {};
    return row->make_precompute_data();
}

} // namespace tarvo::game::gui
