#pragma once
// A game message over a level ("menu/GameMessageScreen"): the message's text with its picture,
// a file's or a level object's. The "ok" button closes it at once; any other key or click only
// once it has been up for more than two seconds, so that a click meant for the level does not
// dismiss a message the player has not seen.
#include "Gui/modal/AnyKeyModalScreen.h"
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Image;
}
namespace tarvo::game::logic {
class GameMessage;
}

namespace tarvo::game::gui {

class GameMessageScreen : public AnyKeyModalScreen {
public:
    static constexpr const char* skin_path_name = "menu/GameMessageScreen";
    // Shown where the language has no text for the message.
    static constexpr const wchar_t* missing_text = L"!!!ADD_TEXT!!!";
    static constexpr float any_key_delay = 2.0f;

    using ImagePtr = boost::shared_ptr<Sexy::Image>;
    // The current picture of a level object by its id; empty when the level has none.
    using ObjImageFinder = boost::function<ImagePtr(const std::string& obj_id)>;
    // Seconds of the application clock.
    using Clock = boost::function<float()>;

    static boost::shared_ptr<GameMessageScreen> create(popcap::ScreenSystem* system,
                                                       const logic::GameMessage& message,
                                                       const ObjImageFinder& obj_image);
    GameMessageScreen(popcap::ScreenSystem* system, const logic::GameMessage& message,
                      const ObjImageFinder& obj_image);
    ~GameMessageScreen() override;

    // The application's clock unless set (tests drive their own).
    void set_clock(Clock clock) { m_clock = std::move(clock); }

    const ImagePtr& picture() const { return m_picture; }
    const math::Point2<int>& picture_position() const { return m_picture_position; }

    void on_activated() override;
    void start_show_effect() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

protected:
    // Only once the delay has passed since the activation.
    bool accepts_any_key() const override;

private:
    float now() const;

    Clock m_clock;
    float m_activation_time;
    ImagePtr m_picture;
    math::Point2<int> m_picture_position;
};

} // namespace tarvo::game::gui
