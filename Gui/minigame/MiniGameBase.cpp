/*
 * Holds the shared groundwork of the mini games: settings that reach their host through callbacks,
 * precomputed data with a cache of its own, and a game base that keeps time, pauses, button state,
 * cursor and sounds. Resources prepared in the data's cache are added to the game's cache by
 * take_precomputed_resources. After that, update and the press and release events do the common
 * bookkeeping first and then call the on_ hooks, where the particular game does its work.
 */
#include "Gui/minigame/MiniGameBase.h"

#include "base/log/Log.h"
#include "popcap/Sounds.h"
#include "support/ImagesCache.h"
#include "support/SettingsReaders.h"

namespace tarvo::game::lib {

// A type below 0 or from mini_game_types_num up gives an empty string instead of reading past the
// table.
std::string mini_game_type_name(std::int32_t type) {
    return type >= 0 && type < mini_game_types_num ? mini_game_type_names[type] : std::string();
}

MiniGameSettingsBase::~MiniGameSettingsBase() = default;

void MiniGameSettingsBase::load(const popcap::XmlValues& /*values*/, const std::string& path) {
    m_settings_node = path;
}

void MiniGameSettingsBase::refuse_setting(const std::string& key,
                                          const std::string& problem) const {
    // The key is appended with no separator: node "a/" and key "b" are reported as "a/b".
    game::lib::refuse_setting(m_settings_node + key, problem);
}

// Any of the three may be empty; each is tested before it is called.
void MiniGameSettingsBase::set_callbacks(const PositionCallback& cursor_position,
                                         const Callback& player_action, const Callback& milestone) {
    cursor_position_callback = cursor_position;
    player_action_callback = player_action;
    milestone_callback = milestone;
}

math::Point2<int> MiniGameSettingsBase::cursor_position() const {
    return cursor_position_callback ? cursor_position_callback() : math::Point2<int>();
}

void MiniGameSettingsBase::report_player_action() const {
    if (player_action_callback)
        player_action_callback();
}

void MiniGameSettingsBase::report_milestone() const {
    if (milestone_callback)
        milestone_callback();
}

MiniGamePrecomputeDataBase::MiniGamePrecomputeDataBase()
    : m_cache(std::make_unique<ImagesCache>()) {}

MiniGamePrecomputeDataBase::~MiniGamePrecomputeDataBase() = default;

// The settings are ignored here; an override that needs them has to read them itself.
void MiniGamePrecomputeDataBase::compute(MiniGameSettingsBase* /*settings*/) {
    prepare();
}

ImagesCache& MiniGamePrecomputeDataBase::cache() {
    return *m_cache;
}

const ImagesCache& MiniGamePrecomputeDataBase::cache() const {
    return *m_cache;
}

struct MiniGameBase::Base_ {
    ImagesCache cache;
    popcap::Input* input = nullptr;
    float elapsed = 0;
    // A depth, not a flag: after two pause calls one resume leaves 1, still paused, and the second
    // lets the game run. Each resume must match an earlier pause.
    int pauses = 0;
    std::string cursor;
    bool select_down = false;
    bool context_down = false;
};

MiniGameBase::MiniGameBase() : m_base(std::make_unique<Base_>()) {}
// Defined here because Base_ is complete only in this file, and unique_ptr needs that to delete
// it.
MiniGameBase::~MiniGameBase() = default;

std::string MiniGameBase::tutor_lesson_path(const std::string& name) const {
    return "menu/tutor/" + name;
}

void MiniGameBase::update(float dt) {
    if (paused())
        return;
    // Paused frames return above, so elapsed time leaves them out and the last cursor stays.
    m_base->elapsed += dt;
    // Cleared before the hook, so a cursor lasts one update unless on_update sets it again.
    m_base->cursor.clear();
    on_update(dt);
}

void MiniGameBase::on_select_press_event() {
    // Set before the hook, so select_down() is already true inside on_select_press. Pausing does
    // not hold these events back.
    m_base->select_down = true;
    on_select_press();
}

void MiniGameBase::on_select_release_event() {
    m_base->select_down = false;
    on_select_release();
}

void MiniGameBase::on_context_press_event() {
    m_base->context_down = true;
    on_context_press();
}

void MiniGameBase::on_context_release_event() {
    m_base->context_down = false;
    on_context_release();
}

void MiniGameBase::pause() {
    ++m_base->pauses;
}

void MiniGameBase::resume() {
    --m_base->pauses;
}

bool MiniGameBase::paused() const {
    return m_base->pauses > 0;
}

float MiniGameBase::elapsed_time() const {
    return m_base->elapsed;
}

bool MiniGameBase::select_down() const {
    return m_base->select_down;
}

bool MiniGameBase::context_down() const {
    return m_base->context_down;
}

const std::string& MiniGameBase::cursor() const {
    return m_base->cursor;
}

void MiniGameBase::set_input(popcap::Input* input) {
    m_base->input = input;
}

popcap::Input* MiniGameBase::input() const {
    return m_base->input;
}

ImagesCache& MiniGameBase::cache() {
    return m_base->cache;
}

void MiniGameBase::take_precomputed_resources(
    const boost::shared_ptr<MiniGameSettingsBase>& /*settings*/,
    const boost::shared_ptr<MiniGamePrecomputeDataBase>& data) {
    // Null data is accepted and leaves the cache as it was.
    if (data)
        m_base->cache.add_all(data->cache());
}

void MiniGameBase::set_cursor(const std::string& id) {
    m_base->cursor = id;
}

void MiniGameBase::set_cursor_type(int cursor_type) {
    m_base->cursor = cursor_type_to_str(cursor_type);
}

std::uint32_t MiniGameBase::play_sound(const std::string& path, bool looped) {
    const int id = m_base->cache.load_sound(path, true);
    // A negative id means the sound did not load; the caller gets no_sound(), which stop_sound
    // ignores.
    if (id < 0) {
        soft_check("sound_source_id != popcap::incorrect_sound_instance_id()");
        return no_sound();
    }
    return popcap::play_sound(id, looped);
}

void MiniGameBase::stop_sound(std::uint32_t instance) {
    if (instance != no_sound())
        popcap::release_sound_instance(instance);
}

std::uint32_t MiniGameBase::no_sound() {
    return popcap::incorrect_sound_instance_id();
}

} // namespace tarvo::game::lib
