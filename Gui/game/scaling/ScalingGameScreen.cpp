/*
 * Plays the end of a level as three states that only move forward: the interface slides away, the
 * scene picture shrinks, the picture stands framed. on_calculate moves the first two along with
 * time, while clicks and the back and forward actions cut them short. The images are taken once in
 * the constructor, and drawing only reads the state and positions the other methods leave.
 * m_covered remembers that another screen has been on top, which is how on_activated tells a
 * return from the first showing.
 */
#include "Gui/game/scaling/ScalingGameScreen.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/hud/Interface.h"
#include "Gui/screens/BoxZoom.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/AnimationSpot.h"
#include "popcap/gui/TextSpot.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

// A std::string rather than a char pointer, so that the keys below can be joined with +.
const std::string node = ScalingGameScreen::skin_path_name;
const char* const sound_interface = "data/Sound/Game/ScalingGameScreen/interface_disappear";
const char* const sound_scaling = "data/Sound/Game/ScalingGameScreen/scaling";
const char* const sound_complete = "data/Sound/Game/ScalingGameScreen/complete";

void play_once(const char* name) {
    popcap::play_sound(name, false, false);
}

// Centred text of the node's place, size, colour and font, words kept whole.
void set_up_text(popcap::TextSpot& spot, popcap::Skin& skin, const std::string& at) {
    spot.set_break_words(false);
    spot.set_position(skin.position(at));
    spot.set_size(skin.dimensions(at));
    spot.set_color(skin.color(at));
    spot.set_font(skin.font_by_node(at + "/font"));
    spot.set_alignment(1);
    spot.set_rect_alignment_hor(1);
}

// Holds the desktop by reference, so the desktop must outlive it. The screen uses its source only
// during construction and does not keep it.
class DesktopSource : public ScalingGameSource {
public:
    explicit DesktopSource(GameDesktop& desktop) : m_desktop(desktop) {}

    boost::shared_ptr<Sexy::MemoryImage> scene_image() override {
        auto image = boost::make_shared<Sexy::MemoryImage>();
        const math::Dimensions2<int> size = m_desktop.dimensions();
        image->Create(size.width, size.height);
        image->Clear();
        Sexy::Graphics g(image.get());
        m_desktop.draw_scene_picture(g);
        return image;
    }
    boost::shared_ptr<Sexy::MemoryImage> interface_image() override {
        const boost::shared_ptr<Interface>& hud = m_desktop.interface();
        // An empty pointer makes the screen skip the sliding state.
        return hud ? hud->render_to_image() : boost::shared_ptr<Sexy::MemoryImage>();
    }
    std::string level_name() override { return m_desktop.level_info().file_name; }

private:
    GameDesktop& m_desktop;
};

} // namespace

ScalingGameSource::~ScalingGameSource() = default;

std::unique_ptr<ScalingGameSource> scaling_source_of(GameDesktop& desktop) {
    return std::make_unique<DesktopSource>(desktop);
}

bool ScalingGameScreen::enabled() {
    popcap::Skin* common = popcap::common_skin();
    return common && common->value_exists(node, "background_fname");
}

boost::shared_ptr<ScalingGameScreen>
ScalingGameScreen::create(popcap::ScreenSystem* system, ScalingGameSource& source,
                          boost::function<void()> on_complete) {
    return boost::make_shared<ScalingGameScreen>(system, source, std::move(on_complete));
}

// The order matters: the images and m_box must be set before start_scaling, which may run at the
// end of this constructor and places the picture from them.
ScalingGameScreen::ScalingGameScreen(popcap::ScreenSystem* system, ScalingGameSource& source,
                                     boost::function<void()> on_complete)
    : BasicScreen(system, skin_path_name), m_on_complete(std::move(on_complete)),
      m_caption(std::make_unique<popcap::TextSpot>()), m_text(std::make_unique<popcap::TextSpot>()),
      m_spot(std::make_unique<popcap::AnimationSpot>()) {
    popcap::Skin* common = popcap::common_skin();
    popcap::Skin* skin = popcap::skin();
    if (common) {
        // Any other value, or no common skin at all, leaves the automatic mode.
        m_by_click = common->string_value(node, "poping_type") == "poping_by_click";
        const std::string background = common->string_value(node, "background_fname");
        if (!background.empty())
            m_background = m_cache.load_image(background);
    }
    m_game_image = source.scene_image();
    m_interface_image = source.interface_image();
    if (m_interface_image && common) {
        const std::string motion = node + "/interface/movement";
        const lib::ValueMoverParams params(common->float_value(motion, "accel_abs"),
                                           common->float_value(motion, "speed_max_abs"),
                                           common->float_value(motion, "back_accel_abs"));
        // The mover's value is the interface's x: an image 800 wide goes from 0 to -800, just past
        // the left edge.
        m_interface_mover.start(0, -float(m_interface_image->GetWidth()), params);
    }
    if (common) {
        const std::string box = node + "/game_image_box_dst";
        const math::Point2<int> at = common->position(box);
        const math::Dimensions2<int> size = common->dimensions(box);
        // Kept as edges, not as a size: a position of 100, 50 with a size of 640 by 480 gives 100,
        // 50, 740, 530.
        m_box = {at.x, at.y, at.x + size.width, at.y + size.height};
    }
    const std::string caption_key = node + "/" + source.level_name();
    // The text comes from one skin and its place from the other, so both are needed. A level
    // without a text of its own keeps an empty caption.
    if (skin && common && skin->text_exists(caption_key)) {
        set_up_text(*m_caption, *common, node + "/text");
        m_caption->set_text(skin->text(caption_key));
    }
    if (skin) {
        set_up_text(*m_text, *skin, node + "/text_1");
        m_text->set_text(skin->text(node + "/text_1"));
    }
    // Nothing slides without an interface: the picture shrinks at once.
    if (!m_interface_image)
        start_scaling();
}

// Defined here, where the spot classes are complete types; the header only declares them, and
// unique_ptr cannot delete an incomplete type.
ScalingGameScreen::~ScalingGameScreen() = default;

const std::wstring& ScalingGameScreen::caption() const {
    return m_caption->text();
}

float ScalingGameScreen::scale() const {
    return m_spot->scale();
}

math::Point2<float> ScalingGameScreen::picture_position() const {
    return m_spot->float_position();
}

// Without a screen system the answer is false, so clicks are ignored and on_calculate counts the
// screen as covered.
bool ScalingGameScreen::is_top() const {
    popcap::ScreenSystem* system = screen_system();
    return system && system->top_screen() == this;
}

void ScalingGameScreen::close_top() {
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
}

// Entered only from the sliding state or the constructor. The mover runs from 0 to 1 and its value
// is the progress given to place_picture.
void ScalingGameScreen::start_scaling() {
    m_state = scaling;
    m_scaling.start(0, 1, lib::ValueMoverParams(2, 1, 2));
    // The spot gets a bare pointer. m_game_image owns the image and is declared before m_spot, so
    // it is destroyed after it.
    m_spot->set_image(m_game_image.get());
    m_spot->set_play_time(1);
    m_spot->set_loop(true);
    m_spot->set_float_position(0, 0);
    m_spot->play();
    // The first frame is picked now, so the picture shows before the next step.
    m_spot->on_update(0);
    place_picture(0);
    play_once(sound_scaling);
}

// The state is set before the callback runs, so a call back into this screen already finds it
// framed and does not start the framing twice. In the by-click mode the callback is left to
// on_click.
void ScalingGameScreen::start_framing() {
    m_state = framed;
    if (!m_by_click && m_on_complete)
        m_on_complete();
    play_once(sound_complete);
}

// v is the progress of the shrinking, 0 at its start and 1 at its end. Without a picture the
// default place is used.
void ScalingGameScreen::place_picture(float v) {
    const BoxZoomPlace place = m_game_image
                                   ? box_zoom_place(float(m_game_image->GetWidth()),
                                                    float(m_game_image->GetHeight()), m_box, v)
                                   : BoxZoomPlace();
    m_spot->set_scale(place.scale);
    m_spot->set_float_position(place.position.x, place.position.y);
}

void ScalingGameScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    if (m_state == interface_leaving) {
        m_interface_mover.update(dt);
        m_interface_x = m_interface_mover.m_value;
        // Scaling gets its first time step on the next call, as the branches exclude each other.
        if (m_interface_mover.m_complete)
            start_scaling();
    } else if (m_state == scaling) {
        m_scaling.update(dt);
        m_spot->on_update(dt);
        place_picture(m_scaling.m_value);
        if (m_scaling.m_complete)
            start_framing();
    }
    // Checked after the state step, so a screen opened by the completion callback in this very
    // step is noticed at once. The flag is never cleared.
    if (!is_top())
        m_covered = true;
}

void ScalingGameScreen::on_click() {
    if (!is_top())
        return;
    // Each click moves on by one state, so a click during the slide still shows the shrinking,
    // while back and forward go straight to the frame.
    if (m_state == interface_leaving) {
        start_scaling();
    } else if (m_state == scaling) {
        start_framing();
    } else {
        // Closed first, because pop_screen is asked for no particular screen and the callback may
        // open new ones. In the automatic mode the callback has already run when the picture was
        // framed.
        close_top();
        if (m_by_click && m_on_complete)
            m_on_complete();
    }
}

// Can skip the shrinking altogether: the framed picture is drawn from m_game_image and m_box, not
// from m_spot. Once framed, it does nothing.
void ScalingGameScreen::on_back() {
    if (m_state != framed)
        start_framing();
}

void ScalingGameScreen::on_forward() {
    if (m_state != framed)
        start_framing();
}

void ScalingGameScreen::on_activated() {
    BasicScreen::on_activated();
    if (!m_covered) {
        play_once(sound_interface);
        return;
    }
    // In this mode the screen stays after being covered and waits for its click.
    if (m_by_click)
        return;
    close_top();
    set_visible(false);
}

// While the interface leaves, the scene is drawn unscaled with the interface over it, and neither
// background nor caption shows. The second text waits for the framed state.
void ScalingGameScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    if (m_state == interface_leaving) {
        if (m_game_image)
            g->DrawImage(m_game_image.get(), 0, 0);
        if (m_interface_image)
            g->DrawImageF(m_interface_image.get(), m_interface_x, 0);
        return;
    }
    if (m_background)
        g->DrawImage(m_background.get(), 0, 0);
    m_caption->on_draw(g);
    if (m_state == scaling) {
        m_spot->on_draw(g);
        return;
    }
    m_text->on_draw(g);
    if (!m_game_image)
        return;
    // Colouring is turned off so that the picture keeps its own colours, and the previous setting
    // is put back for whatever draws next.
    const bool colorize = g->GetColorizeImages();
    g->SetColorizeImages(false);
    g->DrawImage(
        m_game_image.get(),
        Sexy::Rect(m_box.left, m_box.top, m_box.right - m_box.left, m_box.bottom - m_box.top),
        Sexy::Rect(0, 0, m_game_image->GetWidth(), m_game_image->GetHeight()));
    g->SetColorizeImages(colorize);
}

} // namespace tarvo::game::gui
