/*
 * Gives level objects their default life cycle and stream format, and stores placements as
 * versioned records. Binding sets the game before the hooks run, and the hooks are empty so that a
 * derived class overrides just those it needs. A placement record opens with a version byte, which
 * lets loading accept shorter, older records and reset the fields they lack.
 */
#include "logic/level/Obj.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"

namespace tarvo::game::logic {

void Obj::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
}

void Obj::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // With no game set, a later rebind_game to a real game sees a change and connects.
    m_game = nullptr;
}

void Obj::update(float) {}
void Obj::start() {}
void Obj::stop() {}
void Obj::on_loaded() {}
void Obj::connect() {}

void Obj::set_game(Game* game) {
    if (m_game || !game)
        soft_check("!m_game && game");
    // The game is stored first, so overrides of connect and start can already use it.
    m_game = game;
    connect();
    start();
}

void Obj::rebind_game(Game* game) {
    // Connecting only on a change keeps an object that is already bound from subscribing twice;
    // on_loaded runs either way.
    if (game != m_game) {
        m_game = game;
        connect();
    }
    on_loaded();
}

void Obj::unbind_game() {
    // stop runs while the game is still set, so an override can reach it.
    stop();
    m_game = nullptr;
}

void ObjPlacement::save(io::OStream& out) const {
    // load reads the fields in exactly this order. The name and the extra drawing parameters come
    // last because they exist only from versions 1 and 2.
    io::write_pod1(out, std::uint8_t(2));
    io::write_pod4(out, window_index);
    io::write_pod4(out, plane_index);
    io::write_pod4(out, position.x);
    io::write_pod4(out, position.y);
    io::write_pod4(out, level);
    io::write_pod1(out, visible);
    drawing_params.save(out);
    shadow_drawing_params.save(out);
    out.write_string(m_name);
    extra_drawing_params.save(out);
}

void ObjPlacement::load(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, window_index);
    io::read_pod4(in, plane_index);
    io::read_pod4(in, position.x);
    io::read_pod4(in, position.y);
    io::read_pod4(in, level);
    io::read_pod1(in, visible);
    drawing_params.load(in);
    shadow_drawing_params.load(in);
    if (version >= 1)
        in.read_string(m_name);
    else
        m_name.clear();
    if (version >= 2)
        extra_drawing_params.load(in);
    else
        extra_drawing_params.reset();
}

bool operator==(const ObjPlacement& a, const ObjPlacement& b) {
    return a.window_index == b.window_index && a.plane_index == b.plane_index &&
           a.position == b.position && a.level == b.level && a.visible == b.visible &&
           a.drawing_params == b.drawing_params &&
           a.shadow_drawing_params == b.shadow_drawing_params &&
           a.extra_drawing_params == b.extra_drawing_params && a.name() == b.name();
}

void write_placements(io::OStream& out, const ObjPlacements& placements) {
    if (!io::write_pod4(out, std::int32_t(placements.size())))
        return;
    for (const ObjPlacement& p : placements) {
        if (!out.good())
            return;
        p.save(out);
    }
}

void read_placements(io::IStream& in, ObjPlacements& placements) {
    placements.clear();
    std::int32_t count = 0;
    // The count is checked against 170 bytes per placement before any is created, so 10 placements
    // need at least 1700 bytes. A refused count leaves the list empty.
    if (!io::read_count(in, count) ||
        !in.check_length(count, ObjPlacement::min_stored_size, "Placement count"))
        return;
    // If the stream fails midway, the placements read so far stay, the last perhaps incomplete.
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        placements.emplace_back();
        placements.back().load(in);
    }
}

} // namespace tarvo::game::logic
