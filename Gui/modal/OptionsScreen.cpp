/*
 * Shows the user's settings as sliders and check boxes and writes each change back at once, with
 * no separate apply step. The constructor loads the settings, corrects them to the window's real
 * state, creates the controls, binds their handlers and last copies the settings into the
 * controls. Handlers store and save only while the syncing flag is down, so updates made by code
 * are not taken for the player's. "ok", "cancel" and Esc change no setting here; they only report
 * to the opener, which closes the screen.
 */
#include "Gui/modal/OptionsScreen.h"

#include "Gui/modal/CreditsScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/log/Log.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/UserSettings.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/Slidebar.h"

#include <exception>
#include <string>

namespace tarvo::game::gui {

namespace {

const std::string node = OptionsScreen::skin_path_name;

// A slider whose release tells its owner: the measuring sound plays only then, not while the
// thumb is dragged.
class ReleaseSlidebar : public popcap::Slidebar {
public:
    ReleaseSlidebar(Sexy::WidgetContainer* parent, Sexy::Image* track, Sexy::Image* thumb,
                    boost::function<void()> on_release)
        : popcap::Slidebar(parent, track, thumb), m_on_release(std::move(on_release)) {}

    // The base class ends the drag, so the dragging state is read before the call and compared
    // after it. A release that ends no drag reports nothing.
    void MouseUp(int x, int y, int button, int click_count) override {
        const bool was_dragging = mDragging;
        popcap::Slidebar::MouseUp(x, y, button, click_count);
        if (was_dragging && !mDragging && m_on_release)
            m_on_release();
    }

private:
    // May be empty, as for the music slider.
    boost::function<void()> m_on_release;
};

// A skin without the thumb's image still gets a usable slider (drawn as boxes), with the
// missing resource named in the log.
std::unique_ptr<ReleaseSlidebar> make_slider(popcap::Control* parent, const std::string& path,
                                             boost::function<void()> on_release) {
    popcap::Skin* s = popcap::skin();
    Sexy::Image* thumb = s ? s->find_image(path + "/thumb") : nullptr;
    // Logged only when there is a skin to lack the image; with no skin at all the slider is made
    // without images, size or message.
    if (s && !thumb)
        log_error_channel.record()
            << "OptionsScreen: image resource not found: " << path << "/thumb" << std::endl;
    auto slider = std::make_unique<ReleaseSlidebar>(
        parent->impl(), s ? s->find_image(path + "/track") : nullptr, thumb, std::move(on_release));
    if (s) {
        const math::Point2<int> p = s->position(path);
        const math::Dimensions2<int> d = s->dimensions(path);
        slider->Resize(p.x, p.y, d.width, d.height);
    }
    return slider;
}

} // namespace

// Holds the settings, the controls and the handlers behind them. The buttons' and sliders'
// callbacks reach it through the screen's m_impl, so it must live as long as the controls it owns.
struct OptionsScreen::Impl {
    Impl(OptionsScreen* owner, Notify notify_callback)
        : screen(owner), notify(std::move(notify_callback)) {}

    void answer(ButtonId id) {
        // A copy: the opener's callback pops and may drop this screen.
        const Notify callback = notify;
        if (callback)
            callback(id);
    }
    // Does nothing when the screens have no session controller.
    void open_credits() {
        // The session controller keeps the screens it pushes.
        popcap::ScreenSystem* system = screen->screen_system();
        if (SessionControllerBase* controller = session_controller_of(system))
            controller->push_screen(CreditsScreen::create(system));
    }
    // Without a screen system the answer is windowed, which leaves the full-screen box unchecked.
    bool windowed() const {
        popcap::ScreenSystem* system = screen->screen_system();
        return !system || system->is_windowed();
    }
    // Stores the volume, makes it audible and saves it on each reported change, so a drag is heard
    // as it goes.
    void on_music(int volume) {
        if (syncing)
            return;
        settings->set_music_volume(volume);
        popcap::set_music_volume_percent(volume);
        settings->save();
    }
    void on_sound(int volume) {
        if (syncing)
            return;
        settings->set_sound_volume(volume);
        popcap::set_sounds_volume_percent(volume);
        settings->save();
        // A click on the track or a drag reports while the thumb is held; the release plays.
        if (!sound->mDragging)
            play_measuring_sound();
    }
    // An empty path in the skin, or no skin, means no sound.
    void play_measuring_sound() {
        popcap::Skin* s = popcap::skin();
        const std::string path = s ? s->string_value(node + "/measuring-sound", "path") : "";
        if (!path.empty())
            popcap::play_sound(path, false, false);
    }
    // Shared by the three check boxes, which differ only in the setter they pass: ticking
    // acceleration calls set_acceleration_3d(true) and then saves.
    void on_flag(void (UserSettings::*set)(bool), bool checked) {
        if (syncing)
            return;
        (settings.settings()->*set)(checked);
        settings->save();
    }
    // The controls shown as the settings and the window are, reporting no change.
    void sync_controls() {
        syncing = true;
        popcap::ScreenSystem* system = screen->screen_system();
        full_screen->set_checked(!windowed());
        // No screen system counts as supported, so the box then follows the stored setting and
        // stays enabled.
        const bool supported = !system || system->is_3d_supported();
        // On a machine without 3D the box is unchecked and disabled, whatever the setting says.
        acceleration->set_checked(supported && settings->acceleration_3d());
        acceleration->set_enabled(supported);
        // The screen system's current state goes before the stored setting, which is used only
        // when there is no system.
        custom_cursors->set_checked(system ? system->custom_cursors() : settings->custom_cursors());
        music->set_percent(settings->music_volume());
        sound->set_percent(settings->sound_volume());
        syncing = false;
    }
    // Text of the language skin drawn with its baseline at (x, y).
    static void draw_text(Sexy::Graphics* g, popcap::Skin& s, Sexy::Font* font,
                          const std::string& key, const Sexy::Color& color, int x, int y) {
        g->SetFont(font);
        g->SetColor(color);
        g->DrawString(s.text(key), x, y);
    }

    // The owner, not owned here: the screen holds this object.
    OptionsScreen* screen;
    Notify notify;
    UserSettingsHolder settings;
    // Declared after the settings, so the controls are destroyed before the settings their
    // handlers write to.
    std::unique_ptr<popcap::ImageTextPushButton> ok, cancel, credits;
    std::unique_ptr<ReleaseSlidebar> music, sound;
    std::unique_ptr<popcap::ImageCheckButton> full_screen, acceleration, custom_cursors;
    // Raised while code, not the player, changes the controls; on_music, on_sound and on_flag
    // return at once while it is set.
    bool syncing = false;
};

boost::shared_ptr<OptionsScreen> OptionsScreen::create(popcap::ScreenSystem* system,
                                                       Notify notify) {
    return boost::shared_ptr<OptionsScreen>(new OptionsScreen(system, std::move(notify)));
}

OptionsScreen::OptionsScreen(popcap::ScreenSystem* system, Notify notify)
    : BasicModalScreen(system, skin_path_name),
      m_impl(std::make_unique<Impl>(this, std::move(notify))) {
    Impl& d = *m_impl;
    // Loading the settings applies their volumes; the window's actual mode wins over the
    // stored one. So does the display's: a machine without 3D runs 2D whatever was stored, and
    // saving a volume must not try the 3D display again.
    UserSettings::load(d.settings, system);
    d.settings->set_full_screen(!d.windowed());
    // Both must hold: a machine that supports 3D but is running in 2D gets false.
    if (system)
        d.settings->set_acceleration_3d(system->is_3d_supported() && system->is_3d());

    popcap::Control* root = control();
    d.ok = std::make_unique<popcap::ImageTextPushButton>(root, node + "/ok");
    d.ok->set_on_click([this] { m_impl->answer(ok); });
    d.cancel = std::make_unique<popcap::ImageTextPushButton>(root, node + "/cancel");
    d.cancel->set_on_click([this] { m_impl->answer(cancel); });
    // Hidden by default, yet its answer stays in use: Esc reports cancel through on_back.
    d.cancel->set_visible(false);
    d.credits = std::make_unique<popcap::ImageTextPushButton>(root, node + "/credits");
    d.credits->set_on_click([this] { m_impl->open_credits(); });
    // No release callback: only the sound slider plays the measuring sound.
    d.music = make_slider(root, node + "/music", {});
    d.sound = make_slider(root, node + "/sound", [this] { m_impl->play_measuring_sound(); });
    d.full_screen = std::make_unique<popcap::ImageCheckButton>(root, node + "/full-screen");
    d.acceleration = std::make_unique<popcap::ImageCheckButton>(root, node + "/acceleration");
    d.custom_cursors = std::make_unique<popcap::ImageCheckButton>(root, node + "/custom-cursors");
    d.music->set_value_action([this](int v) { m_impl->on_music(v); });
    d.sound->set_value_action([this](int v) { m_impl->on_sound(v); });
    d.full_screen->set_check_action(
        [this](bool on) { m_impl->on_flag(&UserSettings::set_full_screen, on); });
    d.acceleration->set_check_action(
        [this](bool on) { m_impl->on_flag(&UserSettings::set_acceleration_3d, on); });
    d.custom_cursors->set_check_action(
        [this](bool on) { m_impl->on_flag(&UserSettings::set_custom_cursors, on); });
    // Last, because it touches each slider and check box and so needs them all created.
    d.sync_controls();
}

// Defaulted here, where Impl is a complete type and can be destroyed.
OptionsScreen::~OptionsScreen() = default;

// An answer already being delivered keeps the callback it copied; the new one serves from the next
// answer on.
void OptionsScreen::set_notify(Notify notify) {
    m_impl->notify = std::move(notify);
}

// The same object the controls write to, so changes made through it are not shown until the
// controls are synced.
UserSettings& OptionsScreen::settings() {
    return *m_impl->settings.settings();
}
popcap::ImageTextPushButton& OptionsScreen::ok_button() {
    return *m_impl->ok;
}
popcap::ImageTextPushButton& OptionsScreen::cancel_button() {
    return *m_impl->cancel;
}
popcap::ImageTextPushButton& OptionsScreen::credits_button() {
    return *m_impl->credits;
}
popcap::Slidebar& OptionsScreen::music_slider() {
    return *m_impl->music;
}
popcap::Slidebar& OptionsScreen::sound_slider() {
    return *m_impl->sound;
}
popcap::ImageCheckButton& OptionsScreen::full_screen_button() {
    return *m_impl->full_screen;
}
popcap::ImageCheckButton& OptionsScreen::acceleration_button() {
    return *m_impl->acceleration;
}
popcap::ImageCheckButton& OptionsScreen::custom_cursors_button() {
    return *m_impl->custom_cursors;
}

// Follows a change of window mode made outside the check box. The setting is corrected in memory
// only and reaches storage with the next save.
void OptionsScreen::on_calculate(float dt) {
    BasicModalScreen::on_calculate(dt);
    // The mode is already as shown: nothing to apply or store.
    Impl& d = *m_impl;
    const bool full = !d.windowed();
    if (d.full_screen->is_checked() != full) {
        d.syncing = true;
        d.full_screen->set_checked(full);
        d.settings->set_full_screen(full);
        d.syncing = false;
    }
}

// With no callback set, Esc does nothing and the screen stays.
void OptionsScreen::on_back() {
    m_impl->answer(cancel);
}

void OptionsScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicModalScreen::on_screen_control_draw(g);
    popcap::Skin* s = popcap::skin();
    if (!g || !s)
        return;
    Impl& d = *m_impl;
    if (Sexy::Font* font = s->find_font(node + "/volumes_titles/font"))
        for (const char* name : {"/sound", "/music"}) {
            // Place and colour come from the "/title" node below the slider's, while the words
            // come from the slider's own node.
            const std::string title = node + name + "/title";
            const math::Point2<int> at = s->position(title);
            Impl::draw_text(g, *s, font, node + name, s->color(title), at.x, at.y);
        }
    const std::string titles = node + "/check_boxes_titles";
    // Without this font the check boxes go uncaptioned; the sliders' titles have their own font
    // and are not affected.
    if (Sexy::Font* font = s->find_font(titles + "/font")) {
        const int x = s->int_value(titles, "x", 0);
        const Sexy::Color color = s->color(titles);
        // The captions' text keys are not all the buttons' node names: "/acceleration_3d" labels
        // the button built from "/acceleration", and "/custom_cursors" the one from
        // "/custom-cursors".
        const struct {
            const char* key;
            popcap::ImageCheckButton* button;
        } rows[] = {{"/full-screen", d.full_screen.get()},
                    {"/acceleration_3d", d.acceleration.get()},
                    {"/custom_cursors", d.custom_cursors.get()}};
        // The captions share one x from the skin, and each baseline lies a font height below its
        // button's top: a button at y 120 with a font 18 high gives 138. Moving a button in the
        // skin therefore moves its caption.
        for (const auto& row : rows)
            Impl::draw_text(g, *s, font, node + row.key, color, x,
                            row.button->position().y + font->GetHeight());
    }
}

} // namespace tarvo::game::gui
