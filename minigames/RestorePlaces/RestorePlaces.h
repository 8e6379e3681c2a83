#pragma once
// Restore places (mini-game type 14), a memory game in iterations: items play their
// appearance on the background and stay; then the player clicks once per item where one stood,
// each click leaving a mark. With as many marks as items the marks are judged: the iteration
// succeeds when every item can be paired with its own mark within the permissible error. The
// marks show their result for a while and the next iteration starts, until the game is won.
// In the normal mode the places are the points "point_0", "point_1" ... of "complete.a3d",
// each found one is used up and its marks stay; the game is won when none is left. With the
// texts node "generate_random" places are drawn at random (from the mask, else the items box)
// and the game is won after the configured successes. The win plays "complete.a3d", then
// "complete_1.a3d".
#include "Gui/minigame/MiniGameBase.h"
#include "animation/AnimationRender.h"
#include "base/util/Math.h"
#include "minigames/RestorePlaces/RestorePlacesSettings.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::restore_places {

class RestorePlaces;

enum RestorePlacesState {
    state_show_items = 0,
    state_user_input = 1,
    state_iteration_complete = 2,
    state_game_complete = 3,
};

// Everything drawn on the board.
class RestorePlacesObj {
public:
    explicit RestorePlacesObj(RestorePlaces& game) : m_game(&game) {}
    virtual ~RestorePlacesObj() = default;
    virtual void update(float /*dt*/) {}
    virtual void draw(Sexy::Graphics& /*g*/) {}

protected:
    RestorePlaces* m_game;
};

// One animation of the graphics folder played once at a place; the base of items and marks.
class RestorePlacesAnimated : public RestorePlacesObj {
public:
    // A missing animation is logged.
    RestorePlacesAnimated(RestorePlaces& game, const std::string& name,
                          const math::Point2<float>& position);
    void update(float dt) override;
    void draw(Sexy::Graphics& g) override;
    math::Point2<float> position() const { return m_drawer.position(); }
    const popcap::a3d::AnimationRender& drawer() const { return m_drawer; }

protected:
    popcap::a3d::AnimationRender m_drawer;
};

class RestorePlacesItem : public RestorePlacesAnimated {
public:
    // "/item.a3d" at the place; point_index -1 for a random place.
    RestorePlacesItem(RestorePlaces& game, const math::Point2<float>& position, int point_index);
    // Its appearance is over; a missing or looped animation is logged.
    bool finished() const;
    int point_index() const { return m_point_index; }

private:
    int m_point_index;
};

class RestorePlacesUserMark : public RestorePlacesAnimated {
public:
    enum Result { placed = 0, judged = 2 };

    // "/user_mark.a3d" at the place.
    RestorePlacesUserMark(RestorePlaces& game, const math::Point2<float>& position);
    // The success or fail animation takes over at the time the mark's own had reached.
    void show_result(bool success);
    int result() const { return m_result; }
    // Which animation shows: -1 the mark's own, 1 success, 0 fail.
    int shown() const { return m_shown; }

private:
    int m_result = placed;
    int m_shown = -1;
};

class RestorePlaces : public game::lib::MiniGameWith<RestorePlacesSettings> {
public:
    RestorePlaces();
    ~RestorePlaces() override;

    void create_game(const boost::shared_ptr<RestorePlacesSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // Won, the judged marks shown for their time and "complete.a3d" finished.
    bool is_complete() const override;
    // Releases the settings and the points; nothing is judged yet.
    void reset() override;

    // Null before create (or with settings of another type).
    const RestorePlacesSettings* settings() const;
    int state() const;
    int iterations() const;
    int successes() const;
    // The items and marks of this iteration still alive.
    std::size_t items_num() const;
    std::size_t user_marks_num() const;
    std::vector<boost::shared_ptr<RestorePlacesItem>> items() const;
    std::vector<boost::shared_ptr<RestorePlacesUserMark>> user_marks() const;
    // The places still to be found (normal mode).
    const std::vector<math::Point2<float>>& points() const;
    // Successful marks that stay on the board (normal mode).
    std::size_t kept_marks_num() const;
    // Everything updated and drawn, in drawing order.
    std::size_t objects_num() const;
    // The counts line as shown.
    const std::wstring& tries_text() const;
    const popcap::a3d::AnimationRender& complete_render() const;
    const popcap::a3d::AnimationRender& complete_1_render() const;

protected:
    void on_update(float dt) override;
    void on_select_press() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the mini-game table's row of type 14: the game, its settings and the data prepared on
// the preloader's worker.
void install_row();

} // namespace tarvo::restore_places
