/*
 * Flies a fairy sprite along a random path over the scene and turns a press close to it into a
 * catch. The constructor picks the leaving time, loads the pictures, sets up the path and
 * subscribes to two game packets. After that, update moves the path first and then the sprite that
 * follows it, while draw and the press test read the path's position. Leaving and being caught
 * both raise the same flag for a last flight, whose end makes the renderer finished. The hint
 * reward is paid in the destructor, so it depends on the owner destroying the finished renderer.
 */
#include "Gui/scene/effects/FairyRenderer.h"

#include "Gui/render/DrawKeys.h"
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/RandomFlightPath.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/ObjsGlobals.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"
#include "support/RandomSounds.h"

#include <algorithm>
#include <cmath>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel fairy_log("Game.FairyRenderer", log_bit_info);

// Shortest and longest stay in game seconds; the constructor picks a random moment between them.
popcap::ConfigValueReadOnly<float> config_disappear_interval_min("fairy/@disappear_interval_min",
                                                                 20.0f);
popcap::ConfigValueReadOnly<float> config_disappear_interval_max("fairy/@disappear_interval_max",
                                                                 30.0f);

const char* const fairy_node = "menu/game/fairy";
const char* const fairy_image = "data/Gui/Images/fairy_hint";
const char* const light_image_path = "data/Gui/Images/fairy_hint_light";
const char* const kill_sound = "data/Sound/Game/fairy_kill";
const char* const miss_sound = "data/Sound/Game/fairy_miss";
// The fairy fades over this last stretch of its way into the hint button.
constexpr float fade_distance = 100.0f;
// The application's own step when there is no screen stack to ask.
constexpr float default_step_seconds = 0.01f;
constexpr float screen_width = 1024.0f;
constexpr float screen_height = 768.0f;

using P = math::Point2<float>;

float step_seconds() {
    ScreenSystem* screens = screen_system();
    return screens ? float(screens->step_milliseconds()) / 1000.0f : default_step_seconds;
}

// Truncates towards zero. The press test passes both the mouse and the fairy through it, so the
// two are compared in whole pixels.
math::Point2<int> truncated_point(const P& p) {
    return {int(p.x), int(p.y)};
}

// White with colorizing on leaves the picture's colours alone and scales only its opacity. Mode,
// colour and colorize flag are put back because the same Graphics goes on to draw other things.
void draw_tinted(Sexy::Graphics& g, Sexy::Image& image, const P& at, int alpha, int mode) {
    const int old_mode = g.GetDrawMode();
    const bool old_colorize = g.GetColorizeImages();
    const Sexy::Color old_color = g.GetColor();
    g.SetDrawMode(mode);
    g.SetColor(Sexy::Color(255, 255, 255, alpha));
    g.SetColorizeImages(true);
    g.DrawImageF(&image, at.x, at.y);
    g.SetColor(old_color);
    g.SetColorizeImages(old_colorize);
    g.SetDrawMode(old_mode);
}

} // namespace

FairySettings read_fairy_settings() {
    FairySettings s;
    popcap::Skin* common = popcap::common_skin();
    if (!common)
        return s;
    // Each key falls back to the value the struct already holds, so a missing key, like a missing
    // skin, leaves the default.
    s.speed_average = common->float_value(fairy_node, "speed_average", s.speed_average);
    s.num_points = common->int_value(fairy_node, "num_points", s.num_points);
    s.speed_after_click = common->float_value(fairy_node, "speed_after_click", s.speed_after_click);
    s.animation_num_rows =
        common->int_value(fairy_node, "animation_num_rows", s.animation_num_rows);
    s.animation_time = common->float_value(fairy_node, "animation_time", s.animation_time);
    return s;
}

P random_offscreen_point(const P& size) {
    const float w = size.x / 2, h = size.y / 2;
    // The corners run clockwise from the top left. For a size of 40 x 60 they are (-20, -30),
    // (1044, -30), (1044, 798) and (-20, 798).
    const P corners[4] = {{-w, -h},
                          {screen_width + w, -h},
                          {screen_width + w, screen_height + h},
                          {-w, screen_height + h}};
    // Sides 0 to 2 are top, right and bottom. The left side would run from corner 3 back to corner
    // 0, and side + 1 would then overrun the array.
    const int side = os::rand() % 3;
    const P& a = corners[side];
    const P& b = corners[side + 1];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const float along = os::random_unit() * length;
    // Guards the division below. As an example of the normal case, the right side for a 40 x 60
    // size is 828 long, so a draw of 0.5 goes 414 along it and gives (1044, 384).
    if (length <= 0)
        return a;
    return {a.x + (b.x - a.x) / length * along, a.y + (b.y - a.y) / length * along};
}

struct FairyRenderer::Impl {
    explicit Impl(float step) : path(step) {}

    logic::GamePacketClient client;
    lib::ImagesCache images;
    RandomFlightPath path;
    popcap::AnimationSpot spot;
    // The spot is handed only the raw pointer, so this reference keeps the picture alive while the
    // spot uses it.
    boost::shared_ptr<Sexy::Image> image;
    boost::shared_ptr<Sexy::Image> light;
    FairySettings settings;
    math::Dimensions2<int> size;
    float leave_time = 0;
    bool caught = false;
    // Set by either last flight, out of the screen or into the hint button.
    bool final_flight = false;
};

FairyRenderer::FairyRenderer(popcap::Control* control)
    : BasicGameRenderer(control, draw_keys::topmost_layer, draw_keys::fairy_order),
      m(std::make_unique<Impl>(step_seconds())) {
    SceneDesktop* desktop = scene_desktop(control);
    m->settings = read_fairy_settings();
    const float min = config_disappear_interval_min.value();
    const float max = config_disappear_interval_max.value();
    // An absolute scene time, not a countdown: created at 100 s with the default bounds and a draw
    // of 0.5, the fairy leaves at 125 s.
    m->leave_time =
        (desktop ? desktop->scene_game_time() : 0.0f) + min + (max - min) * os::random_unit();

    m->image = m->images.load_image(fairy_image);
    if (m->image) {
        // The row count is held to at least 1 here and in the height below, where a setting of 0
        // would divide by zero. A strip 400 high with 8 rows gives frames 50 high.
        lib::set_image_rows(m->image.get(), std::max(m->settings.animation_num_rows, 1));
        m->spot.set_image(m->image.get());
        m->size = m->spot.size();
        // Without a frame layout the strip is cut by its rows alone.
        if (m->size.width <= 0 || m->size.height <= 0)
            m->size = {m->image->GetWidth(),
                       m->image->GetHeight() / std::max(m->settings.animation_num_rows, 1)};
    }
    const P size(float(m->size.width), float(m->size.height));
    m->path.set_position(random_offscreen_point(size));
    math::RectI area = desktop ? desktop->scene_play_area() : math::RectI();
    // The path steers the fairy's centre, so the area shrinks by half a frame on each side to keep
    // the whole picture inside: a frame 40 wide turns 0..1024 into 20..1004.
    area.left += m->size.width / 2;
    area.right -= m->size.width / 2;
    area.top += m->size.height / 2;
    area.bottom -= m->size.height / 2;
    m->path.set_area_rect(math::Rect::from_ints(area.left, area.top, area.right, area.bottom));
    // The clamp comes before the cast, because a negative count would turn into a huge unsigned
    // one.
    m->path.set_speed_and_points(m->settings.speed_average,
                                 unsigned(std::max(m->settings.num_points, 1)));
    if (m->image) {
        m->spot.set_loop(true);
        m->spot.set_play_time(m->settings.animation_time);
        m->spot.set_time(0);
        m->spot.play();
    }
    // Puts the sprite at the path's start, so that a draw before the first update finds it in the
    // right place.
    place_spot();
    m->light = m->images.load_image(light_image_path);

    if (desktop)
        m->client.set_sender(desktop->scene_packet_sender());
    // A miss only plays its sound and leaves the flight as it is. The distance is truncated, so
    // 69.9 pixels still catches and 70 misses.
    m->client.subscribe(logic::GamePacketType::select_press, [this](const logic::GameAction&) {
        if (press_distance() >= catch_distance) {
            lib::play_sound_rand(miss_sound);
            return;
        }
        // A second press on its way restarts the flight into the button from where it is.
        m->caught = true;
        // Also keeps update from sending a caught fairy out of the screen when its leaving time
        // comes.
        m->final_flight = true;
        m->path.set_speed(m->settings.speed_after_click);
        m->path.fly_to(tip_centre());
        lib::play_sound_rand(kill_sound);
    });
    // Uses the same distance test as the press, so whatever would catch the fairy is also refused
    // as a scene click. The flag is only ever cleared here, which leaves a refusal by another
    // listener standing.
    m->client.subscribe(logic::GamePacketType::query_scene_click,
                        [this](const logic::GameAction& action) {
                            auto* allowed = action.data<logic::GameActionData_Value<bool>>();
                            if (allowed && press_distance() < catch_distance)
                                allowed->value = false;
                        });
}

FairyRenderer::~FairyRenderer() {
    // Both handlers capture this, so they have to be gone before the members they use. The reward
    // follows the catch alone, not the arrival: a caught fairy destroyed halfway still pays.
    m->client.disconnect_all();
    if (!m->caught)
        return;
    SceneDesktop* desktop = scene_desktop(control);
    if (logic::Game* game = desktop ? desktop->scene_game() : nullptr)
        game->add_tip_progress(logic::config_fairy_tip_progress_inc.value());
}

// Without a desktop the mouse counts as (0, 0). For a mouse at (130, 140) and a fairy at (100,
// 100) the result is 50, a catch.
int FairyRenderer::press_distance() const {
    SceneDesktop* desktop = scene_desktop(control);
    const math::Point2<int> mouse =
        truncated_point(desktop ? desktop->scene_mouse_position() : P());
    const math::Point2<int> at = truncated_point(m->path.position());
    const double dx = mouse.x - at.x, dy = mouse.y - at.y;
    return int(std::sqrt(dx * dx + dy * dy));
}

P FairyRenderer::tip_centre() const {
    SceneDesktop* desktop = scene_desktop(control);
    const math::Point2<int> c =
        desktop ? desktop->scene_tip_button_rect().center() : math::Point2<int>();
    return {float(c.x), float(c.y)};
}

bool FairyRenderer::is_finished() {
    return m->path.is_finished() || !m->spot.image();
}

void FairyRenderer::draw(Sexy::Graphics& g) {
    const P at = m->path.position();
    const P light_at = m->light ? P(at.x - float(m->light->GetWidth()) / 2,
                                    at.y - float(m->light->GetHeight()) / 2)
                                : P();
    if (m->caught) {
        const P tip = tip_centre();
        // Capped at the fade distance, so farther out f is exactly 255 and the ordinary drawing
        // below is used. At 50 pixels from the button f is 127, and at the button itself 0.
        const float r = std::min(std::hypot(tip.x - at.x, tip.y - at.y), fade_distance);
        const int f = int(r * 255 / fade_distance);
        if (f != 255) {
            if (m->light)
                draw_tinted(g, *m->light, light_at, f, Sexy::Graphics::DRAWMODE_ADDITIVE);
            m->spot.set_color(Sexy::Color(255, 255, 255, f));
            m->spot.on_draw(&g);
            // The spot keeps its colour between draws, so it goes back to opaque white.
            m->spot.set_color(Sexy::Color(255, 255, 255, 255));
            return;
        }
    }
    // The glow goes first, so the fairy lies on top of it.
    if (m->light)
        draw_tinted(g, *m->light, light_at, 255, Sexy::Graphics::DRAWMODE_ADDITIVE);
    m->spot.on_draw(&g);
}

void FairyRenderer::draw_under(Sexy::Graphics&) {}

void FairyRenderer::update(float dt) {
    SceneDesktop* desktop = scene_desktop(control);
    const float now = desktop ? desktop->scene_game_time() : 0.0f;
    // The flag lets this start one flight only; without it every later update would pick a new
    // exit point. It runs before the path moves, so the flight out begins in the same step.
    if (now >= m->leave_time && !m->final_flight && m->image) {
        m->final_flight = true;
        m->path.fly_to(random_offscreen_point(P(float(m->size.width), float(m->size.height))));
    }
    m->path.update(dt);
    if (m->image)
        m->spot.on_update(dt);
    place_spot();
}

// The path holds the centre and the spot wants the top-left corner. The half size is an integer
// division, so a frame 41 wide shifts by 20. It has to follow each move of the path.
void FairyRenderer::place_spot() {
    const P at = m->path.position();
    m->spot.set_float_position(at.x - float(m->size.width / 2), at.y - float(m->size.height / 2));
}

bool FairyRenderer::visible_while_paused() const {
    return true;
}

P FairyRenderer::position() const {
    return m->path.position();
}

math::Dimensions2<int> FairyRenderer::frame_size() const {
    return m->size;
}

boost::shared_ptr<Sexy::Image> FairyRenderer::light_image() const {
    return m->light;
}

bool FairyRenderer::is_caught() const {
    return m->caught;
}

float FairyRenderer::leave_time() const {
    return m->leave_time;
}

} // namespace tarvo::game::gui
