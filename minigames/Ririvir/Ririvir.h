#pragma once
// The ririvir mini-game (type 1, "ririvir"): a board of cells, each holding an element of one
// of the configured kinds. The player drags a row or a column like a ring; released near a
// cell-aligned place where runs of one kind form across it, it snaps and those runs disappear,
// the columns above fall and new elements enter from above; otherwise it slides back. Complete
// once the target count of elements is consumed; the columns then slide off the board. The
// screen's progress bar and its shuffle notice ask the game through the two host queries.
#include "Gui/minigame/MiniGameBase.h"
#include "Gui/minigame/MiniGameDecorations.h"
#include "Gui/minigame/RirivirNeedShuffleScreen.h"
#include "base/util/Math.h"
#include "minigames/Ririvir/RirivirElement.h"
#include "minigames/Ririvir/RirivirLine.h"
#include "minigames/Ririvir/RirivirSettings.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::ririvir {

// What the held line would consume now.
struct RirivirPreview {
    std::vector<math::Point2<int>> cells;
    std::vector<int> indices;
    // The cell index along the line under the centre of element 0; -1 when cleared.
    int target = -1;

    void clear();
    bool empty() const { return cells.empty() && indices.empty(); }
};

class Ririvir : public game::lib::MiniGameWith<RirivirSettings>,
                public game::lib::RirivirProgressQuery,
                public game::lib::RirivirShuffleQuery {
public:
    using Line = boost::shared_ptr<RirivirLine>;
    using ElementPtr = boost::shared_ptr<RirivirElement>;

    Ririvir();
    ~Ririvir() override;

    // Settings the game cannot run on, and a board that cannot be dealt without a group and
    // with a move, raise an error naming "mini_games.xml".
    void create_game(const boost::shared_ptr<RirivirSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void reset() override;
    void draw(Sexy::Graphics& g) override;
    bool is_complete() const override;

    bool need_shuffle() const override;
    // New boards until one has a move; after too many tries the board stays, the error is
    // logged and the notice is not asked for again.
    void shuffle() override;
    unsigned consumed_count() const override;
    unsigned count_for_complete() const override;

    const RirivirSettings* settings() const;
    math::Point2<int> element_size() const;
    math::Point2<int> cell_position(const math::Point2<int>& cell) const;
    // Left, top, right, bottom.
    math::RectI board_rect() const;
    game::lib::ImagesCache& images_cache();
    // For the elements' sounds.
    void play_element_sound(const std::string& path);

    // The board as it stands: the element of a cell, null for an empty cell or one off the
    // board.
    RirivirElement* element_at(const math::Point2<int>& cell) const;
    // Kind per cell, row after row (-1 for an empty cell).
    std::vector<int> kinds() const;
    // Tests and tools: a board of these kinds, row after row (-1 leaves a cell empty).
    void set_board(const std::vector<int>& kinds);
    const std::list<Line>& lines() const;
    // The player's line while it exists.
    RirivirLine* held_line() const;
    const RirivirPreview& preview() const;
    bool holding() const;
    bool consuming() const;
    // Elements shown as the hint now.
    std::vector<RirivirElement*> hint() const;

protected:
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the mini-game table's row of type 1.
void install_row();

} // namespace tarvo::ririvir
