/*
 * Runs the box of one task from its fade-in through rest to a disappearance effect, and shows a
 * hint picture for the box under the mouse. Each update refreshes the box's picture from the
 * owning list, advances its state and then slides it towards its row. The box of a finished task
 * first asks over packets whether it may go, and announces itself as hidden when the effect
 * starts, which the hint picture listens for. Both classes subscribe callbacks that capture the
 * object, so their destructors disconnect them.
 */
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/render/BasicRenderer.h"

#include "Core/ObjImagesCache.h"
#include "Gui/hud/HudDesktop.h"
#include "Gui/hud/TaskListInterface.h"
#include "Gui/render/GameInterface.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/property/Properties.h"
#include "base/property/PropertyManagerRegistry.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/PopCapPropertyHolder.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextSpotProp.h"
#include "support/DrawingFunctions.h"
#include "support/TooltipController.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <utility>

namespace tarvo::game::gui {
namespace {

popcap::ConfigValueReadOnly<bool> config_titles_editing("debug/@task_list_elements_titles_editing",
                                                        false);
using popcap::config_draw_control_rect;

const char* const tooltip_style = "menu/tutor/tooltip_with_pointer";
// Equal to the next constant by coincidence only: this one is compared with the type of a single
// task, the other with the type of the whole task list.
constexpr int compound_complete_kind = 3;
constexpr int images_list_type = 3;

// At rest at v: the slide of a box that was placed, not moved.
void stop_at(lib::ValueMover& mover, float v) {
    // m_started is left as it is, so a mover that has never run is still started by update_movers,
    // with the owner's joining values.
    mover.m_target = v;
    mover.m_value = v;
    mover.m_speed = 0;
    mover.m_complete = true;
}

math::Point2<int> to_int(const math::Point2<float>& p) {
    // Truncates towards zero rather than rounding: 10.9 gives 10 and -0.5 gives 0.
    return math::Point2<int>(int(p.x), int(p.y));
}

} // namespace

TaskElementInterface::TaskElementInterface(TaskListInterface* owner, int index)
    : m_owner(owner), m_index(index) {
    // Where the layout editor finds the editable titles.
    popcap::PopCapPropertyHolder holder("menu/textspotprop_path", true);
    // The prefix depends only on the owner's skin path, so each further box of the same list
    // writes the same value again.
    const std::string prefix = owner->skin_path() + "/textspotprops/";
    if (properties::Property* value = holder.node() ? holder.node()->find("value") : nullptr)
        value->set_value(prefix);
    else if (holder.node())
        holder.node()->add_property(boost::make_shared<properties::Property>("value", prefix));
    // The box has a packet client of its own on the owner's sender, which lets the destructor drop
    // the box's subscriptions without touching the owner's.
    m_client.set_sender(owner->packet_client().sender());
    m_client.subscribe(logic::GamePacketType::query_effects_done,
                       [this](const logic::GameAction& a) { on_query_effects_done(a); });
    m_client.subscribe(logic::GamePacketType::query_task_element_complete,
                       [this](const logic::GameAction& a) { on_query_complete(a); });
}

TaskElementInterface::~TaskElementInterface() {
    m_client.disconnect_all();
}

math::Dimensions2<int> TaskElementInterface::size() const {
    return m_owner->element_box(*this);
}

bool TaskElementInterface::is_moving() const {
    // A mover that was never started counts as at rest, whatever its complete flag says.
    return (m_x_mover.m_started && !m_x_mover.m_complete) ||
           (m_y_mover.m_started && !m_y_mover.m_complete);
}

logic::TaskElementPtr TaskElementInterface::element() const {
    const boost::shared_ptr<logic::TaskList> list = m_owner->task_list();
    // The negative index is ruled out before the cast, which would turn -1 into a huge unsigned
    // number. Callers get an empty pointer for a missing list or element and have to test it.
    if (!list || m_index < 0 || std::size_t(m_index) >= list->size())
        return logic::TaskElementPtr();
    return list->element(std::size_t(m_index));
}

bool TaskElementInterface::titles_editing() const {
    config_titles_editing.sync();
    return config_titles_editing.value();
}

void TaskElementInterface::set_content(const TaskElementContent& content) {
    m_content = content;
    // Dropped before the early return, so a box whose task is no longer of the compound kind does
    // not keep the old tooltip.
    m_tooltip.reset();
    const logic::TaskElementPtr task = element();
    HudDesktop* desktop = m_owner->desktop();
    popcap::Skin* skin = popcap::skin();
    if (!task || task->type != compound_complete_kind || !desktop || !skin)
        return;
    m_tooltip = boost::make_shared<lib::TooltipController>(
        desktop->hud_control(), tooltip_style,
        skin->text(m_owner->skin_path() + "/Element/compound_complete/tooltip"));
    const math::Point2<int> at = to_int(m_position);
    const math::Dimensions2<int> box = size();
    m_tooltip->set_rect(math::RectI{at.x, at.y, at.x + box.width, at.y + box.height});
}

void TaskElementInterface::refresh() {
    const std::wstring title = m_owner->element_title(m_index);
    const int width = m_owner->column_width();
    // Rebuilds only when there is no picture yet or the title or column width has changed. A box
    // for which no picture can be made therefore tries again on each call.
    if (m_content.picture && title == m_title && width == m_content_column_width)
        return;
    set_content(m_owner->element_content(m_index));
    m_title = title;
    // -1 marks a box that has had no content yet and so has no centre to keep. Otherwise half the
    // width difference is added: going from a column of 200 to one of 160 moves x by +20, and the
    // middle stays in place.
    if (m_content_column_width != -1) {
        // The picture stays centred where it was; the slide takes it to its new place.
        const float x = m_position.x + float(m_content_column_width - width) * 0.5f;
        m_position.x = x;
        // The mover has to take the new x as well, because update_movers copies its value back
        // into m_position and would undo the shift.
        stop_at(m_x_mover, x);
    }
    m_content_column_width = width;
}

bool TaskElementInterface::dialog_pending() const {
    const logic::TaskElementPtr task = element();
    const logic::Game* game = m_owner->game();
    if (!task || task->dialog_before_appear.empty() || !game)
        return false;
    const logic::TaskElementStatsPtr stats = game->task_element_progress(task.get()).second;
    // Without stats the dialog counts as not pending. start_dialog could not mark it as shown
    // then, and update would start it again in every frame.
    return stats && !stats->m_dialog_before_appear_shown;
}

void TaskElementInterface::start_dialog() {
    const logic::TaskElementPtr task = element();
    HudDesktop* desktop = m_owner->desktop();
    const logic::Game* game = m_owner->game();
    if (!task || !desktop || !game)
        return;
    const logic::TaskElementStatsPtr stats = game->task_element_progress(task.get()).second;
    // Marked first: the dialog's screen may ask the panel again while it starts.
    if (stats)
        stats->m_dialog_before_appear_shown = true;
    // The dialog gets an empty callback, so the box is not told when it ends; the mark in the
    // stats is what keeps it from starting twice.
    desktop->process_game_action(
        logic::GameAction(logic::GamePacketType::start_dialog,
                          boost::make_shared<logic::GameActionData_StartDialog>(
                              task->dialog_before_appear, boost::function<void()>())));
}

void TaskElementInterface::make_text_spot() {
    popcap::Skin* skin = popcap::skin();
    HudDesktop* desktop = m_owner->desktop();
    // Each early return leaves m_text_spot empty, so update tries again in the next frame for as
    // long as title editing is on.
    if (!skin || !desktop)
        return;
    const std::string key = m_owner->element_title_key(m_index);
    if (key.empty())
        return;
    // A title without a text gets its own key as the text, so the spot has something to show and
    // edit. The key is widened character by character, which suits plain ASCII keys only.
    if (!skin->text_exists(key))
        skin->create_language_path(key, std::wstring(key.begin(), key.end()));
    const std::string path =
        m_owner->skin_path() + "/textspotprops/element" + std::to_string(m_index);
    m_text_spot = boost::make_shared<popcap::TextSpotProp>(desktop->hud_control(), path, key,
                                                           popcap::lang_property_manager_id,
                                                           popcap::lang_property_manager_id);
    popcap::TextSpot& spot = m_text_spot->text_spot();
    spot.set_font(m_owner->elements_font());
    spot.set_color(m_owner->text_elements_color());
    const logic::TaskElementPtr task = element();
    // Without a task there is no element to measure, so the spot takes the full column width and
    // the layout's constant element height.
    const math::Dimensions2<int> box =
        task ? size()
             : math::Dimensions2<int>(m_owner->column_width(),
                                      m_owner->current_layout().element_ly_const);
    spot.set_size(box);
    m_text_spot->set_text_path(key);
}

void TaskElementInterface::update(float dt) {
    HudDesktop* desktop = m_owner->desktop();
    // The dialog waits until the desktop has started and is the top screen. Since start_dialog
    // marks it as shown at once, starting it earlier would use up its only showing.
    if (desktop && dialog_pending() && desktop->is_on_top_screen() && desktop->is_started())
        start_dialog();
    if (!m_text_spot && titles_editing())
        make_text_spot();
    // Read once, so that the refresh and the state switch below act on the same answer within a
    // frame.
    const bool complete = m_owner->is_leaving(*this);
    // A leaving box keeps the content it has, because its disappearance effect is made from those
    // pictures.
    if (!complete) {
        refresh();
        if (m_tooltip)
            m_tooltip->set_position(to_int(m_position));
    }
    switch (m_state) {
    case appearing:
        // Alpha 0 means the fade has not begun. Until then the box is put straight onto its cell
        // in each frame, without sliding; from the first visible step on, only the movers change
        // its position.
        if (m_alpha == 0) {
            const math::Point2<int> at = m_owner->cell_position(m_cell);
            m_position = math::Point2<float>(float(at.x), float(at.y));
            stop_at(m_x_mover, m_position.x);
            stop_at(m_y_mover, m_position.y);
        }
        // A box whose task is done goes without waiting: two of them in one column would
        // otherwise wait for each other for ever.
        if (complete || m_owner->is_column_idle(m_cell.x)) {
            // The speed is in alpha units per second: at 500 and a dt of 0.016 each frame adds 8,
            // so the box is fully opaque after 32 frames. The cap keeps alpha within 0..255.
            m_alpha = std::min(255.0f, m_alpha + m_owner->appear_alpha_speed() * dt);
            if (m_alpha >= 255.0f) {
                m_state = shown;
                // Sent once for a box, since the state has just left appearing and nothing here
                // sets it back.
                m_owner->packet_client().send(logic::GameAction(
                    logic::GamePacketType::task_element_item_shown,
                    boost::make_shared<logic::GameActionData_Value<int>>(m_index)));
            }
            // This also holds in the middle of the fade-in, so a box can go from appearing to
            // disappearing without ever having been shown.
            if (complete)
                request_disappearance();
        }
        break;
    case shown:
        if (complete)
            request_disappearance();
        break;
    case disappearing:
        // The effect stands still until m_landed is set, and an unfinished effect keeps the box
        // from being gone. A box without an effect is gone at its first update in this state.
        if (m_effect && m_landed)
            m_effect->update(dt);
        if (!m_effect || m_effect->is_finished())
            m_state = gone;
        break;
    default:
        break;
    }
    update_movers(dt);
}

void TaskElementInterface::update_movers(float dt) {
    // Starting with equal start and target values gives the mover its settings without moving the
    // box.
    if (!m_x_mover.m_started)
        m_x_mover.start(m_position.x, m_position.x, m_owner->joining_x());
    if (!m_y_mover.m_started)
        m_y_mover.start(m_position.y, m_position.y, m_owner->joining());
    // The row is counted anew in each frame. When the count for this box drops from 2 to 1, the
    // box takes row 1 and slides to that row's y.
    const math::Point2<int> cell(m_cell.x, m_owner->count_in_column(m_cell.x, m_cell.y));
    const int y = m_owner->cell_position(cell).y;
    // The target is also renewed during a slide and when the box rests off its row's y, so a cell
    // position that changes without a change of row is still followed.
    if (cell.y != m_cell.y || !m_y_mover.m_complete || int(m_position.y) != y) {
        m_cell = cell;
        m_y_mover.set_target(float(y));
    }
    m_x_mover.update(dt);
    m_y_mover.update(dt);
    // The movers own the position from here on. Code that sets m_position directly must set them
    // too, as refresh and the appearing state do.
    m_position = math::Point2<float>(m_x_mover.m_value, m_y_mover.m_value);
}

void TaskElementInterface::request_disappearance() {
    // Relies on the order of the states: anything after shown is already on its way out.
    if (m_disappearance_requested || m_state > shown)
        return;
    auto query = boost::make_shared<
        logic::GameActionData_Value<std::pair<const TaskElementInterface*, bool>>>(
        std::pair<const TaskElementInterface*, bool>(this, true));
    // The query starts as true and is read back right after sending, so a receiver that objects
    // must set it to false during the send.
    m_client.send(
        logic::GameAction(logic::GamePacketType::query_task_element_interface_idle, query));
    if (!query->value.second)
        return; // asked again next frame
    // Set before the effect is made and the hidden packet goes out, so a request that comes back
    // from within those calls returns at once.
    m_disappearance_requested = true;
    disappear_with(make_disappearance());
}

boost::shared_ptr<ElementEffect> TaskElementInterface::make_disappearance() {
    popcap::Skin* common = popcap::common_skin();
    if (!common)
        return nullptr;
    const std::string& s = m_owner->skin_path();
    const math::Dimensions2<int> box = size();
    // The first effect whose parameters exist in the skin wins: alpha fade, then brush, then
    // cross. With none of them the result is null and the box vanishes without an effect.
    if (AlphaFadeParams::exists(*common, s + "/DisappearanceByAlphaParams")) {
        AlphaFadeParams params;
        params.read_disappearance(*common, s + "/DisappearanceByAlphaParams");
        return m_owner->make_change_disappearance(*this, params);
    }
    DisappearanceByBrushParams brush;
    if (brush.read(s + "/DisappearanceByBrushParams")) {
        const math::Point2<int> at = m_owner->centred_in_cell(*this);
        MemoryPicturePtr second;
        // The plain picture is laid out with its own offset from the main one: with the main
        // picture at (10, 6) and offsets (3, 2) it goes to (13, 8).
        if (m_content.plain_picture)
            second = m_owner->cell_picture(
                *this, m_content.plain_picture.get(),
                math::Point2<int>(at.x + m_content.offset_x, at.y + m_content.offset_y));
        return boost::make_shared<DisappearanceByBrush>(
            m_owner->cell_picture(*this, m_content.picture.get(), at), second, brush);
    }
    DisappearanceByCrossParams cross;
    HudDesktop* desktop = m_owner->desktop();
    if (desktop && cross.read(*common, s + "/DisappearanceByCrossParams")) {
        std::vector<boost::shared_ptr<Sexy::Image>> lines(m_content.lines.begin(),
                                                          m_content.lines.end());
        // Content without separate text lines, such as a single image, is crossed out as one line
        // made of the whole picture.
        if (lines.empty() && m_content.picture)
            lines.push_back(m_content.picture);
        core::ObjImagesCache& images = desktop->obj_images_cache();
        return boost::make_shared<DisappearanceByCross>(
            math::Point2<int>(box.width, box.height), lines,
            images.load_image("data/Gui/Images/task_element_cross"),
            images.load_image("data/Gui/Images/task_element_cross_instrument"), cross);
    }
    return nullptr;
}

void TaskElementInterface::disappear_with(const boost::shared_ptr<ElementEffect>& effect) {
    m_state = disappearing;
    m_effect = effect;
    // Sent when the disappearance begins, not when it ends: the box can go on drawing its effect
    // long after receivers have heard that it is hidden.
    m_owner->packet_client().send(
        logic::GameAction(logic::GamePacketType::task_element_item_hidden,
                          boost::make_shared<logic::GameActionData_Value<int>>(m_index)));
}

void TaskElementInterface::on_query_complete(const logic::GameAction& packet) {
    auto* query = packet.data<
        logic::GameActionData_Value<std::pair<const logic::TaskElementManagerBase*, bool>>>();
    const boost::shared_ptr<logic::TaskList> list = m_owner->task_list();
    // A null manager in the query is refused here, because it would match a box whose own manager
    // is null.
    if (!query || !list || m_index < 0 || !query->value.first)
        return;
    const logic::TaskElementManagerPtr manager = list->element_manager(m_index);
    if (manager.get() != query->value.first)
        return;
    // The query itself sets the disappearance going, so the box need not wait for update to notice
    // that its task is done.
    request_disappearance();
    const logic::Game* game = m_owner->game();
    // The box holds back completion until it is gone, except in edit mode 1. It only ever writes
    // false, so an objection from another receiver is kept.
    if (m_state != gone && !(game && game->edit_mode() == 1))
        query->value.second = false;
}

void TaskElementInterface::on_query_effects_done(const logic::GameAction& packet) {
    answer_effects_query(packet, false);
}

void TaskElementInterface::draw(Sexy::Graphics& g) {
    const PicturePtr& picture = m_content.picture;
    if (!picture)
        return;
    const math::Dimensions2<int> cell = size();
    // A cell 200 wide and a picture 150 wide give an offset of 25. A picture larger than the cell
    // gets a negative offset and sticks out equally on both sides.
    const math::Point2<float> centred(m_position.x + float(cell.width - picture->GetWidth()) * 0.5f,
                                      m_position.y +
                                          float(cell.height - picture->GetHeight()) * 0.5f);
    const bool moving = is_moving();
    switch (m_state) {
    case appearing:
        lib::draw_image_alpha_at(g, picture.get(), centred, !moving, int(m_alpha));
        break;
    case shown:
        if (moving)
            lib::draw_image_at(g, picture.get(), centred, false);
        else if (m_text_spot && titles_editing()) {
            // The text spot has the size of the box, so it goes to the box's corner and not to the
            // centred picture position.
            m_text_spot->text_spot().set_position(to_int(m_position));
            m_text_spot->text_spot().draw(&g);
        } else
            lib::draw_image_at(g, picture.get(), centred, true);
        break;
    case disappearing:
        if (m_effect) {
            // A sliding box passes its fractional position, while a resting one passes whole
            // pixels.
            if (moving)
                m_effect->draw(g, m_position);
            else
                m_effect->draw(g, to_int(m_position));
        }
        break;
    default:
        break;
    }
    config_draw_control_rect.sync();
    if (config_draw_control_rect.value()) {
        // Red outlines the box's cell and white the picture centred in it.
        g.SetColor(Sexy::Color(255, 0, 0));
        g.DrawRect(int(m_position.x), int(m_position.y), cell.width, cell.height);
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawRect(int(centred.x), int(centred.y), picture->GetWidth(), picture->GetHeight());
    }
}

void TaskElementInterface::draw_overlay(Sexy::Graphics& g) {
    if (m_effect && m_state == disappearing)
        m_effect->draw_overlay(g, m_position, !is_moving());
}

// ---- hint picture

TaskElementHintImage::TaskElementHintImage(logic::GamePacketSender* sender,
                                           TaskListInterface* owner, const std::string& node)
    : m_owner(owner) {
    m_client.set_sender(sender);
    popcap::Skin* common = popcap::common_skin();
    // Without a position in the common skin the constructor ends here, with no rectangle read and
    // no packet subscribed.
    if (!common || !common->value_exists(node, "position"))
        return;
    const math::Point2<int> p = common->position(node);
    const math::Dimensions2<int> d = common->dimensions(node);
    m_rect = math::RectI{p.x, p.y, p.x + d.width, p.y + d.height};
    m_contour.read(node + "/element_contour_params", true);
    // Set after reading the parameters, so that the skin cannot switch it off.
    m_contour.smooth = true;
    m_appearance_params.read_appearance(*common, node + "/element_appearance_params");
    m_disappearance_params.read_disappearance(*common, node + "/element_disappearance_params");
    m_client.subscribe(logic::GamePacketType::task_element_item_clicked,
                       [](const logic::GameAction&) {});
    m_client.subscribe(logic::GamePacketType::task_element_item_hidden,
                       [this](const logic::GameAction& a) {
                           auto* hidden = a.data<logic::GameActionData_Value<int>>();
                           // Only the box whose picture is showing matters; other boxes may leave
                           // without disturbing the hint.
                           if (hidden && hidden->value == m_shown_index)
                               show(-1);
                       });
    popcap::Skin* skin = popcap::skin();
    HudDesktop* desktop = owner->desktop();
    const char* const key = "menu/tutor/TutorLesson_TaskElementHintImage";
    if (skin && desktop && skin->text_exists(key) && !skin->text(key).empty()) {
        m_tooltip = boost::make_shared<lib::TooltipController>(desktop->hud_control(),
                                                               tooltip_style, skin->text(key));
        m_tooltip->set_rect(m_rect);
    }
}

TaskElementHintImage::~TaskElementHintImage() {
    m_client.disconnect_all();
}

bool TaskElementHintImage::is_active() const {
    const boost::shared_ptr<logic::TaskList> list = m_owner->task_list();
    return list && list->type() != images_list_type;
}

bool TaskElementHintImage::has_rect() const {
    return m_rect.right > m_rect.left && m_rect.bottom > m_rect.top;
}

void TaskElementHintImage::reset() {
    // Clears everything at once with no fade, unlike show(-1), which lets the current picture fade
    // out.
    m_old_picture.reset();
    m_new_picture.reset();
    m_fade_out.reset();
    m_fade_in.reset();
    m_shown_index = -1;
}

void TaskElementHintImage::update(float dt) {
    if (!is_active()) {
        reset();
        return;
    }
    if (!has_rect())
        return;
    HudDesktop* desktop = m_owner->desktop();
    const TaskElementInterface* box =
        desktop ? m_owner->element_at(desktop->scene_mouse_position()) : nullptr;
    if (!box) {
        // The test against -1 keeps show from being called again in each frame that the mouse is
        // off the boxes.
        if (m_shown_index != -1)
            show(-1);
    } else if (box->index() != m_shown_index) {
        // A leaving box counts as no box, so its picture is not brought back while the mouse rests
        // on it.
        const int index = m_owner->is_leaving(*box) ? -1 : box->index();
        if (index != m_shown_index)
            show(index);
    }
    // The fades run one after the other: the new picture's fade-in does not advance until the old
    // picture has faded out.
    if (m_fade_out) {
        m_fade_out->update(dt);
        if (m_fade_out->is_finished())
            m_fade_out.reset();
    } else if (m_fade_in) {
        m_fade_in->update(dt);
        if (m_fade_in->is_finished())
            m_fade_in.reset();
    }
}

void TaskElementHintImage::show(int index) {
    // A fade-out already running is left to finish. If the mouse goes from A to B and on to C
    // while A is fading, A goes on fading, B is dropped unseen and C comes next.
    if (!m_fade_out) {
        m_old_picture = m_new_picture;
        // A picture caught in its fade-in starts to fade out from the alpha it had reached, say
        // 120, instead of jumping to 255 first.
        if (m_old_picture)
            m_fade_out = boost::make_shared<DisappearanceByAlpha>(
                m_old_picture, m_fade_in ? m_fade_in->alpha() : 255.0f, m_disappearance_params);
    }
    // Recorded even if no picture can be made below; otherwise update would see a different index
    // and try again in every frame.
    m_shown_index = index;
    m_new_picture.reset();
    m_fade_in.reset();
    if (index < 0)
        return;
    m_new_picture = make_picture(index);
    if (m_new_picture)
        m_fade_in = boost::make_shared<AppearanceByAlpha>(m_new_picture, 0.0f, m_appearance_params);
}

PicturePtr TaskElementHintImage::make_picture(int index) const {
    // A picture maker, when set, replaces the whole lookup below, and its result is used even when
    // it is null.
    if (m_picture_maker)
        return m_picture_maker(index);
    logic::Game* game = m_owner->game();
    HudDesktop* desktop = m_owner->desktop();
    const boost::shared_ptr<logic::TaskList> list = m_owner->task_list();
    if (!game || !desktop || !list)
        return nullptr;
    const logic::TaskElementActions ways =
        logic::task_list_element_actions(*game, *list, index, true);
    if (ways.empty() || ways.front().empty())
        return nullptr;
    // Only the first step of the first way to do the task is pictured, and only if its type is 0
    // to 2 and it has an object.
    const logic::TaskElementAction& step = ways.front().front();
    if (step.type < 0 || step.type > 2 || !step.obj)
        return nullptr;
    // Held in a local pointer because the view below keeps a reference to the object until the
    // content is made.
    const boost::shared_ptr<GameInterface> game_interface = desktop->scene_game_interface();
    if (!game_interface)
        return nullptr;
    ObjPictureEntry entry;
    entry.presentation_id = step.obj->presentation_curr_name();
    const ObjPictureView view{*game_interface, game->objs_data_manager(),
                              &desktop->obj_images_cache()};
    const math::Dimensions2<int> box(m_rect.right - m_rect.left, m_rect.bottom - m_rect.top);
    return make_task_element_content(view, entry, task_image_contour, box, m_contour).picture;
}

void TaskElementHintImage::draw(Sexy::Graphics& g) {
    if (!is_active())
        return;
    const auto centred = [this](const PicturePtr& picture) {
        // Whole-number division: a rectangle 100 wide and a picture 71 wide give an offset of 14.
        return math::Point2<int>(
            m_rect.left + (m_rect.right - m_rect.left - picture->GetWidth()) / 2,
            m_rect.top + (m_rect.bottom - m_rect.top - picture->GetHeight()) / 2);
    };
    // While the old picture fades out the new one is not drawn at all. Once both fades are over,
    // the new picture is drawn without an effect.
    if (m_fade_out && m_old_picture)
        m_fade_out->draw(g, centred(m_old_picture));
    else if (m_fade_in && m_new_picture)
        m_fade_in->draw(g, centred(m_new_picture));
    else if (m_new_picture)
        g.DrawImage(m_new_picture.get(), centred(m_new_picture).x, centred(m_new_picture).y);
}

} // namespace tarvo::game::gui
