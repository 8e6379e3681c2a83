#pragma once
// The diary ("menu/DiaryScreen"): the current player's diary records of one chapter as pages of
// text, a button per chapter that the skin places, and paging forward and back. A page holds as
// many whole records as fit the page text's box; a record too tall for the box on its own gets
// a page of its own and overflows it, so that paging always moves on. The screen opens on the
// last page of the highest chapter that has records.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class ImageTextPushButton;
class TextSpotProp;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

class DiaryScreen : public BasicScreen {
public:
    static constexpr const char* skin_path_name = "menu/DiaryScreen";
    using ButtonPtr = boost::shared_ptr<popcap::ImageTextPushButton>;

    static boost::shared_ptr<DiaryScreen> create(popcap::ScreenSystem* system);
    explicit DiaryScreen(popcap::ScreenSystem* system);
    ~DiaryScreen() override;

    // Shows the records a to b - 1 of the chapter; nothing when the range is out of bounds.
    void show_records(int a, int b);
    // Lays the chapter out and shows its last page.
    void select_chapter(int c);
    void next_page();
    void prev_page();
    void update_page_buttons();

    // Esc and the back button: the top screen closes unless a screen change is queued.
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    // -1 before a chapter is chosen.
    int chapter() const { return m_chapter; }
    int first() const { return m_first; }
    int end() const { return m_end; }
    // The number of records of the chapter shown.
    int record_count() const;

    popcap::ImageTextPushButton& back_button() { return *m_back; }
    popcap::ImageTextPushButton& next_page_button() { return *m_next; }
    popcap::ImageTextPushButton& prev_page_button() { return *m_prev; }
    const std::vector<ButtonPtr>& chapter_buttons() const { return m_chapters; }
    popcap::TextSpotProp& page_text() { return *m_page; }

private:
    // Whether the text shown is not taller than the page text's box.
    bool page_fits();
    // The page from a onward: as many records as fit, and at least one.
    void show_page_from(int a);

    std::unique_ptr<popcap::ImageTextPushButton> m_back;
    std::unique_ptr<popcap::ImageTextPushButton> m_next;
    std::unique_ptr<popcap::ImageTextPushButton> m_prev;
    std::unique_ptr<popcap::TextSpotProp> m_page;
    std::vector<ButtonPtr> m_chapters;
    int m_chapter = -1;
    int m_first = 0;
    int m_end = 0;
};

} // namespace tarvo::game::gui
