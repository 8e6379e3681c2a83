/*
 * Reads the pairing game's layout, motion and right answers from XML and checks that the answers
 * can be met. The host sets the screen, load fills the rest, and check_playable runs later, when
 * the game knows how many answer texts exist.
 */
#include "minigames/Associations/Associations.h"

#include "base/xml/XmlValues.h"
#include "support/SettingsReaders.h"
#include "support/ValueMover.h"

#include <string>

namespace tarvo::associations {

namespace {

// Far beyond any screen of pairs a player can read.
constexpr unsigned max_answers = 1000;

} // namespace

// Only stores the pointer and the path; load does not touch either, so they survive it.
void AssociationsSettings::set_owner_screen(game::gui::BasicScreen* screen,
                                            const std::string& skin_path) {
    owner_screen = screen;
    screen_skin_path = skin_path;
}

void AssociationsSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const game::lib::SettingsReader read(values);
    graphics_dir = read.text(path + "/@graphics_dir");
    lang_xml_path = read.text(path + "/@lang_xml_path");
    questions_pos = read.point_i(path + "/questions/@pos");
    questions_interval = read.point_i(path + "/questions/@interval");
    questions_answer_shift = read.point_i(path + "/questions/@answer_shift");
    answers_pos = read.point_i(path + "/answers/@pos");
    answers_interval = read.point_i(path + "/answers/@interval");
    answers_mover_params = read.motion(path + "/answers");
    // Emptied first so that a second load replaces the list instead of adding to it.
    answers_right.clear();
    // The attribute number is the question's index: question_0 = 2 and question_1 = 0 give {2, 0}.
    // The first missing number ends the list.
    for (int n = 0;; ++n) {
        const std::string key = path + "/answers_right/@question_" + std::to_string(n);
        if (!values.exists(key))
            break;
        answers_right.push_back(read.number<unsigned>(key, 0, max_answers, 0));
    }
}

// An empty list would make check_answers find 0 right of 0 and call the game solved. Indexes start
// at 0, so with 3 answers the index 3 is already refused.
void AssociationsSettings::check_playable(std::size_t answers) const {
    if (answers_right.empty())
        refuse_setting("/answers_right/@question_0", "is missing: no question has a right answer");
    for (std::size_t n = 0; n < answers_right.size(); ++n)
        if (answers_right[n] >= answers)
            refuse_setting("/answers_right/@question_" + std::to_string(n),
                           "names answer " + std::to_string(answers_right[n]) +
                               ", but the texts have " + std::to_string(answers) + " answers");
}

} // namespace tarvo::associations
