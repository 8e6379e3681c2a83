#pragma once
// A task element as the group renderers draw it: its title or its picture, built once and kept
// until the title changes, and that picture fitted into the box of the renderer's items. The
// content holds the element weakly: once the element is gone it keeps answering what it had.
#include "Gui/scene/tasks/TaskElementContent.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace tarvo::game::logic {
class TaskElementBase;
}

namespace tarvo::game::gui {

class SceneDesktop;

// Shared by every content of one kind of use. The box and the contour come from a node of the
// common skin, the text style from the same node of the language skin.
struct TaskElementDrawingContentParams {
    TaskElementDrawingContentParams() { text_style.color = Sexy::Color(255, 255, 255, 255); }

    // "size_fit".
    math::Dimensions2<int> box{64, 64};
    // "/text_params".
    lib::TextStyle text_style;
    // "/contour_params".
    ContourParams contour;

    // Whether the contour parameters were read.
    bool read(const std::string& node);
};

class TaskElementDrawingContent {
public:
    TaskElementDrawingContent(SceneDesktop* desktop,
                              const boost::weak_ptr<logic::TaskElementBase>& element,
                              const TaskElementDrawingContentParams& params);
    virtual ~TaskElementDrawingContent();
    TaskElementDrawingContent(const TaskElementDrawingContent&) = delete;
    TaskElementDrawingContent& operator=(const TaskElementDrawingContent&) = delete;

    virtual PicturePtr picture() = 0;
    virtual std::wstring title();
    virtual std::string title_key();
    virtual const LinePictures& lines();

    // The picture in a picture of the box's size: squeezed when larger on either side, centred
    // when smaller. Kept until the picture changes.
    PicturePtr fitted_picture();

protected:
    // The element, when it is alive and of that kind.
    template <class T> boost::shared_ptr<T> element_of_kind(int kind) const;

    SceneDesktop* m_desktop;
    boost::weak_ptr<logic::TaskElementBase> m_element;
    TaskElementDrawingContentParams m_params;
    PicturePtr m_fitted;
    PicturePtr m_fitted_source;
};

// A content drawn as text: laid out again whenever the title changes.
class TaskElementDrawingContentText : public TaskElementDrawingContent {
public:
    using TaskElementDrawingContent::TaskElementDrawingContent;

    PicturePtr picture() override;
    const LinePictures& lines() override;

private:
    void lay_out();

    std::wstring m_laid_out_title;
    LinePictures m_lines;
    PicturePtr m_text_picture;
};

class TaskElementObjByTitleDrawingContent : public TaskElementDrawingContentText {
public:
    using TaskElementDrawingContentText::TaskElementDrawingContentText;

    // The text of "menu/objs/" + the element's title key.
    std::wstring title() override;
    std::string title_key() override;
};

class TaskElementObjByImageDrawingContent : public TaskElementDrawingContent {
public:
    using TaskElementDrawingContent::TaskElementDrawingContent;

    // The object picture (of the element's representation type), made once.
    PicturePtr picture() override;

private:
    PicturePtr m_picture;
};

class TaskElementObjsByKeysDrawingContent : public TaskElementDrawingContentText {
public:
    using TaskElementDrawingContentText::TaskElementDrawingContentText;

    std::wstring title() override;
};

// The content of the element's kind (by title, by image, by keys); null for the other kinds
// and for an element that is gone.
boost::shared_ptr<TaskElementDrawingContent>
create_task_element_drawing_content(SceneDesktop* desktop,
                                    const boost::weak_ptr<logic::TaskElementBase>& element,
                                    const TaskElementDrawingContentParams& params);

// A picture in a box-sized picture: itself when it has the box's size, squeezed into the box
// when larger on either side, centred unscaled when smaller; empty for no picture.
PicturePtr fit_into_box(const PicturePtr& picture, const math::Dimensions2<int>& box);

// The stars-by-contour hint: how many times it plays and the seconds between them
// ("menu/game/tip/stars_by_contour" of the common skin).
int stars_by_contour_times();
float stars_by_contour_dtime();

} // namespace tarvo::game::gui
