#pragma once
// The quest dialog screen ("menu/quest_dialog"): plays the dialog of one sub-quest page by
// page over whatever lies below it. A page is a phrase (the talker's portrait or animation,
// name, text, an optional background and voice) or a question (a portrait and its text laid out
// in the skin's talk table). An opening animation plays before the first page; a page change
// fades the text out and in again (the talker too when the talker changes); a voiced page
// turns itself a while after its voice ends. The player leaves with skip or, on the last page,
// ok (next within half a second of a page hurries out too); the screen then pops itself and
// reports, once, whether the dialog was hurried through.
#include "Gui/screens/BasicScreen.h"
#include "Gui/story/QuestDialog.h"
#include "support/ImagesCache.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class ImagePushButton;
class ImageSpot;
class ImageTextPushButton;
class TextSpotProp;
namespace a3d {
class AnimationRender;
}
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class DialogScreenData;
class InputControl;
class ScreenDataBasic;

// "menu/quest_dialog": the screen's skin node and the resource group of its screen data.
const std::string& dialog_screen_skin_path();
// The screen-data list's factory of kind 0: null unless the data is a DialogScreenData that
// found its sub-quest.
boost::shared_ptr<popcap::BasicScreen>
create_dialog_screen(const boost::shared_ptr<ScreenDataBasic>& data);
class DialogScreen;
// The dialog's screen for an opener: built through the application's request list (or loaded
// here when no preloader runs). Null when the catalogue has no such dialog or the screen cannot
// be built (logged, naming the dialog): the caller goes on without it.
boost::shared_ptr<DialogScreen> make_dialog_screen(popcap::ScreenSystem* system,
                                                   const std::string& dialog_id, bool borders_open);
// The opening animation, every phrase's still portrait, and the first phrase's animations and
// background, into the cache (on the preloader's worker; a miss is simply not cached).
void preload_dialog_resources(lib::ImagesCache& cache, const popcap::quests::QuestDialog& dialog);

// What the dialog plays its voices through: the sound layer unless a test gives its own.
struct DialogVoices {
    std::function<int(const std::string& path, bool create_empty_wav)> load;
    std::function<float(int loaded)> length;
    std::function<std::uint32_t(int loaded)> play;
    std::function<bool(std::uint32_t instance)> playing;
    std::function<void(std::uint32_t instance)> release;
    std::function<void(int loaded)> unload;
};
DialogVoices sound_layer_voices();

class DialogScreen : public BasicScreen {
public:
    // Seconds of the application clock.
    using Clock = std::function<float()>;
    class DialogPage;

    // clock: the application's unless given.
    DialogScreen(DialogScreenData& data, Clock clock = Clock(),
                 DialogVoices voices = sound_layer_voices());
    ~DialogScreen() override;

    // Called once, with true when the player hurried through the dialog.
    void set_on_finished(const boost::function<void(bool)>& callback) { m_on_finished = callback; }

    void on_activated() override;
    void on_deactivated() override;
    void on_calculate(float dt) override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    void on_skip_dialog();
    void on_ok();

    const std::string& dialog_id() const { return m_dialog_id; }
    // The language key of the text on the current page.
    const std::string& current_text_key() const { return m_current_text_key; }
    const std::string& base_text_key() const { return m_base_text_key; }
    DialogPage& page() { return *m_page; }
    float now() const;

private:
    friend class DialogPage;
    // Pops the screen and reports, the first time only.
    void finish(bool hurried);

    lib::ImagesCache m_cache;
    std::unique_ptr<InputControl> m_input;
    std::string m_dialog_id;
    std::string m_current_text_key;
    std::string m_base_text_key;
    popcap::quests::SubQuest* m_sub_quest;
    const popcap::quests::QuestDialog* m_dialog;
    boost::function<void(bool)> m_on_finished;
    Sexy::Image* m_own_background = nullptr;
    Clock m_clock;
    DialogVoices m_voices;
    bool m_finished = false;
    boost::shared_ptr<DialogPage> m_page;
};

class DialogScreen::DialogPage : public popcap::quests::QuestDialogEvents {
public:
    enum Phase { showing = 0, changing = 1 };
    enum TalkState { idle = 0, talking = 1 };

    DialogPage(DialogScreen& screen, const popcap::quests::QuestDialog& dialog, bool borders_open);
    ~DialogPage() override;

    void fill_phrase(const popcap::quests::QuestDialogPhrase& phrase,
                     const std::string& key) override;
    void fill_question(const popcap::quests::QuestDialogQuestion& question) override;

    void update_buttons();
    void go_to(int index);
    void show_current();
    void start_voice();
    void stop_voice();
    void update(float dt);
    void draw(Sexy::Graphics& g);
    void on_click();
    void on_next();
    void on_prev();

    int index() const { return m_index; }
    int phase() const { return m_phase; }
    float talker_alpha() const { return m_talker_alpha; }
    float text_alpha() const { return m_text_alpha; }
    bool talker_changed() const { return m_talker_changed; }
    bool is_open() const { return m_open; }
    int talk_state() const { return m_talk_state; }
    const std::string& talker_name() const { return m_talker_name; }
    float page_start() const { return m_page_start; }
    float auto_change_countdown() const { return m_auto_change_countdown; }
    const boost::shared_ptr<Sexy::Image>& background() const { return m_background; }
    popcap::ImagePushButton& next() { return *m_next; }
    popcap::ImagePushButton& prev() { return *m_prev; }
    popcap::ImageTextPushButton& skip() { return *m_skip; }
    popcap::ImageTextPushButton& ok() { return *m_ok; }
    popcap::ImageSpot& portrait() { return *m_portrait; }
    popcap::TextSpotProp& name_spot() { return *m_name_spot; }
    popcap::TextSpotProp& text_spot() { return *m_text_spot; }
    popcap::a3d::AnimationRender* borders_animation() const { return m_borders.get(); }
    popcap::a3d::AnimationRender* talker_animation() const { return m_talker_animation.get(); }
    popcap::a3d::AnimationRender* talk_animation() const { return m_talk_animation.get(); }
    bool voice_playing() const;

private:
    friend class DialogScreen;
    using RenderPtr = boost::shared_ptr<popcap::a3d::AnimationRender>;
    int item_count() const { return int(m_dialog.item_count()); }
    // The text's font, colour and paragraph offset from the skin.
    void style_text();
    void set_alphas();

    DialogScreen& m_screen;
    const popcap::quests::QuestDialog& m_dialog;
    float m_page_start;
    std::unique_ptr<popcap::ImagePushButton> m_next;
    std::unique_ptr<popcap::ImagePushButton> m_prev;
    std::unique_ptr<popcap::ImageTextPushButton> m_skip;
    std::unique_ptr<popcap::ImageTextPushButton> m_ok;
    int m_index = 0;
    int m_phase = showing;
    float m_talker_alpha = 255;
    float m_text_alpha = 255;
    float m_page_changing_time;
    bool m_talker_changed = false;
    boost::shared_ptr<Sexy::Image> m_background;
    std::string m_talker_name;
    int m_talk_state = idle;
    std::unique_ptr<popcap::ImageSpot> m_portrait;
    boost::shared_ptr<Sexy::Image> m_portrait_image;
    RenderPtr m_talker_animation;
    RenderPtr m_talk_animation;
    std::unique_ptr<popcap::TextSpotProp> m_name_spot;
    std::unique_ptr<popcap::TextSpotProp> m_text_spot;
    bool m_open = false;
    RenderPtr m_borders;
    int m_voice;
    std::uint32_t m_voice_instance;
    float m_auto_change_time;
    float m_auto_change_countdown;
};

} // namespace tarvo::game::gui
