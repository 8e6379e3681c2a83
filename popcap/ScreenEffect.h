#pragma once
// A screen's show or close animation, run while the screen's own controls are hidden. The
// screen starts it, polls is_running once per step and ends it; meanwhile a host control on
// top of every widget forwards the frame update and drawing to it and swallows all input.
#include "popcap/Control.h"

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {

class BasicScreen;
class ScreenEffectControl;

class ScreenEffect {
public:
    explicit ScreenEffect(BasicScreen* screen) : m_screen(screen) {}
    virtual ~ScreenEffect() = default;
    ScreenEffect(const ScreenEffect&) = delete;
    ScreenEffect& operator=(const ScreenEffect&) = delete;

    virtual void stop() {}
    virtual void start() {}
    // False by default: an effect that does not override it ends at the first poll.
    virtual bool is_running() { return false; }
    virtual void update(float /*dt*/) {}
    virtual void draw(Sexy::Graphics* /*g*/) {}

    void set_control(ScreenEffectControl* control) { m_control = control; }
    ScreenEffectControl* control() const { return m_control; }
    void set_running(bool running) { m_running = running; }
    bool running() const { return m_running; }

protected:
    BasicScreen* effect_screen() const { return m_screen; }

private:
    BasicScreen* m_screen;
    ScreenEffectControl* m_control = nullptr;
    bool m_running = false;
};

// The base of the push transitions.
class PushScreenEffect : public ScreenEffect {
public:
    explicit PushScreenEffect(BasicScreen* screen) : ScreenEffect(screen) {}
    BasicScreen* screen() const { return effect_screen(); }
    // Whether the effect goes on; subclasses that run longer also override is_running.
    virtual bool advance(float /*dt*/) { return false; }
};

class ScreenEffectControl : public Control {
public:
    explicit ScreenEffectControl(ScreenEffect* effect = nullptr) : m_effect(effect) {}
    ~ScreenEffectControl() override;

    void set_effect(ScreenEffect* effect) { m_effect = effect; }
    ScreenEffect* effect() const { return m_effect; }

    // Every event is taken, so nothing under the effect reacts while it runs.
    EventAccepted accept_event(const events::Event& event) override;
    EventHandled handle_event(const events::Event& event) override;
    void on_update(float dt) override;
    void on_draw(Sexy::Graphics* g) override;

private:
    ScreenEffect* m_effect;
};

} // namespace tarvo::popcap
