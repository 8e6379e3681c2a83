#pragma once
// The 3D-animation screen ("menu/AnimationA3D_Screen"): a level action's ".a3d" cut-scene drawn
// at the screen origin, stretched in time to the action's playing time, with timed captions
// shown one after another in their own frames. A click a second or more into a caption jumps to
// the next one; a quicker click, the close button, or the end of both the animation and the
// last caption close it. It pops itself and reports once whether the animation was left before
// its end.
#include "Gui/screens/BasicScreen.h"
#include "Gui/story/StoryScreenHelpers.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class ImageTextPushButton;
class StaticText;
namespace a3d {
class AnimationRender;
}
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class AnimationScreenData;
class ScreenDataBasic;

// "menu/AnimationA3D_Screen": the screen's skin node and the resource group of its data.
const std::string& animation_screen_skin_path();
// "data/Gui/LevelsActions/AnimationsA3D/" + id + "/animation.a3d".
std::string level_action_animation_path(const std::string& id);
// The screen-data list's factory of kind 3: null unless the data is an AnimationScreenData.
boost::shared_ptr<popcap::BasicScreen>
create_animation_screen(const boost::shared_ptr<ScreenDataBasic>& data);
class AnimationA3D_Screen;
// The animation action's screen for an opener: built through the application's request list
// (or loaded here when no preloader runs). Null when it cannot be built (logged, naming the id).
boost::shared_ptr<AnimationA3D_Screen> make_animation_screen(popcap::ScreenSystem* system,
                                                             const std::string& id);

class AnimationA3D_Screen : public BasicScreen {
public:
    // true: the player left before the animation's end.
    using Callback = boost::function<void(bool hurried)>;

    // The frame is the caption's box.
    struct TextFragment : StoryFrame {
        std::wstring text;
        float life_time = 0;
    };

    explicit AnimationA3D_Screen(AnimationScreenData& data);
    ~AnimationA3D_Screen() override;

    void set_on_finished(const Callback& callback) { m_on_finished = callback; }

    void show_text_fragment(int i);
    // The time at which caption count starts: the life times of the captions before it.
    float fragments_duration(int count) const;
    // The close button's handler.
    void on_close();

    void on_calculate(float dt) override;
    void start_show_effect() override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    const std::string& id() const { return m_id; }
    // Seconds the whole animation takes on screen (0 without an animation).
    float play_time() const { return m_play_time; }
    const std::vector<TextFragment>& text_fragments() const { return m_fragments; }
    int current() const { return m_current; }
    float remaining() const { return m_remaining; }
    popcap::a3d::AnimationRender& render() { return *m_render; }
    popcap::ImageTextPushButton& close_button() { return *m_close; }
    popcap::StaticText& caption() { return *m_caption; }

private:
    // Pops the screen and reports, the first time only.
    void finish(bool hurried);
    // No animation counts as finished.
    bool animation_finished() const;

    std::string m_id;
    Callback m_on_finished;
    std::unique_ptr<popcap::ImageTextPushButton> m_close;
    boost::shared_ptr<popcap::a3d::AnimationRender> m_render;
    float m_play_time = 0;
    std::unique_ptr<popcap::StaticText> m_caption;
    std::vector<TextFragment> m_fragments;
    int m_current = 0;
    float m_remaining = 0;
    bool m_reported = false;
};

} // namespace tarvo::game::gui
