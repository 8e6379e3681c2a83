#pragma once
// A take's prize on its way to the score: the purse that hangs at the cursor and empties itself
// coin by coin, the coins that fly into the heads-up panel's coin area and pay their share on
// arrival, and the one drawer that draws every flying coin and its stars in a batch. Money is
// never lost: whatever a purse or a coin still holds when it ends, when the level completes or
// when the desktop goes, is paid at once, and only once.
#include "Gui/render/BasicRenderer.h"
#include "Gui/scene/effects/StarEffect.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace tarvo::popcap {
class AnimationSpot;
}

namespace tarvo::game::gui {

class PurseRenderer : public BasicGameRenderer {
public:
    // The first prize is added at once.
    PurseRenderer(popcap::Control* control, int prize);
    ~PurseRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    // Refills the purse: "coins_all" new coins drop at random levels of the middle half of
    // their own slots, and the prize joins what is still to pay.
    void add_prize(int prize);

    float fill() const;
    // One fill level per coin still to drop, ascending.
    const std::vector<float>& thresholds() const;
    unsigned coins_left() const;
    // Coins of the prize not yet handed to a coin.
    int amount() const;
    int prizes_received() const;

private:
    void drop_coin();
    void pay_rest();

    struct Impl;
    std::unique_ptr<Impl> m;
};

class CoinRenderer : public BasicGameRenderer {
public:
    // Flies from the mouse to a random point of the coin area (or (0, 0) without one).
    CoinRenderer(popcap::Control* control, int value);
    ~CoinRenderer() override;

    // Arrived, or without its picture.
    bool is_finished() override;
    // The coins drawer draws the coin.
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    int value() const;
    math::Point2<float> position() const;
    // The flight's start, turning point and end, and its length in seconds at the base speed.
    const std::vector<math::Point2<float>>& path() const;
    float flight_time() const;
    // Stars still to be thrown, on the drawer's clock.
    std::size_t stars_pending() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Never finished: it lives with the desktop once made.
class CoinsDrawerRenderer : public BasicGameRenderer {
public:
    explicit CoinsDrawerRenderer(popcap::Control* control);
    ~CoinsDrawerRenderer() override;

    bool is_finished() override;
    // The coins queued since the last update.
    void draw(Sexy::Graphics& g) override;
    // The stars.
    void draw_under(Sexy::Graphics& g) override;
    // Empties the coins' queue and runs the stars.
    void update(float dt) override;
    bool visible_while_paused() const override;

    // One coin for this frame: the spot's frame where the spot stands.
    void add_coin(const popcap::AnimationSpot& spot);
    // start is on the drawer's clock (stars().time()).
    void add_star(float start, const boost::shared_ptr<SpotRenderer>& star);
    const StarEffect& stars() const;
    std::size_t coins_queued() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

boost::shared_ptr<CoinsDrawerRenderer> create_coins_drawer(popcap::Control* control);

// The desktop's coins drawer; empty when it has none.
boost::shared_ptr<CoinsDrawerRenderer> coins_drawer_of(popcap::Control* control);

// Into the score of the level's campaign progress as taken coins; nothing for 0 or without a
// progress.
void pay_taken_coins(popcap::Control* control, int amount);

} // namespace tarvo::game::gui
