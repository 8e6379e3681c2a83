#pragma once
// A box of the task list panel: one shown task element that fades in at its cell once its
// column is quiet, slides when boxes above it leave or columns join, may start the element's
// dialog first, and plays a disappearance effect when its task is done; the task completes and
// the level ends only after that effect. Beside it, the hint picture: the object that the box
// under the pointer asks for, cross-faded as the pointer moves.
#include "Gui/scene/effects/ElementEffects.h"
#include "Gui/scene/tasks/TaskElementContent.h"
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"
#include "logic/scene/ObjContours.h"
#include "support/ValueMover.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Sexy {
class Graphics;
}
namespace tarvo::popcap {
class TextSpotProp;
}
namespace tarvo::game::lib {
class TooltipController;
}
namespace tarvo::game::logic {
class TaskElementBase;
}

namespace tarvo::game::gui {

class TaskListInterface;

class TaskElementInterface {
public:
    enum State : std::uint32_t { appearing = 0, shown = 1, disappearing = 2, gone = 3 };

    // index: of the element in the panel's list; -1 for the necessary action.
    TaskElementInterface(TaskListInterface* owner, int index);
    ~TaskElementInterface();
    TaskElementInterface(const TaskElementInterface&) = delete;
    TaskElementInterface& operator=(const TaskElementInterface&) = delete;

    void update(float dt);
    void draw(Sexy::Graphics& g);
    // After the hint picture: the effect's tool.
    void draw_overlay(Sexy::Graphics& g);
    // A new content when the title or the column width changed.
    void refresh();
    // Empty: gone at the next update.
    void disappear_with(const boost::shared_ptr<ElementEffect>& effect);

    math::Point2<float> position() const { return m_position; }
    void set_position(const math::Point2<float>& p) { m_position = p; }
    math::Dimensions2<int> size() const;
    bool is_moving() const;
    // Empty without the panel's list or for an index it lacks.
    boost::shared_ptr<logic::TaskElementBase> element() const;

    int index() const { return m_index; }
    std::uint32_t state() const { return m_state; }
    const math::Point2<int>& cell() const { return m_cell; }
    void set_cell(const math::Point2<int>& cell) { m_cell = cell; }
    float alpha() const { return m_alpha; }
    void set_alpha(float alpha) { m_alpha = alpha; }
    const std::wstring& title() const { return m_title; }
    void set_title(const std::wstring& title) { m_title = title; }
    const TaskElementContent& content() const { return m_content; }
    void set_content(const TaskElementContent& content);
    lib::ValueMover& x_mover() { return m_x_mover; }
    lib::ValueMover& y_mover() { return m_y_mover; }
    const boost::shared_ptr<ElementEffect>& effect() const { return m_effect; }
    bool disappearance_requested() const { return m_disappearance_requested; }
    const boost::shared_ptr<lib::TooltipController>& tooltip() const { return m_tooltip; }
    const boost::shared_ptr<popcap::TextSpotProp>& text_spot() const { return m_text_spot; }
    // Cleared while a taken object's picture still flies here: the disappearance effect waits.
    bool landed() const { return m_landed; }
    void set_landed(bool landed) { m_landed = landed; }

private:
    bool dialog_pending() const;
    void start_dialog();
    void request_disappearance();
    boost::shared_ptr<ElementEffect> make_disappearance();
    void on_query_complete(const logic::GameAction& packet);
    void on_query_effects_done(const logic::GameAction& packet);
    void update_movers(float dt);
    void make_text_spot();
    bool titles_editing() const;

    TaskListInterface* m_owner;
    math::Point2<int> m_cell;
    std::uint32_t m_state = appearing;
    TaskElementContent m_content;
    std::wstring m_title;
    std::int32_t m_content_column_width = -1;
    boost::shared_ptr<popcap::TextSpotProp> m_text_spot;
    std::int32_t m_index;
    bool m_disappearance_requested = false;
    math::Point2<float> m_position;
    float m_alpha = 0;
    lib::ValueMover m_x_mover;
    lib::ValueMover m_y_mover;
    boost::shared_ptr<ElementEffect> m_effect;
    logic::GamePacketClient m_client;
    boost::shared_ptr<lib::TooltipController> m_tooltip;
    bool m_landed = true;
};

// In the rectangle of the skin node, the picture of the object that the box under the pointer
// asks for; nothing for an image list or without the node's position.
class TaskElementHintImage {
public:
    TaskElementHintImage(logic::GamePacketSender* sender, TaskListInterface* owner,
                         const std::string& node);
    ~TaskElementHintImage();
    TaskElementHintImage(const TaskElementHintImage&) = delete;
    TaskElementHintImage& operator=(const TaskElementHintImage&) = delete;

    void update(float dt);
    void draw(Sexy::Graphics& g);
    // No pictures, nothing shown.
    void reset();

    const math::RectI& rect() const { return m_rect; }
    int shown_index() const { return m_shown_index; }
    const PicturePtr& old_picture() const { return m_old_picture; }
    const PicturePtr& new_picture() const { return m_new_picture; }
    const boost::shared_ptr<DisappearanceByAlpha>& fade_out() const { return m_fade_out; }
    const boost::shared_ptr<AppearanceByAlpha>& fade_in() const { return m_fade_in; }
    // The picture of an element's index; empty puts back the object of its first hint step.
    using PictureMaker = boost::function<PicturePtr(int index)>;
    void set_picture_maker(const PictureMaker& maker) { m_picture_maker = maker; }

private:
    bool is_active() const;
    bool has_rect() const;
    void show(int index);
    PicturePtr make_picture(int index) const;

    logic::GamePacketClient m_client;
    TaskListInterface* m_owner;
    math::RectI m_rect;
    ContourParams m_contour;
    AlphaFadeParams m_appearance_params;
    AlphaFadeParams m_disappearance_params;
    PicturePtr m_old_picture;
    PicturePtr m_new_picture;
    int m_shown_index = -1;
    boost::shared_ptr<DisappearanceByAlpha> m_fade_out;
    boost::shared_ptr<AppearanceByAlpha> m_fade_in;
    boost::shared_ptr<lib::TooltipController> m_tooltip;
    PictureMaker m_picture_maker;
};

} // namespace tarvo::game::gui
