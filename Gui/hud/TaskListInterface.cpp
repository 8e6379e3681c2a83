/*
 * Lays out, feeds and draws the panel of task boxes. The skin gives one layout per list type; cell
 * positions, free room and heights are computed from the layout and the boxes present, not stored,
 * so adding or removing a box changes the results for the others. Each update takes over the
 * game's list once the old boxes have left, adds boxes for the shown elements, closes empty
 * columns, updates the boxes and then drops those that are gone. A changed list is not swapped at
 * once: the old boxes fade out first, and until then list_is_current() is false. Clicks and the
 * cursor share one test for an unfinished element.
 */
#include "Gui/hud/TaskListInterface.h"

#include "Core/ObjImagesCache.h"
#include "Gui/hud/HudDesktop.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/effects/ElementEffects.h"
#include "Gui/scene/tasks/TaskListTextKeys.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/error/Exception.h"
#include "logic/game/Game.h"
#include "logic/game/GuiGameActions.h"
#include "logic/modes/NecessaryObjectsImages.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TasksListImages.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "support/TextImages.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>

namespace tarvo::game::gui {
namespace {

using popcap::config_debug_out;
using popcap::config_draw_control_rect;

const char* const placing_names[] = {"with_interval", "evenly"};
// The order is fixed by use: a name's index picks the entry of m_layouts, and current_layout()
// picks that entry by the list's type().
const char* const list_type_names[] = {"titles", "pairs", "differences", "images", "groups"};
// Has to stay equal to the index of "images" in list_type_names.
constexpr int images_list_type = 3;

// The sync comes first so that the value returned is the present one, not that of an earlier call.
bool switch_on(popcap::ConfigValueReadOnly<bool>& value) {
    value.sync();
    return value.value();
}

// An unknown word gives height_none, under which element_height() and content_height() both return
// 0.
int height_rule(const std::string& text) {
    if (text == "const")
        return TaskListLayout::height_const;
    if (text == "fit")
        return TaskListLayout::height_fit;
    return TaskListLayout::height_none;
}

int picture_height(const PicturePtr& picture) {
    return picture ? picture->GetHeight() : 0;
}

// Missing stats count as unfinished here, while element_incomplete() takes missing stats of the
// element itself as nothing to hint at.
bool progress_below_one(logic::Game& game, const logic::TaskElementBase* element) {
    const logic::TaskElementStatsPtr stats = game.task_element_progress(element).second;
    return !stats || stats->m_progress < 1.0f;
}

} // namespace

// Overlays a skin node on the values already held: an attribute the node lacks keeps its old
// value. That is how a list type's layout inherits from the common one it was copied from.
void TaskListLayout::read(const std::string& node) {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    // Position moves the rectangle and keeps its size; dimensions then resize it from the new
    // top-left. In the reverse order of attributes missing, either one alone still leaves a
    // consistent rectangle.
    if (skin->value_exists(node, "position")) {
        const math::Point2<int> p = skin->position(node);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        rect = math::RectI{p.x, p.y, p.x + width, p.y + height};
    }
    if (skin->value_exists(node, "dimensions")) {
        const math::Dimensions2<int> d = skin->dimensions(node);
        rect.right = rect.left + d.width;
        rect.bottom = rect.top + d.height;
    }
    if (skin->value_exists(node, "rows_num"))
        rows_num = skin->int_value(node, "rows_num");
    if (skin->value_exists(node, "cols_num"))
        cols_num = skin->int_value(node, "cols_num");
    if (skin->value_exists(node, "element_ly_type"))
        element_ly_type = height_rule(skin->string_value(node, "element_ly_type"));
    // A layout that turns to another height rule drops the constant it inherited. One that stays
    // with height_const and names no value keeps it.
    if (element_ly_type != height_const)
        element_ly_const = 0;
    else if (skin->value_exists(node, "element_ly_const"))
        element_ly_const = skin->int_value(node, "element_ly_const");
    if (skin->value_exists(node, "elements_col_placing_type"))
        elements_col_placing_type = lib::string_to_enum(
            placing_names, 2, skin->string_value(node, "elements_col_placing_type"), true);
    if (skin->value_exists(node, "elements_interval_y"))
        elements_interval_y = skin->int_value(node, "elements_interval_y");
}

// The y of a row's top edge, from the heights of the boxes in lower-numbered rows. The boxes may
// come in any order, since rows are compared and not list positions.
int column_cell_y(const TaskListLayout& layout, const math::RectI& rect,
                  const std::vector<ColumnBox>& boxes, int row) {
    const int top = rect.top;
    const int interval = layout.elements_interval_y;
    switch (layout.elements_col_placing_type) {
    case TaskListLayout::placing_with_interval: {
        int y = top;
        // With top 100, interval 5 and boxes of 30 and 40 in rows 0 and 1, row 2 starts at 100 +
        // 35 + 45 = 180.
        for (const ColumnBox& box : boxes)
            if (box.row < row)
                y += box.height + interval;
        return y;
    }
    case TaskListLayout::placing_evenly: {
        const int height = rect.bottom - rect.top;
        int above = 0;
        int sum = 0;
        int n = 0;
        for (const ColumnBox& box : boxes) {
            sum += box.height;
            if (box.row < row)
                above += box.height;
            if (box.row < layout.rows_num)
                ++n;
        }
        if (n == 0)
            return top;
        // A lone box in row 0 is centred: in a height of 200 a box of 60 starts 70 below the top.
        if (n == 1)
            return top + above + ((height - sum) / 2) * (row + 1);
        // e is the gap when the first and last boxes touch the edges; f is the smaller gap when
        // the same space is also left above and below. For three boxes of 60 in 300, e is 60 and f
        // is 30, so the rows start at 30, 120 and 210.
        const int e = (height - sum) / (n - 1);
        int f = (height - sum) / (n + 1);
        int g = f;
        // When the gap with margins is below the interval, the margins are given up: with interval
        // 40 the same three boxes start at 0, 120 and 240. Boxes taller together than the
        // rectangle get a negative gap and overlap, the last one still ending near the bottom.
        if (f < 0 || f < interval) {
            f = e;
            g = 0;
        }
        return top + above + f * row + g;
    }
    default:
        return 0;
    }
}

// The room left for one more box. An unknown placing rule or a column that has all its rows gives
// 0, which add_element() takes as no room.
int column_free_height(const TaskListLayout& layout, const math::RectI& rect,
                       const std::vector<ColumnBox>& boxes) {
    if (layout.elements_col_placing_type != TaskListLayout::placing_with_interval &&
        layout.elements_col_placing_type != TaskListLayout::placing_evenly)
        return 0;
    if (std::int64_t(boxes.size()) >= std::int64_t(layout.rows_num))
        return 0;
    // An interval is charged for every box present, because the new box needs one above it: boxes
    // of 30 and 40 with interval 5 in a height of 200 leave 120.
    int sum = 0;
    for (const ColumnBox& box : boxes)
        sum += layout.elements_interval_y + box.height;
    const int height = rect.bottom - rect.top;
    return sum > height ? 0 : height - sum;
}

// Holds the layouts and the steps of the update that change the set of boxes. It works on the
// owner's members through a plain back pointer, so it must not outlive the owner.
class TaskListInterface::Impl {
public:
    explicit Impl(TaskListInterface* owner) : m_owner(owner) {}

    void read_layouts(const std::string& node);
    void on_get_task_element_interface(const logic::GameAction& packet) const;
    std::vector<ColumnBox> column_boxes(int column) const;
    // Adds the box in the column with the most room, else hands the element back.
    void add_element(int index);
    bool place_element(int index, const math::Point2<int>& cell, int free_height);
    void make_title_image(logic::Game& game);
    void join_columns();

    TaskListInterface* m_owner;
    TaskListLayout m_layouts[layouts_num];
    // Content already made for elements that did not fit, by element index, so that further
    // attempts need not make it again. place_element() erases the entry when the box goes in.
    std::map<int, TaskElementContent> m_content_cache;
};

// Accepts two skin forms. If the node itself has all the combined attributes, they describe a text
// and an image layout; if even one is missing, the layouts are read from the subnodes.
void TaskListInterface::Impl::read_layouts(const std::string& node) {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return;
    static const char* const combined[] = {
        "position",        "dimensions",          "rows_num",        "cols_num",
        "element_ly_type", "elements_interval_y", "element_text_ly", "element_image_ly"};
    bool all = true;
    for (const char* attr : combined)
        all = all && skin->value_exists(node, attr);
    if (all) {
        TaskListLayout text;
        const math::Point2<int> p = skin->position(node);
        const math::Dimensions2<int> d = skin->dimensions(node);
        text.rect = math::RectI{p.x, p.y, p.x + d.width, p.y + d.height};
        text.rows_num = skin->int_value(node, "rows_num");
        text.cols_num = skin->int_value(node, "cols_num");
        text.element_ly_type = height_rule(skin->string_value(node, "element_ly_type"));
        text.elements_col_placing_type = TaskListLayout::placing_with_interval;
        text.elements_interval_y = skin->int_value(node, "elements_interval_y");
        TaskListLayout image = text;
        // The height from "dimensions" is replaced by that of the full grid: with top 100, four
        // rows of 20 and interval 5 the bottom is 100 + 80 + 15 = 195. The lambda reads the top,
        // row count and interval of text, so changing the bottom of text first does no harm to the
        // image layout.
        const auto bottom = [&text](int element_ly) {
            return text.rect.top + text.rows_num * element_ly +
                   (text.rows_num - 1) * text.elements_interval_y;
        };
        text.element_ly_const = skin->int_value(node, "element_text_ly");
        text.rect.bottom = bottom(text.element_ly_const);
        image.element_ly_const = skin->int_value(node, "element_image_ly");
        image.rect.bottom = bottom(image.element_ly_const);
        // All types but images share the text layout, the common fallback included.
        for (int i = 0; i < layouts_num; ++i)
            m_layouts[i] = i == images_list_type ? image : text;
        return;
    }
    // The common layout has to be read before the loop, which copies it into each type and then
    // lays that type's own values over it.
    m_layouts[common_layout].read(node + "/task_list_common_params");
    for (int i = 0; i < common_layout; ++i) {
        m_layouts[i] = m_layouts[common_layout];
        m_layouts[i].read(node + "/task_list_" + list_type_names[i] + "_params");
    }
}

// Finds the box that shows a given element. The answer is left untouched when no box matches, so
// the sender can tell by it that the element is not shown.
void TaskListInterface::Impl::on_get_task_element_interface(const logic::GameAction& packet) const {
    auto* query = packet.data<GameAction_GetTaskElementInterface>();
    const boost::shared_ptr<logic::TaskList> list = m_owner->task_list();
    if (!query || !query->task_element || !list)
        return;
    // The asked element is compared through its base data, since that is what the list's own
    // entries are matched against by pointer.
    const logic::TaskElementPtr& asked = query->task_element->task_element_data_base();
    for (const ElementPtr& box : m_owner->m_elements) {
        // The necessary action's box has index -1, which is no index into the list.
        if (box->index() < 0)
            continue;
        const logic::TaskElementPtr element = list->element(std::size_t(box->index()));
        if (element && element == asked) {
            query->answer = box;
            return;
        }
    }
}

// Under height_fit each height may be measured by rendering the title, so calls to this are not
// free.
std::vector<ColumnBox> TaskListInterface::Impl::column_boxes(int column) const {
    std::vector<ColumnBox> boxes;
    for (const ElementPtr& box : m_owner->m_elements)
        if (box->cell().x == column)
            boxes.push_back(ColumnBox{box->cell().y, m_owner->element_height(*box)});
    return boxes;
}

// Looks for the column with the most room and puts the box below those already there. Starting
// from a best of 0 rules out full columns, and a tie goes to the leftmost.
void TaskListInterface::Impl::add_element(int index) {
    const TaskListLayout& layout = m_owner->current_layout();
    math::Point2<int> best(-1, -1);
    int best_free = 0;
    for (int c = 0; c < layout.cols_num; ++c) {
        const int free = m_owner->column_free_height(c);
        if (free <= best_free)
            continue;
        // The number of boxes serves as the new row, which is a free row as long as the column's
        // rows are filled without gaps.
        const int n = m_owner->count_in_column(c, layout.rows_num);
        if (n < layout.rows_num) {
            best = math::Point2<int>(c, n);
            best_free = free;
        }
    }
    // If the element does not fit here there is no point in trying another column, as none has
    // more room.
    if (best.x >= 0 && place_element(index, best, best_free))
        return;
    // Index -1 is not an output group entry, and a list that is no longer the game's is left
    // alone.
    if (index >= 0 && m_owner->list_is_current())
        m_owner->task_list()->remove_from_output_groups(std::size_t(index));
}

// Makes the box and enters it in the panel, or returns false with nothing added when the cell lies
// outside the grid or the content is too tall.
bool TaskListInterface::Impl::place_element(int index, const math::Point2<int>& cell,
                                            int free_height) {
    const TaskListLayout& layout = m_owner->current_layout();
    if (cell.x >= layout.cols_num || cell.y >= layout.rows_num)
        return false;
    const TaskElementContent content = m_owner->element_content(index);
    // One taller than the whole rect would never be shown, and its level never completed:
    // alone in a column it goes in all the same.
    const bool alone = m_owner->count_in_column(cell.x, layout.rows_num) == 0;
    if (free_height < m_owner->content_height(content) && !alone) {
        m_content_cache[index] = content;
        return false;
    }
    auto box = boost::make_shared<TaskElementInterface>(m_owner, index);
    box->set_cell(cell);
    box->set_alpha(0);
    box->set_title(m_owner->element_title(index));
    box->set_content(content);
    // The box must be in the list before its position is asked for: the column width depends on
    // the columns in use, and even placing on the number and heights of all boxes in the column.
    m_owner->m_elements.push_back(box);
    const math::Point2<int> at = m_owner->cell_position(cell);
    box->set_position(math::Point2<float>(float(at.x), float(at.y)));
    m_content_cache.erase(index);
    return true;
}

// Makes the title once and keeps it until it is reset. It is not made while the necessary action
// is shown, or without a key, skin or font.
void TaskListInterface::Impl::make_title_image(logic::Game& game) {
    popcap::Skin* skin = popcap::skin();
    const std::string& key = game.play_params().tasks_list_title_key;
    if (m_owner->m_title_image || key.empty() || m_owner->find_element(-1) || !skin ||
        !m_owner->m_title_font)
        return;
    // The whole layout width is used, not elements_rect(), whose top moves down by the title's
    // height as soon as the image exists.
    const math::RectI& rect = m_owner->current_layout().rect;
    m_owner->m_title_image =
        lib::text_to_image(skin->text(key), m_owner->m_title_font, m_owner->m_title_color,
                           rect.right - rect.left, false);
}

// Closes gaps left by emptied columns by moving the columns to the right of them left. It waits
// until the whole panel is idle, so no box is redirected in the middle of a slide.
void TaskListInterface::Impl::join_columns() {
    const TaskListLayout& layout = m_owner->current_layout();
    if (!m_owner->m_has_joining_x || layout.cols_num <= 1 || !m_owner->is_idle())
        return;
    // Counts the empty columns passed so far; a used column moves left by that many. With columns
    // 0, 2 and 3 in use, 2 becomes 1 and 3 becomes 2. Going left to right, boxes land in columns
    // already passed and are not moved twice.
    int empty = 0;
    for (int c = 0; c < layout.cols_num; ++c) {
        bool used = false;
        for (const ElementPtr& box : m_owner->m_elements)
            used = used || box->cell().x == c;
        if (!used) {
            ++empty;
            continue;
        }
        if (empty == 0)
            continue;
        for (const ElementPtr& box : m_owner->m_elements)
            if (box->cell().x == c)
                box->set_cell(math::Point2<int>(c - empty, box->cell().y));
    }
    // The widths change with the columns in use, so the targets come after every move.
    for (const ElementPtr& box : m_owner->m_elements)
        if (box->x_mover().m_started)
            box->x_mover().set_target(float(m_owner->column_x(box->cell().x)));
}

TaskListInterface::TaskListInterface(popcap::Control* desktop_control, const std::string& skin_path)
    : InterfaceElementBasicRenderer(desktop_control, draw_layer, draw_order),
      m_impl(std::make_unique<Impl>(this)), m_desktop(hud_desktop(desktop_control)),
      m_skin_path(skin_path) {
    // The sender has to be set before the hint picture is made, since that takes it from m_client.
    // Without a desktop it is null.
    m_client.set_sender(m_desktop ? m_desktop->scene_packet_sender() : nullptr);
    m_hint_image = std::make_unique<TaskElementHintImage>(m_client.sender(), this,
                                                          skin_path + "/element_hint_image");
    popcap::Skin* skin = popcap::skin();
    // The reads below use the skin without further checks, so a panel cannot be built without one.
    if (!skin)
        throw_runtime_error(TARVO_HERE, "TaskListInterface: no skin");
    m_impl->read_layouts(skin_path);
    m_appear_alpha_speed = skin->float_value(skin_path, "appear_alpha_speed");
    m_elements_font_id = skin->string_value(skin_path + "/elements_font", "id");
    // A font the resources lack is the skin's error.
    m_elements_font = skin->font_by_node(skin_path + "/elements_font");
    m_title_font = skin->font_by_node(skin_path + "/title_font");
    m_title_color = lib::string_to_color(skin->string_value(skin_path, "title_color"));
    m_text_elements_color =
        lib::string_to_color(skin->string_value(skin_path, "text_elements_color"));
    const std::string joining = skin_path + "/joining";
    m_joining_acceleration = skin->float_value(joining, "acceleration");
    m_joining_speed_max = skin->float_value(joining, "speed_max");
    m_joining_back_acceleration = skin->float_value(joining, "back_acceleration");
    // The horizontal slide is optional in the skin; without its parameters join_columns() does
    // nothing and emptied columns stay.
    m_has_joining_x = lib::skin_has_mover_params(*skin, skin_path + "/joining_x");
    if (m_has_joining_x)
        m_joining_x = lib::read_mover_params_skin(*skin, skin_path + "/joining_x");
    // The contour comes from the common skin, and without that skin m_contour keeps its initial
    // values.
    if (popcap::Skin* common = popcap::common_skin()) {
        const std::string contour = skin_path + "/contour_params";
        m_contour.color = lib::string_to_color(common->string_value(contour, "color"));
        m_contour.width = unsigned(common->int_value(contour, "width"));
        m_contour.alpha_0 = unsigned(common->int_value(contour, "alpha0"));
        m_contour.alpha_1 = unsigned(common->int_value(contour, "alpha1"));
        m_contour.smooth = true;
    }
    m_client.subscribe(logic::GamePacketType::erase_from_task, [this](const logic::GameAction& a) {
        // The loop runs over a copy of the list, so a refresh that changes m_elements cannot upset
        // the iteration.
        if (auto* erased = a.data<logic::GameActionData_EraseFromTask>())
            for (const ElementPtr& box : Elements(m_elements))
                if (box->index() == erased->element_index)
                    box->refresh();
    });
    m_client.subscribe(
        logic::GamePacketType::query_task_element_interface,
        [this](const logic::GameAction& a) { m_impl->on_get_task_element_interface(a); });
}

TaskListInterface::~TaskListInterface() {
    // The handlers capture this and use m_impl and m_elements, so they are cut off before any
    // member is destroyed.
    m_client.disconnect_all();
}

// Null without a desktop or while the desktop has no game, so callers check it.
logic::Game* TaskListInterface::game() const {
    return m_desktop ? m_desktop->scene_game() : nullptr;
}

// Whether the list on show is the very object the game holds now. A true result also means that
// game() and task_list() are not null, which on_context_click() relies on.
bool TaskListInterface::list_is_current() const {
    const boost::shared_ptr<logic::TaskList> list = task_list();
    const logic::Game* g = game();
    return list && g && g->task_list() == list;
}

lib::ValueMoverParams TaskListInterface::joining() const {
    return lib::ValueMoverParams(m_joining_acceleration, m_joining_speed_max,
                                 m_joining_back_acceleration);
}

// An index out of range, negative ones included, yields the common layout.
const TaskListLayout& TaskListInterface::layout(int i) const {
    return m_impl->m_layouts[i >= 0 && i < layouts_num ? i : common_layout];
}

// Without a list, or for a type beyond the known ones, the common layout applies.
const TaskListLayout& TaskListInterface::current_layout() const {
    const boost::shared_ptr<logic::TaskList> list = task_list();
    return layout(list && list->type() < common_layout ? list->type() : common_layout);
}

// The area left for boxes below the title. Making or resetting the title image therefore changes
// the positions and free room of all cells.
math::RectI TaskListInterface::elements_rect() const {
    math::RectI rect = current_layout().rect;
    if (m_title_image)
        rect.top += m_title_image->GetHeight();
    return rect;
}

// The highest column in use plus one, not the number of columns with boxes: a single box in column
// 2 gives 3. No boxes give 0.
unsigned TaskListInterface::columns_in_use() const {
    int highest = -1;
    for (const ElementPtr& box : m_elements)
        highest = std::max(highest, box->cell().x);
    return unsigned(highest + 1);
}

// The width is shared among the columns in use, not those of the layout, so boxes widen as columns
// go. A width of 400 over three columns is 133, the remainder staying unused at the right; no
// boxes count as one column.
int TaskListInterface::column_width() const {
    const math::RectI rect = elements_rect();
    const int width = std::max(rect.right - rect.left, 0);
    return int(unsigned(width) / std::max(columns_in_use(), 1u));
}

int TaskListInterface::column_x(int column) const {
    return elements_rect().left + column * column_width();
}

// The height a box takes in its column under the layout's rule.
int TaskListInterface::element_height(const TaskElementInterface& box) const {
    const TaskListLayout& l = current_layout();
    if (l.element_ly_type == TaskListLayout::height_const)
        return l.element_ly_const;
    if (l.element_ly_type != TaskListLayout::height_fit)
        return 0;
    // An images list or a box with a picture goes by the picture, 0 if it has none.
    const boost::shared_ptr<logic::TaskList> list = task_list();
    if ((list && list->type() == images_list_type) || box.content().picture)
        return picture_height(box.content().picture);
    if (box.title().empty() || !m_elements_font)
        return 0;
    // The title is rendered to an image just to learn its height at the present column width, so
    // the result can change when columns join, and the call is costly.
    return picture_height(lib::text_to_image(box.title(), m_elements_font, m_text_elements_color,
                                             column_width(), false));
}

// The same rule for content that has no box yet. Under height_fit it goes by the content's picture
// alone and does not measure a title.
int TaskListInterface::content_height(const TaskElementContent& content) const {
    const TaskListLayout& l = current_layout();
    if (l.element_ly_type == TaskListLayout::height_const)
        return l.element_ly_const;
    if (l.element_ly_type == TaskListLayout::height_fit)
        return picture_height(content.picture);
    return 0;
}

math::Dimensions2<int> TaskListInterface::element_box(const TaskElementInterface& box) const {
    return math::Dimensions2<int>(column_width(), element_height(box));
}

// Depends on the boxes now in the column, so the result holds until the set of boxes, their cells
// or the title changes.
math::Point2<int> TaskListInterface::cell_position(const math::Point2<int>& cell) const {
    return math::Point2<int>(column_x(cell.x), column_cell_y(current_layout(), elements_rect(),
                                                             m_impl->column_boxes(cell.x), cell.y));
}

int TaskListInterface::column_free_height(int column) const {
    return gui::column_free_height(current_layout(), elements_rect(), m_impl->column_boxes(column));
}

// Counts the boxes of a column above the given row; with the layout's rows_num as the row it
// counts those within the grid.
int TaskListInterface::count_in_column(int column, int row) const {
    int n = 0;
    for (const ElementPtr& box : m_elements)
        n += box->cell().x == column && box->cell().y < row;
    return n;
}

// Index -1 finds the box of the necessary action. The pointer is not owning: m_elements keeps the
// box alive, so it must not be kept across an update.
TaskElementInterface* TaskListInterface::find_element(int index) const {
    for (const ElementPtr& box : m_elements)
        if (box->index() == index)
            return box.get();
    return nullptr;
}

// Tests the boxes where they are drawn at the moment, slides included, not at their cells. Left
// and top edges belong to a box, right and bottom do not, so of two boxes that touch one is hit.
TaskElementInterface* TaskListInterface::element_at(const math::Point2<float>& p) const {
    const int width = column_width();
    for (const ElementPtr& box : m_elements) {
        const math::Point2<float> at = box->position();
        if (p.x >= at.x && p.x < at.x + float(width) && p.y >= at.y &&
            p.y < at.y + float(element_height(*box)))
            return box.get();
    }
    return nullptr;
}

// A box is on its way out when its list is no longer the game's, when its element has expired or,
// for the necessary action, when either half of the action is empty.
bool TaskListInterface::is_leaving(const TaskElementInterface& box) const {
    if (!list_is_current())
        return true;
    const boost::shared_ptr<logic::TaskList> list = task_list();
    if (box.index() >= 0)
        return list->is_expired(std::size_t(box.index()));
    const logic::TaskList::NecessaryAction& action = list->necessary_action();
    return action.first.empty() || action.second.empty();
}

// One moving or leaving box anywhere makes the panel busy, which holds back both new elements and
// the joining of columns. An empty panel is idle.
bool TaskListInterface::is_idle() const {
    for (const ElementPtr& box : m_elements)
        if (box->is_moving() || is_leaving(*box))
            return false;
    return true;
}

// The same test limited to one column, so a box there need not wait for the others.
bool TaskListInterface::is_column_idle(int column) const {
    for (const ElementPtr& box : m_elements)
        if (box->cell().x == column && (box->is_moving() || is_leaving(*box)))
            return false;
    return true;
}

std::string TaskListInterface::element_title_key(int index) const {
    return task_text_key(task_list().get(), index);
}

std::wstring TaskListInterface::element_title(int index) const {
    return task_element_title(game(), task_list().get(), index);
}

// Content kept from a failed placing comes first, then a title as text, then the picture of an
// images list entry. An element with none of these gets empty content.
TaskElementContent TaskListInterface::element_content(int index) {
    auto cached = m_impl->m_content_cache.find(index);
    if (cached != m_impl->m_content_cache.end())
        return cached->second;
    const std::wstring title = element_title(index);
    // A title wins over the picture even when the list is one of images.
    if (!title.empty()) {
        lib::TextStyle style;
        style.font_id = m_elements_font_id;
        style.color = m_text_elements_color;
        return make_text_content(title, style, column_width());
    }
    const auto images = boost::dynamic_pointer_cast<logic::TasksListImages>(task_list());
    if (!images || index < 0 || std::size_t(index) >= images->items().size())
        return TaskElementContent();
    const logic::TasksListImages::Item& item = images->items()[std::size_t(index)];
    ObjPictureEntry entry;
    entry.presentation_id = item.presentation_name;
    entry.angle = item.angle;
    entry.flip_x = item.reflected_hor;
    entry.flip_y = item.reflected_ver;
    // The contour picture is the default; the level's play parameters can name another type if
    // they are of the images kind.
    int image_type = task_image_contour;
    if (const logic::Game* g = game())
        if (auto* params = dynamic_cast<const logic::NecessaryObjectsImages*>(
                g->play_params().necessary_objects.get()))
            image_type = params->image_type;
    return make_image_content(entry, image_type);
}

TaskElementContent TaskListInterface::make_image_content(const ObjPictureEntry& entry,
                                                         int image_type) {
    logic::Game* g = game();
    if (!g || !m_desktop)
        return TaskElementContent();
    const boost::shared_ptr<GameInterface> game_interface = m_desktop->scene_game_interface();
    if (!game_interface)
        return TaskElementContent();
    // In an images list the picture is made for the present column width. For another list type
    // the size comes from the images layout and its full number of columns: 600 wide with three
    // columns gives 200, whatever number is in use here.
    math::Dimensions2<int> box;
    const boost::shared_ptr<logic::TaskList> list = task_list();
    if (list && list->type() == images_list_type) {
        box = math::Dimensions2<int>(column_width(), current_layout().element_ly_const);
    } else {
        const TaskListLayout& images = layout(images_list_type);
        const int width = images.rect.right - images.rect.left;
        box = math::Dimensions2<int>(images.cols_num > 0 ? width / images.cols_num : 0,
                                     images.element_ly_const);
    }
    const ObjPictureView view{*game_interface, g->objs_data_manager(),
                              &m_desktop->obj_images_cache()};
    return make_task_element_content(view, entry, image_type, box, m_contour);
}

// Renders a picture into a new image of the size of the box's cell, with the rest left blank. A
// null image gives a blank cell.
MemoryPicturePtr TaskListInterface::cell_picture(const TaskElementInterface& box,
                                                 Sexy::Image* image,
                                                 const math::Point2<int>& at) const {
    MemoryPicturePtr picture(new Sexy::MemoryImage);
    // A cell without size still fades (nothing) for as long as a full one would.
    picture->Create(std::max(column_width(), 1), std::max(element_height(box), 1));
    picture->Clear();
    if (image) {
        Sexy::Graphics g(picture.get());
        g.DrawImage(image, at.x, at.y);
    }
    return picture;
}

// The offset turns negative for a picture larger than its cell, which then loses the same amount
// on both sides: in a column of 100 a picture 60 wide sits at 20, one 120 wide at -10.
math::Point2<int> TaskListInterface::centred_in_cell(const TaskElementInterface& box) const {
    const PicturePtr& picture = box.content().picture;
    if (!picture)
        return math::Point2<int>();
    return math::Point2<int>((column_width() - picture->GetWidth()) / 2,
                             (element_height(box) - picture->GetHeight()) / 2);
}

boost::shared_ptr<DisappearanceByAlpha>
TaskListInterface::make_change_disappearance(const TaskElementInterface& box,
                                             const AlphaFadeParams& params) const {
    // The fade starts from the box's present alpha, so a box that was still appearing does not
    // flash up to full first.
    return boost::make_shared<DisappearanceByAlpha>(
        cell_picture(box, box.content().picture.get(), centred_in_cell(box)), box.alpha(), params);
}

// Decides whether a hint makes sense for a box: the common skin must switch this on and the
// element must have stats short of full progress. update() uses it for the cursor and on_click()
// for the hint, so the two agree.
bool TaskListInterface::element_incomplete(const TaskElementInterface& box) const {
    popcap::Skin* common = popcap::common_skin();
    logic::Game* g = game();
    if (!common || !g || !common->bool_value("menu/game", "tip_if_click_on_task_element", false))
        return false;
    const logic::TaskElementPtr element = box.element();
    if (!element)
        return false;
    const logic::TaskElementStatsPtr stats = g->task_element_progress(element.get()).second;
    if (!stats || stats->m_progress == 1.0f)
        return false;
    // For a group the children decide: if none of them is below full progress the answer is false,
    // even though the group's own progress is not 1.
    if (auto* group = dynamic_cast<const logic::TaskElementGroupElements*>(element.get())) {
        for (const logic::TaskElementPtr& child : group->elements)
            if (child && progress_below_one(*g, child.get()))
                return true;
        return false;
    }
    return true;
}

void TaskListInterface::update(float dt) {
    logic::Game* g = game();
    if (!m_desktop || !m_desktop->interface_shown() || !g || !g->task_list())
        return;
    // The title comes before any placing because its height lowers the top of the area for boxes.
    m_impl->make_title_image(*g);
    // New elements enter the shown group only while nothing moves or leaves, so the boxes are not
    // rearranged during a slide.
    if (is_idle())
        g->task_list()->fill_output_group_0();
    // The game's list is adopted when it is the one shown already or when the last old box has
    // gone. In between, the old boxes finish against their own list.
    if (list_is_current() || m_elements.empty()) {
        const boost::shared_ptr<logic::TaskList> list = g->task_list();
        m_task_list = list;
        // Adding may hand elements back, which changes the shown set.
        const logic::TaskList::Indices shown = list->output_group(0);
        for (std::uint32_t i : shown) {
            if (find_element(int(i)))
                continue;
            const logic::TaskElementManagerPtr manager = list->element_manager(int(i));
            // A completed element gets no new box, though it may still be in the output group
            // after its old box has gone.
            if (!manager || !manager->task_completed())
                m_impl->add_element(int(i));
        }
        const logic::TaskList::NecessaryAction& action = list->necessary_action();
        // The necessary action appears after all list elements have expired, and once only, as
        // find_element(-1) shows whether its box is there.
        if (list->num_not_expired_elements() == 0 && !action.first.empty() &&
            !action.second.empty() && !find_element(-1)) {
            // The title is dropped before the rectangle is taken, so the action has the full
            // height of the layout. Its box then keeps make_title_image() from making the title
            // again.
            m_title_image.reset();
            const math::RectI rect = elements_rect();
            m_impl->place_element(-1, math::Point2<int>(0, 0), rect.bottom - rect.top);
        }
    }
    m_impl->join_columns();
    // The copy keeps each box alive and the iteration valid even if an update changes the list.
    // Removal follows in a separate step, when no box is in the middle of its update.
    for (const ElementPtr& box : Elements(m_elements))
        box->update(dt);
    m_elements.remove_if(
        [](const ElementPtr& box) { return box->state() == TaskElementInterface::gone; });
    const math::Point2<float> mouse = m_desktop->scene_mouse_position();
    // The request depends on whether the tip is ready, the same choice that on_click() makes
    // between the hint and the notice.
    if (TaskElementInterface* box = element_at(mouse))
        if (box->index() >= 0 && element_incomplete(*box))
            m_desktop->set_cursor_request(g->is_tip_ready() ? 6 : 7);
    // Comes last, so the hint picture goes by the boxes left after the removal.
    m_hint_image->update(dt);
}

void TaskListInterface::draw(Sexy::Graphics& g) {
    logic::Game* level = game();
    if (!m_desktop || !m_desktop->interface_shown() || !level || !level->task_list())
        return;
    const math::RectI rect = elements_rect();
    if (switch_on(config_draw_control_rect)) {
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    // The title stays while boxes are on show or elements remain, but gives way to the necessary
    // action.
    if (m_title_image &&
        (!m_elements.empty() || level->task_list()->num_not_expired_elements() != 0) &&
        !find_element(-1))
        g.DrawImage(m_title_image.get(),
                    rect.left + (rect.right - rect.left - m_title_image->GetWidth()) / 2,
                    rect.top - m_title_image->GetHeight());
    // One copy serves both passes: boxes, then the hint picture, then the overlays, which so come
    // out above the hint picture and above all boxes.
    const Elements boxes(m_elements);
    for (const ElementPtr& box : boxes)
        box->draw(g);
    m_hint_image->draw(g);
    for (const ElementPtr& box : boxes)
        box->draw_overlay(g);
    if (switch_on(config_debug_out))
        if (popcap::Skin* skin = popcap::skin())
            if (Sexy::Font* font = skin->find_font("DebugFont")) {
                g.SetFont(font);
                g.SetColor(Sexy::Color(255, 255, 255));
                g.DrawString(L"TaskListInterface::elments.size() = " +
                                 std::to_wstring(m_elements.size()),
                             0, 100);
            }
}

void TaskListInterface::on_click(const math::Point2<int>& p) {
    TaskElementInterface* box = element_at(math::Point2<float>(float(p.x), float(p.y)));
    if (!box || box->index() < 0)
        return;
    // The packet goes out for finished elements too; the test for an unfinished one below concerns
    // just the hint.
    const int index = box->index();
    m_client.send(logic::GameAction(logic::GamePacketType::task_element_item_clicked,
                                    boost::make_shared<logic::GameActionData_Value<int>>(index)));
    logic::Game* g = game();
    if (!g || !m_desktop || !element_incomplete(*box))
        return;
    if (g->is_tip_ready())
        m_desktop->show_hint(g->tip_for_task_element_id(index));
    else
        m_desktop->show_tip_not_available();
}

void TaskListInterface::on_context_click(const math::Point2<int>& p) {
    TaskElementInterface* box = element_at(math::Point2<float>(float(p.x), float(p.y)));
    // Completing by click works only with its config switch on. The check for the current list
    // also makes the dereferences below valid.
    if (!box || box->index() < 0 || !switch_on(logic::config_complete_task_element_by_click) ||
        !list_is_current())
        return;
    logic::complete_task_element_by_click(*game(), *task_list(), box->index());
}

// Sends the old boxes off with a fade when the game has another list. The new list is not taken
// here but by update(), once the last of these boxes is gone.
void TaskListInterface::on_task_list_changed() {
    if (list_is_current())
        return;
    if (!m_elements.empty()) {
        AlphaFadeParams params;
        if (popcap::Skin* common = popcap::common_skin())
            params.read_disappearance(
                *common, m_skin_path + "/on_change_task_list/DisappearanceByAlphaParams");
        // A box that is already disappearing keeps its own effect rather than starting a second
        // one.
        for (const ElementPtr& box : Elements(m_elements))
            if (box->state() != TaskElementInterface::disappearing)
                box->disappear_with(make_change_disappearance(*box, params));
    }
    // Lets make_title_image() build the title anew from the level's present key.
    m_title_image.reset();
}

// Drops the boxes at once, without effects; with the panel empty, the next update may adopt the
// game's list.
void TaskListInterface::clear() {
    m_elements.clear();
}

// The hint picture has its own state outside m_elements, so it has to be reset separately.
void TaskListInterface::reset() {
    clear();
    m_hint_image->reset();
}

} // namespace tarvo::game::gui
