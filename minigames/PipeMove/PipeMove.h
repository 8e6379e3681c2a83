#pragma once
// The pipe assembly (mini-game type 8): a picture of a finished pipe cut into pieces; the
// begin (pure red in the cutting mask) and end (pure black) pieces stand in their places, the
// others lie scattered over the creation zones. The player drags pieces to where their joints
// meet the free joints of welded pieces and welds them there. The pipe test runs water from
// the begin piece: with no free joint in its network the game is complete, otherwise every
// free joint leaks until the test is switched off.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "minigames/PipeMove/PipeMoveElement.h"
#include "minigames/PipeMove/PipeMoveSettings.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::pipe_move {

class PipeLeak;

// Places ordered by x, then y.
struct PlaceLess {
    bool operator()(const math::Point2<int>& a, const math::Point2<int>& b) const {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};
using AttachVariants = std::map<math::Point2<int>, std::vector<Connection>, PlaceLess>;

class PipeMove : public game::lib::MiniGameWith<PipeMoveSettings> {
public:
    using ElementPtr = boost::shared_ptr<PipeMoveElement>;
    using Elements = std::vector<ElementPtr>;

    PipeMove();
    ~PipeMove() override;

    // Without precomputed data the pieces are cut here, on the main thread.
    void create_game(const boost::shared_ptr<PipeMoveSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // Once a pipe test found no free joint, for the rest of the game.
    bool is_complete() const override;
    // "menu/tutor/TutorLesson_PipeTest" once the pipe has no free joint or every piece is
    // welded; otherwise the base's.
    std::string tutor_lesson_path(const std::string& name) const override;

    // The screen's test check button.
    void set_pipe_test(bool on);
    bool pipe_test() const;

    // What the pieces ask.
    const PipeMoveSettings& settings() const;
    math::Point2<int> cursor_position() const;
    ElementPtr begin_element() const;
    ElementPtr end_element() const;
    // Of the pieces hit at the cursor the greatest order; the earlier one on equal orders.
    ElementPtr element_under_cursor() const;
    int max_order() const;
    boost::shared_ptr<Sexy::Image> load_image(const std::string& path);
    const Elements& elements() const;
    const std::vector<boost::shared_ptr<PipeLeak>>& leaks() const;
    // The welding effects drawn in the last draw.
    int welding_effects_drawn() const;
    void count_welding_effect();

    // The network.
    // Whether the piece's box, widened by the radius, meets a piece that stands attached or
    // is being welded.
    bool touches_standing(const PipeMoveElement& piece, unsigned int radius) const;
    // Places within radius where a joint of the piece meets an equal joint (same run, same
    // colour) of a welded or welding piece, the piece's visible pixels covering none of a
    // standing piece's.
    AttachVariants attach_variants(const PipeMoveElement& piece, unsigned int radius) const;
    // Nothing while a piece glides into a place or welds.
    AttachVariants attach_variants_when_idle(const PipeMoveElement& piece,
                                             unsigned int radius) const;
    bool overlaps(const PipeMoveElement& piece, const math::Point2<int>& place) const;
    // The free joints of the network the piece belongs to, depth first; none without a piece.
    std::vector<JointId> free_connections(const ElementPtr& start) const;
    bool connected(const ElementPtr& a, const ElementPtr& b) const;
    bool anchored(const ElementPtr& piece) const;
    bool busy() const;
    void connect(PipeMoveElement& piece, const std::vector<Connection>& connections);
    // Drops the piece's links; welded pieces thereby cut off every fixed piece fall loose.
    void disconnect(PipeMoveElement& piece);
    // A loose piece, not held, lying exactly in a place starts welding (one per call).
    void weld_fitting_piece();
    void check_draw_order() const;
    ElementPtr find_element(const PipeMoveElement& piece) const;

    // The base's services for the pieces.
    void element_sound(const std::string& path);
    void element_cursor(int cursor_type);

protected:
    void reset() override;
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the pipe assembly's row of the mini-game table: the test check button switches the
// pipe test.
void install_row();

} // namespace tarvo::pipe_move
