#pragma once
// The differences mode's generator: fills the level's free places, then lets num of the
// takeable objects stand in one window only (the differences) and every other object it shows
// in both windows, and builds the differences task list that counts them.
#include "logic/modes/NecessaryObjects.h"

namespace tarvo::game::logic {

class NecessaryObjectsDifferences : public NecessaryObjects {
public:
    NecessaryObjectsDifferences() = default;

    // The common record, then a version byte 0 (ignored on reading).
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    // Whether the fixed places and the candidates that fit the free places can give num objects.
    bool check_marking(Game& game, const std::vector<Place>& places) override;
    // The places whose objects were taken before do not matter in this mode.
    void generate_objs(GeneratedLevelContent& out, Game& game, const std::vector<Place>& places,
                       const std::vector<bool>& place_objs_taken, float random_filling_percentage,
                       float not_everpresent_objects_percentage) override;
    // Throws "NOT IMPLEMENTED".
    void save_xml(popcap::xml::Document& document, const std::string& path) const override;
};

} // namespace tarvo::game::logic
