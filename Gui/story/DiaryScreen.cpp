/*
 * Shows the current player's diary, where a page is the half-open range m_first to m_end of the
 * chapter's records. Page breaks are not worked out in advance: show_records puts a trial range
 * into the text spot, page_fits measures it, and the paging methods grow the range until it
 * overflows, then step back by one record. The range show_records accepted last is therefore the
 * current page, and the page buttons are set from it after a move.
 */
#include "Gui/story/DiaryScreen.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Session.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/StoryScreenHelpers.h"
#include "base/property/PropertyManagerRegistry.h"
#include "popcap/Screen.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

const std::string node = DiaryScreen::skin_path_name;

const core::CampaignProgressBase::DiaryRecords& records_of(popcap::ScreenSystem* system,
                                                           int chapter) {
    // The function returns a reference, so the fallback for a missing player or for chapter -1
    // must be a static list that outlives the call.
    static const core::CampaignProgressBase::DiaryRecords none;
    SessionControllerBase* controller = session_controller_of(system);
    core::Session* session = controller ? controller->session() : nullptr;
    core::CampaignPlayer* player = session ? session->current_player() : nullptr;
    if (!player || !player->progress() || chapter < 0)
        return none;
    return player->progress()->diary_records(chapter);
}

} // namespace

boost::shared_ptr<DiaryScreen> DiaryScreen::create(popcap::ScreenSystem* system) {
    return boost::make_shared<DiaryScreen>(system);
}

DiaryScreen::DiaryScreen(popcap::ScreenSystem* system) : BasicScreen(system, skin_path_name) {
    popcap::Control* root = control();
    m_back = std::make_unique<popcap::ImageTextPushButton>(root, node + "/back");
    m_back->set_on_click([this] { on_back(); });
    m_next = std::make_unique<popcap::ImageTextPushButton>(root, node + "/next_page");
    m_next->set_on_click([this] { next_page(); });
    m_prev = std::make_unique<popcap::ImageTextPushButton>(root, node + "/prev_page");
    m_prev->set_on_click([this] { prev_page(); });
    m_page = std::make_unique<popcap::TextSpotProp>(root, node + "/page_text", std::string(),
                                                    popcap::lang_property_manager_id,
                                                    popcap::lang_property_manager_id);
    popcap::Skin* skin = popcap::skin();
    int highest = -1;
    // Chapters are probed from 0 up to the first one the skin gives no position, so a gap ends the
    // row: with nodes 0, 1 and 3, only 0 and 1 get buttons.
    for (int i = 0; skin; ++i) {
        const std::string button_node = node + "/chapter_" + std::to_string(i) + "_button";
        if (!skin->value_exists(button_node, "position"))
            break;
        auto button = boost::make_shared<popcap::ImageTextPushButton>(root, button_node);
        button->set_on_click([this, i] { select_chapter(i); });
        const bool has_records = !records_of(system, i).empty();
        button->set_enabled(has_records);
        if (has_records)
            highest = i;
        m_chapters.push_back(button);
    }
    // With records in chapters 0 and 2 this opens chapter 2; with none at all, chapter 0 and its
    // empty page.
    if (!m_chapters.empty())
        select_chapter(highest >= 0 ? highest : 0);
    else
        update_page_buttons();
}

DiaryScreen::~DiaryScreen() = default;

int DiaryScreen::record_count() const {
    return int(records_of(screen_system(), m_chapter).size());
}

void DiaryScreen::show_records(int a, int b) {
    const core::CampaignProgressBase::DiaryRecords& records =
        records_of(screen_system(), m_chapter);
    // Equal bounds pass and give an empty page; a refused range leaves both the text and the
    // bounds as they were.
    if (a < 0 || b > int(records.size()) || a > b)
        return;
    popcap::Skin* skin = popcap::skin();
    std::wstring text;
    for (int i = a; i < b && skin; ++i) {
        if (!text.empty())
            text += L"\n\n";
        text += skin->text(records[std::size_t(i)].lang_xml_path);
    }
    m_page->text_spot().set_text(text);
    m_first = a;
    m_end = b;
}

bool DiaryScreen::page_fits() {
    popcap::TextSpot& spot = m_page->text_spot();
    return spot.block_size().y <= spot.size().height;
}

// Tries longer ranges from a and puts back the last one that fitted. With a = 2, records 2 and 3
// fitting and 4 overflowing, the tried ends are 3, 4, 5 and the page becomes 2 to 4. When a equals
// the record count, the shown page stays.
void DiaryScreen::show_page_from(int a) {
    const int n = record_count();
    for (int k = a + 1; k <= n; ++k) {
        show_records(a, k);
        if (!page_fits()) {
            // A record too tall for the page on its own stays there alone.
            if (k - 1 > a)
                show_records(a, k - 1);
            return;
        }
    }
}

void DiaryScreen::update_page_buttons() {
    // m_end is exclusive, so on the last page it equals the record count.
    m_next->set_enabled(m_end < record_count());
    m_prev->set_enabled(m_first > 0);
}

void DiaryScreen::select_chapter(int c) {
    m_chapter = c;
    m_first = m_end = 0;
    // An empty page first, for a chapter without records.
    show_records(0, 0);
    show_page_from(0);
    update_page_buttons();
    // Every page advances by at least one record, so this reaches the last page.
    while (m_end < record_count()) {
        show_page_from(m_end);
        update_page_buttons();
    }
}

void DiaryScreen::next_page() {
    show_page_from(m_end);
    update_page_buttons();
}

// Fills the page backward, with the old m_first as the new m_end, so that next_page returns to the
// same record. With m_first = 5, records 3 and 4 fitting and 2 overflowing, the page becomes 3 to
// 5. On the first page the loop does not run.
void DiaryScreen::prev_page() {
    const int a = m_first;
    for (int c = a - 1; c >= 0; --c) {
        show_records(c, a);
        if (!page_fits()) {
            // The record before this page shows alone when it overflows on its own.
            if (c + 1 < a)
                show_records(c + 1, a);
            break;
        }
    }
    update_page_buttons();
}

void DiaryScreen::on_back() {
    popcap::ScreenSystem* system = screen_system();
    if (!system || !system->is_queue_empty() || system->top_screen() != this)
        return;
    pop_story_screen(system);
}

void DiaryScreen::on_screen_control_draw(Sexy::Graphics* g) {
    // The base draws first, so the page text lies over what it drew.
    BasicScreen::on_screen_control_draw(g);
    if (g)
        m_page->text_spot().draw(g);
}

} // namespace tarvo::game::gui
