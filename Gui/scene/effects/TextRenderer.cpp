/*
 * Shows two kinds of passing text over the scene. TextRenderer redraws its lines with the font
 * each frame while update() runs down life and alpha and lifts the position. TooltipRenderer lays
 * its text out once in the constructor, bakes it into an image and then shows that image through
 * three phases: fade-in, countdown of life, fade-out. The phase is not stored; draw_image(),
 * update() and alpha() each derive it by testing the fade-in, the life and the fade-out in that
 * order. The packet handlers point into Impl, so both destructors disconnect the client before
 * Impl is released.
 */
#include "Gui/scene/effects/TextRenderer.h"
#include "Gui/render/BasicRenderer.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/effects/ElementEffects.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/scene/TooltipInterface.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"
#include "support/DrawingFunctions.h"
#include "support/TooltipPlacement.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel text_log("Game.TextRenderer", log_bit_info);

// Gives null when the control leads to no SceneDesktop, and the constructors pass that on to
// set_sender() as it is.
logic::GamePacketSender* packet_sender_of(popcap::Control* control) {
    SceneDesktop* desktop = scene_desktop(control);
    return desktop ? desktop->scene_packet_sender() : nullptr;
}

// A renderer that is not quiet keeps the level from ending while it lives.
void subscribe_effects_query(logic::GamePacketClient& client, const bool& quiet) {
    // The flag is captured by reference, so the answer uses its value at the time of the query and
    // a later set_quiet() counts without a new subscription. The bool must therefore outlive the
    // subscription, which is why both callers pass a member of Impl and not a local.
    client.subscribe(
        logic::GamePacketType::query_effects_done,
        [&quiet](const logic::GameAction& packet) { answer_effects_query(packet, quiet); });
}

// The fraction is cut off before the clamp: 254.9 gives 254, 300 gives 255 and -3.2 gives 0. The
// value has to fit an int, because the conversion comes first.
int clamp_alpha(float alpha) {
    return std::clamp(int(alpha), 0, 255);
}

} // namespace

// TextRenderer

struct TextRenderer::Impl {
    logic::GamePacketClient client;
    bool quiet = true;
    std::vector<std::wstring> lines;
    math::Point2<float> position;
    float life = 3.0f;
    int r = 255, g = 255, b = 255, a = 255;
    // Not owned: nothing here frees the font, so it has to outlive the renderer.
    Sexy::Font* font = nullptr;
    float alpha = 255.0f;
    // 85 a second over 3 seconds takes 255 exactly to 0, so the fade and the life end together.
    // Whoever changes one of the three numbers has to change the others, and the copies of two of
    // them in restart().
    float alpha_speed = -85.0f;
};

TextRenderer::TextRenderer(popcap::Control* control, std::int32_t layer,
                           std::vector<std::wstring> lines, const math::Point2<float>& position,
                           Sexy::Font* font, int r, int g, int b, int a)
    : BasicGameRenderer(control, layer, draw_order), m(std::make_unique<Impl>()) {
    m->lines = std::move(lines);
    m->position = position;
    m->font = font;
    m->r = r;
    m->g = g;
    m->b = b;
    m->a = a;
    m->client.set_sender(packet_sender_of(control));
    subscribe_effects_query(m->client, m->quiet);
}

TextRenderer::~TextRenderer() {
    m->client.disconnect_all();
}

bool TextRenderer::is_finished() {
    return !m->font || m->life <= 0;
}

void TextRenderer::draw(Sexy::Graphics& g) {
    if (!m->font)
        return;
    g.SetDrawMode(0);
    g.SetFont(m->font);
    // The fade may overshoot within a frame: the drawn alpha stays a colour channel.
    g.SetColor(Sexy::Color(m->r, m->g, m->b, clamp_alpha(m->alpha)));
    float y = m->position.y;
    // Goes from the last line to the first, since the position belongs to the last one: with a
    // font 20 high and y = 100, three lines land at 100, 80 and 60. Each line is centred by its
    // own width, so x = 200 and a width of 51 start it at int(174.5) = 174.
    for (auto line = m->lines.rbegin(); line != m->lines.rend(); ++line) {
        g.DrawString(*line, int(m->position.x - float(m->font->StringWidth(*line)) * 0.5f), int(y));
        y -= float(m->font->GetHeight());
    }
}

void TextRenderer::draw_under(Sexy::Graphics&) {}

void TextRenderer::update(float dt) {
    m->life -= dt;
    m->alpha += m->alpha_speed * dt;
    // Screen y grows downward, so the text climbs, 45 pixels in a full life of 3 seconds.
    // restart() leaves the position alone, so a restarted text goes on climbing from where it was.
    m->position.y += -15.0f * dt;
}

bool TextRenderer::visible_while_paused() const {
    return false;
}

void TextRenderer::set_quiet(bool quiet) {
    m->quiet = quiet;
}

bool TextRenderer::quiet() const {
    return m->quiet;
}

const std::vector<std::wstring>& TextRenderer::lines() const {
    return m->lines;
}

void TextRenderer::restart(std::vector<std::wstring> lines) {
    m->lines = std::move(lines);
    m->life = 3.0f;
    m->alpha = 255.0f;
}

math::Rect TextRenderer::box() const {
    return lines_box(m->lines, m->position, m->font);
}

math::Rect TextRenderer::lines_box(const std::vector<std::wstring>& lines,
                                   const math::Point2<float>& position, Sexy::Font* font) {
    // An empty list gives the same all-zero box as a missing font.
    if (!font || lines.empty())
        return math::Rect();
    int widest = 0;
    for (const std::wstring& line : lines)
        widest = std::max(widest, font->StringWidth(line));
    const float half = float(widest) * 0.5f;
    // The last line's baseline is the position; the lines above stack upward.
    const float top = position.y - float(font->GetHeight()) * float(lines.size());
    return math::Rect(position.x - half, top, position.x + half, position.y);
}

math::Point2<float> TextRenderer::position() const {
    return m->position;
}

float TextRenderer::life() const {
    return m->life;
}

float TextRenderer::alpha() const {
    return m->alpha;
}

// TooltipRenderer

namespace {

// Counts tooltips without a picture too, as the constructor raises it before any early return. It
// is a plain int without a lock, so tooltips have to be created and destroyed on one thread.
int live_tooltips = 0;

using popcap::config_debug_out;

// As a fade speed it covers the whole alpha range in a single update, however short.
const float endless = std::numeric_limits<float>::infinity();

// The node's two fade keys when both are there; otherwise the fade is immediate.
AlphaFadeParams fade_params(popcap::Skin* common, const std::string& node, float alpha_dst) {
    AlphaFadeParams params(alpha_dst, endless);
    if (common && AlphaFadeParams::exists(*common, node))
        params.read_appearance(*common, node);
    return params;
}

// The request's own text, else the language text of its text key, else the title of its
// object key; empty when there is none.
std::wstring tooltip_text(const logic::GameActionCreateTooltip& request) {
    if (!request.text.empty())
        return request.text;
    popcap::Skin* language = popcap::skin();
    if (!language)
        return std::wstring();
    // A given path settles the matter: if its text turns out empty, the title is not tried and the
    // tooltip stays without a picture.
    if (!request.lang_xml_path.empty())
        return language->text(request.lang_xml_path);
    // A title key "lamp" is looked up as "menu/objs/lamp", and a missing title yields an empty
    // text.
    const std::string title = "menu/objs/" + request.title_key;
    if (!request.title_key.empty() && language->text_exists(title))
        return language->text(title);
    return std::wstring();
}

} // namespace

// The two fades exist exactly when image does. A null image marks a tooltip that has nothing to
// show, so the methods test it before they touch a fade.
struct TooltipRenderer::Impl {
    logic::GamePacketClient client;
    bool quiet = true;
    float created_at = 0;
    boost::shared_ptr<Sexy::MemoryImage> image;
    math::Point2<int> position;
    // Shared with the hide handle, which may be run after the renderer has gone.
    boost::shared_ptr<float> life = boost::make_shared<float>(0.0f);
    boost::shared_ptr<AppearanceByAlpha> appearance;
    boost::shared_ptr<DisappearanceByAlpha> disappearance;
    boost::shared_ptr<logic::TooltipInterface> hide_handle;
    boost::weak_ptr<logic::TooltipManagerInterface> owner;
    bool owner_told = false;

    void draw_image(Sexy::Graphics& g) {
        if (!appearance->is_finished())
            appearance->draw(g, position);
        else if (*life > 0)
            lib::draw_image_alpha(g, image.get(), position, 255);
        else if (!disappearance->is_finished())
            disappearance->draw(g, position);
    }
};

TooltipRenderer::TooltipRenderer(popcap::Control* control, logic::GameActionCreateTooltip& request)
    : BasicGameRenderer(control, -1, draw_order), m(std::make_unique<Impl>()) {
    ++live_tooltips;
    SceneDesktop* desktop = scene_desktop(control);
    m->created_at = desktop ? desktop->scene_game_time() : 0.0f;
    const boost::weak_ptr<float> life = m->life;
    // The handle holds the counter weakly, so running it after the renderer has gone does nothing.
    // Run during the fade-in, it removes only the time of full visibility: the picture still
    // finishes fading in and then fades out.
    m->hide_handle = boost::make_shared<logic::TooltipInterface>([life] {
        if (const boost::shared_ptr<float> left = life.lock())
            *left = 0;
    });
    // Set before the early returns, so the requester gets a handle even when no picture is made.
    request.tooltip_interface = m->hide_handle;
    m->owner = request.manager;

    // The life is read from the language skin, while the fades further down come from the common
    // skin under the same request path.
    popcap::Skin* language = popcap::skin();
    *m->life = language ? language->float_value(request.skin_path, "life_time", 10.0f) : 10.0f;

    const std::wstring text = tooltip_text(request);
    if (text.empty() || !control)
        return;
    const boost::shared_ptr<popcap::TextTooltip> tooltip =
        popcap::make_text_tooltip(request.skin_path, text);
    const math::Dimensions2<int> size = control->dimensions();
    const math::RectI whole{0, 0, size.width, size.height};
    // Without a desktop there is no play area to ask for, so keep_clear has no effect then.
    const math::RectI box = request.keep_clear && desktop ? desktop->scene_play_area() : whole;
    if (request.relative_offset.x != 0 || request.relative_offset.y != 0)
        lib::fit_tooltip(*tooltip, request.position, request.relative_offset, box);
    else
        lib::place_tooltip_near(*tooltip, request.position.x, request.position.y, 20, box);

    // Drawn once: from now on only the picture shows.
    control->add_child(tooltip.get());
    m->position = tooltip->position();
    const math::Dimensions2<int> drawn = tooltip->dimensions();
    if (drawn.width > 0 && drawn.height > 0) {
        m->image = boost::make_shared<Sexy::MemoryImage>();
        m->image->Create(drawn.width, drawn.height);
        m->image->Clear();
        Sexy::Graphics g(m->image.get());
        tooltip->draw_at(&g, 0, 0);
    }
    // The tooltip dies with its local pointer when the constructor ends, so it leaves the control
    // first, also on the path that made no image.
    tooltip->detach_from_parent();
    if (!m->image)
        return;

    popcap::Skin* common = popcap::common_skin();
    const AlphaFadeParams appear =
        fade_params(common, request.skin_path + "/AppearanceByAlphaParams", 255);
    const AlphaFadeParams disappear =
        fade_params(common, request.skin_path + "/DisappearanceByAlphaParams", 0);
    m->appearance = boost::make_shared<AppearanceByAlpha>(m->image, 0.0f, appear);
    m->disappearance =
        boost::make_shared<DisappearanceByAlpha>(m->image, appear.alpha_dst, disappear);

    // Reached only with a picture: a tooltip without one neither answers the effects query nor
    // listens for presses.
    m->client.set_sender(packet_sender_of(control));
    subscribe_effects_query(m->client, m->quiet);
    Impl* impl = m.get();
    m->client.subscribe(logic::GamePacketType::select_press,
                        [impl, control](const logic::GameAction&) {
                            // The press that made the tooltip does not hide it.
                            SceneDesktop* scene = scene_desktop(control);
                            const float now = scene ? scene->scene_game_time() : 0.0f;
                            // The exact float comparison holds because both values come from
                            // scene_game_time() and created_at is an untouched copy. Without a
                            // desktop both are 0 and presses are ignored.
                            if (now != impl->created_at)
                                *impl->life = 0;
                        });
}

TooltipRenderer::~TooltipRenderer() {
    m->client.disconnect_all();
    --live_tooltips;
}

bool TooltipRenderer::is_finished() {
    if (!m->image)
        return true;
    if (!m->disappearance->is_finished())
        return false;
    // The owner hears once, however often the question is asked.
    if (!m->owner_told) {
        // Set before the call, so a handler that asks is_finished() again does not cause a second
        // notice. A tooltip destroyed before its fade-out ends gives no notice.
        m->owner_told = true;
        if (const auto owner = m->owner.lock())
            if (owner->on_tooltip_expired_handler)
                owner->on_tooltip_expired_handler();
    }
    return true;
}

void TooltipRenderer::draw(Sexy::Graphics& g) {
    SceneDesktop* desktop = scene_desktop(control);
    // This switch stops only the drawing. update() does not look at it, so a tooltip can run out
    // unseen.
    if (!m->image || (desktop && !desktop->scene_tooltips_shown()))
        return;
    m->draw_image(g);
    config_debug_out.sync();
    if (config_debug_out.value()) {
        popcap::Skin* language = popcap::skin();
        if (Sexy::Font* font = language ? language->find_font("DebugFont") : nullptr) {
            g.SetFont(font);
            g.SetColor(Sexy::Color(255, 255, 255, 255));
            g.DrawString(L"n = " + std::to_wstring(live_tooltips), m->position.x, m->position.y);
        }
    }
}

void TooltipRenderer::draw_under(Sexy::Graphics&) {}

void TooltipRenderer::update(float dt) {
    // An immediate fade has an endless speed: a still frame would make its alpha undefined.
    if (!m->image || !(dt > 0))
        return;
    // One phase advances per call and leftover time is not carried over: with 0.01 s of life left
    // and dt = 0.03, life ends at about -0.02 and the fade-out starts with the next update.
    if (!m->appearance->is_finished())
        m->appearance->update(dt);
    else if (*m->life > 0)
        *m->life -= dt;
    else if (!m->disappearance->is_finished())
        m->disappearance->update(dt);
}

bool TooltipRenderer::visible_while_paused() const {
    return false;
}

const boost::shared_ptr<Sexy::MemoryImage>& TooltipRenderer::image() const {
    return m->image;
}

math::Point2<int> TooltipRenderer::position() const {
    return m->position;
}

float TooltipRenderer::life() const {
    return *m->life;
}

// Repeats the phase tests of draw_image(); a change to one has to be made in the other, or the
// reported alpha no longer matches the picture.
int TooltipRenderer::alpha() const {
    if (!m->image)
        return 0;
    if (!m->appearance->is_finished())
        return clamp_alpha(m->appearance->alpha());
    if (*m->life > 0)
        return 255;
    if (!m->disappearance->is_finished())
        return clamp_alpha(m->disappearance->alpha());
    return 0;
}

int TooltipRenderer::live_count() {
    return live_tooltips;
}

} // namespace tarvo::game::gui
