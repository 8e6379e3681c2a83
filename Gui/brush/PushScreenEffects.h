#pragma once
// The two transitions with which a game screen shows itself over the darkening screen below:
// revealed along a recorded brush stroke, or fading in while horizontal bands of it swing.
// Both need the 3D display: without it the brush ends at once and the wave starts complete.
#include "Gui/brush/BrushEffect.h"
#include "popcap/ScreenEffect.h"
#include "support/ImagesCache.h"

#include <memory>
#include <string>

namespace Sexy {
class Image;
class MemoryImage;
class SexyAppBase;
} // namespace Sexy

namespace tarvo::game::gui {

class BasicScreen;

// The screen's backdrop alpha (0..1) times progress, as a colour alpha.
int push_veil_alpha(float backdrop_alpha, float progress);

class BrushPushScreenEffect : public popcap::PushScreenEffect {
public:
    // brush_path: the node of "time", "brush_data_fname" and "box_for_brush".
    BrushPushScreenEffect(BasicScreen* screen, const std::string& brush_path);
    ~BrushPushScreenEffect() override;

    void stop() override;
    void start() override;
    // One application step of the stroke: the transition lasts "time" seconds.
    bool is_running() override;
    void draw(Sexy::Graphics* g) override;

    const std::string& brush_path() const { return m_brush_path; }
    const BrushEffect& brush() const { return m_brush; }

private:
    bool active() const;

    Sexy::SexyAppBase* m_app;
    lib::ImagesCache m_cache;
    std::string m_brush_path;
    int m_box_left = 0, m_box_top = 0, m_box_right = 0, m_box_bottom = 0;
    Sexy::Image* m_background = nullptr;
    BrushEffect m_brush;
};

class WavePushScreenEffect : public popcap::PushScreenEffect {
public:
    // Reads "menu/wave_push_screen_effect"; a missing value raises the skin's error.
    explicit WavePushScreenEffect(BasicScreen* screen);
    ~WavePushScreenEffect() override;

    void stop() override;
    void start() override;
    // One application step of advance: the wave runs until it is complete.
    bool is_running() override;
    bool advance(float dt) override;
    void draw(Sexy::Graphics* g) override;

    float progress() const { return m_progress; }
    float amplitude() const { return m_amplitude; }
    float phase() const { return m_phase; }

private:
    Sexy::SexyAppBase* m_app;
    std::unique_ptr<Sexy::MemoryImage> m_screen_image;
    float m_progress = 0.0f;
    float m_fade_speed = 0.0f;
    int m_segment_height = 1;
    float m_phase = 0.0f;
    float m_amplitude = 0.0f;
    float m_wave_speed = 0.0f;
    float m_amplitude_max = 0.0f;
    float m_stretching = 0.0f;
};

// "WavePushScreenEffect" or "BrushPushScreenEffect" (its node skin_path + "/BrushPushScreenEffect"
// unless skin_path names another in "BrushPushScreenEffect_skin_path"); null for anything else.
popcap::PushScreenEffect* create_push_screen_effect(BasicScreen* screen, const std::string& type,
                                                    const std::string& skin_path);
// Makes the game screens take their transitions from create_push_screen_effect.
void install_push_screen_effects();

} // namespace tarvo::game::gui
