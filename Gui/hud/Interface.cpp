/*
 * Runs the level's heads-up panel: its buttons, clock, hint meter, score, fouls and the frame of
 * an open separate window. Interface keeps its state in Impl_, which makes the parts and reads
 * their look from the skin. Each drawing first settles whether the panel is shown, then draws the
 * parts and last decides which buttons are enabled, so the buttons follow the level frame by
 * frame. Input comes as button clicks or as packets from the session's bus. The task panels are
 * handed to the scene as renderers when a level starts, and the scene draws them.
 */
#include "Gui/hud/Interface.h"

#include "Gui/render/DrawKeys.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/LevelActionDescriptor.h"
#include "Core/Session.h"
#include "Gui/hud/BonusTaskInterface.h"
#include "Gui/hud/FoulsIndicator.h"
#include "Gui/hud/GameTipButton.h"
#include "Gui/hud/GroupLevelsScrollInterface.h"
#include "Gui/hud/HudDesktop.h"
#include "Gui/hud/InterfaceElementBasicRenderer.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskListInterface.h"
#include "Gui/modal/ConfirmLevelRestartScreen.h"
#include "Gui/render/BasicRenderer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/ObjContours.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextTooltip.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"
#include "support/TooltipController.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace tarvo::game::gui {

const char* const interface_skin_path = "menu/game/interface";

namespace {

// The most seconds the shown clock may gain in one second of drawing; draw_clock uses it to catch
// up smoothly.
popcap::ConfigValueReadOnly<float> config_clock_speed_max("game_interface/@clock_speed_max", 5.0f);

const std::string P = interface_skin_path;
const char* const tooltip_style = "menu/tutor/tooltip_with_pointer";
const char* const tip_progress_image = "data/Gui/Buttons/tip-progress";
const char* const differences_frame_image = "data/Gui/backgrounds/frame";
const char* const upper_layer_image = "data/Gui/backgrounds/interface1";
const char* const window_frame_image = "data/Gui/backgrounds/dyn_obj_frame";
// The upper layer of the panel lies over the scene, below the task panels.
constexpr std::int32_t upper_layer = draw_keys::topmost_layer;
constexpr std::int32_t upper_order = draw_keys::interface_upper_order;

// Read once per run, at the first test that needs it; a failed read is tried again.
bool visible_alpha_read = false;
float visible_alpha = 0;

// Without a common skin it returns 0 and leaves the flag unset, so a later call reads again.
float visible_pixel_alpha() {
    if (!visible_alpha_read) {
        popcap::Skin* common = popcap::common_skin();
        if (!common)
            return 0;
        visible_alpha = common->float_value("menu/game", "visible_pixel_alpha");
        visible_alpha_read = true;
    }
    return visible_alpha;
}

// Right and bottom lie one past the last pixel: position 10 with width 5 gives 10 to 15.
math::RectI rect_of(const math::Point2<int>& p, const math::Dimensions2<int>& d) {
    return math::RectI{p.x, p.y, p.x + d.width, p.y + d.height};
}

// Pads but never cuts: 7 gives "07" and 123 gives "123". It expects no negative number; clock_text
// clamps first.
std::wstring two_digits(long long n) {
    std::wstring text = std::to_wstring(n);
    return n < 10 ? L"0" + text : text;
}

} // namespace

// Tells whether the point, in the picture's own pixels, is opaque enough to count. A picture that
// is not in memory, has no bits or does not hold the point gives false.
bool is_image_pixel_visible(Sexy::Image* image, const math::Point2<int>& p, float factor) {
    auto* memory = dynamic_cast<Sexy::MemoryImage*>(image);
    if (!memory)
        return false;
    const int w = memory->GetWidth(), h = memory->GetHeight();
    // Negative coordinates compare as large unsigned ones and fall outside.
    if (unsigned(p.x) >= unsigned(w) || unsigned(p.y) >= unsigned(h))
        return false;
    const std::uint32_t* bits = memory->GetBits();
    if (!bits)
        return false;
    // The pixels lie row after row, w to a row, with alpha in the top byte of each.
    const std::uint32_t alpha =
        (bits[std::size_t(p.y) * std::size_t(w) + std::size_t(p.x)] >> 24) & 0xFFu;
    // A factor of 0 uses the skin's value as it is and 1 doubles it: 40 becomes 80. The cap at 255
    // lets a fully opaque pixel pass however large the factor is. With a value of 0 every pixel
    // inside the picture passes.
    const float threshold = std::min(255.0f, visible_pixel_alpha() * (factor + 1));
    return float(alpha) >= threshold;
}

// The next pixel test then reads the value from the common skin again, which is needed after the
// skin has changed.
void forget_interface_visible_pixel_alpha() {
    visible_alpha_read = false;
    visible_alpha = 0;
}

// Builds a frame of any smaller size from one large picture by taking its four corners and leaving
// out the middle. Nothing is stretched, so the picture must be at least as large as the rectangle
// both ways; otherwise nothing is drawn and the result is false.
bool draw_window_frame(Sexy::Graphics& g, Sexy::Image& frame, const math::RectI& rect) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const int iw = frame.GetWidth(), ih = frame.GetHeight();
    if (w <= 0 || h <= 0 || iw < w || ih < h)
        return false;
    // The right and lower parts take the odd pixel, so the quarters meet without a gap: a width of
    // 101 splits into 50 and 51.
    const int w0 = w / 2, h0 = h / 2, w1 = (w + 1) / 2, h1 = (h + 1) / 2;
    g.DrawImage(&frame, rect.left, rect.top, Sexy::Rect(0, 0, w0, h0));
    g.DrawImage(&frame, rect.left + w0, rect.top, Sexy::Rect(iw - w1, 0, w1, h0));
    g.DrawImage(&frame, rect.left, rect.top + h0, Sexy::Rect(0, ih - h1, w0, h1));
    g.DrawImage(&frame, rect.left + w0, rect.top + h0, Sexy::Rect(iw - w1, ih - h1, w1, h1));
    return true;
}

// The state and behaviour behind Interface. The button callbacks and packet handlers capture its
// address, so it must stay in one place for as long as they can be called.
class Interface::Impl_ {
public:
    using ButtonPtr = boost::shared_ptr<popcap::ImageTextPushButton>;

    Impl_(Interface* owner_, popcap::Control* desktop_, core::Session* session_);
    // The handlers use the members, so the connection is cut before any member is destroyed.
    ~Impl_() { packets.disconnect_all(); }

    void read_layout();
    void load_tip_progress();
    void load_animations();
    void attach_tooltips();

    logic::Game* game() const { return hud ? hud->scene_game() : nullptr; }
    // Null without a session, a current player or that player's progress; callers must test it.
    core::CampaignProgressBase* progress() const {
        core::CampaignPlayer* player = session ? session->current_player() : nullptr;
        return player ? player->progress().get() : nullptr;
    }
    bool screens_settled() const;
    bool is_shown() const;

    void draw(Sexy::Graphics& g, float dt);
    void draw_clock(Sexy::Graphics& g, float dt);
    void draw_tip_progress(Sexy::Graphics& g, float dt);
    void draw_score(Sexy::Graphics& g);
    void draw_separate_window(Sexy::Graphics& g);
    void update_controls();

    bool on_campaign();
    void on_restart();
    void on_close();
    std::string dialog_id() const;
    void on_dialog();
    void on_tip();
    void on_select_press();
    void on_context_press();
    void on_level_started();

    void task_panels_clear(bool reset);
    void on_task_list_installed();

    // Locks each weak pointer for the length of the call and skips a control that is already gone.
    void for_each_control(const boost::function<void(popcap::Control&)>& f) {
        for (const boost::weak_ptr<popcap::Control>& weak : controls)
            if (const boost::shared_ptr<popcap::Control> control = weak.lock())
                f(*control);
    }

    // Points back to the Interface that owns this object and therefore outlives it.
    Interface* owner;
    popcap::Control* desktop;
    // Null when the desktop is not a HudDesktop, so it is tested before use.
    HudDesktop* hud;
    core::Session* session;
    // Weak, because the button members below are the owners. The list serves the steps that treat
    // all the buttons alike.
    std::vector<boost::weak_ptr<popcap::Control>> controls;
    ButtonPtr menu_button, campaign_button, restart_button, close_button, dialog_button;
    boost::shared_ptr<GameTipButton> tip_button;
    popcap::AnimationSpot tip_progress;
    // The first follows the hint meter, the second plays once when the meter is full, and the
    // third runs after that for as long as it stays full.
    popcap::a3d::AnimationRender progress_animation, completion_animation, completed_animation;
    boost::shared_ptr<lib::TooltipController> tip_progress_tooltip;
    boost::function<void()> menu_callback;
    boost::function<void()> campaign_callback;
    popcap::StringSpot time_text;
    // Negative until the first drawing, which then takes over the play time without a catch-up.
    float displayed_time = -1.0f;
    popcap::StringSpot score_text;
    bool visible = true;
    boost::shared_ptr<TaskListInterface> task_list;
    boost::shared_ptr<BonusTaskInterface> bonus_task;
    boost::shared_ptr<GroupLevelsScrollInterface> group_levels_scroll;
    FoulsIndicator fouls;
    CoinsArea coins;
    math::Point2<int> position;
    boost::shared_ptr<Sexy::Image> background;
    boost::shared_ptr<Sexy::Image> differences_frame;
    // Set after the first try even if the picture is missing, so the load is not repeated every
    // frame.
    bool differences_frame_loaded = false;
    int cursor_request = -1;
    lib::ImagesCache images;
    logic::GamePacketClient packets;
};

// The members are initialised in the order of their declaration, so desktop is ready when the
// buttons and the fouls indicator take it. Moving those declarations above it would break this.
Interface::Impl_::Impl_(Interface* owner_, popcap::Control* desktop_, core::Session* session_)
    : owner(owner_), desktop(desktop_), hud(hud_desktop(desktop_)), session(session_),
      menu_button(boost::make_shared<popcap::ImageTextPushButton>(desktop, P + "/menu")),
      campaign_button(boost::make_shared<popcap::ImageTextPushButton>(desktop, P + "/campaign")),
      restart_button(boost::make_shared<popcap::ImageTextPushButton>(desktop, P + "/restart")),
      close_button(boost::make_shared<popcap::ImageTextPushButton>(desktop, P + "/close_dyn_obj")),
      dialog_button(
          boost::make_shared<popcap::ImageTextPushButton>(desktop, P + "/task_element_dialog")),
      fouls(desktop, P + "/fouls") {
    popcap::Skin* skin = popcap::skin();
    // A skin without a position for the tip has no tip button. The pointer then stays null and is
    // tested wherever it is used.
    if (skin && skin->value_exists(P + "/tip", "position"))
        tip_button = boost::make_shared<GameTipButton>(desktop, P + "/tip", hud);
    if (session)
        packets.set_sender(&session->game_packet_sender());

    // The task list panel reads required skin values and raises without them.
    task_list = boost::make_shared<TaskListInterface>(desktop, P + "/tasks_list");
    bonus_task = boost::make_shared<BonusTaskInterface>(desktop, session);
    controls = {menu_button, campaign_button, restart_button, close_button, dialog_button};
    if (tip_button)
        controls.push_back(tip_button);
    // The callback is looked up at the click, not now, because it is set only after construction.
    // A click before that does nothing.
    menu_button->set_on_click([this] {
        if (menu_callback)
            menu_callback();
    });
    campaign_button->set_on_click([this] { on_campaign(); });
    restart_button->set_on_click([this] { on_restart(); });
    close_button->set_on_click([this] { on_close(); });
    dialog_button->set_on_click([this] { on_dialog(); });
    if (tip_button)
        tip_button->set_use_callback([this] { on_tip(); });
    // It appears only while an object is open in a separate window; draw_separate_window shows and
    // hides it.
    close_button->hide();

    load_tip_progress();
    load_animations();
    if (GroupLevelsScrollInterface::enabled_by_skin())
        group_levels_scroll = boost::make_shared<GroupLevelsScrollInterface>(desktop, session);
    attach_tooltips();

    packets.subscribe(logic::GamePacketType::select_press,
                      [this](const logic::GameAction&) { on_select_press(); });
    packets.subscribe(logic::GamePacketType::context_press,
                      [this](const logic::GameAction&) { on_context_press(); });
    packets.subscribe(logic::GamePacketType::task_list_installed,
                      [this](const logic::GameAction&) { on_task_list_installed(); });
    packets.subscribe(logic::GamePacketType::level_started,
                      [this](const logic::GameAction&) { on_level_started(); });
}

void Interface::Impl_::load_tip_progress() {
    const lib::ImagesCache::ImagePtr image = images.load_image(tip_progress_image);
    if (!image)
        return;
    popcap::Skin* skin = popcap::skin();
    if (skin)
        lib::set_image_rows(image.get(), skin->int_value(P + "/tip", "animation_rows", 1));
    tip_progress.set_image(image.get());
    // With a play time of 1 the meter's value serves directly as the animation time: a meter at
    // 0.25 shows the picture a quarter of the way through.
    tip_progress.set_play_time(1.0f);
    tip_progress.set_loop(true);
    if (skin)
        tip_progress.set_position(skin->position(P + "/tip"));
    tip_progress.set_time(0);
    tip_progress.play();
}

void Interface::Impl_::load_animations() {
    popcap::Skin* common = popcap::common_skin();
    if (!common)
        return;
    const std::pair<const char*, popcap::a3d::AnimationRender*> animations[] = {
        {"/progress_a3d", &progress_animation},
        {"/progress_completion", &completion_animation},
        {"/progress_completed", &completed_animation}};
    // An animation whose node names no file is skipped and stays empty, and the drawing leaves out
    // its stage.
    for (const auto& [suffix, render] : animations) {
        const std::string node = P + suffix;
        const std::string file = common->string_value(node, "file_path");
        if (file.empty())
            continue;
        render->set_animation(images.load_a3d(file));
        const math::Point2<int> at = common->position(node);
        render->set_position(float(at.x), float(at.y));
    }
    // The completion plays once the meter is full, not at the start.
    if (completion_animation.has_animation())
        completion_animation.set_time(completion_animation.duration() + 1);
}

void Interface::Impl_::attach_tooltips() {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    // A button without a text key, or whose key has no tooltip text in the skin, gets no tooltip.
    for (const ButtonPtr& button : {campaign_button, restart_button, menu_button}) {
        const std::string key = popcap::ImageTextPushButton::text_key(button->skin_path());
        if (key.empty() || !skin->text_exists(key + "/tooltip"))
            continue;
        button->set_tooltip(popcap::make_text_tooltip(tooltip_style, skin->text(key + "/tooltip")));
    }
}

// Takes places, fonts, colours and the background from the skin. Without a skin these keep their
// defaults, while the corners for the coins are still read, as they come through the common skin's
// own reader.
void Interface::Impl_::read_layout() {
    popcap::Skin* skin = popcap::skin();
    if (skin) {
        position = skin->position(P);
        const std::string path = skin->string_value(P, "background");
        // An empty path leaves no background. The panel then draws without one,
        // is_over_visible_pixel says false and render_to_image gives null.
        background = path.empty() ? nullptr : images.load_image(path);
        score_text.set_font(skin->font_by_node(P + "/score/font"));
        score_text.set_color(skin->color(P + "/score"));
        score_text.set_position(skin->position(P + "/score"));
        time_text.set_font(skin->font_by_node(P + "/time/font"));
        time_text.set_color(skin->color(P + "/time"));
        time_text.set_position(skin->position(P + "/time"));
    }
    const std::string coins_node = P + "/rectangle_for_coins";
    const math::Vector2<float> p0 = skin_common_vector2f(coins_node, "p0");
    const math::Vector2<float> p1 = skin_common_vector2f(coins_node, "p1");
    const math::Vector2<float> p2 = skin_common_vector2f(coins_node, "p2");
    coins.p0 = math::Point2<float>(p0.x, p0.y);
    coins.p1 = math::Point2<float>(p1.x, p1.y);
    coins.p2 = math::Point2<float>(p2.x, p2.y);
    coins.empty = false;
}

// True when no screen change is queued and the desktop is in the top screen, so a click cannot
// start a second change on top of a pending one. True also means that hud is not null, which
// on_campaign and on_restart rely on.
bool Interface::Impl_::screens_settled() const {
    ScreenSystem* system = hud ? hud->screen_system() : nullptr;
    return system && system->is_queue_empty() && popcap::Control::is_in_top_screen(desktop);
}

// All of these must hold: the visible flag, an enabled desktop, a game whose edit mode is not 1,
// and a level id.
bool Interface::Impl_::is_shown() const {
    const logic::Game* g = game();
    return visible && desktop && desktop->is_enabled() && g && g->edit_mode() != 1 && hud &&
           hud->has_level_id();
}

void Interface::Impl_::draw(Sexy::Graphics& g, float dt) {
    // Hides the buttons as well, since they are controls of their own and would otherwise stay on
    // the screen without their panel.
    if (!is_shown()) {
        owner->set_controls_visible(false);
        return;
    }
    // This also shows the close button; draw_separate_window hides it again when no window is
    // open, so it has to run later. From here the game is known to exist, as is_shown has tested
    // it.
    owner->set_controls_visible(true);
    logic::Game& level = *game();
    if (level.play_mode() == logic::play_mode_search_differences) {
        if (!differences_frame_loaded) {
            differences_frame = images.load_image(differences_frame_image);
            differences_frame_loaded = true;
        }
        if (differences_frame)
            g.DrawImage(differences_frame.get(), 0, 0);
    }
    if (background)
        g.DrawImage(background.get(), position.x, position.y);
    if (fouls.enabled())
        fouls.update_and_draw(g, dt);
    draw_clock(g, dt);
    draw_tip_progress(g, dt);
    draw_score(g);
    draw_separate_window(g);
    update_controls();
}

// Lets the shown time run after the play time at a limited speed. With a limit of 5 and a dt of
// 0.1 it gains at most 0.5 a frame, so a jump from 60 to 70 shows as 60.5, 61 and so on. A play
// time that went back is taken over at once.
void Interface::Impl_::draw_clock(Sexy::Graphics& g, float dt) {
    const core::CampaignProgressBase* p = progress();
    const float target = p ? p->play_time() : 0.0f;
    const float step = config_clock_speed_max.value() * dt;
    if (displayed_time < 0)
        displayed_time = target;
    else if (target > displayed_time + step)
        displayed_time += step;
    else
        displayed_time = target;
    time_text.set_text(clock_text(static_cast<long long>(displayed_time)));
    // The size is measured anew with each text, and time_rect reports it.
    time_text.set_size(math::Dimensions2<int>(time_text.text_size().x, time_text.text_size().y));
    time_text.draw(&g);
}

// Shows the hint meter in stages. While it fills, the meter itself is drawn and the two later
// animations are held at their start. Once it is full the completion plays, and after that the
// completed animation takes over. If there is no completed animation, the meter is drawn again
// beside the finished completion.
void Interface::Impl_::draw_tip_progress(Sexy::Graphics& g, float dt) {
    const logic::Game* level = game();
    const float p = level ? level->tip_progress() : 0.0f;
    const bool full = p == 1.0f;
    const bool completion = completion_animation.has_animation();
    const bool completed = completed_animation.has_animation();
    // Read before the completion advances below, so the completed animation starts one frame after
    // the completion ends.
    const bool completion_done = completion && completion_animation.is_finished();
    if (!full || (!completed && completion_done)) {
        if (tip_progress.image()) {
            tip_progress.set_time(p);
            tip_progress.draw(&g);
        }
        if (progress_animation.has_animation()) {
            // Maps the meter onto the animation's length: 0.25 of a 4 second animation is its
            // first second.
            progress_animation.set_time(progress_animation.duration() * p);
            progress_animation.draw(g);
        }
    }
    if (completion) {
        if (full) {
            completion_animation.update(dt);
            completion_animation.draw(g);
        } else {
            completion_animation.set_time(0);
        }
    }
    if (completed) {
        if (full && completion_done) {
            completed_animation.update(dt);
            completed_animation.draw(g);
        } else {
            completed_animation.set_time(0);
        }
    }
    // With neither form of the meter there is nothing to point at, so a tooltip made earlier is
    // dropped.
    if (!tip_progress.image() && !progress_animation.has_animation()) {
        tip_progress_tooltip.reset();
        return;
    }
    popcap::Skin* skin = popcap::skin();
    const std::string key = P + "/tip_progress/tooltip";
    // Made once, when the skin has the text, and kept; only its rectangle is set at each drawing.
    if (!tip_progress_tooltip && skin && skin->text_exists(key))
        tip_progress_tooltip =
            boost::make_shared<lib::TooltipController>(desktop, tooltip_style, skin->text(key));
    if (!tip_progress_tooltip)
        return;
    // The picture's bounds win when both forms of the meter exist.
    const math::Rect box =
        tip_progress.image() ? tip_progress.bounds() : progress_animation.out_box();
    tip_progress_tooltip->set_rect(math::RectI{int(box.x0), int(box.y0), int(box.x1), int(box.y1)});
}

void Interface::Impl_::draw_score(Sexy::Graphics& g) {
    const logic::Game* level = game();
    core::CampaignProgressBase* p = progress();
    popcap::Skin* skin = popcap::skin();
    // The text changes only while the mission is being played. Afterwards the last score stays and
    // is still drawn below.
    if (level && level->mission() && level->mission()->state() == logic::Mission::playing && p &&
        skin && hud) {
        const std::int32_t score = p->level_score(hud->level_action_id().level_id);
        score_text.set_text(
            skin->text_with_values(P + "/score", {{L"%value%", std::to_wstring(score)}}));
        score_text.set_size(
            math::Dimensions2<int>(score_text.text_size().x, score_text.text_size().y));
    }
    score_text.draw(&g);
}

// Follows the object the level reports as open in a separate window: draws the frame around it if
// its data ask for one and puts the close button at its corner. An object without a shape gives an
// empty rectangle, and draw_window_frame draws nothing for it.
void Interface::Impl_::draw_separate_window(Sexy::Graphics& g) {
    logic::Game* level = game();
    const boost::shared_ptr<logic::DynamicObj> obj =
        level ? level->dyn_obj_in_separate_window() : nullptr;
    if (!obj) {
        close_button->hide();
        return;
    }
    const math::Rect box = obj->shape() ? obj->shape()->box() : math::Rect();
    const math::RectI rect{int(box.x0), int(box.y0), int(box.x1), int(box.y1)};
    if (obj->dyn_obj_data().frame)
        if (const boost::shared_ptr<Sexy::Image> frame =
                images.load_image(window_frame_image, false, lib::ImagesCache::check_existance))
            draw_window_frame(g, *frame, rect);
    popcap::Skin* skin = popcap::skin();
    const math::Point2<int> offset =
        skin ? skin->offset(close_button->skin_path()) : math::Point2<int>();
    // The horizontal offset counts inwards from the right edge: with the edge at 600, an offset of
    // 10 and a button 40 wide the button starts at 550.
    close_button->set_position(math::Point2<int>(
        rect.right - offset.x - close_button->dimensions().width, rect.top + offset.y));
    close_button->set_visible(true);
}

// Starts with everything enabled and then only takes away, so the order of the steps decides.
// Nothing carries over from the last frame.
void Interface::Impl_::update_controls() {
    owner->set_controls_enabled(true);
    if (tip_button)
        tip_button->set_enabled(!tip_button->is_not_available());
    // While a ghost flies only the menu stays usable.
    if (hud && hud->any_ghost_alive()) {
        owner->set_controls_enabled(false);
        menu_button->set_enabled(true);
    }
    ScreenSystem* system = hud ? hud->screen_system() : nullptr;
    const bool cursor_hidden = system && !system->cursor_manager().is_visible();
    // Comes after the ghost's rule on purpose of order: a hidden cursor or a pause turns off the
    // menu button too.
    if (cursor_hidden || (hud && hud->is_paused()))
        owner->set_controls_enabled(false);
    // A question put to the bus: the packet carries a shared value that a receiver may set to
    // false, and it is read right after sending. With no answer the campaign button stays as it
    // was.
    auto campaign_allowed = boost::make_shared<logic::GameActionData_Value<bool>>(true);
    packets.send(
        logic::GameAction(logic::GamePacketType::query_campaign_screen_flag, campaign_allowed));
    if (!campaign_allowed->value)
        campaign_button->set_enabled(false);
    if (dialog_id().empty())
        dialog_button->set_enabled(false);
}

// True only if the callback ran. The autosave comes first, so the level is stored before the
// callback can leave it.
bool Interface::Impl_::on_campaign() {
    if (!screens_settled())
        return false;
    hud->autosave_if_running();
    if (!campaign_callback)
        return false;
    campaign_callback();
    return true;
}

void Interface::Impl_::on_restart() {
    if (!screens_settled())
        return;
    SessionControllerBase* controller = session_controller();
    if (!controller)
        return;
    // The callback captures the desktop and not this object, so it does not depend on the
    // interface still being there when the player confirms. The desktop has to outlive the
    // confirmation screen.
    HudDesktop* level = hud;
    controller->push_modal_screen(ConfirmLevelRestartScreen::create(
        hud->screen_system(), [level] { level->restart_level(); }));
}

// The button is not hidden here; the next drawing does that once the level reports no open object.
void Interface::Impl_::on_close() {
    logic::Game* level = game();
    // The window closes as the level's own separate-window handling closes it: the object
    // leaves its open state.
    if (const boost::shared_ptr<logic::DynamicObj> obj =
            level ? level->dyn_obj_in_separate_window() : nullptr)
        obj->change_state();
}

// The dialog the player may ask for, or an empty string for none. There is one only when output
// group 0 shows exactly one task; with two or more it would be unclear whose dialog is meant.
std::string Interface::Impl_::dialog_id() const {
    const logic::Game* level = game();
    // The conditional makes a temporary pointer, and binding it to the reference keeps it, and so
    // the task list, alive to the end of the method.
    const boost::shared_ptr<logic::TaskList>& list =
        level ? level->task_list() : boost::shared_ptr<logic::TaskList>();
    if (!list)
        return std::string();
    const logic::TaskList::Indices& shown = list->output_group(0);
    if (shown.size() != 1)
        return std::string();
    const logic::TaskElementPtr element = list->element(*shown.begin());
    return element ? element->dialog_by_request : std::string();
}

void Interface::Impl_::on_dialog() {
    // Asked again at the click, as the tasks may have changed since the button was last enabled.
    const std::string id = dialog_id();
    if (id.empty() || !hud || !hud->is_on_top_screen())
        return;
    hud->process_game_action(logic::GameAction(
        logic::GamePacketType::start_dialog,
        boost::make_shared<logic::GameActionData_StartDialog>(id, boost::function<void()>())));
}

void Interface::Impl_::on_tip() {
    logic::Game* level = game();
    if (level && hud)
        hud->show_hint(level->tip());
}

// Gives a press to the bonus task and the task list, each of which decides for itself whether it
// was meant. The mouse place is cut to whole pixels first.
void Interface::Impl_::on_select_press() {
    if (!hud)
        return;
    const math::Point2<float> mouse = hud->scene_mouse_position();
    const math::Point2<int> p(int(mouse.x), int(mouse.y));
    bonus_task->on_select_press(p);
    task_list->on_click(p);
    // update_controls disables the tip button while it is not available, so the press is answered
    // here. The notice shows only if the tip is still recharging, not if it is unavailable for
    // another reason.
    if (tip_button && tip_button->hit_test(p) && !tip_button->is_tip_recharged() &&
        tip_button->is_not_available())
        hud->show_tip_not_available();
}

void Interface::Impl_::on_context_press() {
    if (!hud)
        return;
    const math::Point2<float> mouse = hud->scene_mouse_position();
    const math::Point2<int> p(int(mouse.x), int(mouse.y));
    bonus_task->on_context_press(p);
    task_list->on_context_click(p);
}

// Hands the upper layer and the task panels to the scene, which keeps them by shared pointer and
// draws them with its other renderers. Without a HudDesktop there is no scene to take them.
void Interface::Impl_::on_level_started() {
    if (!hud)
        return;
    if (const boost::shared_ptr<Sexy::Image> upper = images.load_image(upper_layer_image))
        hud->add_renderer(
            boost::make_shared<InterfaceUpper>(desktop, upper_layer, upper_order, upper, position));
    // Without its box picture the bonus task panel stays out (its constructor logged why).
    if (bonus_task->has_box_image())
        hud->add_renderer(bonus_task);
    hud->add_renderer(task_list);
}

// The boxes shown belong to the old list, so the bonus task is cleared and the list panel told to
// follow the new one.
void Interface::Impl_::on_task_list_installed() {
    bonus_task->clear();
    task_list->on_task_list_changed();
}

// Both forms clear the bonus task; the flag only chooses between a reset and a plain clear of the
// list panel.
void Interface::Impl_::task_panels_clear(bool reset) {
    bonus_task->clear();
    if (reset)
        task_list->reset();
    else
        task_list->clear();
}

// The layout is read once Impl_ is complete, so the images and texts it fills already exist.
Interface::Interface(popcap::Control* desktop, core::Session* session)
    : m(std::make_unique<Impl_>(this, desktop, session)) {
    m->read_layout();
}

// Defined here because the unique pointer can only delete Impl_ where its full type is known.
Interface::~Interface() = default;

int Interface::cursor_request() const {
    return m->cursor_request;
}

void Interface::set_cursor_request(int cursor) {
    m->cursor_request = cursor;
}

bool Interface::visible() const {
    return m->visible;
}

void Interface::set_visible(bool visible) {
    m->visible = visible;
}

bool Interface::is_shown() const {
    return m->is_shown();
}

// The last argument is not used.
void Interface::draw(Sexy::Graphics& g, float dt, float) {
    m->draw(g, dt);
}

void Interface::clear_task_panels() {
    m->task_panels_clear(false);
}

void Interface::reset_task_panels() {
    m->task_panels_clear(true);
}

// Cuts both connections to the bus, so packets no longer reach the panel. The parts stay and can
// still be drawn.
void Interface::disconnect() {
    m->packets.disconnect_all();
    if (m->group_levels_scroll)
        m->group_levels_scroll->disconnect();
}

TaskListInterface* Interface::task_list_interface() {
    return m->task_list.get();
}

popcap::Control* Interface::campaign_button() {
    return m->campaign_button.get();
}

// Null when the skin places no tip button.
popcap::Control* Interface::tip_button() {
    return m->tip_button.get();
}

void Interface::set_menu_callback(const boost::function<void()>& callback) {
    m->menu_callback = callback;
}

void Interface::set_campaign_callback(const boost::function<void()>& callback) {
    m->campaign_callback = callback;
}

bool Interface::on_campaign() {
    return m->on_campaign();
}

boost::shared_ptr<Ghost> Interface::pop_ghost() {
    return m->fouls.pop_ghost();
}

std::size_t Interface::ghosts_num() const {
    return m->fouls.ghosts_num();
}

bool Interface::is_over_visible_pixel(const math::Point2<int>& p) const {
    if (!m->background)
        return false;
    // Moves the point into the background's own pixels: with the panel at (0, 600), point (50,
    // 620) becomes (50, 20). Points off the picture are turned down by the pixel test.
    return is_image_pixel_visible(m->background.get(),
                                  math::Point2<int>(p.x - m->position.x, p.y - m->position.y), 0);
}

// Draws the panel into a new picture that starts at the screen's origin, so the parts keep their
// usual coordinates. A background of 800 by 100 at (0, 600) gives a picture of 800 by 700. Null
// without a background or when it ends left of or above the origin.
boost::shared_ptr<Sexy::MemoryImage> Interface::render_to_image() {
    if (!m->background)
        return nullptr;
    const math::RectI area = background_rect();
    if (area.right <= 0 || area.bottom <= 0)
        return nullptr;
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(area.right, area.bottom);
    image->Clear();
    Sexy::Graphics g(image.get());
    // A dt of 0 keeps the clock from catching up and the animations from moving on, though the
    // call still sets the buttons' state.
    m->draw(g, 0);
    std::vector<boost::shared_ptr<BasicGameRenderer>> parts;
    if (m->hud)
        for (const boost::shared_ptr<BasicGameRenderer>& renderer : m->hud->scene_renderers())
            if (boost::dynamic_pointer_cast<InterfaceElementBasicRenderer>(renderer))
                parts.push_back(renderer);
    // The parts follow the renderers' draw order, and the stable sort keeps those of equal order
    // as the scene has them.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const boost::shared_ptr<BasicGameRenderer>& a,
                        const boost::shared_ptr<BasicGameRenderer>& b) {
                         return renderer_draw_order_less(*a, *b);
                     });
    for (const boost::shared_ptr<BasicGameRenderer>& part : parts)
        part->draw(g);
    // Shifts only the controls; the panel and the parts above are drawn without it, so this must
    // come after them.
    g.Translate(m->position.x, m->position.y);
    m->for_each_control([&g](popcap::Control& control) {
        const math::Point2<int> at = control.position();
        control.draw_at(&g, at.x, at.y);
    });
    return image;
}

const Interface::CoinsArea& Interface::coins_area() const {
    return m->coins;
}

math::RectI Interface::bonus_task_rect() const {
    return m->bonus_task->box_rect();
}

bool Interface::is_bonus_task_shown() const {
    return m->bonus_task->state() == BonusTaskInterface::shown;
}

BonusTaskInterface* Interface::bonus_task_interface() {
    return m->bonus_task.get();
}

std::size_t Interface::task_elements_count() const {
    return m->task_list->elements().size();
}

// An index past the last box gives 0. The callers need not check the count first.
int Interface::task_element_alpha(std::size_t index) const {
    const TaskListInterface::Elements& boxes = m->task_list->elements();
    if (index >= boxes.size())
        return 0;
    // The test below is written as a negation so that a value that is not a number also gives 0
    // and never reaches the conversion to int.
    const float alpha = (*std::next(boxes.begin(), std::ptrdiff_t(index)))->alpha();
    // A fade may overshoot either end; what is drawn stays within 0..255.
    if (!(alpha > 0))
        return 0;
    return alpha >= 255 ? 255 : int(alpha);
}

math::RectI Interface::fouls_rect() const {
    return m->fouls.rect();
}

// Without a background it is an empty rectangle at the panel's position.
math::RectI Interface::background_rect() const {
    const math::Dimensions2<int> size =
        m->background
            ? math::Dimensions2<int>(m->background->GetWidth(), m->background->GetHeight())
            : math::Dimensions2<int>();
    return rect_of(m->position, size);
}

math::RectI Interface::tip_button_rect() const {
    if (!m->tip_button)
        return math::RectI();
    return rect_of(m->tip_button->position(), m->tip_button->dimensions());
}

// The size is measured in draw_clock, so it fits the text only after a drawing.
math::RectI Interface::time_rect() const {
    return rect_of(m->time_text.position(), m->time_text.size());
}

// The size is that of the last score text set while a mission was played.
math::RectI Interface::score_rect() const {
    return rect_of(m->score_text.position(), m->score_text.size());
}

void Interface::set_controls_enabled(bool enabled) {
    m->for_each_control([enabled](popcap::Control& control) { control.set_enabled(enabled); });
}

void Interface::set_controls_visible(bool visible) {
    m->for_each_control([visible](popcap::Control& control) { control.set_visible(visible); });
}

const std::wstring& Interface::time_text() const {
    return m->time_text.text();
}

const std::wstring& Interface::score_text() const {
    return m->score_text.text();
}

// Hours, minutes and seconds: 3725 gives "01:02:05". A negative time shows as zero, and the hours
// do not wrap, so 100 hours give "100:00:00".
std::wstring Interface::clock_text(long long seconds) {
    if (seconds < 0)
        seconds = 0;
    return two_digits(seconds / 3600) + L":" + two_digits(seconds / 60 % 60) + L":" +
           two_digits(seconds % 60);
}

} // namespace tarvo::game::gui
