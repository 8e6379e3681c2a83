#pragma once
// The level editor's document: copies of the level's places with undo and redo. A snapshot is a
// version byte, the count and every place in the marking file's place format.
#include "base/io/DocWithUndo.h"
#include "logic/level/Place.h"

#include <list>

namespace tarvo::game {

class PlacesWithUndo : public DocWithUndo {
public:
    using Places = std::list<logic::Place>;

    // Replaces the places by a copy; the snapshots stay.
    void assign(const Places& places);
    Places& places() { return m_places; }
    const Places& places() const { return m_places; }

    // Public for the snapshot reader's fuzz target and tests.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

private:
    Places m_places;
};

} // namespace tarvo::game
