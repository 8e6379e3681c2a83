#pragma once
// The renderer of a picture person: its picture at the bottom of the screen, the veil behind it
// and its task bubble while it waits for the player, which holds the level paused until the
// player presses its button. A dialog person is played by its dialogs and has no renderer
// work: its renderer finishes at once.
#include "Gui/render/BasicRenderer.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace Sexy {
class Image;
}
namespace tarvo::game::lib {
class Tooltip_Text_Button;
}
namespace tarvo::game::logic {
class Game;
class Person;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class PersonRenderer : public BasicGameRenderer {
public:
    PersonRenderer(popcap::Control* control, const boost::weak_ptr<logic::Person>& person);
    // A bubble still shown leaves the desktop and gives the level its pause back.
    ~PersonRenderer() override;

    bool is_finished() override;
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics& g) override;
    void update(float dt) override;
    bool visible_while_paused() const override;

    const boost::shared_ptr<Sexy::Image>& image() const { return m_image; }
    const boost::shared_ptr<lib::Tooltip_Text_Button>& tooltip() const { return m_tooltip; }
    // The bubble's button: the bubble goes, the person hears of it and the level runs on.
    void on_tooltip_button();

private:
    void release_tooltip();

    boost::weak_ptr<logic::Person> m_person;
    boost::shared_ptr<Sexy::Image> m_image;
    boost::shared_ptr<lib::Tooltip_Text_Button> m_tooltip;
    boost::shared_ptr<lib::Tooltip_Text_Button> m_closed_tooltip;
    // The level the bubble paused, while it holds that pause.
    logic::Game* m_paused_game = nullptr;
};

// Places the bubble's tail corner shift pixels beside the point, above it and to its left,
// inside the screen; a bubble that would leave the screen on the left or at the top is mirrored
// to the other side. A bubble taller than half the screen is first narrowed to two thirds of
// its width.
void place_person_tooltip(lib::Tooltip_Text_Button& tooltip, const math::Point2<int>& at, int shift,
                          const math::Dimensions2<int>& screen);

} // namespace tarvo::game::gui
