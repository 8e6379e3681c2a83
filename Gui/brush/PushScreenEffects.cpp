/*
 * Runs the brush and wave transitions of a game screen. In both, start captures the screen's
 * picture, is_running moves the effect on by one application step and tells whether it goes on,
 * draw paints the state that step left, and stop releases what was held. The brush leaves its
 * timing and revealed picture to BrushEffect, while the wave computes its own fade and swing. The
 * factory at the end picks the class by type name and is handed to the screens by the install
 * function.
 */
#include "Gui/brush/PushScreenEffects.h"

#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/PushScreenEffectHolder.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "logic/scene/ObjContours.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/App.h"
#include "popcap/ScreenCapture.h"
#include "popcap/ScreenControl.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/ImagePartsGrid.h"
#include "support/ImageRegularTriangles.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tarvo::game::gui {

namespace {

LogChannel brush_push_log("Game.BrushPushScreenEffect", log_bit_info);
LogChannel wave_push_log("Game.WavePushScreenEffect", log_bit_info);

popcap::ConfigValueReadOnly<bool> config_brush_disable("debug/@BrushPushScreenEffect_disable",
                                                       false);
using popcap::config_debug_out;
using popcap::config_draw_control_rect;

const char* const brush_node = "menu/BrushPushScreenEffect";
const char* const wave_node = "menu/wave_push_screen_effect";
const char* const brush_image_path = "data/Gui/Effects/BrushPushScreenEffect/brush";
const char* const start_sound = "data/Sound/Game/BrushPushScreenEffect/start";

// No application counts as no 3D display.
bool is_3d(const Sexy::SexyAppBase* app) {
    return app && app->mIs3D;
}

int app_width(const Sexy::SexyAppBase* app) {
    return app ? app->mWidth : 0;
}

int app_height(const Sexy::SexyAppBase* app) {
    return app ? app->mHeight : 0;
}

// The screen's host polls an effect once per application step: each poll advances it by that
// step, so that the transition lasts its time whatever the step and the frame rate.
float app_step(const popcap::BasicScreen* screen, const Sexy::SexyAppBase* app) {
    // The screen's own system is asked first, then the application. A step of 20 ms gives 0.02 s.
    if (const auto* system =
            screen ? dynamic_cast<const ScreenSystem*>(screen->screen_system()) : nullptr)
        return float(system->step_milliseconds()) / 1000.0f;
    if (const auto* shell = dynamic_cast<const popcap::App*>(app))
        return float(shell->update_step_ms()) / 1000.0f;
    // The plain frame time is the last resort; with no application either, the step is 0 and no
    // time passes.
    return app ? float(app->mFrameTime) / 1000.0f : 0.0f;
}

// Blackens the whole application area, not just the screen's own rectangle, and puts the caller's
// colour back.
void draw_veil(Sexy::Graphics& g, const Sexy::SexyAppBase* app, float backdrop, float progress) {
    const Sexy::Color old = g.GetColor();
    g.SetColor(Sexy::Color(0, 0, 0, push_veil_alpha(backdrop, progress)));
    g.FillRect(0, 0, app_width(app), app_height(app));
    g.SetColor(old);
}

// Returns a reference, so callers need no null test. The wave hits the error in its constructor,
// the brush in start and only when it is active.
popcap::Skin& common_skin_or_raise() {
    popcap::Skin* common = popcap::common_skin();
    if (!common)
        TARVO_THROW(Exception, "The push screen effect needs the common skin");
    return *common;
}

} // namespace

// Adding 0.5 before the cut rounds to nearest: 0.5 * 0.5 * 255 is 63.75 and gives 64. Nothing is
// clamped here, so callers keep progress at 1 or below.
int push_veil_alpha(float backdrop_alpha, float progress) {
    return int(backdrop_alpha * progress * 255.0f + 0.5f);
}

// Brush transition.

BrushPushScreenEffect::BrushPushScreenEffect(BasicScreen* screen, const std::string& brush_path)
    : PushScreenEffect(screen), m_app(Sexy::gSexyAppBase), m_brush_path(brush_path) {}

BrushPushScreenEffect::~BrushPushScreenEffect() = default;

// Start, polling and drawing all ask this first. When it is false, start captures nothing,
// is_running reports the end at once and draw paints nothing.
bool BrushPushScreenEffect::active() const {
    return !config_brush_disable.value() && is_3d(m_app);
}

void BrushPushScreenEffect::start() {
    if (!active())
        return;
    popcap::Skin& common = common_skin_or_raise();
    // Shared ownership, because without a box this very picture becomes the brush's target.
    const boost::shared_ptr<Sexy::MemoryImage> captured(popcap::create_screen_image(screen()));
    auto* root = dynamic_cast<popcap::ScreenControl*>(screen()->control());
    // Borrowed, not owned. Draw puts it under the revealed picture; a control of another type
    // leaves it null and nothing is painted there.
    m_background = root ? root->background_image() : nullptr;
    boost::shared_ptr<Sexy::MemoryImage> target;
    const std::string box_node = m_brush_path + "/box_for_brush";
    if (common.value_exists(box_node, "position")) {
        const math::Point2<int> at = common.position(box_node);
        const math::Dimensions2<int> size = common.dimensions(box_node);
        // The box is kept relative to the screen's corner, and draw adds the control's position.
        // Position (100, 80) and size 400 by 300 give right 500 and bottom 380.
        m_box_left = at.x;
        m_box_top = at.y;
        m_box_right = at.x + size.width;
        m_box_bottom = at.y + size.height;
        // An empty box, or one reaching outside the capture, leaves target null, and the brush is
        // then given no picture.
        if (at.x >= 0 && at.y >= 0 && size.width > 0 && size.height > 0 &&
            at.x + size.width <= captured->GetWidth() &&
            at.y + size.height <= captured->GetHeight()) {
            // The box's part is copied to (0, 0), so the brush works in coordinates that start at
            // the box's corner.
            target = boost::make_shared<Sexy::MemoryImage>();
            target->Create(size.width, size.height);
            Sexy::Graphics part(target.get());
            part.DrawImage(captured.get(), 0, 0, Sexy::Rect(at.x, at.y, size.width, size.height));
        }
    } else {
        m_box_left = m_box_top = 0;
        m_box_right = captured->GetWidth();
        m_box_bottom = captured->GetHeight();
        target = captured;
    }
    const int mesh_step = common.int_value(brush_node, "regular_triangles_mesh_width", 10);
    const std::string kind_name = common.string_value(brush_node, "image_type");
    // Without a name the simple kind is used and the name lookup is skipped.
    const int kind = kind_name.empty() ? brush_image_simple : brush_image_kind_from_name(kind_name);
    m_brush.set_image(target, kind, mesh_step);
    const std::string stroke = common.string_value(m_brush_path, "brush_data_fname");
    try {
        m_brush.read(stroke);
    } catch (const std::exception& e) {
        // The screen still shows: the stroke of no length finishes at once.
        log_error_channel.record()
            << "BrushPushScreenEffect " << m_brush_path << ": " << e.what() << std::endl;
    }
    // Also reached after a failed read, so that the polling finds an effect that was started.
    m_brush.start_playing(brush_reveal, common.float_value(m_brush_path, "time"));
    popcap::play_sound(start_sound, false, false);
    brush_push_log.record() << "BrushPushScreenEffect::start(), " << m_brush_path << ", "
                            << m_brush.duration() << " s" << std::endl;
}

// Polling has a side effect: it moves the stroke on. A second call in the same application step
// would make the transition run faster.
bool BrushPushScreenEffect::is_running() {
    if (!active())
        return false;
    if (m_brush.state() == brush_playing)
        m_brush.update_playing(app_step(screen(), m_app));
    return !m_brush.is_finished();
}

void BrushPushScreenEffect::draw(Sexy::Graphics* g) {
    if (!active() || !g)
        return;
    const float playing = m_brush.playing_time();
    // A stroke with no playing time counts as complete, which also avoids dividing by zero. After
    // 0.5 s of 2 s the progress is 0.25.
    const float progress = playing > 0 ? m_brush.played_time() / playing : 1.0f;
    draw_veil(*g, m_app, screen()->backdrop_alpha(), std::min(progress, 1.0f));
    const math::Point2<int> origin = screen()->control()->position();
    // Painted before the brush's picture, so that the revealed parts cover it.
    if (m_background)
        g->DrawImage(m_background, origin.x, origin.y);
    const math::Point2<int> at(origin.x + m_box_left, origin.y + m_box_top);
    const int kind = m_brush.image_kind();
    const auto& working = m_brush.image();
    if (kind == brush_image_from_parts) {
        m_brush.parted_image().draw(*g, at);
    } else if (kind == brush_image_regular_triangles) {
        if (working) {
            ImageRegularTriangles& mesh = m_brush.mesh();
            // The mesh corner sits half a pixel up and left of the whole-pixel position. The mesh
            // is moved only when its first point is elsewhere, so a screen at rest does not move
            // it every frame.
            const math::PointF corner(float(at.x) - 0.5f, float(at.y) - 0.5f);
            const math::PointF current = mesh.point_position(0, 0);
            if (current.x != corner.x || current.y != corner.y)
                mesh.set_position(corner);
            g->DrawTrianglesTex(working.get(), mesh.triangles(), int(mesh.triangle_count()));
            if (config_debug_out.value()) {
                const Sexy::TriangleVertex* t = mesh.triangles();
                g->SetColor(Sexy::Color(255, 0, 0));
                for (unsigned i = 0; i < mesh.triangle_count(); ++i)
                    for (int k = 0; k < 3; ++k) {
                        // Three vertices in a row make one triangle; the remainder closes it with
                        // the edges 0-1, 1-2 and 2-0.
                        const Sexy::TriangleVertex& a = t[3 * i + k];
                        const Sexy::TriangleVertex& b = t[3 * i + (k + 1) % 3];
                        g->DrawLine(int(a.x), int(a.y), int(b.x), int(b.y));
                    }
            }
        }
    } else if (working) {
        g->DrawImage(working.get(), at.x, at.y);
    }
    if (config_draw_control_rect.value() && working) {
        g->SetColor(Sexy::Color(255, 0, 0));
        g->DrawRect(at.x, at.y, working->GetWidth(), working->GetHeight());
    }
    // The brush itself comes last, on top of what it reveals, and only while the stroke plays. Its
    // position is relative to the box, hence the offset by at; the skin's shift is added to line
    // the picture up.
    if (m_brush.state() == brush_playing) {
        const math::Point2<float> p = m_brush.position();
        const math::Vector2<int> shift = skin_common_vector2i(brush_node, "brush_shift");
        if (const auto brush = m_cache.load_image(brush_image_path))
            g->DrawImage(brush.get(), at.x + int(p.x) + shift.x, at.y + int(p.y) + shift.y);
    }
}

// Drops the cached brush picture as well as the stroke. A later start loads the stroke again, and
// the next draw the picture.
void BrushPushScreenEffect::stop() {
    m_cache.clear();
    m_brush.clear();
}

// Wave transition.

WavePushScreenEffect::WavePushScreenEffect(BasicScreen* screen)
    : PushScreenEffect(screen), m_app(Sexy::gSexyAppBase) {
    popcap::Skin& common = common_skin_or_raise();
    // Turns a duration into progress per second: a fade_time of 0.5 s gives 2, so a 0.02 s step
    // adds 0.04 and the fade takes about 25 steps.
    m_fade_speed = 1.0f / common.float_value(wave_node, "fade_time");
    // A band holds a row at least.
    m_segment_height = std::max(1, common.int_value(wave_node, "segment_height"));
    m_wave_speed = common.float_value(wave_node, "wave_speed");
    m_amplitude_max = common.float_value(wave_node, "wave_amplitude_max");
    m_stretching = common.float_value(wave_node, "wave_stretching");
}

WavePushScreenEffect::~WavePushScreenEffect() = default;

void WavePushScreenEffect::start() {
    m_progress = 0.0f;
    m_phase = 0.0f;
    m_screen_image.reset(popcap::create_screen_image(screen()));
    // Without 3D the first poll already reports the end, and that poll also brings the amplitude
    // to 0.
    if (!is_3d(m_app))
        m_progress = 1.0f;
    wave_push_log.record() << "WavePushScreenEffect::start(), progress " << m_progress << std::endl;
}

bool WavePushScreenEffect::is_running() {
    return advance(app_step(screen(), m_app));
}

bool WavePushScreenEffect::advance(float dt) {
    PushScreenEffect::advance(dt);
    m_phase += dt * m_wave_speed;
    // Uses the progress from before this step, so the first step swings by the full maximum. With
    // a maximum of 20, progress 0.25 gives 15.
    m_amplitude = (1.0f - m_progress) * m_amplitude_max;
    m_progress = std::min(1.0f, m_progress + dt * m_fade_speed);
    return m_progress < 1.0f;
}

void WavePushScreenEffect::draw(Sexy::Graphics* g) {
    if (!g)
        return;
    draw_veil(*g, m_app, screen()->backdrop_alpha(), m_progress);
    if (!m_screen_image)
        return;
    Sexy::MemoryImage* image = m_screen_image.get();
    const int w = image->GetWidth(), h = image->GetHeight();
    // The halves are subtracted as ints, so a capture larger than the application gets a negative
    // corner and stays centred: 800 against 1024 gives 400 - 512 = -112.
    const int x0 = int(unsigned(app_width(m_app)) / 2u) - int(unsigned(w) / 2u);
    const int y0 = int(unsigned(app_height(m_app)) / 2u) - int(unsigned(h) / 2u);
    const Sexy::Color old_color = g->GetColor();
    const bool old_colorize = g->GetColorizeImages();
    // White keeps the picture's colours, and the alpha follows the progress. It affects images
    // only while colorizing is on, so both settings are saved above and put back after the loop.
    g->SetColor(Sexy::Color(255, 255, 255, int(m_progress * 255.0f + 0.5f)));
    g->SetColorizeImages(true);
    const bool soft = !is_3d(m_app);
    // Ends because the constructor keeps the band height at 1 or more. A height of 50 with bands
    // of 20 gives 20, 20 and 10 rows, or 21, 21 and 10 in software.
    for (int r = 0; r < h; r += m_segment_height) {
        const int end = std::min(r + m_segment_height, h);
        // In software a band overlaps the next by a row, so that no seam shows between them.
        const int rows = end - r + (soft && end < h ? 1 : 0);
        // The row number shifts the phase, so that bands swing one after another. With phase 0,
        // stretching 0.1 and amplitude 10, row 20 moves by sin(2) * 10, about 9.1 pixels right.
        const float x = float(x0) + std::sin(m_phase + m_stretching * float(r)) * m_amplitude;
        g->DrawImageF(image, x, float(y0 + r), Sexy::Rect(0, r, w, rows));
    }
    g->SetColor(old_color);
    g->SetColorizeImages(old_colorize);
}

// Without the capture, draw paints just the veil until the next start.
void WavePushScreenEffect::stop() {
    m_screen_image.reset();
}

popcap::PushScreenEffect* create_push_screen_effect(BasicScreen* screen, const std::string& type,
                                                    const std::string& skin_path) {
    // The result is a bare new object, so whoever calls this has to take ownership of it.
    if (type == "WavePushScreenEffect")
        return new WavePushScreenEffect(screen);
    if (type != "BrushPushScreenEffect")
        return nullptr;
    // The default goes in first and stands when there is no common skin; that is not an error at
    // this point.
    std::string brush_path = skin_path + "/BrushPushScreenEffect";
    if (popcap::Skin* common = popcap::common_skin())
        common->try_string_value(skin_path, "BrushPushScreenEffect_skin_path", brush_path);
    return new BrushPushScreenEffect(screen, brush_path);
}

void install_push_screen_effects() {
    set_push_screen_effect_factory(&create_push_screen_effect);
}

} // namespace tarvo::game::gui
