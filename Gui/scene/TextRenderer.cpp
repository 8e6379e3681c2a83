/*
 * Shows lines of text that rise and fade out, and keeps a count of living tooltips. A text
 * renderer takes its packet sender from the desktop behind its control and subscribes to the query
 * that asks whether effects are done. From then on update() moves, fades and ages the text, draw()
 * paints it, and is_finished() reports the end of its life. Both destructors disconnect their
 * packet client before the Impl goes.
 */
#include "Gui/scene/TextRenderer.h"

#include "Gui/scene/ElementEffects.h"
#include "Gui/scene/SceneDesktop.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel text_log("Game.TextRenderer", log_bit_info);

// Null both when the control is not a scene desktop and when the desktop has no sender.
logic::GamePacketSender* packet_sender_of(popcap::Control* control) {
    SceneDesktop* desktop = scene_desktop(control);
    return desktop ? desktop->scene_packet_sender() : nullptr;
}

// A renderer that is not quiet keeps the level from ending while it lives.
void subscribe_effects_query(logic::GamePacketClient& client, const bool& quiet) {
    // The flag is captured by reference, so a later set_quiet() takes effect without a new
    // subscription; it must therefore outlive the subscription. The handler only ever writes
    // false, so one renderer that is not quiet is enough, whatever the order of the answers.
    client.subscribe(logic::GamePacketType::query_effects_done,
                     [&quiet](const logic::GameAction& packet) {
                         if (quiet)
                             return;
                         if (auto* answer = packet.data<logic::GameActionData_Bool>())
                             answer->value = false;
                     });
}

int clamp_alpha(float alpha) {
    // The cast drops the fraction before the clamp: 254.9 gives 254 and -4.25 gives -4, then 0.
    return std::clamp(int(alpha), 0, 255);
}

} // namespace

// TextRenderer

struct TextRenderer::Impl {
    logic::GamePacketClient client;
    bool quiet = true;
    std::vector<std::wstring> lines;
    math::Point2<float> position;
    // Life, alpha and alpha speed belong together: 255 - 85 * 3 = 0, so the text turns fully
    // transparent just as its life ends. Changing one alone makes it vanish early or cut off while
    // visible.
    float life = 3.0f;
    int r = 255, g = 255, b = 255, a = 255;
    Sexy::Font* font = nullptr;
    float alpha = 255.0f;
    float alpha_speed = -85.0f;
};

TextRenderer::TextRenderer(popcap::Control* control, std::int32_t layer,
                           std::vector<std::wstring> lines, const math::Point2<float>& position,
                           Sexy::Font* font, int r, int g, int b, int a)
    : BasicGameRenderer(control, layer, draw_order), m(std::make_unique<Impl>()) {
    m->lines = std::move(lines);
    m->position = position;
    // The font is kept as a plain pointer and not owned, so it must outlive the renderer. With a
    // null font the renderer is finished from the start.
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
    // Runs from the last line up, so the position belongs to the bottom line: with y = 300 and a
    // font height of 20, three lines are drawn at 300, 280 and 260. Each line is centred on its
    // own width; one 80 wide at x = 200 starts at 160.
    for (auto line = m->lines.rbegin(); line != m->lines.rend(); ++line) {
        g.DrawString(*line, int(m->position.x - float(m->font->StringWidth(*line)) * 0.5f), int(y));
        y -= float(m->font->GetHeight());
    }
}

void TextRenderer::draw_under(Sexy::Graphics&) {}

void TextRenderer::update(float dt) {
    m->life -= dt;
    m->alpha += m->alpha_speed * dt;
    // Smaller y is higher on screen, so the text rises 15 pixels per second, 45 over the default
    // life.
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

struct TooltipRenderer::Impl {
    logic::GamePacketClient client;
    bool quiet = true;
    float created_at = 0;
    boost::shared_ptr<Sexy::MemoryImage> image;
    math::Point2<int> position;
    float life = 0;
    boost::shared_ptr<AppearanceByAlpha> appearance;
    boost::shared_ptr<DisappearanceByAlpha> disappearance;
};

namespace {
// Shared by all tooltips and not synchronised, so they must be made and destroyed on one thread.
int live_tooltips = 0;
}

TooltipRenderer::TooltipRenderer(popcap::Control* control, logic::GameActionCreateTooltip&)
    : BasicGameRenderer(control, -1, draw_order), m(std::make_unique<Impl>()) {
    // Counted only after the base and Impl are built: if either throws, the destructor does not
    // run, and the count stays balanced.
    ++live_tooltips;
}

TooltipRenderer::~TooltipRenderer() {
    m->client.disconnect_all();
    --live_tooltips;
}

bool TooltipRenderer::is_finished() {
    return !m->image;
}

void TooltipRenderer::draw(Sexy::Graphics&) {}

void TooltipRenderer::draw_under(Sexy::Graphics&) {}

void TooltipRenderer::update(float) {}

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
    return m->life;
}

int TooltipRenderer::alpha() const {
    return 0;
}

int TooltipRenderer::live_count() {
    return live_tooltips;
}

} // namespace tarvo::game::gui
