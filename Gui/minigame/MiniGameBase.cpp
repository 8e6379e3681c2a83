#include "Gui/minigame/MiniGameBase.h"

namespace tarvo::game::lib {

namespace {

const char* const type_names[mini_game_types_num] = {
    "gears",     "ririvir",         "puzzle",         "pipe",  "combination_lock", "board_recovery",
    "walk",      "painter",         "pipe_move",      "radio", "associations",     "carving",
    "pick_lock", "puzzle_rotation", "restore_places",
};

} // namespace

std::string mini_game_type_name(std::int32_t type) {
    return type >= 0 && type < mini_game_types_num ? type_names[type] : std::string();
}

MiniGameSettingsBase::~MiniGameSettingsBase() = default;

void MiniGameSettingsBase::report_player_action() const {
    if (player_action_callback)
        player_action_callback();
}

void MiniGameSettingsBase::report_milestone() const {
    if (milestone_callback)
        milestone_callback();
}

MiniGamePrecomputeDataBase::~MiniGamePrecomputeDataBase() = default;

MiniGameBase::MiniGameBase() = default;
MiniGameBase::~MiniGameBase() = default;

std::string MiniGameBase::tutor_lesson_path(const std::string& name) const {
    return "menu/tutor/" + name;
}

void MiniGameBase::update(float dt) {
    if (paused())
        return;
    m_elapsed += dt;
    m_cursor.clear();
    on_update(dt);
}

void MiniGameBase::on_select_press_event() {
    m_select_down = true;
    on_select_press();
}

void MiniGameBase::on_select_release_event() {
    m_select_down = false;
    on_select_release();
}

void MiniGameBase::on_context_press_event() {
    m_context_down = true;
    on_context_press();
}

void MiniGameBase::on_context_release_event() {
    m_context_down = false;
    on_context_release();
}

void MiniGameBase::pause() {
    ++m_pauses;
}

void MiniGameBase::resume() {
    --m_pauses;
}

bool MiniGameBase::paused() const {
    return m_pauses > 0;
}

float MiniGameBase::elapsed_time() const {
    return m_elapsed;
}

bool MiniGameBase::select_down() const {
    return m_select_down;
}

bool MiniGameBase::context_down() const {
    return m_context_down;
}

const std::string& MiniGameBase::cursor() const {
    return m_cursor;
}

void MiniGameBase::set_cursor(const std::string& id) {
    m_cursor = id;
}

} // namespace tarvo::game::lib
