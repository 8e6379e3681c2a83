#pragma once
// The task list panel of the in-level interface: one box per shown task element in a grid of
// columns inside a rectangle of the screen, under an optional title picture. It follows the
// level's task list: a newly shown element gets the free cell of the column with the most room
// (or is handed back to the list when none has room), a finished one disappears and the boxes
// below close up, and a replaced list fades out whole before the new one is taken. A click on a
// box asks for a hint on it; the panel answers where each box is.
#include "Gui/hud/InterfaceElementBasicRenderer.h"
#include "Gui/render/DrawKeys.h"
#include "Gui/scene/tasks/TaskElementContent.h"
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"
#include "logic/scene/ObjContours.h"
#include "platform/sexy/graphics/Color.h"
#include "support/ValueMover.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Font;
class Image;
} // namespace Sexy
namespace tarvo::game::logic {
class Game;
class TaskList;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class DisappearanceByAlpha;
class HudDesktop;
class TaskElementHintImage;
class TaskElementInterface;
struct AlphaFadeParams;

// The grid of one task list type.
struct TaskListLayout {
    enum HeightRule { height_const = 0, height_fit = 1, height_none = 2 };
    enum Placing { placing_with_interval = 0, placing_evenly = 1, placing_none = 2 };

    math::RectI rect;
    std::int32_t rows_num = 0;
    std::int32_t cols_num = 0;
    std::int32_t element_ly_type = height_const;
    std::int32_t element_ly_const = 0;
    std::int32_t elements_col_placing_type = placing_with_interval;
    std::int32_t elements_interval_y = 0;

    // Every attribute of the language skin's node is optional and a missing one keeps its
    // value; an unknown placing name is logged and places nothing.
    void read(const std::string& node);
};

// A box of a column as the placing rules see it.
struct ColumnBox {
    int row = 0;
    int height = 0;
};
// The top of the cell in that row of a column holding the boxes, inside rect.
int column_cell_y(const TaskListLayout& layout, const math::RectI& rect,
                  const std::vector<ColumnBox>& boxes, int row);
// The height a column holding the boxes has left; 0 when full, overfull or placing nothing.
int column_free_height(const TaskListLayout& layout, const math::RectI& rect,
                       const std::vector<ColumnBox>& boxes);

class TaskListInterface : public InterfaceElementBasicRenderer {
public:
    using ElementPtr = boost::shared_ptr<TaskElementInterface>;
    using Elements = std::list<ElementPtr>;
    enum { layouts_num = 6, common_layout = 5 };
    static constexpr std::int32_t draw_layer = -1;
    static constexpr std::int32_t draw_order = draw_keys::task_list_interface_order;

    // A missing or malformed required skin value raises the skin's error.
    TaskListInterface(popcap::Control* desktop_control, const std::string& skin_path);
    ~TaskListInterface() override;

    bool is_finished() override { return false; }
    // Both only while the interface is shown and the game has a task list.
    void draw(Sexy::Graphics& g) override;
    void draw_under(Sexy::Graphics&) override {}
    void update(float dt) override;
    bool visible_while_paused() const override { return true; }

    // A left click asks for a hint on the box; a right click completes it under the
    // development switch.
    void on_click(const math::Point2<int>& p);
    void on_context_click(const math::Point2<int>& p);
    // The level's list was replaced: the boxes of the old one fade out first.
    void on_task_list_changed();
    void clear();
    // clear, and the hint picture forgets its pictures (a restart).
    void reset();

    const Elements& elements() const { return m_elements; }
    math::RectI elements_rect() const;
    const TaskListLayout& current_layout() const;
    const TaskListLayout& layout(int i) const;
    unsigned columns_in_use() const;
    int column_width() const;
    int column_x(int column) const;
    int element_height(const TaskElementInterface& box) const;
    int content_height(const TaskElementContent& content) const;
    math::Dimensions2<int> element_box(const TaskElementInterface& box) const;
    math::Point2<int> cell_position(const math::Point2<int>& cell) const;
    int column_free_height(int column) const;
    // Boxes of the column whose row is below row.
    int count_in_column(int column, int row) const;
    // The first box in list order with that index (-1: the action box); null when none.
    TaskElementInterface* find_element(int index) const;
    TaskElementInterface* element_at(const math::Point2<float>& p) const;
    bool is_leaving(const TaskElementInterface& box) const;
    bool is_idle() const;
    bool is_column_idle(int column) const;
    std::string element_title_key(int index) const;
    std::wstring element_title(int index) const;
    // The cached content of a box that found no room, else a new one.
    TaskElementContent element_content(int index);
    TaskElementContent make_image_content(const ObjPictureEntry& entry, int image_type);
    boost::shared_ptr<DisappearanceByAlpha>
    make_change_disappearance(const TaskElementInterface& box, const AlphaFadeParams& params) const;
    // A cleared picture of the box's cell (at least a pixel each way) with the image, if any,
    // drawn at the point; the disappearance effects wipe whole cells.
    MemoryPicturePtr cell_picture(const TaskElementInterface& box, Sexy::Image* image,
                                  const math::Point2<int>& at) const;
    // Where the box's content picture sits, centred in its cell.
    math::Point2<int> centred_in_cell(const TaskElementInterface& box) const;
    logic::Game* game() const;
    // The box's task has a progress short of 1 and the click hint is switched on.
    bool element_incomplete(const TaskElementInterface& box) const;

    // What the boxes and the hint picture read.
    boost::shared_ptr<logic::TaskList> task_list() const { return m_task_list.lock(); }
    HudDesktop* desktop() const { return m_desktop; }
    const std::string& skin_path() const { return m_skin_path; }
    float appear_alpha_speed() const { return m_appear_alpha_speed; }
    lib::ValueMoverParams joining() const;
    bool has_joining_x() const { return m_has_joining_x; }
    const lib::ValueMoverParams& joining_x() const { return m_joining_x; }
    const std::string& elements_font_id() const { return m_elements_font_id; }
    Sexy::Font* elements_font() const { return m_elements_font; }
    const Sexy::Color& text_elements_color() const { return m_text_elements_color; }
    const ContourParams& contour() const { return m_contour; }
    logic::GamePacketClient& packet_client() { return m_client; }
    const PicturePtr& title_image() const { return m_title_image; }
    TaskElementHintImage& hint_image() { return *m_hint_image; }
    bool list_is_current() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
    HudDesktop* m_desktop;
    logic::GamePacketClient m_client;
    boost::weak_ptr<logic::TaskList> m_task_list;
    PicturePtr m_title_image;
    Elements m_elements;
    std::unique_ptr<TaskElementHintImage> m_hint_image;
    std::string m_skin_path;
    float m_appear_alpha_speed = 0;
    std::string m_elements_font_id;
    Sexy::Font* m_elements_font = nullptr;
    Sexy::Font* m_title_font = nullptr;
    Sexy::Color m_title_color;
    Sexy::Color m_text_elements_color;
    float m_joining_acceleration = 0;
    float m_joining_speed_max = 0;
    float m_joining_back_acceleration = 0;
    bool m_has_joining_x = false;
    lib::ValueMoverParams m_joining_x;
    ContourParams m_contour;
};

} // namespace tarvo::game::gui
