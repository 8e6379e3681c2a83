/*
 * Shows a person's picture and, once the person is in its shown state, a text bubble that holds
 * the level paused. update creates, fills and places the bubble, then pauses the game. The
 * bubble's button, a leaving or vanished person, or the destructor takes it down and resumes the
 * game. m_paused_game is set only while this renderer holds a pause, so each pause is given back
 * once.
 */
#include "Gui/scene/objects/PersonRenderer.h"

#include "Gui/render/DrawKeys.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/screens/GameAppBase.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/Person.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"
#include "support/Tooltip_Text_Button.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

namespace {

LogChannel person_renderer_log("Lantern.PersonRenderer", log_bit_info);

// The default of 150 out of 255 makes the black veil about 59 percent opaque.
popcap::ConfigValueReadOnly<int> config_dark_alpha("draw/@dyn_obj_in_separate_window__dark_alpha",
                                                   150);

const char* const tooltip_node = "menu/game/persons/tooltip";
const int tooltip_shift = 20;

math::Dimensions2<int> screen_size() {
    if (const GameAppBase* app = get_app())
        return math::Dimensions2<int>(app->mWidth, app->mHeight);
    // Without an application the bubble is still placed, as if on a 1024 by 768 screen.
    return math::Dimensions2<int>(1024, 768);
}

} // namespace

void place_person_tooltip(lib::Tooltip_Text_Button& tooltip, const math::Point2<int>& at, int shift,
                          const math::Dimensions2<int>& screen) {
    const int x = at.x, y = at.y;
    // Each pass either places the bubble or mirrors it on at least one more axis, so the third
    // pass places it at the latest.
    for (int pass = 0; pass < 3; ++pass) {
        // On a 1024 by 768 screen a bubble higher than 384 gets the width 682. The size is read
        // after this, and again on each pass, because narrowing changes it.
        if (tooltip.dimensions().height * 2 > screen.height)
            tooltip.set_width(2 * screen.width / 3);
        const math::Dimensions2<int> size = tooltip.dimensions();
        const bool mirrored_x = tooltip.is_mirrored_horizontally();
        const bool mirrored_y = tooltip.is_mirrored_vertically();
        // A mirrored bubble grows away from the point on the mirrored axis and is placed without
        // further checks. Take the point (100, 300), shift 20 and a bubble of 200 by 100 on a wide
        // screen: the first pass gets x = 100 + 20 - 200 = -80 and mirrors it, and the next places
        // it at x = 100 - 20 = 80, y = 300 - 100 = 200.
        if (mirrored_x || mirrored_y) {
            if (mirrored_x && mirrored_y)
                tooltip.set_position(math::Point2<int>(x - shift, y));
            else if (mirrored_x)
                tooltip.set_position(math::Point2<int>(x - shift, y - size.height));
            else
                tooltip.set_position(math::Point2<int>(x + shift - size.width, y));
            return;
        }
        math::Point2<int> top_left(x + shift - size.width, y - size.height);
        tooltip.set_position(top_left);
        bool moved = false;
        // A bubble past the right or bottom edge is pushed back instead of mirrored. With the
        // point at x = 1020, shift 20 and width 200 it would span 840 to 1040, so on a screen 1024
        // wide it moves to 824.
        if (top_left.x + size.width > screen.width) {
            top_left.x = screen.width - size.width;
            moved = true;
        }
        if (top_left.y + size.height > screen.height) {
            top_left.y = screen.height - size.height;
            moved = true;
        }
        if (moved) {
            tooltip.set_position(top_left);
            return;
        }
        bool mirrored = false;
        // Mirroring only changes the layout here; the position follows on the next pass, which
        // reads the mirror flags and the new size.
        if (top_left.x < 0) {
            tooltip.mirror_horizontally();
            tooltip.relayout();
            mirrored = true;
        }
        if (top_left.y < 0) {
            tooltip.mirror_vertically();
            tooltip.relayout();
            mirrored = true;
        }
        if (!mirrored)
            return;
    }
}

PersonRenderer::PersonRenderer(popcap::Control* control,
                               const boost::weak_ptr<logic::Person>& person)
    : BasicGameRenderer(control, draw_keys::topmost_layer, draw_keys::person_order),
      m_person(person) {
    const boost::shared_ptr<logic::Person> p = person.lock();
    // A person with a dialog before it gets no picture, and draw does nothing without one.
    if (p && !p->has_dialog_before())
        if (popcap::Skin* skin = popcap::skin())
            m_image = skin->shared_image(p->params().image_path);
}

PersonRenderer::~PersonRenderer() {
    release_tooltip();
}

// May be called repeatedly: both members are cleared, so a second call neither detaches nor
// resumes again. The bubble is detached before it is released because the control was given only a
// raw pointer to it.
void PersonRenderer::release_tooltip() {
    if (m_tooltip) {
        m_tooltip->detach_from_parent();
        m_tooltip.reset();
    }
    if (m_paused_game) {
        m_paused_game->resume();
        m_paused_game = nullptr;
    }
}

// Asking has a side effect: a finished person's bubble is taken down and its pause ended.
bool PersonRenderer::is_finished() {
    const boost::shared_ptr<logic::Person> person = m_person.lock();
    const bool finished = !person || person->has_dialog_before();
    // The bubble of a person that went would hold the level paused for good.
    if (finished)
        release_tooltip();
    return finished;
}

void PersonRenderer::update(float) {
    // Drops the bubble that the button closed since the last update; its callback has returned by
    // now.
    m_closed_tooltip.reset();
    const boost::shared_ptr<logic::Person> person = m_person.lock();
    if (!person) {
        release_tooltip();
        return;
    }
    if (person->state() == logic::Person::state_leaving) {
        release_tooltip();
        return;
    }
    // One bubble is made per showing. After the button m_tooltip is empty again, so the person has
    // to leave the shown state when it hears of the click, or the next update would make another
    // bubble.
    if (person->state() != logic::Person::state_shown || m_tooltip)
        return;
    m_tooltip = boost::make_shared<lib::Tooltip_Text_Button>(tooltip_node);
    m_tooltip->set_on_button([this] { on_tooltip_button(); });
    if (control)
        control->add_child(m_tooltip.get());
    const std::string key = person->is_task_complete() ? person->complete_task_text_path()
                                                       : person->params().lang_xml_path;
    if (popcap::Skin* skin = popcap::skin())
        m_tooltip->set_text(skin->text(key));
    // The offset is added to the person's position cut to whole pixels: x = 300.8 with an offset
    // of 40 gives 340.
    const math::Vector2<int>& offset = person->params().tooltip_position;
    place_person_tooltip(*m_tooltip,
                         math::Point2<int>(int(person->position().x) + offset.x,
                                           int(person->position().y) + offset.y),
                         tooltip_shift, screen_size());
    const math::Point2<int> button = m_tooltip->button_middle();
    log_info_channel.record() << "A person's bubble shows its button at " << button.x << ' '
                              << button.y << std::endl;
    SceneDesktop* desktop = scene_desktop(control);
    // Without a desktop or a game the bubble still shows, but nothing is paused and nothing will
    // be resumed later.
    if (logic::Game* game = desktop ? desktop->scene_game() : nullptr) {
        game->pause();
        m_paused_game = game;
    }
}

void PersonRenderer::on_tooltip_button() {
    log_info_channel.record() << "A person's bubble closed" << std::endl;
    // The button's own call is still running: the bubble dies on the next update.
    m_closed_tooltip = m_tooltip;
    if (m_tooltip)
        m_tooltip->detach_from_parent();
    m_tooltip.reset();
    // The person hears of the click before the level resumes, so its reaction is in place when the
    // game runs on.
    if (const boost::shared_ptr<logic::Person> person = m_person.lock())
        person->on_bubble_clicked();
    if (m_paused_game) {
        m_paused_game->resume();
        m_paused_game = nullptr;
    }
}

void PersonRenderer::draw(Sexy::Graphics& g) {
    const boost::shared_ptr<logic::Person> person = m_person.lock();
    if (!m_image || !person)
        return;
    // The veil is drawn before the picture and so lies behind it. The old colour is put back
    // because the graphics object belongs to the caller.
    if (person->state() == logic::Person::state_shown && control) {
        config_dark_alpha.sync();
        const Sexy::Color colour = g.GetColor();
        g.SetColor(Sexy::Color(0, 0, 0, config_dark_alpha.value()));
        const math::Dimensions2<int> d = control->dimensions();
        g.FillRect(0, 0, d.width, d.height);
        g.SetColor(colour);
    }
    const math::Point2<float>& at = person->position();
    // A position on whole pixels, such as (300, 412), takes the integer call; (300.5, 412) takes
    // the float call, so a moving person does not jump from pixel to pixel.
    if (at.x == std::floor(at.x) && at.y == std::floor(at.y))
        g.DrawImage(m_image.get(), int(at.x), int(at.y));
    else
        g.DrawImageF(m_image.get(), at.x, at.y);
}

void PersonRenderer::draw_under(Sexy::Graphics&) {}

// The bubble itself pauses the level, so the person has to stay visible during a pause.
bool PersonRenderer::visible_while_paused() const {
    return true;
}

} // namespace tarvo::game::gui
