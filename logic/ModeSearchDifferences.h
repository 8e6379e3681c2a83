#pragma once
// The run-time logic of the differences mode: a click on an object that stands in one window
// only takes it and counts it on the differences list.
#include "base/io/Object.h"
#include "base/util/Math.h"

namespace tarvo::game::logic {

class Game;

class ModeSearchDifferences : public io::Object {
public:
    ModeSearchDifferences() = default;
    // Binds the mode to the game's packet bus; called again after a restore.
    void set_game(Game* game);
    // True when the click did something; false makes it a bad click.
    bool on_click(const math::Point2<float>& pos);

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

private:
    Game* m_game = nullptr;
};

} // namespace tarvo::game::logic
