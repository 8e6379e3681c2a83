#include "editor/PlacesWithUndo.h"

namespace tarvo::game {

void PlacesWithUndo::assign(const Places& places) {
    m_places = places;
}
void PlacesWithUndo::write(io::OStream& /*out*/) const {}
void PlacesWithUndo::read(io::IStream& /*in*/) {}

} // namespace tarvo::game
