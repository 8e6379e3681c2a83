#include "minigames/Associations/Associations.h"

#include "base/xml/XmlValues.h"
#include "support/ValueParsers.h"

#include <stdexcept>

namespace tarvo::associations {

namespace {

// Absent: (0, 0), silently.
math::Point2<int> point(const popcap::XmlValues& values, const std::string& key) {
    return game::lib::string_to_point2i(popcap::config_get_string(values, key), false);
}

// A number that does not convert raises an error naming the file and the key.
template <class Read> auto named(const std::string& key, Read read) {
    try {
        return read();
    } catch (const std::exception& e) {
        throw std::runtime_error("mini_games.xml: \"" + key + "\": " + e.what());
    }
}

} // namespace

void AssociationsSettings::set_owner_screen(game::gui::BasicScreen* screen,
                                            const std::string& skin_path) {
    owner_screen = screen;
    screen_skin_path = skin_path;
}

void AssociationsSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    graphics_dir = popcap::config_get_string(values, path + "/@graphics_dir");
    lang_xml_path = popcap::config_get_string(values, path + "/@lang_xml_path");
    questions_pos = point(values, path + "/questions/@pos");
    questions_interval = point(values, path + "/questions/@interval");
    questions_answer_shift = point(values, path + "/questions/@answer_shift");
    answers_pos = point(values, path + "/answers/@pos");
    answers_interval = point(values, path + "/answers/@interval");
    const std::string answers = path + "/answers";
    answers_mover_params =
        named(answers, [&] { return game::lib::read_mover_params(values, answers); });
    answers_right.clear();
    for (int n = 0;; ++n) {
        const std::string key = path + "/answers_right/@question_" + std::to_string(n);
        if (!values.exists(key))
            break;
        answers_right.push_back(
            named(key, [&] { return popcap::config_get_unsigned(values, key); }));
    }
}

} // namespace tarvo::associations
