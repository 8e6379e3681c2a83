#pragma once
// What the game's screens, renderers and mini-games reach through the one application: its
// display mode, screen stack, session controller and packet bus, the catalogue reader and the
// preloader's overlay; the common skin's switches and hint styles; and where the points of a
// level's scene show on the screen.
#include "base/util/Math.h"
#include "base/util/StrDup.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class ScreenSystem;
}

namespace tarvo::game::logic {
class Game;
class GamePacketSender;
struct ObjPlacement;
} // namespace tarvo::game::logic

namespace tarvo::game::core {
class ObjsDataReader;
class Session;
struct TipData;
} // namespace tarvo::game::core

namespace tarvo::game::gui {

class ScreenSystem;
class SessionControllerBase;

// Whether the application's display runs on Direct3D; false without an application.
bool is_3d();
// The application's game screen stack; null without an application or before it is made.
ScreenSystem* screen_system();
// Its current session controller; null without one.
SessionControllerBase* session_controller();
// The run's packet bus: the current session controller's of the stack; null without one.
logic::GamePacketSender* game_packet_sender();
logic::GamePacketSender* game_packet_sender_of(popcap::ScreenSystem* system);
// The run's session: the current session controller's; null without one.
core::Session* session();
// The session's catalogue reader (a reader of its own while no session exists).
core::ObjsDataReader& objs_data_reader();
// The preloader's job list in the main skin's font "DebugFont" (which must exist).
void draw_screen_data_debug(Sexy::Graphics* g);

// Switches of the common skin: whether the best results follow a completed campaign (yes
// unless the skin says otherwise), and whether a click on a task element gives a hint.
bool show_best_results_after_campaign();
bool tip_if_click_on_task_element();
// The first hint's style (stars by contour unless the skin names one); the second's, empty
// when the skin names none.
boost::shared_ptr<core::TipData> first_tip_data();
boost::shared_ptr<core::TipData> second_tip_data();

// A point of a plane of a level window on the screen: the window's offset, the plane's
// position and the point. A window or plane the level does not have adds nothing.
math::Point2<float> scene_to_screen(const logic::Game& game, int window_index, int plane_index,
                                    const math::Point2<float>& p);
math::Point2<float> placement_to_screen(const logic::Game& game,
                                        const logic::ObjPlacement& placement);
// Where an object's picture goes: the placement on the screen, moved by offset, less the
// presentation's junction point (mirrored in the image when the picture is mirrored; a
// presentation the catalogue does not know has none). Placements carry no mirror flags, so
// the caller says how the picture is drawn.
math::Point2<float> object_anchor_to_screen(const logic::Game& game,
                                            const logic::ObjPlacement& placement,
                                            const Sexy::Image* image,
                                            BasicStrDup<char> presentation_id,
                                            const math::Point2<float>& offset,
                                            bool mirror_x = false, bool mirror_y = false);

} // namespace tarvo::game::gui
