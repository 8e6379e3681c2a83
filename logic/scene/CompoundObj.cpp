/*
 * Works through the missing parts as a queue: on_click() spends the item the front part asks for,
 * takes over that part's presentation name and drops the part, so an empty list means a complete
 * object. update() only sets the cursor, for a player who already holds the front item. write()
 * and read() must keep the same field order, with the base class's data first.
 */
#include "logic/scene/CompoundObj.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/game/Game.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/ObjsMap.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

Factory<CompoundObj> g_compound_obj_factory("class tarvo::game::logic::CompoundObj");

enum { cursor_candle = 4, cursor_attach = 13 };

// Two empty names.
constexpr std::int64_t min_part_size = 4 + 4;

} // namespace

void CompoundObj::write(io::OStream& out) const {
    MaterialObj::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(m_parts.size()));
    for (const Part& part : m_parts) {
        write_str_dup(out, part.item_name);
        write_str_dup(out, part.presentation);
    }
    write_str_dup(out, m_presentation_name);
}

void CompoundObj::read(io::IStream& in) {
    MaterialObj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    m_parts.clear();
    std::int32_t count = 0;
    // A part takes at least 8 bytes, so a count of 1000 needs 8000 bytes in the stream; a count
    // that cannot fit is refused before the list grows.
    if (io::read_count(in, count) && in.check_length(count, min_part_size, "Compound part count"))
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            m_parts.emplace_back();
            read_str_dup(in, m_parts.back().item_name);
            read_str_dup(in, m_parts.back().presentation);
        }
    read_str_dup(in, m_presentation_name);
}

void CompoundObj::set_data(const CompoundObjData& data) {
    m_parts.clear();
    for (const CompoundObjData::Part& part : data.parts)
        m_parts.push_back(Part{part.item_obj_name, part.presentation_name});
    m_presentation_name = data.first_presentation_id;
}

bool CompoundObj::on_click() {
    const bool result = MaterialObj::on_click();
    if (m_parts.empty() || !game())
        return result;
    // This call both tests for the item and removes it, so the steps after it must always complete
    // the attachment.
    if (!game()->inventory().use_item(m_parts.front().item_name.str()))
        return result;
    // Copied before pop_front() destroys the part that holds the name.
    m_presentation_name = m_parts.front().presentation;
    m_parts.pop_front();
    // Sent after the pop, so a receiver finds first_part() already at the next part, or null after
    // the last one.
    send_action(GameAction(GamePacketType::compound_obj_changed,
                           boost::make_shared<GameActionCompoundObjChanged>(this)));
    return true;
}

void CompoundObj::update(float dt) {
    MaterialObj::update(dt);
    Game* game = this->game();
    if (m_parts.empty() || !game)
        return;
    const std::string item = m_parts.front().item_name.str();
    if (game->is_obj_clickable_now(*this) && game->inventory().has_item(item) &&
        game->objs_map().find_obj(*game, game->cursor_position()).lock().get() == this)
        game->set_cursor_type(item == candle_lighting_names(game->objs_data_manager()).candle
                                  ? cursor_candle
                                  : cursor_attach);
}

} // namespace tarvo::game::logic
