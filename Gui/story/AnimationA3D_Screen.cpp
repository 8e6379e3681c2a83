/*
 * Runs a cut-scene on two clocks: the animation is scaled so that its full length takes
 * m_play_time seconds, while the current caption counts down m_remaining. make_animation_screen()
 * gets the screen from its data, and the constructor takes the animation from the data's cache and
 * the captions from the skin. on_calculate() advances both clocks, and a click may move both to
 * the start of the next caption. Every way out passes through finish(), which pops and reports a
 * single time.
 */
#include "Gui/story/AnimationA3D_Screen.h"

#include "Gui/story/AnimationScreenData.h"
#include "Gui/story/StoryScreenHelpers.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace tarvo::game::gui {

namespace {

const std::string skin_node = "menu/AnimationA3D_Screen";
// A click this soon into a caption leaves the screen.
constexpr float quick_click_seconds = 1.0f;

// When true, start_show_effect() ends the screen as soon as it is shown.
popcap::ConfigValueReadOnly<bool> config_skip("debug/@skip_actions_animation_a3d", false);

std::string action_node(const std::string& id) {
    return "menu/level_actions/animation_a3d/" + id;
}

} // namespace

const std::string& animation_screen_skin_path() {
    return skin_node;
}

std::string level_action_animation_path(const std::string& id) {
    return "data/Gui/LevelsActions/AnimationsA3D/" + id + "/animation.a3d";
}

boost::shared_ptr<popcap::BasicScreen>
create_animation_screen(const boost::shared_ptr<ScreenDataBasic>& data) {
    auto* animation = dynamic_cast<AnimationScreenData*>(data.get());
    if (!animation)
        return nullptr;
    return boost::make_shared<AnimationA3D_Screen>(*animation);
}

boost::shared_ptr<AnimationA3D_Screen> make_animation_screen(popcap::ScreenSystem* system,
                                                             const std::string& id) {
    const auto data = boost::make_shared<AnimationScreenData>(system, id);
    try {
        ScreenDataRequests* requests = nullptr;
        // This inner try covers only the lookup of the request list. A std::logic_error thrown
        // while the screen is built reaches the outer handler and is logged.
        try {
            requests = &screen_data_requests();
        } catch (const std::logic_error&) {
            // No preloader (a run without the application).
        }
        boost::shared_ptr<popcap::BasicScreen> screen;
        if (requests) {
            screen = requests->create_screen(data);
        } else {
            // Without the request list nobody loads the data, so it must be loaded before the
            // constructor reads its cache.
            data->load();
            screen = create_animation_screen(data);
        }
        return boost::dynamic_pointer_cast<AnimationA3D_Screen>(screen);
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "The animation screen of \"" << id << "\" is not built: " << e.what() << std::endl;
        return nullptr;
    }
}

AnimationA3D_Screen::AnimationA3D_Screen(AnimationScreenData& data)
    : BasicScreen(data.screen_system(), skin_node), m_id(data.id()),
      m_render(boost::make_shared<popcap::a3d::AnimationRender>()) {
    popcap::Control* root = control();
    m_close = std::make_unique<popcap::ImageTextPushButton>(root, skin_node + "/close");
    m_close->set_on_click([this] { on_close(); });
    m_caption = std::make_unique<popcap::StaticText>(root, skin_node + "/text");
    // The path must be the one AnimationScreenData::load() uses, or the animation loaded ahead
    // would not be found under it.
    m_render->set_animation(data.cache().load_a3d(level_action_animation_path(m_id)));

    const std::string node = action_node(m_id);
    popcap::Skin* skin = popcap::skin();
    if (m_render->has_animation()) {
        // The animation's own length is the default, which plays it at normal speed.
        m_play_time = m_render->duration();
        if (skin && skin->value_exists(node + "/animation", "play_time")) {
            const float configured = skin->float_value(node + "/animation", "play_time");
            // A playing time of 0 or less would stop (or reverse) the animation.
            if (configured > 0)
                m_play_time = configured;
        }
    }
    // The typing time falls back in steps: char_appear_time, then char_appear_speed, then 0.1.
    float speed = 0.1f;
    float char_time = speed;
    if (skin) {
        speed = skin->float_value(node + "/text", "char_appear_speed", 0.1f);
        char_time = skin->float_value(node + "/text", "char_appear_time", speed);
    }
    m_caption->set_typing(1, char_time);
    m_caption->spot().set_alignment(1);
    // Captions are numbered from 0 and the first node without a life_time ends the list: with
    // nodes 0, 1 and 3, only 0 and 1 are read.
    for (int n = 0; skin; ++n) {
        const std::string fragment_node = node + "/text_fragment_" + std::to_string(n);
        if (!skin->value_exists(fragment_node, "life_time"))
            break;
        TextFragment fragment;
        // A caption without text still takes up its life_time, as a silent gap.
        fragment.text =
            skin->text_exists(fragment_node) ? skin->text(fragment_node) : std::wstring();
        // The cast assigns only the frame part, leaving the text just read in place.
        static_cast<StoryFrame&>(fragment) = read_story_frame(*skin, fragment_node);
        fragment.life_time = skin->float_value(fragment_node, "life_time");
        m_fragments.push_back(std::move(fragment));
    }
    if (!m_fragments.empty())
        show_text_fragment(0);
}

AnimationA3D_Screen::~AnimationA3D_Screen() = default;

bool AnimationA3D_Screen::animation_finished() const {
    return !m_render->has_animation() || m_render->is_finished();
}

void AnimationA3D_Screen::show_text_fragment(int i) {
    if (i < 0 || i >= int(m_fragments.size()))
        return;
    m_current = i;
    // The frame holds edges, so the size is their difference: left 100 and right 500 give a width
    // of 400.
    const TextFragment& f = m_fragments[std::size_t(i)];
    m_caption->set_position({f.left, f.top});
    math::Dimensions2<int> size(f.right - f.left, f.bottom - f.top);
    m_caption->adjust_dimensions(size);
    m_caption->set_dimensions(size);
    m_caption->set_text(f.text);
    // The countdown starts afresh; time by which the previous caption overran is not carried over.
    m_remaining = f.life_time;
}

float AnimationA3D_Screen::fragments_duration(int count) const {
    float sum = 0;
    // A count past the end is clipped. Life times 2, 3 and 4 with count 2 give 5, the start of
    // caption 2.
    const int n = std::min(count, int(m_fragments.size()));
    for (int i = 0; i < n; ++i)
        sum += m_fragments[std::size_t(i)].life_time;
    return sum;
}

void AnimationA3D_Screen::finish(bool hurried) {
    // The end check of a later step, or a click, before the queued pop applies: report once.
    if (m_reported)
        return;
    // Set before the pop and the callback, so a nested call to finish() returns at once.
    m_reported = true;
    pop_story_screen(screen_system());
    // The local copy keeps the callable alive even if the callback releases this screen.
    const Callback callback = m_on_finished;
    if (callback)
        callback(hurried);
}

void AnimationA3D_Screen::start_show_effect() {
    BasicScreen::start_show_effect();
    // The switch is refreshed before it is read. A screen without captions ends here too, even if
    // it has an animation.
    config_skip.sync();
    if (m_fragments.empty() || config_skip.value())
        finish(false);
}

void AnimationA3D_Screen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    if (m_reported || m_current >= int(m_fragments.size()))
        return;
    // Converts screen time to animation time. A 10 second animation with a play time of 5 moves 10
    // / 5 * 0.1 = 0.2 seconds in a step of 0.1.
    if (m_render->has_animation() && m_play_time > 0)
        m_render->update(m_render->duration() / m_play_time * dt);
    m_caption->update_typing(dt);
    m_remaining -= dt;
    // The last caption is hidden rather than replaced, and its hidden state is what the end check
    // below waits for.
    if (m_remaining <= 0) {
        if (m_current + 1 < int(m_fragments.size()))
            show_text_fragment(m_current + 1);
        else
            m_caption->hide();
    }
    if (!m_caption->is_visible() && animation_finished())
        finish(false);
}

void AnimationA3D_Screen::on_click() {
    BasicScreen::on_click();
    // Both values are in screen seconds: a is the start of the current caption, b the animation's
    // position converted back from its own time. With captions of 4 seconds each, a duration of 10
    // and a play time of 5, animation time 9 in caption 1 gives a = 4 and b = 4.5; the difference
    // 0.5 is a quick click and closes the screen.
    const float a = fragments_duration(m_current);
    const float duration = m_render->has_animation() ? m_render->duration() : 0.0f;
    const float b = duration > 0 ? m_render->time() / duration * m_play_time : 0.0f;
    if (b - a < quick_click_seconds) {
        finish(!animation_finished());
        return;
    }
    if (m_current + 1 < int(m_fragments.size())) {
        // The animation must jump along with the caption, or the next click would measure from the
        // wrong place. With the same numbers, leaving caption 0 gives e = 4 and an animation time
        // of 10 / 5 * 4 = 8.
        const float e = fragments_duration(m_current + 1);
        show_text_fragment(m_current + 1);
        if (m_render->has_animation() && m_play_time > 0)
            m_render->set_time(duration / m_play_time * e);
        return;
    }
    finish(false);
}

void AnimationA3D_Screen::on_close() {
    // Reports true while the animation is still running, false once it has ended or when there is
    // none.
    finish(!animation_finished());
}

void AnimationA3D_Screen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (!g)
        return;
    m_render->set_position(0.0f, 0.0f);
    m_render->draw(*g);
    // Drawn last, so that the overlay lies over the animation.
    draw_story_debug_overlay(g);
}

} // namespace tarvo::game::gui
