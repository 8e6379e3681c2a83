/*
 * Finds a screen's background, draws it, and passes input on to the screen. The constructor looks
 * in the common skin first and in the language skin only when that names nothing; the result is an
 * animation playback, a plain image or neither, and animated() decides at each update and draw
 * which one counts. on_update also creates the drawer for the inactive state, which on_draw then
 * lets take the background's place. handle_event calls the screen's click, forward and back hooks
 * only while that screen is on top of its system's stack.
 */
#include "popcap/ScreenControl.h"

#include "base/log/Log.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/ddraw/DisplayApp.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/BasicScreen.h"
#include "popcap/InactiveScreenDrawer.h"
#include "popcap/ResourceManager.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "popcap/SkinAnimations.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::popcap {

namespace {
constexpr int key_enter = 13;
constexpr int key_escape = 27;

// None when there is no common skin or it lacks the attribute; create_inactive_screen_drawer gets
// this function as its lookup.
boost::optional<std::string> common_attribute(const std::string& node, const std::string& name) {
    std::string value;
    Skin* s = common_skin();
    if (s && s->try_string_value(node, name, value))
        return value;
    return boost::none;
}
} // namespace

struct ScreenControl::Impl {
    Impl(const std::string& skin_path, BasicScreen* screen)
        : m_skin_path(skin_path), m_screen(screen) {}

    std::string m_skin_path;
    // May be null, so it is tested before each use.
    BasicScreen* m_screen;
    // Points at the holder's image, or at one the resource manager owns.
    Sexy::Image* m_background_image = nullptr;
    boost::shared_ptr<Sexy::Image> m_background_image_holder;
    boost::shared_ptr<a3d::AnimationRender> m_background_animation;
    boost::shared_ptr<Control> m_inactive_drawer;
    bool m_inactive_drawer_wanted = true;

    // True only with a playback, the animation library and an animation in the playback, so after
    // it callers use skin_animations() and m_background_animation without testing them.
    bool animated() const {
        SkinAnimations* animations = skin_animations();
        return m_background_animation && animations &&
               animations->has_animation(*m_background_animation);
    }

    void play_file(const std::string& path) {
        if (SkinAnimations* animations = skin_animations())
            m_background_animation = animations->new_render(animations->load_animation(path, 1));
    }

    // The common skin's background of the node: its animation, else the animation or image
    // its path names. True when the node names one.
    bool find_common_background() {
        Skin* common = common_skin();
        if (!common)
            return false;
        const std::string node = m_skin_path + "/backgroundA3D-image";
        // Read with its default, so the key is registered in the node's holder.
        const std::string path = common->string_value(node, "path", std::string());
        // Relative to the data folder; a playback without animation when it does not load.
        if (Skin::RenderPtr render = common->a3d_by_node(node))
            m_background_animation = render;
        if (animated())
            return true;
        if (!common->value_exist(node + "/@path") || path.empty())
            return false;
        // Here the path stands as the skin gives it.
        const bool exists = resource_file_opens(path);
        // A path that opens is an animation only when it ends in .a3d, in lower case; one that
        // does not open is tried with .a3d added, so menu may load menu.a3d. The length test keeps
        // size() - 4 from wrapping round on a short path.
        const bool animation =
            exists ? path.size() >= 4 && path.compare(path.size() - 4, 4, ".a3d") == 0
                   : resource_file_opens(path + ".a3d");
        if (animation) {
            play_file(exists ? path : path + ".a3d");
            return true;
        }
        // Reached also when neither file opens. The answer is true whatever shared_image gives, so
        // the language skin is not asked then.
        m_background_image_holder = common->shared_image(path);
        m_background_image = m_background_image_holder.get();
        return true;
    }

    void find_background() {
        // Always a playback, of no animation until the skin names one.
        if (SkinAnimations* animations = skin_animations())
            m_background_animation = animations->new_render(nullptr);
        if (m_skin_path.empty())
            return;
        if (find_common_background())
            return;
        Skin* lang = skin();
        if (!lang)
            return;
        const std::string node = m_skin_path + "/background-image";
        if (lang->value_exist(node + "/@path")) {
            m_background_image_holder = lang->image_by_node(node);
            m_background_image = m_background_image_holder.get();
        } else {
            m_background_image = lang->find_image(m_skin_path + "/background");
        }
    }
};

ScreenControl::ScreenControl(const std::string& skin_path, BasicScreen* screen)
    : Control(skin_path, lang_property_manager_id),
      m_impl(std::make_unique<Impl>(skin_path, screen)) {
    m_impl->find_background();
    const math::Dimensions2<int> d = dimensions();
    // Both sides must be zero: a 640x480 image then gives the control that size, while a control
    // with one side set keeps its own. An animation gives no size.
    if (d.width == 0 && d.height == 0 && m_impl->m_background_image)
        set_dimensions(
            {m_impl->m_background_image->GetWidth(), m_impl->m_background_image->GetHeight()});
}

ScreenControl::~ScreenControl() = default;

BasicScreen* ScreenControl::screen() const {
    return m_impl->m_screen;
}

const std::string& ScreenControl::skin_path() const {
    return m_impl->m_skin_path;
}

void ScreenControl::set_skin_path(const std::string& skin_path) {
    m_impl->m_skin_path = skin_path;
}

void ScreenControl::set_centered(bool centered) {
    if (!centered)
        return;
    // Each half is rounded down by itself: a control 301 wide on a screen 800 wide goes to x = 400
    // - 150 = 250. The size has to be final before the call.
    const math::Dimensions2<int> screen = screen_size();
    const math::Dimensions2<int> d = dimensions();
    set_position({screen.width / 2 - d.width / 2, screen.height / 2 - d.height / 2});
}

// Only the plain pointer changes, so the caller keeps the image alive while it is set. The holder
// still keeps the skin's image, and an animation is still drawn instead of either.
void ScreenControl::set_background_image(Sexy::Image* image) {
    m_impl->m_background_image = image;
    mark_dirty();
}

Sexy::Image* ScreenControl::background_image() const {
    return m_impl->m_background_image;
}

const boost::shared_ptr<a3d::AnimationRender>& ScreenControl::background_animation() const {
    return m_impl->m_background_animation;
}

// The wish is remembered before a drawer exists, and on_update acts on it. After a skin offered no
// drawer, this makes on_update ask once more.
void ScreenControl::show_inactive_drawer() {
    m_impl->m_inactive_drawer_wanted = true;
    if (Control* drawer = m_impl->m_inactive_drawer.get()) {
        drawer->set_enabled(true);
        drawer->set_visible(true);
    }
}

void ScreenControl::hide_inactive_drawer() {
    m_impl->m_inactive_drawer_wanted = false;
    if (Control* drawer = m_impl->m_inactive_drawer.get()) {
        drawer->set_enabled(false);
        drawer->set_visible(false);
    }
}

EventAccepted ScreenControl::accept_event(const events::Event&) {
    return true;
}

EventHandled ScreenControl::handle_event(const events::Event& event) {
    EventHandled handled = Control::handle_event(event);
    BasicScreen* screen = m_impl->m_screen;
    if (!screen)
        return handled;
    // A modal root claims the event even when its screen is not on top.
    if (screen->is_modal())
        handled = true;
    const ScreenSystem* system = screen->screen_system();
    if (!system || system->top_screen() != screen)
        return handled;
    // The top screen's root reports each event as handled, also when no hook is called below. An
    // event that another control took ends at the next test.
    handled = true;
    if (event.handled_by())
        return handled;
    switch (event.kind()) {
    case EventKind::select_press:
        screen->on_click();
        break;
    case EventKind::key_press: {
        const auto& key = static_cast<const KeyPressEvent&>(event);
        if (key.key() == key_enter)
            screen->on_forward();
        else if (key.key() == key_escape)
            screen->on_back();
        break;
    }
    default:
        break;
    }
    return handled;
}

void ScreenControl::on_update(float dt) {
    Control::on_update(dt);
    Impl& impl = *m_impl;
    if (impl.animated())
        skin_animations()->update(*impl.m_background_animation, dt);
    // The drawer is made on the first update that wants one, so after an earlier
    // hide_inactive_drawer none is created.
    if (!impl.m_inactive_drawer && impl.m_inactive_drawer_wanted && impl.m_screen) {
        impl.m_inactive_drawer = create_inactive_screen_drawer(impl.m_screen, common_attribute);
        // Asked once: a skin without a drawer keeps saying no.
        if (!impl.m_inactive_drawer)
            impl.m_inactive_drawer_wanted = false;
    }
}

void ScreenControl::on_draw(Sexy::Graphics* g) {
    Impl& impl = *m_impl;
    // An inactive screen without a drawer, or with its drawer hidden, still draws its own
    // background. When the drawer takes over, on_screen_control_draw is skipped too.
    const bool covered = impl.m_screen && !impl.m_screen->is_active() && impl.m_inactive_drawer &&
                         impl.m_inactive_drawer_wanted;
    // The drawer shows the covered screen in place of its background.
    if (covered)
        return;
    // The framework's wireframe debug mode shows where the screen lies.
    if (const auto* display = dynamic_cast<const Sexy::DisplayApp*>(Sexy::gSexyAppBase))
        if (display->wireframe()) {
            const Sexy::Color old = g->GetColor();
            const math::Point2<int> p = position();
            const math::Dimensions2<int> d = dimensions();
            g->SetColor(Sexy::Color(100, 100, 100, 255));
            g->FillRect(p.x, p.y, d.width, d.height);
            g->SetColor(old);
        }
    if (impl.animated()) {
        skin_animations()->draw(*impl.m_background_animation, *g);
    } else if (Sexy::Image* image = impl.m_background_image) {
        const math::Dimensions2<int> d = dimensions();
        // The image is stretched without keeping its proportions: 640x480 in a control of 800x400
        // fills 800x400.
        if (d.width != image->GetWidth() || d.height != image->GetHeight())
            g->DrawImage(image, 0, 0, d.width, d.height);
        else
            g->DrawImage(image, 0, 0);
    }
    // Comes last, so what the screen draws lies over the background.
    if (impl.m_screen)
        impl.m_screen->on_screen_control_draw(g);
}

void ScreenControl::on_mouse_move(int x, int y) {
    if (m_impl->m_screen)
        m_impl->m_screen->on_mouse_move(x, y);
}

} // namespace tarvo::popcap
