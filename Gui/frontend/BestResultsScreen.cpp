/*
 * Shows the session's best results as a table and lets the player clear them after a confirmation.
 * Construction, activation and clearing all go through rebuild_table, which reads the session
 * afresh and replaces the cells; drawing just paints the cells it left.
 */
#include "Gui/frontend/BestResultsScreen.h"

#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "Core/Session.h"
#include "Gui/modal/ConfirmRemoveResultsScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "platform/os/CodePage.h"
#include "popcap/gui/ImageTextPushButton.h"

namespace tarvo::game::gui {

boost::shared_ptr<BestResultsScreen> BestResultsScreen::create(popcap::ScreenSystem* system) {
    return boost::shared_ptr<BestResultsScreen>(new BestResultsScreen(system));
}

BestResultsScreen::BestResultsScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    add_button("cancel", nullptr, true);
    m_clear = &add_button(
        "clear", [this] { ask_to_clear(); }, false);
    // Has to follow the buttons, because it switches m_clear on or off.
    rebuild_table();
}

BestResultsScreen::~BestResultsScreen() = default;

// Looked up on every use instead of being kept; null without a controller, which gives an empty
// table.
core::Session* BestResultsScreen::stack_session() const {
    SessionControllerBase* controller = session_controller_of(screen_system());
    return controller ? controller->session() : nullptr;
}

void BestResultsScreen::rebuild_table() {
    m_cells.clear();
    core::Session* run = stack_session();
    const std::vector<core::ResultEntry> best =
        run ? run->best_results(rows) : std::vector<core::ResultEntry>();
    // Follows the whole list, while the table takes score results only; entries of another type
    // are skipped.
    m_clear->set_enabled(!best.empty());
    std::vector<ResultsRow> table;
    for (const core::ResultEntry& entry : best)
        if (const auto* score = dynamic_cast<const core::GameScoreResult*>(entry.result().get()))
            table.push_back({os::cp1251_to_wide(entry.name()), score->value()});
    m_cells = make_results_cells(skin_path_name, table);
}

void BestResultsScreen::clear_results() {
    if (core::Session* run = stack_session()) {
        // Clearing first leaves just the default results, which the rebuilt table then shows.
        run->clear_results();
        run->fill_default_best_results();
    }
    rebuild_table();
}

void BestResultsScreen::ask_to_clear() {
    SessionControllerBase* controller = session_controller_of(screen_system());
    if (!controller)
        return;
    auto question = ConfirmRemoveResultsScreen::create(screen_system());
    // The question pops itself before it confirms; this screen is still on the stack below it.
    question->set_notify([this] { clear_results(); });
    controller->push_modal_screen(question);
}

void BestResultsScreen::on_activated() {
    ScreenWithTextAndButtons::on_activated();
    // The results may have changed while another screen was on top.
    rebuild_table();
}

void BestResultsScreen::on_back() {
    on_button(cancel_button);
}

void BestResultsScreen::on_screen_control_draw(Sexy::Graphics* g) {
    ScreenWithTextAndButtons::on_screen_control_draw(g);
    // Drawn after the base class, so that the cells lie over its picture.
    draw_results_cells(m_cells, g);
}

} // namespace tarvo::game::gui
