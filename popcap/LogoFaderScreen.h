#pragma once
// A queue of logos shown one after another over a full-window backdrop: each fades in, stays
// and fades out; a click or a key skips the rest. The logos advance by one fixed step per
// drawn frame, so a slow frame never makes a logo jump.
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <string>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
class Color;
} // namespace Sexy

namespace tarvo::popcap {

class LogoFaderScreen;
namespace a3d {
class Animation;
class AnimationRender;
} // namespace a3d

class LogoFaderObject {
public:
    virtual ~LogoFaderObject() = default;
    virtual void update(float elapsed) = 0;
    virtual void draw(Sexy::Graphics* g, float alpha) = 0;
    // Seconds fully visible; a negative answer asks for the screen's default.
    virtual float show_time(LogoFaderScreen* screen) = 0;
};

// A picture stretched over the whole window, faded through its alpha.
class ImageLogoFaderObject : public LogoFaderObject {
public:
    explicit ImageLogoFaderObject(boost::shared_ptr<Sexy::Image> image);
    void update(float) override {}
    void draw(Sexy::Graphics* g, float alpha) override;
    float show_time(LogoFaderScreen*) override { return -1.0f; }

private:
    boost::shared_ptr<Sexy::Image> m_image;
};

// An ".a3d" animation played through the installed animation library: it runs at its own
// pace (its sounds play), draws until it has finished whatever the fade, and stays fully
// visible for its length less the two fades.
class A3DLogoFaderObject : public LogoFaderObject {
public:
    explicit A3DLogoFaderObject(boost::shared_ptr<a3d::AnimationRender> render);
    void update(float elapsed) override;
    void draw(Sexy::Graphics* g, float alpha) override;
    float show_time(LogoFaderScreen* screen) override;
    const boost::shared_ptr<a3d::AnimationRender>& render() const { return m_render; }

private:
    boost::shared_ptr<a3d::AnimationRender> m_render;
};

// A Flash movie. There is no Flash player on this platform: the logo says so once in the log,
// draws nothing over the backdrop and takes no showing time, so the sequence moves on after
// its fades.
class FlashLogoFaderObject : public LogoFaderObject {
public:
    explicit FlashLogoFaderObject(const std::string& movie_path);
    static bool can_play() { return false; }
    void update(float) override {}
    void draw(Sexy::Graphics*, float) override {}
    float show_time(LogoFaderScreen*) override { return 0.0f; }
    const std::string& movie_path() const { return m_movie_path; }

private:
    std::string m_movie_path;
};

// Turns a click or a key press anywhere into its callback; the event stays unhandled, so the
// screen still sees it.
class CancelControl : public Control {
public:
    CancelControl(Control* parent, boost::function<void()> on_cancel);
    EventAccepted accept_event(const events::Event& event) override;
    EventHandled handle_event(const events::Event& event) override;

private:
    boost::function<void()> m_on_cancel;
};

class LogoFaderScreen : public BasicScreen {
public:
    struct Impl {
        enum Phase { idle = 0, fading_in = 1, showing = 2, fading_out = 3 };

        Impl(LogoFaderScreen* screen, Control* parent);
        ~Impl();
        Impl(const Impl&) = delete;
        Impl& operator=(const Impl&) = delete;

        // A black-or-other image of the window's size, drawn under every logo.
        void make_backdrop(const Sexy::Color& color);
        // Drops the remaining logos and reports completion; the phase stays.
        void skip();
        void advance_phase();

        std::list<boost::shared_ptr<LogoFaderObject>> m_logos;
        std::unique_ptr<Sexy::MemoryImage> m_backdrop;
        float m_default_show_time = 2.0f;
        float m_fade_time = 2.0f;
        float m_time_left = 0.0f;
        bool m_drawn_since_step = true;
        int m_phase = idle;
        bool m_skippable = true;
        float m_step_time = 0.032f;
        boost::function<void()> m_on_complete;
        LogoFaderScreen* m_screen;
        Control* m_parent;
        CancelControl m_cancel;
    };

    // No skin path: no resource group; the root control covers the window.
    explicit LogoFaderScreen(ScreenSystem* system);
    ~LogoFaderScreen() override;

    void set_default_show_time(float seconds) { m_impl->m_default_show_time = seconds; }
    void set_fade_time(float seconds) { m_impl->m_fade_time = seconds; }
    float fade_time() const { return m_impl->m_fade_time; }
    void set_step_time(float seconds) { m_impl->m_step_time = seconds; }
    void set_skippable(bool skippable) { m_impl->m_skippable = skippable; }
    // Called when the queue has run out, and again at every step while it stays empty.
    void set_completion_callback(boost::function<void()> callback) {
        m_impl->m_on_complete = std::move(callback);
    }
    void add_logo(boost::shared_ptr<LogoFaderObject> logo) {
        m_impl->m_logos.push_back(std::move(logo));
    }
    void add_image_logo(const boost::shared_ptr<Sexy::Image>& image);
    // A new playback of the animation; nothing without the animation library.
    void add_a3d_logo(const boost::shared_ptr<a3d::Animation>& animation);
    // Queues nothing where no movie can play, with a record in the log; false then.
    bool add_flash_logo(const std::string& movie_path);
    void set_backdrop_color(const Sexy::Color& color) { m_impl->make_backdrop(color); }
    Impl& state() { return *m_impl; }

    void on_calculate(float dt) override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
