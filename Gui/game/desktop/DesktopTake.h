#pragma once
// The screen side of a take: the prize from the object's score group, the purse that carries
// it to the score, the take sound, the object's share of the hint meter, and the effect the
// object leaves the scene with (a flight into its task line or group, or a fade where it
// stood).
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

namespace Sexy {
class Image;
}
namespace tarvo::game::logic {
struct GameAction;
struct GameActionTakeObj;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class GameDesktop;
struct GameAction_GetTaskElementGroupRendererItem;

class DesktopTake {
public:
    explicit DesktopTake(GameDesktop& desktop);

    // A prize that no purse carries is paid at once.
    void on_take_obj(const logic::GameAction& action);

private:
    void effects(const logic::GameActionTakeObj& take);
    void show_prize(int amount);
    // The flight into the group item that answered the query; false when none answered.
    bool fly_into_group(const GameAction_GetTaskElementGroupRendererItem& item,
                        const boost::shared_ptr<Sexy::Image>& image,
                        const math::Point2<float>& position);
    // To the session's bus; the desktop's own reaction is not wanted.
    void send(const logic::GameAction& action);

    GameDesktop& m_desktop;
};

} // namespace tarvo::game::gui
