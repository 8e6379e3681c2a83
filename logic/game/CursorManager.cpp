/*
 * Loads cursor descriptions from the skin, remembers which one is chosen, and either passes that
 * choice to the framework's cursor or draws the picture itself. init fills the table, set_cursor
 * picks an id from it, update resolves the cursor in use and advances its animation, and draw
 * paints at the position update stored. The custom flag decides whether the shell or draw shows
 * the cursor, so show, hide and set_custom keep the system cursor's visibility in step with it.
 * take_look_change compares the present state with a snapshot of the last reported one.
 */
#include "logic/game/CursorManager.h"

#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <map>

namespace tarvo::game::logic {

namespace {

popcap::ConfigValueReadOnly<bool> config_custom_cursor_draw_force("debug/@custom_cursor_draw_force",
                                                                  false);
popcap::ConfigValueReadOnly<bool> config_cursor_pos("debug/@cursor_pos", false);

const char* const cursors_node = "menu/cursors";

// A skin names the picture inside the cursors folder; it must not reach beside it.
bool cursor_file_allowed(const std::string& name) {
    return !name.empty() && os::path_stays_inside(name);
}

} // namespace

struct CursorManager::State {
    lib::ImagesCache cache;
    // Owns the descriptions; find and in_use hand out plain pointers into it, so init sets in_use
    // to null before clearing the map.
    std::map<std::string, CursorDataPtr> descriptions;
    bool custom = false;
    bool visible = true;
    std::string current_id;
    math::Point2<int> position;
    int alpha = 255;
    // As the last update found it.
    const CursorData* in_use = nullptr;

    // A snapshot of what affects the picture. Fields that do not matter keep their defaults, so a
    // cursor that moves while nothing is drawn compares equal and asks for no new frame.
    struct Look {
        bool drawn = false;
        bool cross = false;
        const CursorData* data = nullptr;
        float time = 0;
        math::Point2<int> position;
        int alpha = 255;
        bool operator==(const Look& o) const {
            return drawn == o.drawn && cross == o.cross && data == o.data && time == o.time &&
                   position == o.position && alpha == o.alpha;
        }
    };
    Look shown;
};

CursorManager::CursorManager(CursorShell& shell) : m_shell(shell), m(std::make_unique<State>()) {}

CursorManager::~CursorManager() = default;

void CursorManager::init() {
    ProfileScope scope("CursorManager::init()");
    m->current_id.clear();
    m->in_use = nullptr;
    m->descriptions.clear();
    popcap::Skin* skin = popcap::skin();
    // Without a skin the loop never runs; the table stays empty, the final set_cursor_id(0) only
    // reports the missing description, and current_id remains empty.
    for (int n = 0; skin; ++n) {
        const std::string node = std::string(cursors_node) + "/cursor_" + std::to_string(n);
        auto data = boost::make_shared<CursorData>();
        data->id = skin->string_value(node, "id", std::string());
        if (data->id.empty())
            break;
        data->sexy_cursor = int(skin->float_variator_(node, "sexy_cursor", true, 0.0f));
        const std::string file = skin->string_value(node, "image_fname", std::string());
        bool loaded = false;
        if (!file.empty() && !cursor_file_allowed(file))
            log_error_channel.record()
                << "Cursor " << data->id << ": the image leaves the cursors folder: " << file
                << std::endl;
        else if (!file.empty())
            loaded = data->drawer.load(
                os::resolve_path(popcap::data_path() + "Gui/Cursors/" + file), &m->cache, false);
        // A cursor plays from the moment it is read.
        if (loaded) {
            data->drawer.restart();
            data->drawer.enable();
        }
        // Reached by an entry with no file name as well as by a failed load. The description is
        // kept either way, so its id and framework cursor number still work.
        if (!loaded)
            soft_check(
                "\xcd\xe5 \xe7\xe0\xe3\xf0\xf3\xe7\xe8\xeb\xe8\xf1\xfc "
                "\xf0\xe5\xf1\xf3\xf0\xf1\xfb \xe4\xeb\xff \xea\xf3\xf0\xf1\xee\xf0\xe0: id = ",
                data->id);
        // An offset given in the skin wins over the computed centre. Otherwise a 64x33 cel puts
        // the hot spot at (32, 16), the halves being rounded down.
        if (skin->value_exists(node, "offset")) {
            data->offset = skin->offset(node);
        } else if (const auto& image = data->drawer.image()) {
            // One cel of the picture: GetCelWidth counts a picture of no cels as one.
            data->offset = {image->GetCelWidth() / 2, image->GetCelHeight() / 2};
        }
        // A repeated id replaces the earlier entry.
        m->descriptions[data->id] = data;
    }
    set_cursor_id(0);
}

CursorData* CursorManager::find(const std::string& id) const {
    auto it = m->descriptions.find(id);
    return it == m->descriptions.end() ? nullptr : it->second.get();
}

void CursorManager::set_cursor(const std::string& id) {
    ProfileScope scope("CursorManager::set_cursor()");
    const CursorData* data = find(id);
    if (!data) {
        soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed\xee "
                   "\xee\xef\xe8\xf1\xe0\xed\xe8\xe5 "
                   "\xea\xf3\xf0\xf1\xee\xf0\xe0 \xf1 id = ",
                   id);
        return;
    }
    m->current_id = id;
    // While the system cursor is in use, the shell gets the description's framework number. While
    // the game draws, a framework number equal to the description's is set back to 0, because
    // cursor_in_use lets a nonzero number win over current_id and would look up the cursor by its
    // type instead.
    if (!m->custom && m_shell.sexy_cursor() != data->sexy_cursor)
        m_shell.set_sexy_cursor(data->sexy_cursor);
    if (m->custom && m_shell.sexy_cursor() == data->sexy_cursor)
        m_shell.set_sexy_cursor(0);
}

void CursorManager::set_cursor_id(int cursor_type) {
    set_cursor(lib::cursor_type_to_str(cursor_type));
}

const std::string& CursorManager::current_id() const {
    return m->current_id;
}

// Visibility is a flag and not a count: after two hide calls a single show brings the cursor back,
// and the repeated hide is only reported. With a custom cursor the system one is already hidden,
// so only the flag changes and draw follows it.
void CursorManager::show() {
    if (m->visible) {
        soft_check("!m.visible");
        return;
    }
    m->visible = true;
    if (!m->custom)
        m_shell.show_system_cursor(true);
}

void CursorManager::hide() {
    if (!m->visible) {
        soft_check("m.visible");
        return;
    }
    m->visible = false;
    if (!m->custom)
        m_shell.show_system_cursor(false);
}

bool CursorManager::is_visible() const {
    return m->visible;
}

void CursorManager::set_custom(bool on) {
    if (m->custom == on)
        return;
    m->custom = on;
    // A hidden cursor stays hidden through the switch; the flag alone is remembered, and a later
    // show acts according to it.
    if (m->visible)
        m_shell.show_system_cursor(!on);
}

bool CursorManager::custom() const {
    return m->custom;
}

int CursorManager::alpha() const {
    return m->alpha;
}

void CursorManager::set_alpha(int alpha) {
    m->alpha = alpha;
}

// A framework cursor set by a framework widget (a hand over a button) wins over the game's
// choice while it is set.
CursorData* CursorManager::cursor_in_use() const {
    // An empty id is passed over silently, since it only means that nothing has been chosen yet.
    const auto lookup = [this](const std::string& id) -> CursorData* {
        CursorData* data = find(id);
        if (!data && !id.empty())
            soft_check("\xcd\xe5\xf2 CursorData \xe4\xeb\xff "
                       "cursor_id = \"",
                       id, "\"");
        return data;
    };
    CursorData* data = nullptr;
    const int framework = m_shell.sexy_cursor();
    if (framework != 0)
        data = lookup(lib::cursor_type_to_str(lib::cursor_type_of_framework_cursor(framework)));
    // A framework cursor that has no description falls back to the game's own choice.
    return data ? data : lookup(m->current_id);
}

// The position is stored even when no cursor is found, as the debug cross uses it too. Only the
// cursor in use advances; the others keep their frame.
void CursorManager::update(float dt, const math::Point2<int>& position) {
    m->position = position;
    CursorData* data = cursor_in_use();
    m->in_use = data;
    if (data)
        data->drawer.update(dt);
}

void CursorManager::draw_at(Sexy::Graphics& g, const math::Point2<int>& position) {
    CursorData* data = cursor_in_use();
    if (!data)
        return;
    data->drawer.set_color(Sexy::Color(255, 255, 255, m->alpha));
    // The position is where the hot spot must land: at (100, 80) with offset (10, 4) the picture
    // starts at (90, 76).
    data->drawer.set_position(math::Point2<float>(float(position.x - data->offset.x),
                                                  float(position.y - data->offset.y)));
    data->drawer.draw(g);
}

void CursorManager::draw(Sexy::Graphics& g) {
    if ((m->custom && m->visible) || config_custom_cursor_draw_force.value())
        draw_at(g, m->position);
    if (config_cursor_pos.value()) {
        const Sexy::Color old_color = g.GetColor();
        g.SetColor(Sexy::Color(0, 0, 0));
        const int x = m->position.x;
        const int y = m->position.y;
        g.DrawLine(x - 5, y, x + 5, y);
        g.DrawLine(x, y - 5, x, y + 5);
        g.SetColor(old_color);
    }
}

// Uses in_use from the last update, so update has to run first for a new choice to be noticed. A
// call that returns true also stores the look, so a second call with nothing changed returns
// false.
bool CursorManager::take_look_change() {
    State::Look look;
    look.drawn =
        ((m->custom && m->visible) || config_custom_cursor_draw_force.value()) && m->in_use;
    look.cross = config_cursor_pos.value();
    if (look.drawn) {
        look.data = m->in_use;
        look.time = m->in_use->drawer.time();
        look.alpha = m->alpha;
    }
    if (look.drawn || look.cross)
        look.position = m->position;
    if (look == m->shown)
        return false;
    m->shown = look;
    return true;
}

bool CursorManager::has_descriptions() const {
    return !m->descriptions.empty();
}

std::vector<CursorManager::CursorDataPtr> CursorManager::all_descriptions() const {
    std::vector<CursorDataPtr> out;
    for (const auto& entry : m->descriptions) {
        if (!entry.second) {
            soft_check("it->second");
            continue;
        }
        out.push_back(entry.second);
    }
    return out;
}

} // namespace tarvo::game::logic
