/*
 * Finds what the lessons need by following pointers from lesson to manager to desktop, and by
 * asking the common skin for numbers and positions and the language skin for texts and pictures.
 * Where the manager, desktop or skin is absent, the helpers answer with null, zero, the key, the
 * default or a region left as constructed, so they can be called outside a level too.
 */
#include "Gui/game/lessons/TutorLessonsCommon.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/hud/Interface.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskListInterface.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "logic/game/Game.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"

namespace tarvo::game::gui {

GameDesktop* lesson_desktop(const TutorLesson& lesson) {
    TutorLessonsManager* manager = lesson.manager();
    return manager ? manager->desktop() : nullptr;
}

float lesson_now(const TutorLesson& lesson) {
    GameDesktop* desktop = lesson_desktop(lesson);
    return desktop ? desktop->game().time() : 0.0f;
}

Interface* lesson_hud(const TutorLesson& lesson) {
    GameDesktop* desktop = lesson_desktop(lesson);
    return desktop ? desktop->interface().get() : nullptr;
}

std::wstring lesson_text(const std::string& key) {
    popcap::Skin* language = popcap::skin();
    return language ? language->text(key) : std::wstring(key.begin(), key.end());
}

float lesson_float(const std::string& node, const char* attr, float default_value) {
    popcap::Skin* common = popcap::common_skin();
    return common ? common->float_value(node, attr, default_value) : default_value;
}

TutorRegion skin_region(const std::string& node, const std::string& image) {
    TutorRegion region;
    if (popcap::Skin* common = popcap::common_skin()) {
        const math::Point2<int> at = common->position(node);
        region.x = at.x;
        region.y = at.y;
    }
    if (popcap::Skin* language = popcap::skin())
        region.image = language->shared_image(image);
    return region;
}

bool task_box_target(TaskListInterface& panel, int element_index, math::Point2<int>& target,
                     TutorRegion& region) {
    TaskElementInterface* box = panel.find_element(element_index);
    if (!box)
        return false;
    const math::Dimensions2<int> cell = panel.element_box(*box);
    const math::Point2<float> at = box->position();
    // The centre stays a float so that each result is cut to an integer once: a box at x 100, 51
    // wide, has its centre at 125.5, which gives target 125 and, with a picture 60 wide, region x
    // 95.
    const float cx = at.x + float(cell.width) * 0.5f, cy = at.y + float(cell.height) * 0.5f;
    target = math::Point2<int>(int(cx), int(cy));
    // Drops whatever the caller passed in, so a missing picture cannot leave an older cut-out
    // behind.
    region = TutorRegion();
    if (popcap::Skin* language = popcap::skin())
        region.image =
            language->shared_image("data/Gui/Game/Tutor/RegionsWithoutDark/task_element");
    if (region.image) {
        region.x = int(cx - float(region.image->GetWidth()) * 0.5f);
        region.y = int(cy - float(region.image->GetHeight()) * 0.5f);
    }
    return true;
}

boost::function<void()> LessonLife::guard(const boost::function<void()>& action) const {
    // The wrapper holds the token weakly and never touches this object, so it may be called after
    // the LessonLife has gone. Copies of a LessonLife share one token, and the action stays live
    // until the last copy goes.
    const boost::weak_ptr<int> life = m_token;
    return [life, action] {
        if (!life.expired() && action)
            action();
    };
}

} // namespace tarvo::game::gui
