/*
 * Plays a dialog page by page, with a talker, a text, an optional voice and animated borders that
 * open first. make_dialog_screen builds the screen from loaded data; the screen then passes
 * updates, clicks and drawing to its one DialogPage, which holds the page index and the fade
 * phase. A page turn is split in time: go_to picks the new index and starts the fade-out, and
 * update calls show_current to fill in the new content once the old has faded. All the ways out
 * lead to DialogScreen::finish, which pops the screen and reports whether the player hurried.
 */
#include "Gui/story/DialogScreen.h"

#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/DialogScreenData.h"
#include "Gui/story/Quest.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/InputControl.h"
#include "popcap/PathManager.h"
#include "popcap/ScreenControl.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TableLayout.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarvo::game::gui {

namespace {

using popcap::quests::QuestDialog;
using popcap::quests::QuestDialogPhrase;
using popcap::quests::QuestDialogQuestion;

const std::string skin_node = "menu/quest_dialog";
// Marks a timer that is not running: infinity minus dt is still infinity, so such a countdown does
// not reach zero.
constexpr float infinity = std::numeric_limits<float>::infinity();
// A page left sooner than this after it appeared counts as hurried.
constexpr float hurried_seconds = 0.5f;
// Shorter voices are not played.
constexpr float shortest_voice = 0.01f;

using popcap::config_debug_out;
popcap::ConfigValueReadOnly<bool> config_draw_dialog_name("debug/@draw_dialog_name", false);
popcap::ConfigValueReadOnly<std::string> config_dialog_name_pos("debug/@dialog_name_pos",
                                                                std::string("0;20"));
popcap::ConfigValueReadOnly<std::string>
    config_default_voice("debug/@dialog_voice_file_path_default", std::string());
popcap::ConfigValueReadOnly<bool> config_no_empty_wav("debug/@dialog_voices_not_create_empty_wav",
                                                      false);

// The borders-open flag of the last page whose opening animation was found, for the overlay.
bool last_borders_open = false;

// Syncs at each use, so a setting read through here is not held over from an earlier read.
template <class T> T current(popcap::ConfigValueReadOnly<T>& value) {
    value.sync();
    return value.value();
}

std::string borders_path() {
    return "data/Gui/Screens/Dialog/output_borders/animation.a3d";
}
std::string portrait_path(const std::string& talker) {
    return "data/Gui/talkers/" + talker;
}
std::string talker_animation_path(const std::string& talker) {
    return portrait_path(talker) + ".a3d";
}
std::string talk_animation_path(const std::string& talker) {
    return portrait_path(talker) + "_talk.a3d";
}

// No animation gives no render, and callers test the render itself to learn whether the animation
// exists.
boost::shared_ptr<popcap::a3d::AnimationRender>
new_render(const lib::ImagesCache::AnimationPtr& animation) {
    if (!animation)
        return nullptr;
    auto render = boost::make_shared<popcap::a3d::AnimationRender>();
    render->set_animation(animation);
    return render;
}

void set_spot_alpha(popcap::TextSpot& spot, int alpha) {
    // Starts from the spot's present colour, so only the alpha changes and the skin's red, green
    // and blue stay.
    Sexy::Color colour = spot.color();
    colour.m_alpha = alpha;
    spot.set_color(colour);
}

void draw_debug_text(Sexy::Graphics& g, const std::string& text, const math::Point2<int>& at) {
    popcap::Skin* skin = popcap::skin();
    Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr;
    if (!font)
        return;
    g.SetFont(font);
    g.SetColor(Sexy::Color(255, 255, 255));
    // Each byte becomes one wide character, so the text is expected to be plain ASCII.
    g.DrawString(std::wstring(text.begin(), text.end()), at.x, at.y);
}

} // namespace

const std::string& dialog_screen_skin_path() {
    return skin_node;
}

// The data must have been loaded already. Null data, data of another type or an id without a
// dialog gives null, which make_dialog_screen reports in the log.
boost::shared_ptr<popcap::BasicScreen>
create_dialog_screen(const boost::shared_ptr<ScreenDataBasic>& data) {
    auto* dialog = dynamic_cast<DialogScreenData*>(data.get());
    if (!dialog || !dialog->sub_quest() || !dialog->sub_quest()->dialog())
        return nullptr;
    return boost::make_shared<DialogScreen>(*dialog);
}

boost::shared_ptr<DialogScreen>
make_dialog_screen(popcap::ScreenSystem* system, const std::string& dialog_id, bool borders_open) {
    const auto data =
        boost::make_shared<DialogScreenData>(system, skin_node, dialog_id, borders_open);
    try {
        boost::shared_ptr<popcap::BasicScreen> screen;
        ScreenDataRequests* requests = nullptr;
        // The inner try covers just the lookup of the preloader. A logic_error thrown while the
        // screen is being built must not pass for a missing preloader, so it goes to the outer
        // handler.
        try {
            requests = &screen_data_requests();
        } catch (const std::logic_error&) {
            // No preloader (a level played without the application).
        }
        if (requests) {
            screen = requests->create_screen(data);
        } else {
            // Without a preloader the data is loaded here, in the caller's thread, before the
            // screen is made from it.
            data->load();
            screen = create_dialog_screen(data);
        }
        const auto dialog = boost::dynamic_pointer_cast<DialogScreen>(screen);
        if (!dialog)
            log_warning_channel.record()
                << "No dialog screen for " << dialog_id
                << ": the dialog catalogue has no such dialog" << std::endl;
        return dialog;
    } catch (const std::exception& e) {
        log_error_channel.record() << "The dialog screen of \"" << dialog_id
                                   << "\" is not built: " << e.what() << std::endl;
        return nullptr;
    }
}

// Loads what the first page needs plus the portraits of all phrases. The animations of later
// talkers and later backgrounds are loaded by fill_phrase when their page comes up.
void preload_dialog_resources(lib::ImagesCache& cache, const QuestDialog& dialog) {
    cache.load_a3d(borders_path());
    for (std::size_t i = 0; i < dialog.item_count(); ++i)
        if (const QuestDialogPhrase* phrase = dialog.phrase(i))
            cache.load_image(portrait_path(phrase->talker));
    const QuestDialogPhrase* first = dialog.phrase(0);
    if (!first)
        return;
    cache.load_a3d(talk_animation_path(first->talker));
    if (!cache.load_a3d(talker_animation_path(first->talker)))
        cache.load_image(portrait_path(first->talker));
    if (!first->background.empty())
        cache.load_image(first->background);
}

// The page reaches the sound layer through these functions alone, so a caller of the constructor
// can supply others.
DialogVoices sound_layer_voices() {
    DialogVoices voices;
    voices.load = [](const std::string& path, bool create_empty_wav) {
        return popcap::load_sound(path, create_empty_wav);
    };
    voices.length = [](int loaded) { return popcap::loaded_sound_length(loaded); };
    voices.play = [](int loaded) { return popcap::play_sound(loaded, false); };
    voices.playing = [](std::uint32_t instance) {
        return popcap::is_sound_instance_playing(instance);
    };
    voices.release = [](std::uint32_t instance) { popcap::release_sound_instance(instance); };
    voices.unload = [](int loaded) { popcap::unload_sound(loaded); };
    return voices;
}

// The screen.

DialogScreen::DialogScreen(DialogScreenData& data, Clock clock, DialogVoices voices)
    : BasicScreen(data.screen_system(), skin_node), m_input(std::make_unique<InputControl>()),
      m_dialog_id(data.dialog_id()), m_sub_quest(data.sub_quest()),
      m_dialog(m_sub_quest ? m_sub_quest->dialog().get() : nullptr), m_clock(std::move(clock)),
      m_voices(std::move(voices)) {
    // Takes over the preloaded resources before the page exists, as the page's constructor and its
    // first show_current already load through this cache.
    m_cache.add_all(data.cache());
    m_input->attach(control());
    m_input->set_key_press_callback([](int) {});
    if (m_sub_quest)
        m_base_text_key = dialog_text_key(*m_sub_quest);
    m_current_text_key = m_base_text_key;
    // Gives the page a dialog to read when there is none; being static, it outlives the screen.
    static const QuestDialog no_dialog;
    m_page = boost::make_shared<DialogPage>(*this, m_dialog ? *m_dialog : no_dialog,
                                            data.borders_open());
    // Has to come after the cache and m_base_text_key are set, because filling the first page uses
    // both.
    m_page->show_current();
    // Remembered so that drawing can put it back for phrases that bring no background of their
    // own.
    if (auto* root = dynamic_cast<popcap::ScreenControl*>(control()))
        m_own_background = root->background_image();
}

DialogScreen::~DialogScreen() {
    // The page's controls leave the root control first.
    m_page.reset();
}

float DialogScreen::now() const {
    // A supplied clock comes first, then the application's time. With neither, time stands at 0
    // and each page has an age of 0, which counts as hurried.
    if (m_clock)
        return m_clock();
    const GameAppBase* app = get_app();
    return app ? app->elapsed_seconds() : 0.0f;
}

void DialogScreen::finish(bool hurried) {
    // A second way out before the queued pop applies (two clicks in one step) reports nothing.
    if (m_finished)
        return;
    m_finished = true;
    // The session controller does the pop if there is one; otherwise the screen system does it
    // directly.
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
    else if (screen_system())
        screen_system()->pop_screen();
    // A copy: the opener may let the screen go.
    const boost::function<void(bool)> on_finished = m_on_finished;
    if (on_finished)
        on_finished(hurried);
}

void DialogScreen::on_skip_dialog() {
    const int n = int(m_dialog ? m_dialog->item_count() : 0);
    // Skipping before the last page is hurried however long the page was read. With five items, a
    // skip at index 2 reports true; at index 4, two seconds after the page appeared, it reports
    // false.
    const bool last = m_page->index() + 1 == n;
    finish(last ? now() - m_page->page_start() < hurried_seconds : true);
}

void DialogScreen::on_ok() {
    finish(now() - m_page->page_start() < hurried_seconds);
}

void DialogScreen::on_activated() {
    log_info_channel.record() << "DialogScreen::on_activated(), dialog_id = \"" << m_dialog_id
                              << "\"\n";
    BasicScreen::on_activated();
}

void DialogScreen::on_deactivated() {
    BasicScreen::on_deactivated();
    // stop_voice leaves the talk state alone, so it is set to idle separately, which ends the
    // talking animation. on_activated does not start the voice again.
    m_page->stop_voice();
    m_page->m_talk_state = DialogPage::idle;
}

void DialogScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    m_page->update(dt);
}

void DialogScreen::on_click() {
    m_page->on_click();
}

void DialogScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    // The phrase's background replaces the root's for as long as its page is up. The root gets a
    // raw pointer; the page's m_background keeps that picture alive.
    if (auto* root = dynamic_cast<popcap::ScreenControl*>(control()))
        root->set_background_image(m_page->background() ? m_page->background().get()
                                                        : m_own_background);
    if (!g)
        return;
    m_page->draw(*g);
    if (current(config_debug_out)) {
        popcap::Skin* skin = popcap::skin();
        if (Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr) {
            // The overlay exists only while the application's preloader does.
            try {
                screen_data_loader().draw_debug(g, font);
            } catch (const std::logic_error&) {
            }
        }
    }
    if (current(config_draw_dialog_name) && m_sub_quest)
        draw_debug_text(*g, "name: " + m_sub_quest->name(),
                        lib::string_to_point2i(current(config_dialog_name_pos), true));
}

// The page.

DialogScreen::DialogPage::DialogPage(DialogScreen& screen, const QuestDialog& dialog,
                                     bool borders_open)
    : m_screen(screen), m_dialog(dialog), m_page_start(infinity),
      m_portrait(std::make_unique<popcap::ImageSpot>()),
      m_voice(popcap::incorrect_loaded_sound_id()),
      m_voice_instance(popcap::incorrect_sound_instance_id()), m_auto_change_countdown(infinity) {
    // The buttons and text spots are attached to the screen's root control, so the page must be
    // destroyed while the root still exists.
    popcap::Control* root = screen.control();
    m_next = std::make_unique<popcap::ImagePushButton>(root, skin_node + "/next");
    m_prev = std::make_unique<popcap::ImagePushButton>(root, skin_node + "/prev");
    m_skip = std::make_unique<popcap::ImageTextPushButton>(root, skin_node + "/skip_dialog");
    m_ok = std::make_unique<popcap::ImageTextPushButton>(root, skin_node + "/ok");
    m_next->set_on_click([this] { on_next(); });
    m_prev->set_on_click([this] { on_prev(); });
    m_skip->set_on_click([this] { m_screen.on_skip_dialog(); });
    m_ok->set_on_click([this] { m_screen.on_ok(); });
    popcap::Skin* skin = popcap::skin();
    if (skin)
        m_ok->set_label(skin->text("menu/buttons/ok"));
    // The page fade takes 0.4 seconds and the wait after a voice 5 seconds unless the skin says
    // otherwise. The fade time is a divisor in update, so it must not be zero.
    m_page_changing_time = skin ? skin->float_value(skin_node, "page_changing_time", 0.4f) : 0.4f;
    m_auto_change_time =
        skin ? skin->float_value(skin_node, "page_auto_change_after_voice_finish_time", 5.0f)
             : 5.0f;
    m_name_spot = std::make_unique<popcap::TextSpotProp>(root, skin_node + "/talker_name", "",
                                                         popcap::lang_property_manager_id,
                                                         popcap::lang_property_manager_id);
    m_text_spot = std::make_unique<popcap::TextSpotProp>(root, skin_node + "/text", "",
                                                         popcap::lang_property_manager_id,
                                                         popcap::lang_property_manager_id);
    m_borders = new_render(screen.m_cache.load_a3d(borders_path()));
    if (m_borders) {
        // Starting at the end skips the opening motion. m_open still stays false until update
        // finds the animation finished, so the buttons and the voice wait for that call.
        if (borders_open)
            m_borders->set_time(m_borders->duration());
        last_borders_open = borders_open;
    }
    // Without borders nothing would ever open the page in update, so it counts as open at once and
    // fill_phrase starts the first voice itself.
    m_open = !m_borders;
}

DialogScreen::DialogPage::~DialogPage() {
    // Uses the voice functions of the screen, which is why ~DialogScreen drops the page while its
    // own members are still alive.
    stop_voice();
}

// True from a successful play until stop_voice runs; the natural end of the sound is noticed by
// the next update.
bool DialogScreen::DialogPage::voice_playing() const {
    return m_voice_instance != popcap::incorrect_sound_instance_id();
}

void DialogScreen::DialogPage::update_buttons() {
    if (!m_open) {
        for (popcap::Control* button : {static_cast<popcap::Control*>(m_next.get()),
                                        static_cast<popcap::Control*>(m_prev.get()),
                                        static_cast<popcap::Control*>(m_skip.get()),
                                        static_cast<popcap::Control*>(m_ok.get())})
            button->hide();
        return;
    }
    // With three items, index 0 has next enabled and prev disabled; index 2 has next disabled and
    // shows ok. A single item shows ok alone. Skip stays visible on the last page of a longer
    // dialog.
    const int n = item_count();
    m_next->set_visible(n > 1);
    m_prev->set_visible(n > 1);
    m_skip->set_visible(n > 1);
    m_ok->set_visible(m_index + 1 == n);
    m_prev->set_enabled(m_index > 0);
    m_next->set_enabled(m_index + 1 < n);
}

// Only begins the turn. m_index names the new page at once, while the old text stays on screen
// until it has faded out.
void DialogScreen::DialogPage::go_to(int index) {
    m_auto_change_countdown = infinity;
    m_index = index;
    m_phase = changing;
    // Compared with the name still on screen, so the portrait and name fade only if the speaker
    // differs. An item without a phrase leaves the flag as it was.
    if (const QuestDialogPhrase* phrase = m_dialog.phrase(std::size_t(index)))
        m_talker_changed = phrase->talker != m_talker_name;
}

void DialogScreen::DialogPage::show_current() {
    // A copy, so the base key stays intact for the next page.
    std::string key = m_screen.m_base_text_key;
    // The visit builds the item's key in the copy.
    m_dialog.visit_item(*this, std::size_t(m_index), key);
    update_buttons();
    // Taken after the content is filled in, so time spent loading pictures or a voice does not
    // count as reading time.
    m_page_start = m_screen.now();
    m_screen.m_current_text_key = key;
    // The line follows the page's start: whoever reads the log knows when a turn or an ok
    // from then on is no longer hurried, however slowly the page faded in.
    log_info_channel.record() << "DialogScreen: page " << m_index + 1 << " of " << item_count()
                              << " shown, dialog_id = \"" << m_screen.m_dialog_id << "\"\n";
}

void DialogScreen::DialogPage::style_text() {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    popcap::TextSpot& spot = m_text_spot->text_spot();
    spot.set_font(skin->font("root/quests/font"));
    spot.set_color(skin->color(skin_node + "/text"));
    std::string offset;
    // The offset is optional: without it in the skin the spot keeps the one it has.
    if (skin->try_string_value(skin_node + "/text", "paragraph_offset", offset))
        spot.set_paragraph_offset(lib::string_to_point2i(offset, true));
}

void DialogScreen::DialogPage::fill_phrase(const QuestDialogPhrase& phrase,
                                           const std::string& key) {
    m_screen.m_current_text_key = key;
    m_talker_name = phrase.talker;
    // start_voice switches this to talking; until then the idle animation is the one to run.
    m_talk_state = idle;
    lib::ImagesCache& cache = m_screen.m_cache;
    // New renders: each phrase's animations start at their beginning.
    m_talker_animation = new_render(cache.load_a3d(talker_animation_path(phrase.talker)));
    m_talk_animation = new_render(cache.load_a3d(talk_animation_path(phrase.talker)));
    // The still portrait stands in for a missing talker animation. With an animation the image is
    // null, and setting it below clears the previous talker's portrait.
    m_portrait_image =
        m_talker_animation ? nullptr : cache.load_image(portrait_path(phrase.talker));
    m_portrait->set_shared_image(m_portrait_image);
    popcap::Skin* skin = popcap::skin();
    if (m_portrait_image && skin) {
        m_portrait->set_size(m_portrait->image_size());
        m_portrait->set_position(skin->position(skin_node + "/talker"));
    }
    const std::string name_key = "menu/dialogs/talkers/" + phrase.talker;
    // A talker without a name in the language texts gets an empty name, which also wipes the
    // previous one.
    m_name_spot->text_spot().set_text(skin && skin->text_exists(name_key) ? skin->text(name_key)
                                                                          : std::wstring());
    style_text();
    m_text_spot->set_text_path(key);
    m_text_spot->text_spot().set_text(phrase.text);
    m_background = phrase.background.empty() ? nullptr : cache.load_image(phrase.background);
    // The old voice ends in any case. The new one starts here only on an open page; while the
    // borders are still opening, update starts it when they finish.
    stop_voice();
    if (m_open)
        start_voice();
}

void DialogScreen::DialogPage::fill_question(const QuestDialogQuestion& question) {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    Sexy::Image* image = skin->find_image("root/quests/talkers/" + question.phrase().talker);
    // The question's image comes from the skin, so the page gives up its own reference to the last
    // phrase's portrait.
    m_portrait_image.reset();
    m_portrait->set_image(image);
    m_portrait->set_size(m_portrait->image_size());
    m_portrait->set_position(skin->position(skin_node + "/talker"));
    style_text();
    m_text_spot->set_text_path(m_screen.m_base_text_key + "/question/@text");
    m_text_spot->text_spot().set_text(question.phrase().text);
    // Computed last, once the text that the table places is in the spot.
    popcap::TableLayout layout(popcap::skin_file_path(), skin_node + "/talk_table");
    layout.put_spot(&m_text_spot->text_spot(), "text");
    layout.compute();
}

// Loads and plays the voice of the current phrase and turns on the talking state. An item without
// a phrase has neither.
void DialogScreen::DialogPage::start_voice() {
    const QuestDialogPhrase* phrase = m_dialog.phrase(std::size_t(m_index));
    if (!phrase)
        return;
    std::string path = phrase->voice_file_path;
    if (path.empty())
        path = current(config_default_voice);
    if (!path.empty() && m_screen.m_voices.load) {
        // The language's own recording first, else the common one.
        const std::string local = popcap::resource_local_path(path);
        // Loaded with false so that a missing local recording stays a failed load and the common
        // file below gets its turn.
        if (!local.empty() && local != path)
            m_voice = m_screen.m_voices.load(local, false);
        if (m_voice == popcap::incorrect_loaded_sound_id())
            m_voice = m_screen.m_voices.load(path, !current(config_no_empty_wav));
        // A voice under 0.01 seconds stays loaded but gets no instance, so stop_voice still has to
        // unload it.
        if (m_voice != popcap::incorrect_loaded_sound_id() &&
            m_screen.m_voices.length(m_voice) >= shortest_voice)
            m_voice_instance = m_screen.m_voices.play(m_voice);
    }
    // Set even when nothing plays. Without an instance update sees no voice end, so the talking
    // animation runs on and the page does not turn by itself.
    m_talk_state = talking;
}

void DialogScreen::DialogPage::stop_voice() {
    // Makes repeated calls harmless: the ids are reset below, so a second call finds nothing to
    // do.
    if (m_voice == popcap::incorrect_loaded_sound_id())
        return;
    // The playing instance is released before the sound it was made from is unloaded.
    if (m_voice_instance != popcap::incorrect_sound_instance_id())
        m_screen.m_voices.release(m_voice_instance);
    m_screen.m_voices.unload(m_voice);
    m_voice = popcap::incorrect_loaded_sound_id();
    m_voice_instance = popcap::incorrect_sound_instance_id();
}

// Works in a fixed order: voice end, borders, talker animation, then fades. show_current may run
// inside the fade step, so the alphas are applied last and reach the new renders in the same call.
void DialogScreen::DialogPage::update(float dt) {
    if (m_voice_instance != popcap::incorrect_sound_instance_id() &&
        !m_screen.m_voices.playing(m_voice_instance)) {
        // The end of a voice arms the automatic turn, by default five seconds, and puts the talker
        // back to idle.
        stop_voice();
        m_auto_change_countdown = m_auto_change_time;
        m_talk_state = idle;
    }
    if (m_borders) {
        m_borders->update(dt);
        // The test of m_open makes this happen once, although the animation stays finished
        // afterwards.
        if (m_borders->is_finished() && !m_open) {
            m_open = true;
            update_buttons();
            start_voice();
        }
    }
    if (m_open) {
        // While talking, the talk animation advances, or the ordinary one if there is no talk
        // animation; the idle one stands still meanwhile.
        if (m_talk_state == idle) {
            if (m_talker_animation)
                m_talker_animation->update(dt);
        } else if (const RenderPtr& talking_one =
                       m_talk_animation ? m_talk_animation : m_talker_animation) {
            talking_one->update(dt);
        }
    }
    // Alpha change for this call: dt = 0.02 with a fade of 0.4 seconds gives 12.75, so 20 calls
    // cover the full 255. A complete turn fades out and then in, about 0.8 seconds.
    const float a = dt * 255.0f / m_page_changing_time;
    if (m_phase == showing) {
        m_talker_alpha = std::min(m_talker_alpha + a, 255.0f);
        m_text_alpha = std::min(m_text_alpha + a, 255.0f);
        m_auto_change_countdown -= dt;
        // On the last page next is disabled, so the countdown passes zero without effect.
        if (m_auto_change_countdown <= 0 && m_next->is_visible() && m_next->is_enabled())
            on_next();
    } else {
        if (m_talker_changed)
            m_talker_alpha = std::max(m_talker_alpha - a, 0.0f);
        m_text_alpha = std::max(m_text_alpha - a, 0.0f);
        // Comparing with exactly 0 works because std::max above stops the values at 0.0f. With the
        // same talker the text alone decides.
        if (m_text_alpha == 0 && (!m_talker_changed || m_talker_alpha == 0)) {
            m_phase = showing;
            show_current();
        }
    }
    set_alphas();
}

void DialogScreen::DialogPage::set_alphas() {
    // m_talker_changed holds through both halves of a turn, so a new talker fades in just as the
    // old one faded out; otherwise only the text changes.
    if (m_talker_changed) {
        const int alpha = int(m_talker_alpha);
        m_portrait->set_color(Sexy::Color(255, 255, 255, alpha));
        for (const RenderPtr& render : {m_talker_animation, m_talk_animation})
            if (render)
                render->set_color(255, 255, 255, alpha);
        set_spot_alpha(m_name_spot->text_spot(), alpha);
    }
    set_spot_alpha(m_text_spot->text_spot(), int(m_text_alpha));
}

void DialogScreen::DialogPage::draw(Sexy::Graphics& g) {
    // The talker is drawn first, the borders over it, and the name and text on top. Until the
    // borders have opened they are the only part drawn, apart from debug output.
    if (m_open) {
        if (m_talk_state == talking && m_talk_animation) {
            m_talk_animation->draw(g);
        } else {
            // Drawn together with the animation without overlap after fill_phrase, which keeps a
            // still image only when there is no animation.
            m_portrait->draw(&g);
            if (m_talker_animation)
                m_talker_animation->draw(g);
        }
    }
    if (m_borders)
        m_borders->draw(g);
    const bool debug = current(config_debug_out);
    if (m_open) {
        m_name_spot->text_spot().draw(&g);
        m_text_spot->text_spot().draw(&g);
        if (debug)
            if (popcap::Skin* skin = popcap::skin()) {
                const math::Point2<int> at = skin->position(skin_node + "/text");
                const math::Dimensions2<int> size = skin->dimensions(skin_node + "/text");
                g.SetColor(Sexy::Color(255, 0, 0));
                g.DrawRect(at.x, at.y, size.width, size.height);
            }
    }
    if (debug)
        draw_debug_text(
            g, std::string("output_borders_closed = ") + (last_borders_open ? "true" : "false"),
            {0, 50});
}

void DialogScreen::DialogPage::on_click() {
    // The first click during the opening just jumps the borders to their end and turns no page;
    // the next update then opens the page.
    if (m_borders && !m_borders->is_finished()) {
        m_borders->set_time(m_borders->duration());
        return;
    }
    // Next goes first. It is disabled on the last page and hidden for a single item, and there the
    // click acts as ok.
    if (m_next->is_visible() && m_next->is_enabled())
        on_next();
    else if (m_ok->is_visible() && m_ok->is_enabled())
        m_screen.on_ok();
}

void DialogScreen::DialogPage::on_next() {
    // A hurried turn closes the whole dialog: a click 0.3 seconds after the page appeared reports
    // true and goes no further. The automatic turn in update passes through this check too.
    if (m_screen.now() - m_page_start < hurried_seconds) {
        m_screen.finish(true);
        return;
    }
    if (m_index + 1 < item_count())
        go_to(m_index + 1);
}

// Going back has no hurried check, so quick steps backwards do not close the dialog.
void DialogScreen::DialogPage::on_prev() {
    if (m_index > 0)
        go_to(m_index - 1);
}

} // namespace tarvo::game::gui
