/*
 * Keeps the game pointer and saves a lone version byte. The pointer is not part of the saved data,
 * so set_game has to follow a restore.
 */
#include "logic/ModeSearchDifferences.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"

namespace tarvo::game::logic {

void ModeSearchDifferences::set_game(Game* game) {
    m_game = game;
}

bool ModeSearchDifferences::on_click(const math::Point2<float>&) {
    return false;
}

void ModeSearchDifferences::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
}

void ModeSearchDifferences::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

} // namespace tarvo::game::logic
