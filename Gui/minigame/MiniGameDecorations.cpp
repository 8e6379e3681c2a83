#include "Gui/minigame/MiniGameDecorations.h"

#include "Gui/minigame/MiniGameBase.h"
#include "Gui/minigame/RirivirMover.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "Gui/render/UpperControl.h"
#include "Gui/screens/GameAppBase.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Control.h"
#include "popcap/GuiFunctions.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/AnimationSpot.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "support/ImagesCache.h"
#include "support/UniversalDrawer.h"
#include "support/ValueMover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::game::lib {

double ririvir_progress_ratio(unsigned consumed, unsigned needed) {
    if (needed == 0)
        return 1.0;
    return std::min(1.0, double(consumed) / double(needed));
}

} // namespace tarvo::game::lib

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<bool>
    config_disable_auto_complete("debug/@disable_auto_mission_complete", false);
using popcap::config_debug_out;

const std::string default_path = MiniGameDecorations::default_skin_path;

bool common_bool(const std::string& node, const std::string& attr, bool fallback) {
    popcap::Skin* common = popcap::common_skin();
    return common ? common->bool_value(node, attr, fallback) : fallback;
}

bool complete_screen_enabled() {
    return common_bool(default_path, "mini_game_complete_screen_enabled", true);
}

using TextPtr = std::unique_ptr<popcap::TextSpotProp>;

TextPtr make_text(popcap::Control* root, const std::string& node) {
    return std::make_unique<popcap::TextSpotProp>(root, node, std::string(),
                                                  popcap::lang_property_manager_id,
                                                  popcap::lang_property_manager_id);
}

// A drawer whose clock may follow the progress animation, with its two skin flags.
struct FollowingDrawer {
    UniversalDrawer drawer;
    bool loaded = false;
    bool follow = false;
    bool follow_after_completion = false;

    // The common skin's node + "/file_path", when there is one.
    void load(const std::string& node, lib::ImagesCache* cache) {
        popcap::Skin* common = popcap::common_skin();
        if (!common || !common->value_exists(node, "file_path"))
            return;
        loaded = drawer.load(common->string_value(node, "file_path"), cache, false);
        follow = common->bool_value(node, "synchronize_with_progress", false);
        follow_after_completion =
            common->bool_value(node, "synchronize_with_progress_after_completion", true);
    }

    void update(float dt, bool completed, const popcap::a3d::AnimationRender& progress) {
        if (follow && (!completed || follow_after_completion)) {
            if (progress.has_animation())
                drawer.set_time(progress.time());
            return;
        }
        drawer.update(dt);
    }
};

} // namespace

struct MiniGameDecorations::Impl_ {
    MiniGameDecorationsServices services;
    bool completed = false;
    bool completion_handled = false;
    // Completed by the skip button: the effect text is the skip's, or hidden.
    bool skipped = false;
    bool effect_hidden = false;
    // The screen was asked to close after completion: a second press in the same frame, before
    // the pop is applied, closes nothing more.
    bool closed = false;

    boost::shared_ptr<Sexy::Image> background_image;
    FollowingDrawer background;
    FollowingDrawer foreground;
    popcap::a3d::AnimationRender progress;
    bool progress_above_frame = false;
    boost::shared_ptr<Sexy::Image> progress_image;
    boost::shared_ptr<Sexy::Image> progress_patch;
    boost::shared_ptr<Sexy::Image> screen_frame;

    popcap::ImageSpot bar;
    float displayed_progress = 0;
    ririvir::RirivirMover follower;
    math::Point2<int> progress_position;

    std::string complete_screen_text_key;

    TextPtr complete_text;
    TextPtr effect_text;
    boost::shared_ptr<Sexy::MemoryImage> effect_image;
    popcap::AnimationSpot effect_spot;
    lib::ValueMover rise;
    float source_scale = 2.0f;
    float appearing_time = 1.0f;
    float text_alpha = 0;
    float completion_time = std::numeric_limits<float>::infinity();

    UniversalDrawer skip_progress;
    bool skip_progress_above_frame = false;
    std::unique_ptr<popcap::ImageTextPushButton> skip_button;
    float readiness_time = 60.0f;
    bool skip_readiness = false;

    std::unique_ptr<UpperControl> upper;

    const std::string& path() const { return services.skin_path; }
    lib::MiniGameBase* game() const { return services.game ? services.game() : nullptr; }
    bool is_top() const { return services.is_top && services.is_top(); }
    float now() const {
        if (services.clock)
            return services.clock();
        const GameAppBase* app = get_app();
        return app ? app->elapsed_seconds() : 0.0f;
    }
    void pop_top() const {
        if (services.pop_top)
            services.pop_top();
    }
    void call_on_complete() const {
        // A copy: the callback may end the screen that holds these services.
        const boost::function<void()> on_complete = services.on_complete;
        if (on_complete)
            on_complete();
    }
    bool texts_visible() const {
        return (complete_text && complete_text->text_spot().is_visible()) ||
               (effect_text && effect_text->text_spot().is_visible());
    }
    void make_effect_image();
    void start_rise();
};

void MiniGameDecorations::Impl_::make_effect_image() {
    popcap::TextSpot& spot = effect_text->text_spot();
    const math::Dimensions2<int> size = spot.size();
    effect_image.reset(new Sexy::MemoryImage);
    effect_image->Create(std::max(size.width, 1), std::max(size.height, 0) + 2);
    effect_image->Clear();
    // Drawn at the image's origin in opaque white, so that the spot's tint gives the colour.
    const bool visible = spot.is_visible();
    const math::Point2<int> position = spot.position();
    const Sexy::Color color = spot.color();
    spot.set_visible(true);
    spot.set_position(math::Point2<int>(0, 0));
    spot.set_color(Sexy::Color(255, 255, 255));
    {
        Sexy::Graphics g(effect_image.get());
        spot.draw(&g);
    }
    spot.set_visible(visible);
    spot.set_position(position);
    spot.set_color(color);
    effect_spot.set_image(effect_image.get());
    effect_spot.set_position(position);
    effect_spot.set_scale(source_scale);
    // A still picture: stopped, yet shown.
    effect_spot.set_hide_when_finished(false);
    effect_spot.stop();
}

void MiniGameDecorations::Impl_::start_rise() {
    popcap::Skin* skin = popcap::skin();
    const std::string node = path() + "/complete_text_with_effect/moving";
    const int distance = skin ? skin->int_value(node, "texts_distance_dst", 0) : 0;
    const lib::ValueMoverParams params =
        skin ? lib::read_mover_params_skin(*skin, node) : lib::ValueMoverParams(100, 100, 100);
    const int from = effect_text->text_spot().position().y;
    const int target =
        complete_text->text_spot().position().y - effect_text->text_spot().size().height - distance;
    rise.start(float(from), float(target), params);
}

MiniGameDecorations::MiniGameDecorations(const MiniGameDecorationsServices& services)
    : m(std::make_unique<Impl_>()) {
    m->services = services;
    m->complete_screen_text_key =
        services.type == lib::mini_game_puzzle ? "menu/ObjectComplete" : "menu/LockOpen";
}

MiniGameDecorations::~MiniGameDecorations() = default;

void MiniGameDecorations::create_controls() {
    popcap::Control* root = m->services.root;
    m->complete_text = make_text(root, m->path() + "/complete_text");
    m->effect_text = make_text(root, m->path() + "/complete_text_with_effect");
    m->effect_spot.set_scale(1.0f);
    m->rise = lib::ValueMover();
    m->text_alpha = 0;
    m->completion_time = std::numeric_limits<float>::infinity();
    m->skip_progress = UniversalDrawer();
    m->skip_button =
        std::make_unique<popcap::ImageTextPushButton>(root, m->path() + "/mini_game_skip/button");
    m->skip_button->set_on_click([this] { skip(); });
}

void MiniGameDecorations::create_decorations() {
    if (!m->complete_text)
        create_controls();
    // The wording is the default screen's whatever the screen's look.
    m->complete_text->set_text_path(default_path + "/complete_text");
    m->effect_text->set_text_path(default_path + "/complete_text_with_effect");
    m->complete_text->text_spot().hide();
    m->effect_text->text_spot().hide();

    popcap::Skin* skin = popcap::skin();
    if (skin) {
        const std::string node = default_path + "/complete_text_with_effect";
        m->appearing_time = skin->float_value(node, "appearing_time", 1.0f);
        m->source_scale = skin->float_value(node, "scale_src", 2.0f);
    }
    m->make_effect_image();
    m->start_rise();

    if (skin) {
        const std::string background = skin->string_value(m->path(), "background");
        if (!background.empty())
            m->background_image = skin->get_image(background);
        m->progress_image = skin->get_image("data/Gui/MiniGames/progress");
        m->progress_patch = skin->get_image("data/Gui/MiniGames/progress_patch");
        m->screen_frame = skin->get_image("data/Gui/MiniGames/screen_frame");
    }

    lib::ImagesCache* cache = m->services.cache;
    m->background.load(m->path() + "/background", cache);
    m->foreground.load(m->path() + "/foreground", cache);
    m->foreground.loaded = false;
    popcap::Skin* common = popcap::common_skin();
    const std::string progress_node = m->path() + "/progress";
    if (common && common->value_exists(progress_node, "file_path")) {
        const std::string file = common->string_value(progress_node, "file_path");
        popcap::Skin::AnimationPtr animation;
        if (cache)
            animation = cache->load_a3d(file);
        else if (skin)
            animation = skin->get_a3d_animation(file);
        m->progress.set_animation(animation);
        const math::Point2<int> at = common->position(progress_node);
        m->progress.set_position(float(at.x), float(at.y));
    }
    m->progress_above_frame = common_bool(progress_node, "above_frame", false);

    const std::string skip_node = m->path() + "/mini_game_skip";
    if (skin && skin->value_exists(skip_node + "/progress", "file_path")) {
        m->skip_progress.load(skin->string_value(skip_node + "/progress", "file_path"), cache,
                              true);
        m->skip_progress_above_frame =
            skin->bool_value(skip_node + "/progress", "above_frame", false);
        m->skip_button->hide();
        m->readiness_time = skin->float_value(skip_node, "readiness_time", 60.0f);
        m->skip_readiness = true;
    }
}

void MiniGameDecorations::create_ririvir_progress() {
    popcap::Skin* common = popcap::common_skin();
    const std::string node = m->path() + "/progress";
    if (common)
        m->progress_position = common->position(node);
    if (m->progress_image) {
        m->bar.set_shared_image(m->progress_image);
        m->bar.set_size(m->bar.image_size());
    }
    m->bar.set_position(m->progress_position);
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    // Required: the skin's read error names the missing or malformed value.
    const float speed_max = skin->float_value(node, "speed_max");
    const float accel = skin->float_value(node, "accel");
    const float braking = skin->float_value(node, "back_accel_path");
    m->follower.start(0, speed_max, accel, braking);
}

void MiniGameDecorations::create_upper_control() {
    m->upper = std::make_unique<UpperControl>(m->services.root);
    m->upper->set_draw_function([this](Sexy::Graphics& g) { draw_completion_texts(g); });
}

void MiniGameDecorations::check_completion() {
    if (!m->completed || config_disable_auto_complete.value() || !m->is_top())
        return;
    if (m->services.type != lib::mini_game_ririvir || m->displayed_progress == 1.0f)
        complete();
}

void MiniGameDecorations::update_ririvir_progress(float dt) {
    const auto* query = dynamic_cast<const lib::RirivirProgressQuery*>(m->game());
    if (!query)
        return;
    const float ratio =
        float(lib::ririvir_progress_ratio(query->consumed_count(), query->count_for_complete()));
    m->displayed_progress = m->follower.step(dt, m->displayed_progress, ratio);
    const int width = m->bar.size().width;
    m->bar.set_position(math::Point2<int>(
        m->progress_position.x - int(std::trunc((1.0f - m->displayed_progress) * float(width))),
        m->progress_position.y));
    if (m->progress.has_animation())
        m->progress.set_time(m->progress.duration() * m->displayed_progress);
}

void MiniGameDecorations::update_drawers(float dt) {
    m->background.update(dt, m->completed, m->progress);
    m->foreground.update(dt, m->completed, m->progress);
    lib::MiniGameBase* game = m->game();
    if (!game || !m->skip_readiness || m->completed || !m->skip_progress.is_enabled())
        return;
    const float elapsed = game->elapsed_time();
    const float duration = m->skip_progress.duration();
    if (duration != 0 && m->readiness_time > 0)
        m->skip_progress.set_time(elapsed / m->readiness_time * duration);
    if (m->readiness_time <= elapsed) {
        m->skip_progress.restart();
        m->skip_button->set_visible(true);
    }
}

void MiniGameDecorations::update_texts(float dt) {
    if (!m->texts_visible())
        return;
    // The rise waits for a frame that begins at full alpha.
    const bool risen = m->text_alpha == 255.0f;
    const bool instant = m->appearing_time <= 0;
    m->text_alpha =
        instant ? 255.0f : std::min(255.0f, m->text_alpha + dt * 255.0f / m->appearing_time);
    const Sexy::Color color(255, 255, 255, int(m->text_alpha));
    m->complete_text->text_spot().set_color(color);
    m->effect_text->text_spot().set_color(color);
    m->effect_spot.set_color(color);
    const float shrink =
        instant ? m->source_scale : (m->source_scale - 1.0f) * dt / m->appearing_time;
    m->effect_spot.set_scale(std::max(1.0f, m->effect_spot.scale() - shrink));
    if (risen) {
        m->rise.update(dt);
        popcap::TextSpot& effect = m->effect_text->text_spot();
        effect.set_position(
            math::Point2<int>(effect.position().x, int(std::trunc(m->rise.m_value))));
        m->effect_spot.set_position(effect.position());
    }
}

void MiniGameDecorations::skip() {
    if (m->completion_handled)
        return;
    m->skipped = true;
    // A game passed by is not a game won: the skip's own words where the language has them;
    // without them no "won" effect text, and the completion screen keeps its texts.
    popcap::Skin* language = popcap::skin();
    const std::string effect_key = default_path + "/" + skipped_text_key;
    if (m->effect_text && language && language->text_exists(effect_key)) {
        m->effect_text->set_text_path(effect_key);
        m->make_effect_image();
    } else {
        m->effect_hidden = true;
    }
    if (language && language->text_exists(std::string(skipped_screen_text_key) + "/@title"))
        m->complete_screen_text_key = skipped_screen_text_key;
    complete();
}

void MiniGameDecorations::complete() {
    if (m->completion_handled)
        return;
    if (m->services.reset_cursor)
        m->services.reset_cursor();
    if (m->services.send_packet)
        m->services.send_packet(18);
    if (complete_screen_enabled()) {
        const boost::shared_ptr<MiniGameCompleteScreen> screen = MiniGameCompleteScreen::create(
            m->services.screen_system, [this] { continue_after_completion(); });
        screen->set_texts(m->complete_screen_text_key);
        if (m->services.push_modal)
            m->services.push_modal(screen);
    } else {
        if (m->complete_text)
            m->complete_text->text_spot().set_visible(true);
        if (m->effect_text && !m->effect_hidden)
            m->effect_text->text_spot().set_visible(true);
        m->completion_time = m->now();
    }
    popcap::play_sound(complete_sound, false, false);
    m->completion_handled = true;
    m->completed = true;
}

void MiniGameDecorations::continue_after_completion() {
    if (m->closed)
        return;
    m->closed = true;
    m->pop_top();
    m->pop_top();
    m->call_on_complete();
}

void MiniGameDecorations::on_click() {
    if (!m->completed)
        return;
    popcap::Skin* common = popcap::common_skin();
    const float delay =
        common ? common->float_value(default_path, "close_screen_by_click_after_completion_delay",
                                     1.0f)
               : 1.0f;
    if (m->now() - m->completion_time > delay && !complete_screen_enabled() && m->is_top() &&
        !m->closed) {
        m->closed = true;
        m->pop_top();
        m->call_on_complete();
    }
}

void MiniGameDecorations::draw(Sexy::Graphics& g, const DrawFunction& panels) {
    ProfileScope scope("MiniGameScreen::on_screen_control_draw()");
    if (m->background.loaded)
        m->background.drawer.draw(g);
    else if (m->background_image)
        g.DrawImage(m->background_image.get(), 0, 0);
    if (lib::MiniGameBase* game = m->game())
        game->draw(g);
    m->foreground.drawer.draw(g);
    if (!m->skip_progress_above_frame)
        m->skip_progress.draw(g);
    if (!m->progress_above_frame)
        draw_progress(g);
    if (panels)
        panels(g);
    if (m->screen_frame && m->services.root) {
        const math::Dimensions2<int> size = m->services.root->dimensions();
        draw_frame_corners(&g, m->screen_frame.get(), math::RectI{0, 0, size.width, size.height});
    }
    if (m->skip_progress_above_frame)
        m->skip_progress.draw(g);
    if (m->progress_above_frame)
        draw_progress(g);
    if (config_debug_out.value()) {
        popcap::Skin* skin = popcap::skin();
        if (Sexy::Font* font = skin ? skin->font("DebugFont") : nullptr) {
            g.SetFont(font);
            g.SetColor(Sexy::Color(255, 255, 255));
            const std::string line = debug_line();
            g.DrawString(std::wstring(line.begin(), line.end()), 50, 700);
        }
    }
}

void MiniGameDecorations::draw_completion_texts(Sexy::Graphics& g) {
    if (m->completed && m->complete_text)
        m->complete_text->text_spot().draw(&g);
    if (m->effect_text && m->effect_text->text_spot().is_visible())
        m->effect_spot.draw(&g);
}

void MiniGameDecorations::draw_progress(Sexy::Graphics& g) {
    if (m->progress.has_animation()) {
        m->progress.draw(g);
        return;
    }
    if (m->displayed_progress == 0)
        return;
    // The bar slides in from the left of its slot: what lies left of the slot is not yet
    // progress, whatever the patch drawn over it shows.
    Sexy::Graphics slot(g);
    const math::Dimensions2<int> size = m->bar.size();
    slot.ClipRect(m->progress_position.x, m->progress_position.y, size.width, size.height);
    m->bar.draw(&slot);
    if (m->progress_patch)
        g.DrawImage(m->progress_patch.get(), 0, 0);
}

bool MiniGameDecorations::completed() const {
    return m->completed;
}

void MiniGameDecorations::set_completed() {
    m->completed = true;
}

std::wstring MiniGameDecorations::effect_wording() const {
    if (!m->effect_text || !m->effect_text->text_spot().is_visible())
        return std::wstring();
    return m->effect_text->text_spot().text();
}

bool MiniGameDecorations::skipped() const {
    return m->skipped;
}

bool MiniGameDecorations::completion_handled() const {
    return m->completion_handled;
}

popcap::ImageTextPushButton* MiniGameDecorations::skip_button() const {
    return m->skip_button.get();
}

const std::string& MiniGameDecorations::complete_screen_text_key() const {
    return m->complete_screen_text_key;
}

float MiniGameDecorations::text_alpha() const {
    return m->text_alpha;
}

float MiniGameDecorations::effect_scale() const {
    return m->effect_spot.scale();
}

math::Point2<int> MiniGameDecorations::effect_position() const {
    return m->effect_spot.position();
}

bool MiniGameDecorations::complete_texts_visible() const {
    return m->texts_visible();
}

float MiniGameDecorations::displayed_progress() const {
    return m->displayed_progress;
}

math::Point2<int> MiniGameDecorations::progress_bar_position() const {
    return m->bar.position();
}

float MiniGameDecorations::readiness_time() const {
    return m->readiness_time;
}

float MiniGameDecorations::background_time() const {
    return m->background.drawer.time();
}

float MiniGameDecorations::foreground_time() const {
    return m->foreground.drawer.time();
}

float MiniGameDecorations::skip_progress_time() const {
    return m->skip_progress.time();
}

std::string MiniGameDecorations::debug_line() const {
    return std::string("Complete: ") + (m->completed ? "true" : "false");
}

} // namespace tarvo::game::gui
