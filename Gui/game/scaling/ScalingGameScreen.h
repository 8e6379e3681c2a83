#pragma once
// The end of a completed scene ("menu/ScalingGameScreen"): the level's interface slides out to
// the left, then the picture of the finished scene shrinks from the whole screen into a frame on
// a background, under the scene's caption and a second text. In the automatic mode the
// completion callback runs once the picture is framed and the screen closes itself when the
// screens that callback opened are gone; in the by-click mode ("poping_type" "poping_by_click")
// it waits for a click, closes, then runs the callback.
#include "Gui/screens/BasicScreen.h"
#include "support/ImagesCache.h"
#include "support/ValueMover.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {
class AnimationSpot;
class TextSpot;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class GameDesktop;

// What the screen takes of the finished level.
class ScalingGameSource {
public:
    virtual ~ScalingGameSource();
    // The scene without its interface, of the screen's size.
    virtual boost::shared_ptr<Sexy::MemoryImage> scene_image() = 0;
    // The level's interface; empty when the level has none.
    virtual boost::shared_ptr<Sexy::MemoryImage> interface_image() = 0;
    // The name the caption's language text is keyed by.
    virtual std::string level_name() = 0;
};

class ScalingGameScreen : public BasicScreen {
public:
    static constexpr const char* skin_path_name = "menu/ScalingGameScreen";
    enum State : int { interface_leaving = 0, scaling = 1, framed = 2 };

    // Whether a completed level ends through this screen: the common skin's node has
    // "background_fname".
    static bool enabled();
    // The snapshots are taken here. A level with an interface needs the common skin's
    // "/interface/movement" values: a missing one raises the skin's read error.
    static boost::shared_ptr<ScalingGameScreen> create(popcap::ScreenSystem* system,
                                                       ScalingGameSource& source,
                                                       boost::function<void()> on_complete);
    ScalingGameScreen(popcap::ScreenSystem* system, ScalingGameSource& source,
                      boost::function<void()> on_complete);
    ~ScalingGameScreen() override;

    State state() const { return m_state; }
    bool by_click() const { return m_by_click; }
    // The picture's place and scale in the scaling state.
    float scale() const;
    math::Point2<float> picture_position() const;
    const std::wstring& caption() const;
    float interface_x() const { return m_interface_x; }

    void on_activated() override;
    void on_calculate(float dt) override;
    void on_back() override;
    void on_forward() override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    void start_scaling();
    void start_framing();
    void place_picture(float v);
    bool is_top() const;
    void close_top();

    lib::ImagesCache m_cache;
    boost::function<void()> m_on_complete;
    State m_state = interface_leaving;
    bool m_by_click = false;
    boost::shared_ptr<Sexy::Image> m_background;
    std::unique_ptr<popcap::TextSpot> m_caption;
    std::unique_ptr<popcap::TextSpot> m_text;
    boost::shared_ptr<Sexy::MemoryImage> m_game_image;
    math::RectI m_box;
    lib::ValueMover m_scaling;
    std::unique_ptr<popcap::AnimationSpot> m_spot;
    boost::shared_ptr<Sexy::MemoryImage> m_interface_image;
    float m_interface_x = 0;
    lib::ValueMover m_interface_mover;
    bool m_covered = false;
};

// The finished level as the screen takes it.
std::unique_ptr<ScalingGameSource> scaling_source_of(GameDesktop& desktop);

} // namespace tarvo::game::gui
