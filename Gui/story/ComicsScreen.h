#pragma once
// The comics screen ("menu/comics"): a comic page built up picture by picture. Each fragment
// first shows alone, centred at a fixed height and fading in, while its captions are typed one
// after another; then it flies into its frame on the page. Placed fragments stay under a dark
// veil; once the last one has landed the page shows without it and the next button closes the
// screen, which pops itself and reports once.
#include "Gui/screens/BasicScreen.h"
#include "Gui/story/StoryScreenHelpers.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class ImageTextPushButton;
class StaticText;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class ComicsScreen : public BasicScreen {
public:
    using Callback = boost::function<void()>;
    enum State { showing = 0, flying = 1, finished = 2 };

    // The frame is the fragment's place on the page.
    struct Fragment : StoryFrame {
        boost::shared_ptr<Sexy::Image> picture;
        std::vector<std::wstring> captions;
    };

    // images_folder: the pictures are images_folder + "/image" + n; fragments_skin_path: the
    // node whose "/fragment" + n sub-nodes (common skin) give the frames and whose texts give
    // the captions.
    static boost::shared_ptr<ComicsScreen> create(popcap::ScreenSystem* system,
                                                  const std::string& images_folder,
                                                  const std::string& fragments_skin_path,
                                                  const Callback& on_finished);
    // Whether the common skin places a first fragment; the images folder is not looked at.
    static bool has_fragments(const std::string& images_folder,
                              const std::string& fragments_skin_path);

    ComicsScreen(popcap::ScreenSystem* system, const std::string& images_folder,
                 const std::string& fragments_skin_path, const Callback& on_finished);
    ~ComicsScreen() override;

    void go_to_fragment(int i);
    void show_caption(int i);
    // The next button's handler.
    void on_next();

    void on_calculate(float dt) override;
    void start_show_effect() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    const std::vector<Fragment>& fragments() const { return m_fragments; }
    int fragment() const { return m_fragment; }
    int caption() const { return m_caption; }
    int state() const { return m_state; }
    int alpha() const { return m_alpha; }
    float progress() const { return m_progress; }
    popcap::ImageTextPushButton& next() { return *m_next; }
    popcap::StaticText& caption_text() { return *m_text; }

private:
    // Pops the screen and reports, the first time only.
    void finish();
    // The end of a flight: the next fragment, or the finished page after the last.
    void land();

    std::unique_ptr<popcap::ImageTextPushButton> m_next;
    std::unique_ptr<popcap::StaticText> m_text;
    std::vector<Fragment> m_fragments;
    int m_fragment = 0;
    int m_caption = 0;
    int m_state = showing;
    int m_alpha = 0;
    float m_progress = 0;
    int m_position_y = 0;
    Callback m_on_finished;
    bool m_reported = false;
};

} // namespace tarvo::game::gui
