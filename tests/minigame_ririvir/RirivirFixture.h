#pragma once
// The ririvir game on the mini-game harness: a board of 50 x 50 cells at (100, 50), groups of
// three, five kinds whose pictures are flat colours (the disappearance a short sprite sheet),
// every sound written so that its play is recorded, and boards the tests lay out by hand.
#include "minigames/Ririvir/Ririvir.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

class RirivirFixture : public MiniGameHarness {
protected:
    static constexpr int cell = 50;
    static constexpr int left = 100;
    static constexpr int top = 50;
    static constexpr std::uint32_t active_colour = 0xFFF0F0F0;
    static constexpr std::uint32_t hint_colour = 0xFFFFFF00;
    static const std::uint32_t kind_colours[5];

    struct Config {
        std::string rows_cols = "4;5";
        std::string group = "3";
        std::string target = "30";
        std::string interval = "100;100";
        int kinds = 5;
        // The normal0 and normal1 pictures as sprite sheets of this cycle (0: still pictures).
        float idle_cycle = 0;
        std::string extra;
    };

    void SetUp() override;
    static std::string settings_xml(const Config& config);
    static std::string settings_xml() { return settings_xml(Config()); }
    void write_pictures();

    // The settings loaded and the game created as its host does.
    ririvir::Ririvir& begin(const Config& config);
    ririvir::Ririvir& begin() { return begin(Config()); }
    // The centre of a cell on screen.
    static math::Point2<int> centre(int x, int y) {
        return {left + x * cell + cell / 2, top + y * cell + cell / 2};
    }
    // Press at from, move by (dx, dy) in the next frame, holding.
    void drag(const math::Point2<int>& from, int dx, int dy);
    // Frames until no line moves and nothing disappears; false after ten seconds.
    bool settle();

    boost::shared_ptr<ririvir::RirivirSettings> settings;
    std::unique_ptr<ririvir::Ririvir> ririvir;
};

// Whether a run of at least `group` equal kinds stands in a row or a column (-1: empty).
bool has_group(const std::vector<int>& kinds, int rows, int columns, int group);
// Whether some rotation of one row or one column by whole cells makes such a run.
bool has_move_by_search(const std::vector<int>& kinds, int rows, int columns, int group);

} // namespace tarvo::test
