/*
 * Runs the big ghost of a foul from the moment it is taken over until it has faded. The
 * constructor restarts the small ghost with the big picture and takes normal control from the
 * player, and the destructor gives it back, so the two must stay paired. Presses go through
 * on_press, which tests, takes life and starts the speed-up. Update then turns that into a speed
 * factor for the ghost, and draw shows the ghost and its life bar.
 */
#include "Gui/hud/GhostRenderer.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Session.h"
#include "Gui/hud/Ghost.h"
#include "Gui/hud/HudDesktop.h"
#include "Gui/render/DrawKeys.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/DrawingFunctions.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {

// With 0.1001 a full life of 1 takes ten hits: nine leave about 0.0991 and the tenth goes below
// zero, which on_press sets to 0.
popcap::ConfigValueReadOnly<float> config_ghost_click_damage("game/@ghost_click_damage", 0.1001f);
popcap::ConfigValueReadOnly<int> config_ghost_alpha_threshold("game/@ghost_alpha_threshold", 100);
popcap::ConfigValueReadOnly<float> config_ghost_time_k("game/@ghost_time_k", 3.0f);
popcap::ConfigValueReadOnly<float> config_speed_k_max("game/@ghost_damage__speed_k_max", 2.0f);
popcap::ConfigValueReadOnly<float> config_time_speed_k_max("game/@ghost_damage__time_speed_k_max",
                                                           1.0f);
popcap::ConfigValueReadOnly<float> config_time_accel("game/@ghost_damage__time_accel", 0.5f);

const char* const big_node = "menu/game/interface/fouls/ghost_big";
const char* const big_image = "data/Gui/Images/ghost_big";
const char* const life_image = "data/Gui/Images/ghost_life";
const char* const life_background_image = "data/Gui/Images/ghost_life_background";
const char* const miss_sound = "data/Sound/Game/ghost_miss";
const char* const damage_sound = "data/Sound/Game/ghost_damage";
const char* const kill_sound = "data/Sound/Game/ghost_kill";
// The points of a chain when the skin gives none, as the small ghosts fly.
constexpr int default_points = 5;

constexpr int life_bar_hidden = 150;
// Each drawing moves it by a seventh in whole numbers: 150, 129, 111, 96 and so on. While a ghost
// lives the bar comes to rest at 6, where 6 / 7 is 0. On the way down the added 1 keeps it moving.
int life_bar_slide = life_bar_hidden;

// A damage that takes nothing would keep the foul on for good.
float click_damage() {
    const float damage = config_ghost_click_damage.value();
    return damage > 0 ? damage : config_ghost_click_damage.default_value();
}

} // namespace

int GhostRenderer::life_bar_offset() {
    return life_bar_slide;
}

void GhostRenderer::set_life_bar_offset(int offset) {
    life_bar_slide = offset;
}

GhostRenderer::GhostRenderer(popcap::Control* control, const boost::shared_ptr<Ghost>& ghost)
    : BasicGameRenderer(control, draw_keys::topmost_layer, draw_keys::ghost_order), m_ghost(ghost) {
    HudDesktop* desktop = hud_desktop(control);
    if (m_ghost) {
        const math::RectI area = desktop ? desktop->scene_play_area() : math::RectI();
        // Without its big picture the ghost flies on with its small one: a foul always shows.
        lib::ImagesCache::ImagePtr image = m_images.load_image(big_image);
        if (!image)
            image = m_ghost->image();
        // Restarts the ghost in the play area, so its old small area no longer counts. The wave
        // and the flight are set on the ghost after this.
        m_ghost->start_in_rect(image, 0,
                               math::Rect::from_ints(area.left, area.top, area.right, area.bottom));
        m_ghost->set_wave(true);
        popcap::Skin* skin = popcap::skin();
        m_base_speed = skin ? skin->float_value(big_node, "speed_average", 0.0f) : 0.0f;
        const int points =
            skin ? skin->int_value(big_node, "num_points", default_points) : default_points;
        m_ghost->set_flight(m_base_speed, 0, 0, points);
    }
    m_life_bar = m_images.load_image(life_image);
    m_life_background = m_images.load_image(life_background_image);
    // Done even without a ghost, since the destructor hands control back without looking at one.
    if (desktop)
        desktop->set_player_has_control(false);
}

GhostRenderer::~GhostRenderer() {
    if (HudDesktop* desktop = hud_desktop(control))
        desktop->set_player_has_control(true);
}

// No ghost counts as finished, so a renderer made with a null pointer ends at once.
bool GhostRenderer::is_finished() {
    return !m_ghost || m_ghost->is_gone();
}

void GhostRenderer::draw_under(Sexy::Graphics&) {}

void GhostRenderer::update(float dt) {
    if (!m_ghost)
        return;
    const float k_max = config_speed_k_max.value();
    const float accel = config_time_accel.value();
    // A zero climb time reaches the end at once.
    const float climb = accel > 0 ? dt * (k_max - 1) / accel : k_max;
    // With the defaults one hit gives half a second of climb from 1 to 2, one second at 2 and half
    // a second back to 1. The damage time runs down only at the full factor, so further hits
    // lengthen the stay there.
    if (m_damage_time > 0) {
        if (m_speed_k < k_max)
            m_speed_k = std::min(k_max, m_speed_k + climb);
        else
            m_damage_time = std::max(0.0f, m_damage_time - dt);
    } else if (m_speed_k > 1) {
        m_speed_k = std::max(1.0f, m_speed_k - climb);
    }
    // Set before the ghost's own update, so the flight of this step already has the new speed.
    m_ghost->set_speed(m_base_speed * m_speed_k);
    m_ghost->update(dt);
    // With the default factor 3 each second adds 2 seconds of play time. A factor of 1 adds
    // nothing, and a beaten ghost adds none while it fades.
    if (m_life > 0)
        if (HudDesktop* desktop = hud_desktop(control))
            if (core::Session* session = desktop->session())
                if (core::CampaignPlayer* player = session->current_player())
                    if (core::CampaignProgressBase* progress = player->progress().get())
                        progress->add_play_time(dt * (config_ghost_time_k.value() - 1));
}

// The scale must be exactly 1 because hit_test measures the frame at its natural size.
bool GhostRenderer::is_clickable() const {
    return m_ghost && m_ghost->scale() == 1 && m_life > 0;
}

bool GhostRenderer::hit_test(const math::Point2<int>& point) const {
    if (!m_ghost)
        return false;
    auto* image = dynamic_cast<Sexy::MemoryImage*>(m_ghost->image().get());
    if (!image)
        return false;
    const math::Dimensions2<int> frame = m_ghost->frame_size();
    const math::Point2<float>& centre = m_ghost->position();
    // Turns the point into a pixel of a frame centred on the ghost: with a width of 100 and a
    // centre at 300, point 310 falls on column 60.
    const int x = point.x + frame.width / 2 - int(centre.x);
    const int y = point.y + frame.height / 2 - int(centre.y);
    if (x < 0 || x >= frame.width || y < 0 || y >= frame.height)
        return false;
    // A threshold above every alpha would make the ghost unbeatable.
    const int threshold = std::min(255, config_ghost_alpha_threshold.value());
    return lib::pixel_value(*image, {x, y}, lib::pixel_test_alpha) >= threshold;
}

// A press before the ghost is grown or after it is beaten is ignored silently, while a press
// beside a living one sounds a miss.
GhostRenderer::Press GhostRenderer::on_press(const math::Point2<int>& point) {
    if (!is_clickable())
        return Press::ignored;
    if (!hit_test(point)) {
        popcap::play_sound(miss_sound, false, false);
        return Press::miss;
    }
    m_life -= click_damage();
    Press result = Press::damage;
    if (m_life <= 0) {
        m_life = 0;
        m_ghost->beat();
        result = Press::kill;
    } else {
        // Adds rather than sets, so quick hits pile up their time.
        m_damage_time += config_time_speed_k_max.value();
    }
    popcap::play_sound(result == Press::kill ? kill_sound : damage_sound, false, false);
    if (HudDesktop* desktop = hud_desktop(control))
        desktop->note_ghost_hit();
    return result;
}

void GhostRenderer::draw(Sexy::Graphics& g) {
    if (m_ghost)
        m_ghost->draw(g);
    // Once per drawing: the bar slides up while the ghost lives and down after.
    if (m_life > 0 && life_bar_slide > 1)
        life_bar_slide -= life_bar_slide / 7;
    else if (life_bar_slide < life_bar_hidden)
        life_bar_slide += life_bar_slide / 7 + 1;
    const lib::ImagesCache::ImagePtr& background = m_life_background;
    const lib::ImagesCache::ImagePtr& bar = m_life_bar;
    HudDesktop* desktop = hud_desktop(control);
    if (!background || !bar || !desktop)
        return;
    // The bar is cut from the right by the source rectangle: at half life a picture 200 wide shows
    // its left 100 pixels.
    const int bw = background->GetWidth(), bh = background->GetHeight();
    const math::RectI area = desktop->scene_play_area();
    const int x = (area.left + area.right) / 2 - bw / 2;
    const int y = area.bottom - 2 * bh + life_bar_slide;
    g.DrawImage(background.get(), x, y);
    g.DrawImage(bar.get(), x, y, Sexy::Rect(0, 0, int(float(bw) * m_life), bh));
}

} // namespace tarvo::game::gui
