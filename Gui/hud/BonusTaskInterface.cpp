/*
 * Shows the bonus tasks of a level in a box that slides into view when the bonus set fills and
 * slides out when it empties. update() drives this as a cycle of hidden, appearing, shown and
 * disappearing, and the lines are built once, on leaving hidden. An erase packet only marks its
 * line as crossed; update() then advances that line's effect and watches the task list itself to
 * decide when the box leaves. Drawing and mouse hits both start from m_current and the y that
 * place_lines() gives each line, so the two stay in step.
 */
#include "Gui/hud/BonusTaskInterface.h"

#include "Core/Session.h"
#include "Gui/hud/HudDesktop.h"
#include "Gui/scene/tasks/TaskElementContent.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TasksListImages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/DrawingFunctions.h"
#include "support/TextImages.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

const char* const bonus_task_skin_path = "menu/game/interface/BonusTask";
const char* const bonus_task_box_image = "data/Gui/Images/bonus_task";

namespace {

using popcap::config_draw_control_rect;

// A std::string, so that node paths can be built with the plus operator.
const std::string B = bonus_task_skin_path;
const char* const cross_image = "data/Gui/Images/bonus_task_item_cross";
const char* const instrument_image = "data/Gui/Images/bonus_task_item_cross_instrument";
const char* const appear_sound = "data/Sound/Game/BonusTask/appear";
const char* const disappear_sound = "data/Sound/Game/BonusTask/disappear";
const char* const cross_sound = "data/Sound/Game/BonusTask/element_cross";
constexpr int title_number = -2;
// Negative, so that the title fails the element_index >= 0 tests that guard the hints.
constexpr int title_index = -10;

void play(const char* sound) {
    popcap::play_sound(sound, false, true);
}

bool switch_on(popcap::ConfigValueReadOnly<bool>& value) {
    value.sync();
    return value.value();
}

// The one place that says which output group holds the bonus tasks; the state changes and the list
// of lines both go through it.
const logic::TaskList::Indices& bonus_set(const logic::TaskList& list) {
    return list.output_group(1);
}

} // namespace

// Layout, effect size and mouse hits all use this sum. A line without an image adds nothing:
// images of 18 and 18 pixels give 36, and with a null third one still 36.
int BonusTaskInterface::Item::height() const {
    int total = 0;
    for (const boost::shared_ptr<Sexy::Image>& line : lines)
        total += line ? line->GetCelHeight() : 0;
    return total;
}

BonusTaskInterface::BonusTaskInterface(popcap::Control* desktop_control, core::Session* session)
    : InterfaceElementBasicRenderer(desktop_control, draw_layer, order_over_panel),
      m_desktop(hud_desktop(desktop_control)) {
    // The session's sender is preferred; without a session the packets come from the scene of the
    // desktop. With neither, no sender is set.
    if (session)
        m_client.set_sender(&session->game_packet_sender());
    else if (m_desktop)
        m_client.set_sender(m_desktop->scene_packet_sender());
    // Loaded before the positions are worked out, because the fallback below needs the width of
    // the picture.
    m_box_image = m_images.load_image(bonus_task_box_image);
    if (!m_box_image)
        log_error_channel.record() << "The bonus task box picture \"" << bonus_task_box_image
                                   << "\" does not load; the bonus task is not shown." << std::endl;
    popcap::Skin* common = popcap::common_skin();
    if (common) {
        // The two positions are used only as a pair; if one is missing, both come from the
        // fallback.
        if (common->value_exists(B, "position_src") && common->value_exists(B, "position_dst")) {
            const math::Vector2<int> src =
                lib::string_to_vector2i(common->string_value(B, "position_src"), true);
            const math::Vector2<int> dst =
                lib::string_to_vector2i(common->string_value(B, "position_dst"), true);
            m_source = math::Point2<int>(src.x, src.y);
            m_target = math::Point2<int>(dst.x, dst.y);
        } else {
            // The box then starts exactly its own width to the left of its place: a target of (0,
            // 200) and a picture 250 wide give a source of (-250, 200).
            m_target = common->position(B);
            const int width = m_box_image ? m_box_image->GetCelWidth() : 0;
            m_source = math::Point2<int>(m_target.x - width, m_target.y);
        }
        if (common->value_exists(B, "plane_index") && common->int_value(B, "plane_index") != -1)
            order = order_under_panel;
    }
    m_current = math::Point2<float>(float(m_source.x), float(m_source.y));
    if (common) {
        // This rectangle is relative to the corner of the box, so m_current or m_target has to be
        // added before it is drawn or tested.
        const math::Point2<int> at = common->position(B + "/elements_box");
        const math::Dimensions2<int> size = common->dimensions(B + "/elements_box");
        m_elements_box = math::RectI{at.x, at.y, at.x + size.width, at.y + size.height};
        // Missing values keep the effect's defaults.
        m_cross_params.read(*common, B + "/Element/DisappearanceByCrossParams");
    }
    m_client.subscribe(logic::GamePacketType::erase_from_bonus_task,
                       [this](const logic::GameAction& packet) { on_erase(packet); });
    if (common) {
        m_title_font = common->font_by_node(B + "/title");
        m_items_font = common->font_by_node(B + "/items");
        m_title_color = lib::string_to_color(common->string_value(B, "title_color"));
        m_items_color = lib::string_to_color(common->string_value(B, "items_color"));
    }
    m_cross_image = m_images.load_image(cross_image);
    m_instrument_image = m_images.load_image(instrument_image);
}

BonusTaskInterface::~BonusTaskInterface() {
    // The erase handler captures this, so it has to be disconnected before the members go.
    m_client.disconnect_all();
}

// Asked anew at each use and not stored; callers must handle null, which is also the answer
// without a desktop.
logic::Game* BonusTaskInterface::game() const {
    return m_desktop ? m_desktop->scene_game() : nullptr;
}

// From hidden, the next update() brings the box back if the bonus set has tasks again.
void BonusTaskInterface::clear() {
    m_state = hidden;
    m_items.clear();
}

// Gives the resting place of the box even while it is sliding, and an empty rectangle when the
// picture did not load.
math::RectI BonusTaskInterface::box_rect() const {
    if (!m_box_image)
        return math::RectI();
    return math::RectI{m_target.x, m_target.y, m_target.x + m_box_image->GetCelWidth(),
                       m_target.y + m_box_image->GetCelHeight()};
}

void BonusTaskInterface::rebuild_items() {
    m_items.clear();
    Item title;
    title.number = title_number;
    title.element_index = title_index;
    m_items.push_back(title);
    logic::Game* g = game();
    const logic::TaskList* list = g ? g->task_list().get() : nullptr;
    if (!list)
        return;
    int number = 1;
    for (const std::uint32_t index : bonus_set(*list)) {
        Item item;
        item.number = number++;
        item.element_index = int(index);
        m_items.push_back(item);
    }
    // Texts are made only after the last push_back, since refresh_text() lays out all lines and
    // holds a reference into the vector, which growing could invalidate.
    for (Item& item : m_items)
        refresh_text(item);
}

void BonusTaskInterface::place_lines() {
    popcap::Skin* common = popcap::common_skin();
    const std::string node = B + "/elements_box";
    const int title_interval = common ? common->int_value(node, "title_interval_y", 0) : 0;
    const int items_interval = common ? common->int_value(node, "items_interval_y", 0) : 0;
    // The first line keeps its y and the others stack below it. With a title at 0 that is 24 high
    // and a title interval of 10, the first task is at 34; if that is 18 high and the items
    // interval is 4, the next is at 56.
    for (std::size_t i = 1; i < m_items.size(); ++i) {
        const Item& previous = m_items[i - 1];
        m_items[i].y = previous.y + previous.height() +
                       (previous.is_title() ? title_interval : items_interval);
    }
}

std::wstring BonusTaskInterface::item_text(const Item& item) const {
    popcap::Skin* language = popcap::skin();
    if (item.is_title())
        return language ? language->text(B + "/title") : std::wstring();
    logic::Game* g = game();
    const logic::TaskList* list = g ? g->task_list().get() : nullptr;
    std::wstring title = task_element_title(g, list, item.element_index);
    // Only a task without a title of its own in the by-image mode takes the name of its picture's
    // presentation. The index is checked against the picture list first, as it comes from the task
    // list's bonus group.
    if (title.empty() && g && g->play_mode() == logic::play_mode_by_image && language)
        if (const auto* images = dynamic_cast<const logic::TasksListImages*>(list))
            if (item.element_index >= 0 &&
                std::size_t(item.element_index) < images->items().size()) {
                const std::string key =
                    logic::presentation_title_key(
                        g->objs_data_manager(),
                        images->items()[std::size_t(item.element_index)].presentation_name)
                        .str();
                title = language->text("menu/objs/" + key);
            }
    // A task numbered 2 with the title "Find the key" reads "2. Find the key"; if no title was
    // found, the number still stands.
    return std::to_wstring(item.number) + L". " + title;
}

void BonusTaskInterface::refresh_text(Item& item) {
    const std::wstring text = item_text(item);
    // Called for every line in every update(), so unchanged text has to return early or the images
    // would be made again each frame. The test of the effect lets a new line through even when its
    // text is empty.
    if (text == item.text && item.effect)
        return;
    item.text = text;
    const int width = m_elements_box.right - m_elements_box.left;
    const bool title = item.is_title();
    const std::vector<boost::shared_ptr<Sexy::MemoryImage>> images =
        lib::text_to_line_images(text, title ? m_title_font : m_items_font,
                                 title ? m_title_color : m_items_color, width, false);
    item.lines.assign(images.begin(), images.end());
    // The effect is sized from item.height(), so the lines must be assigned before it. Text that
    // changes on a crossed line gets a new effect here, while the crossed flag stays set.
    item.effect = boost::make_shared<DisappearanceByCross>(math::Point2<int>(width, item.height()),
                                                           item.lines, m_cross_image,
                                                           m_instrument_image, m_cross_params);
    // A new text may wrap into another number of lines, which moves the lines below it.
    place_lines();
}

void BonusTaskInterface::update(float dt) {
    logic::Game* g = game();
    const logic::TaskList* list = g ? g->task_list().get() : nullptr;
    // Without the picture the state does not move on, so the box is not started at all.
    if (list && m_box_image) {
        const math::Point2<float> from(float(m_source.x), float(m_source.y));
        const math::Point2<float> span(float(m_target.x - m_source.x),
                                       float(m_target.y - m_source.y));
        switch (m_state) {
        case appearing:
            m_mover.update(dt);
            // The position is the source plus a share of the way: from x = -250 to 0, a value of
            // 0.4 gives -250 + 250 * 0.4 = -150.
            m_current = math::Point2<float>(from.x + span.x * m_mover.m_value,
                                            from.y + span.y * m_mover.m_value);
            if (m_mover.m_complete)
                m_state = shown;
            break;
        case shown:
            // A set that empties while the box is still sliding in is noticed here, once the box
            // has arrived.
            if (bonus_set(*list).empty()) {
                m_state = disappearing;
                m_mover.start(0, 1, lib::ValueMoverParams(1, 1, 0));
                play(disappear_sound);
            }
            break;
        case disappearing:
            m_mover.update(dt);
            // The mover again runs from 0 to 1, so the share is turned round: a value of 0.4
            // between -250 and 0 gives -250 + 250 * 0.6 = -100.
            m_current = math::Point2<float>(from.x + span.x * (1 - m_mover.m_value),
                                            from.y + span.y * (1 - m_mover.m_value));
            if (m_mover.m_complete)
                clear();
            break;
        case hidden:
            if (!bonus_set(*list).empty()) {
                m_state = appearing;
                m_mover.start(0, 1, lib::ValueMoverParams(1, 1, 1));
                // The list is taken at this moment. A task that is erased later keeps its line,
                // crossed out, until clear().
                rebuild_items();
                play(appear_sound);
            }
            break;
        default:
            break;
        }
    }
    for (Item& item : m_items) {
        refresh_text(item);
        // Runs in every state, so a crossing that has begun goes on while the box slides out.
        if (item.crossed && item.effect)
            item.effect->update(dt);
    }
    // The cursor request follows the same rule as on_select_press(): one cursor when a hint can be
    // had for the task under the mouse, the other when it cannot yet.
    if (g && m_desktop && tip_if_click_on_task_element())
        if (const math::Point2<float> mouse = m_desktop->scene_mouse_position();
            const Item* item = item_at(math::Point2<int>(int(mouse.x), int(mouse.y))))
            if (item->element_index >= 0)
                m_desktop->set_cursor_request(g->is_tip_ready() ? 6 : 7);
}

void BonusTaskInterface::draw(Sexy::Graphics& g) {
    if (!m_desktop || !m_desktop->interface_shown() || !m_box_image)
        return;
    const math::Point2<float> lines_at(m_current.x + float(m_elements_box.left),
                                       m_current.y + float(m_elements_box.top));
    // Shifts by half a pixel both ways: with lines_at at (-130, 230) and a line at y = 34 the
    // result is (-130.5, 263.5).
    auto float_point = [&lines_at](const Item& item) {
        return math::Point2<float>(lines_at.x - 0.5f, lines_at.y + float(item.y) - 0.5f);
    };
    // While the box moves, it and its lines are placed at fractions of a pixel; at rest the branch
    // below uses whole pixels.
    if (m_state == appearing || m_state == disappearing) {
        lib::draw_image_at(g, m_box_image.get(), m_current, false);
        for (const Item& item : m_items)
            if (item.effect)
                item.effect->draw(g, float_point(item));
    } else if (m_state == shown) {
        g.DrawImage(m_box_image.get(), m_target.x, m_target.y);
        for (const Item& item : m_items)
            if (item.effect)
                item.effect->draw(g, math::Point2<int>(int(lines_at.x), int(lines_at.y) + item.y));
        if (switch_on(config_draw_control_rect)) {
            g.SetColor(Sexy::Color(255, 255, 255));
            g.DrawRect(m_target.x + m_elements_box.left, m_target.y + m_elements_box.top,
                       m_elements_box.right - m_elements_box.left - 1,
                       m_elements_box.bottom - m_elements_box.top - 1);
        }
    }
    // A second pass, so that no later line is drawn over the overlay of an earlier one.
    for (const Item& item : m_items)
        if (item.effect)
            item.effect->draw_overlay(g, float_point(item), false);
}

// Follows the box while it slides, because it starts from m_current. The pointer leads into
// m_items and is good only until the lines are rebuilt or cleared.
const BonusTaskInterface::Item* BonusTaskInterface::item_at(const math::Point2<int>& p) const {
    const float left = m_current.x + float(m_elements_box.left);
    const float width = float(m_elements_box.right - m_elements_box.left);
    for (const Item& item : m_items) {
        const float top = m_current.y + float(m_elements_box.top + item.y);
        // The left and top edges belong to the line, the right and bottom ones do not: a line from
        // 264 that is 18 high takes 264 to 281. The intervals between lines and the title hit
        // nothing.
        if (float(p.x) >= left && float(p.x) < left + width && float(p.y) >= top &&
            float(p.y) < top + float(item.height()) && !item.is_title())
            return &item;
    }
    return nullptr;
}

// A press does nothing unless it lands on a task and hints by click are switched on. While the tip
// is not ready, the player gets a notice in place of the hint.
void BonusTaskInterface::on_select_press(const math::Point2<int>& p) {
    const Item* item = item_at(p);
    logic::Game* g = game();
    if (!item || item->element_index < 0 || !g || !m_desktop || !tip_if_click_on_task_element())
        return;
    if (g->is_tip_ready())
        m_desktop->show_hint(g->tip_for_task_element_id(item->element_index));
    else
        m_desktop->show_tip_not_available();
}

void BonusTaskInterface::on_context_press(const math::Point2<int>& p) {
    const Item* item = item_at(p);
    logic::Game* g = game();
    // The switch is tested last, so its value is synced only when a line was really hit.
    if (!item || !g || !g->task_list() || !switch_on(logic::config_complete_task_element_by_click))
        return;
    logic::complete_task_element_by_click(*g, *g->task_list(), item->element_index);
}

void BonusTaskInterface::on_erase(const logic::GameAction& packet) {
    // Null when the packet carries no data of this type, and the packet is then ignored.
    const auto* erased = packet.data<logic::GameActionData_EraseFromTask>();
    if (!erased)
        return;
    for (Item& item : m_items)
        if (item.element_index == erased->element_index) {
            // The line stays in the list, and the flag lets update() run its effect.
            item.crossed = true;
            play(cross_sound);
        }
}

} // namespace tarvo::game::gui
