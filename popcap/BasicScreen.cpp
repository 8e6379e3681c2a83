/*
 * Runs a screen's life between the screen stack and the widget manager: it holds the skin's
 * resources, the root control, the modal backdrop and one effect control that show and close
 * effects share. Starting an effect hides the controls and puts the effect control into the
 * manager; on_calculate then polls the effect and, once it stops running, shows the controls again
 * or pops the screen. Without a screen system the widget manager steps are skipped, so a screen
 * can exist on its own.
 */
#include "popcap/BasicScreen.h"

#include "popcap/StaticFillRect.h"

#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/ScreenControl.h"
#include "popcap/ScreenEffect.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"

namespace tarvo::popcap {

namespace {

// All six widget flags (update, mark dirty, draw, clip, mouse, focus).
constexpr int all_widget_flags = 63;

// Sets the bits in the add mask and clears them from the remove mask; remove_flags does the
// reverse. A flag is thus never left in both masks, and the latest call decides.
void add_flags(Control& control, int flags) {
    Sexy::FlagsMod& mod = control.impl()->mWidgetFlagsMod;
    mod.mAddFlags |= flags;
    mod.mRemoveFlags &= ~flags;
}

void remove_flags(Control& control, int flags) {
    Sexy::FlagsMod& mod = control.impl()->mWidgetFlagsMod;
    mod.mAddFlags &= ~flags;
    mod.mRemoveFlags |= flags;
}

// The dimming rectangle under a modal screen: black at the given alpha over the whole logical
// screen, whatever clipping the manager set up.
std::unique_ptr<StaticFillRect> make_backdrop(int alpha) {
    auto backdrop = std::make_unique<StaticFillRect>(nullptr);
    const math::Dimensions2<int> size = screen_size();
    backdrop->set_position(math::Point2<int>(0, 0));
    backdrop->set_rect(Sexy::Rect(0, 0, size.width, size.height));
    backdrop->set_color(Sexy::Color(0, 0, 0, alpha));
    return backdrop;
}

Sexy::WidgetManager* widget_manager_of(const ScreenSystem* system) {
    return system ? system->widget_manager() : nullptr;
}

} // namespace

BasicScreen::BasicScreen(ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path, nullptr) {
    // Built after the delegated constructor has loaded the skin's resources, so they are already
    // there when the root control is created from the same path.
    m_control = std::make_unique<ScreenControl>(skin_path, this);
}

BasicScreen::BasicScreen(ScreenSystem* system, const std::string& skin_path,
                         std::unique_ptr<Control> control)
    : screens::Screen(system), m_skin_path(skin_path), m_control(std::move(control)) {
    if (!m_skin_path.empty()) {
        if (Skin* main = skin()) {
            ProfileScope scope("BasicScreen_Impl_() skin().load_resources(screen_skin_path)");
            main->load_resources(m_skin_path);
        }
    }
    // Each further modal screen dims less, so stacked dialogs do not black the screen out.
    const int alpha = 128 / ((system ? system->modal_count() : 0) + 1);
    // The count is taken once, at construction: with no modal screen alpha is 128, with one 64,
    // with two 42 (128 / 3 in integers). The stored fraction for 64 is 64 / 255, about 0.25.
    m_backdrop = make_backdrop(alpha);
    m_backdrop_alpha = static_cast<float>(alpha) / 255.0f;
    m_backdrop->hide();
    m_effect_control = std::make_unique<ScreenEffectControl>();
    m_effect_control->set_position(math::Point2<int>(0, 0));
    m_effect_control->set_dimensions(screen_size());
}

BasicScreen::~BasicScreen() {
    ProfileScope scope("BasicScreen_Impl_::~BasicScreen_Impl_()");
    // The manager refers to these widgets without owning them, so they must leave it before the
    // members are destroyed. HasWidget covers a screen that was already detached or never
    // attached.
    if (Sexy::WidgetManager* manager = widget_manager_of(screen_system())) {
        if (manager->HasWidget(m_effect_control->impl()))
            manager->RemoveWidget(m_effect_control->impl());
        if (manager->HasWidget(m_backdrop->impl()))
            manager->RemoveWidget(m_backdrop->impl());
    }
    // The root control goes before the resource group is released, because its controls may still
    // use the group's images. Left to member destruction, it would go only afterwards.
    m_control.reset();
    if (!m_skin_path.empty())
        if (Skin* main = skin())
            main->release_resources(m_skin_path);
}

Control* BasicScreen::control() const {
    if (!m_control)
        throw_logic_error(TARVO_HERE, "There is no control installed.");
    return m_control.get();
}

Control* BasicScreen::backdrop() const {
    return m_backdrop.get();
}

ScreenSystem* BasicScreen::screen_system() const {
    // The downcast holds because both constructors accept only a popcap ScreenSystem or null.
    return static_cast<ScreenSystem*>(screens::Screen::screen_system());
}

math::Dimensions2<int> BasicScreen::control_size() const {
    return control()->dimensions();
}

void BasicScreen::set_backdrop_alpha(float alpha) {
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128, and the constructor's 64 / 255 gives
    // 64 again. The value is not clamped, so callers pass 0 to 1.
    m_backdrop->set_color(Sexy::Color(0, 0, 0, static_cast<int>(alpha * 255.0f + 0.5f)));
    m_backdrop_alpha = alpha;
}

void BasicScreen::set_visible(bool visible) {
    control()->set_visible(visible);
    if (is_modal())
        m_backdrop->set_visible(visible);
}

void BasicScreen::set_input_blocked(bool blocked) {
    for (Control* c : {control(), static_cast<Control*>(m_backdrop.get())}) {
        if (blocked)
            remove_flags(*c, Sexy::WIDGETFLAGS_ALLOW_MOUSE);
        else
            add_flags(*c, Sexy::WIDGETFLAGS_ALLOW_MOUSE);
        c->mark_dirty();
    }
}

void BasicScreen::on_show() {
    // With a show effect running the backdrop stays hidden; on_calculate shows it together with
    // the controls when the effect ends.
    if (is_modal() && !m_show_effect)
        m_backdrop->set_visible(true);
    add_flags(*control(), all_widget_flags);
}

void BasicScreen::on_hide() {
    // A show effect cut short here ends without on_show_effect_complete. The controls that
    // start_effect hid are made visible again, or they would still be hidden at the next on_show;
    // the backdrop this also shows is hidden again just below.
    if (m_show_effect) {
        end_effect(m_show_effect);
        set_visible(true);
    }
    if (is_modal())
        m_backdrop->set_visible(false);
    remove_flags(*control(), all_widget_flags);
}

void BasicScreen::on_activated() {
    if (ScreenSystem* system = screen_system())
        system->set_cursor(0);
    // A root control supplied by the caller may be of another type, and then no centring is done.
    if (auto* root = dynamic_cast<ScreenControl*>(m_control.get()))
        root->set_centered(is_modal());
}

void BasicScreen::on_calculate(float /*dt*/) {
    if (m_show_effect && !m_show_effect->is_running()) {
        // From here the screen takes input.
        log_info_channel.record() << "BasicScreen: show effect over on \"" << m_skin_path << "\""
                                  << std::endl;
        // end_effect clears the member first, so the completion hook already sees no running show
        // effect and visible controls.
        end_effect(m_show_effect);
        set_visible(true);
        on_show_effect_complete();
    }
    if (m_close_effect && !m_close_effect->is_running()) {
        end_effect(m_close_effect);
        on_close_effect_complete();
        // Hidden once more in case the completion hook made the controls visible, so they do not
        // show as the screen goes.
        hide_controls();
        // Popping is the last step, so nothing here touches the screen after it has left the
        // stack.
        if (ScreenSystem* system = screen_system())
            system->pop_screen();
    }
}

void BasicScreen::attach_backdrop() {
    if (Sexy::WidgetManager* manager = widget_manager_of(screen_system()))
        manager->AddWidget(m_backdrop->impl());
}

void BasicScreen::detach_backdrop() {
    if (Sexy::WidgetManager* manager = widget_manager_of(screen_system()))
        manager->RemoveWidget(m_backdrop->impl());
}

void BasicScreen::start_effect(ScreenEffect* effect) {
    auto* host = static_cast<ScreenEffectControl*>(m_effect_control.get());
    if (Sexy::WidgetManager* manager = widget_manager_of(screen_system()))
        manager->AddWidget(host->impl());
    host->set_effect(effect);
    // The effect gets its control before start(), which may therefore use it. The running flag is
    // set after start() returns; on_calculate takes its later clearing as the end of the effect.
    effect->set_control(host);
    hide_controls();
    effect->start();
    effect->set_running(true);
}

// Takes the member pointer by reference and nulls it, so the same effect is not ended twice; it
// must not be null on entry. The effect object is not deleted, since the screen that created it
// owns it.
void BasicScreen::end_effect(ScreenEffect*& effect) {
    auto* host = static_cast<ScreenEffectControl*>(m_effect_control.get());
    if (Sexy::WidgetManager* manager = widget_manager_of(screen_system()))
        if (manager->HasWidget(host->impl()))
            manager->RemoveWidget(host->impl());
    host->set_effect(nullptr);
    effect->set_running(false);
    effect->stop();
    effect = nullptr;
}

void BasicScreen::start_show_effect() {
    m_show_effect = create_show_effect();
    if (m_show_effect)
        start_effect(m_show_effect);
}

void BasicScreen::close() {
    // With a close effect the pop waits for on_calculate to find it finished; with null the screen
    // is popped within this call.
    m_close_effect = create_close_effect();
    if (m_close_effect)
        start_effect(m_close_effect);
    else if (ScreenSystem* system = screen_system())
        system->pop_screen();
}

} // namespace tarvo::popcap
