/*
 * Turns a live task element into the picture that a group's item shows. The factory picks the
 * content class by the element's type; that content makes its source picture on demand, from a
 * laid-out title or from the object's presentation, and fitted_picture then puts the source into
 * the box of the parameters. Text contents compare the current title with the last one laid out on
 * each request, while an image content keeps its first non-empty picture. The element is held
 * weakly, so each access locks it anew and copes with it being gone.
 */
#include "Gui/scene/tasks/TaskElementDrawingContent.h"

#include "Core/ObjImagesCache.h"
#include "Gui/render/GameInterface.h"
#include "Gui/scene/SceneDesktop.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/tasks/TaskElementBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {

const char* const stars_by_contour_node = "menu/game/tip/stars_by_contour";

} // namespace

bool TaskElementDrawingContentParams::read(const std::string& node) {
    if (popcap::Skin* common = popcap::common_skin()) {
        const math::Vector2<int> size =
            lib::string_to_vector2i(common->string_value(node, "size_fit", "64; 64"), true);
        box = math::Dimensions2<int>(size.x, size.y);
    }
    if (popcap::Skin* language = popcap::skin())
        text_style.read_skin(*language, node + "/text_params", true);
    // The answer covers the contour alone: box and text style are already set by then, and a
    // missing skin leaves them as they were.
    return contour.read(node + "/contour_params", false);
}

TaskElementDrawingContent::TaskElementDrawingContent(
    SceneDesktop* desktop, const boost::weak_ptr<logic::TaskElementBase>& element,
    const TaskElementDrawingContentParams& params)
    : m_desktop(desktop), m_element(element), m_params(params) {}

TaskElementDrawingContent::~TaskElementDrawingContent() = default;

std::wstring TaskElementDrawingContent::title() {
    return std::wstring();
}

std::string TaskElementDrawingContent::title_key() {
    return std::string();
}

const LinePictures& TaskElementDrawingContent::lines() {
    // Static because a reference is returned; contents without text lines share this one empty
    // vector.
    static const LinePictures none;
    return none;
}

template <class T> boost::shared_ptr<T> TaskElementDrawingContent::element_of_kind(int kind) const {
    const boost::shared_ptr<logic::TaskElementBase> element = m_element.lock();
    // Another type gives null just as a gone element does, so callers need a single test. The
    // returned pointer keeps the element alive while they use it.
    if (!element || element->type != kind)
        return boost::shared_ptr<T>();
    return boost::dynamic_pointer_cast<T>(element);
}

PicturePtr TaskElementDrawingContent::fitted_picture() {
    // picture() is not asked once the element is gone: a text content would see an empty title and
    // drop its picture, so the last fitted one is answered instead.
    if (m_element.expired())
        return m_fitted;
    const PicturePtr source = picture();
    // Compared by pointer: a new picture object is fitted again, a repaint inside the same object
    // goes unnoticed. Holding the source keeps its address from being reused by another picture.
    if (source != m_fitted_source) {
        m_fitted = fit_into_box(source, m_params.box);
        m_fitted_source = source;
    }
    return m_fitted;
}

PicturePtr TaskElementDrawingContentText::picture() {
    lay_out();
    return m_text_picture;
}

const LinePictures& TaskElementDrawingContentText::lines() {
    lay_out();
    return m_lines;
}

void TaskElementDrawingContentText::lay_out() {
    const std::wstring now = title();
    if (now == m_laid_out_title)
        return;
    TaskElementContent content;
    if (!now.empty())
        content = make_text_content(now, m_params.text_style, m_params.box.width);
    m_text_picture = content.picture;
    m_lines = content.lines;
    // Remembered even when the layout gave nothing, so a title that cannot be laid out is not
    // tried again on each request. An empty title clears the picture and the lines.
    m_laid_out_title = now;
}

std::wstring TaskElementObjByTitleDrawingContent::title() {
    const std::string key = title_key();
    popcap::Skin* skin = popcap::skin();
    return key.empty() || !skin ? std::wstring() : skin->text(key);
}

std::string TaskElementObjByTitleDrawingContent::title_key() {
    const auto element =
        element_of_kind<logic::TaskElementObjByTitle>(logic::task_element_obj_by_title);
    return element ? "menu/objs/" + element->title_key : std::string();
}

PicturePtr TaskElementObjByImageDrawingContent::picture() {
    // Only a non-empty picture ends the attempts; while the element, the game interface or the
    // catalogue is lacking, each call tries again.
    if (m_picture || !m_desktop)
        return m_picture;
    const auto element =
        element_of_kind<logic::TaskElementObjByImage>(logic::task_element_obj_by_image);
    const boost::shared_ptr<GameInterface> gi = m_desktop->scene_game_interface();
    const boost::shared_ptr<logic::ObjsDataManager> objs = m_desktop->scene_objs_data_manager();
    if (!element || !gi || !objs)
        return m_picture;
    const ObjPictureView view{*gi, *objs, &m_desktop->obj_images_cache()};
    m_picture = make_task_element_content(view, *element, m_params.box, m_params.contour).picture;
    return m_picture;
}

std::wstring TaskElementObjsByKeysDrawingContent::title() {
    const auto element =
        element_of_kind<logic::TaskElementObjsByKeys>(logic::task_element_objs_by_keys);
    return element ? format_keys_title(*element) : std::wstring();
}

boost::shared_ptr<TaskElementDrawingContent>
create_task_element_drawing_content(SceneDesktop* desktop,
                                    const boost::weak_ptr<logic::TaskElementBase>& element,
                                    const TaskElementDrawingContentParams& params) {
    // Locked only to read the type; the content receives the weak pointer and does not prolong the
    // element's life.
    const boost::shared_ptr<logic::TaskElementBase> alive = element.lock();
    if (!alive)
        return {};
    switch (alive->type) {
    case logic::task_element_obj_by_title:
        return boost::shared_ptr<TaskElementDrawingContent>(
            new TaskElementObjByTitleDrawingContent(desktop, element, params));
    case logic::task_element_obj_by_image:
        return boost::shared_ptr<TaskElementDrawingContent>(
            new TaskElementObjByImageDrawingContent(desktop, element, params));
    case logic::task_element_objs_by_keys:
        return boost::shared_ptr<TaskElementDrawingContent>(
            new TaskElementObjsByKeysDrawingContent(desktop, element, params));
    default:
        return {};
    }
}

PicturePtr fit_into_box(const PicturePtr& picture, const math::Dimensions2<int>& box) {
    if (!picture)
        return PicturePtr();
    const int w = picture->GetWidth();
    const int h = picture->GetHeight();
    if (w == box.width && h == box.height)
        return picture;
    if (box.width <= 0 || box.height <= 0)
        return PicturePtr();
    boost::shared_ptr<Sexy::MemoryImage> boxed(new Sexy::MemoryImage);
    boxed->Create(box.width, box.height);
    boxed->Clear();
    Sexy::Graphics g(boxed.get());
    // In a 64x64 box a 30x20 picture lands at 17, 22 unscaled. A 100x40 one is drawn 64x40 at 0,
    // 12: each side is cut down on its own, so proportions are not kept.
    const int x = std::max((box.width - w) / 2, 0);
    const int y = std::max((box.height - h) / 2, 0);
    if (w > box.width || h > box.height)
        g.DrawImage(picture.get(), x, y, std::min(w, box.width), std::min(h, box.height));
    else
        g.DrawImage(picture.get(), x, y);
    return boxed;
}

int stars_by_contour_times() {
    popcap::Skin* common = popcap::common_skin();
    return common ? common->int_value(stars_by_contour_node, "times", 3) : 3;
}

float stars_by_contour_dtime() {
    popcap::Skin* common = popcap::common_skin();
    return common ? common->float_value(stars_by_contour_node, "dtime", 1.0f) : 1.0f;
}

} // namespace tarvo::game::gui
