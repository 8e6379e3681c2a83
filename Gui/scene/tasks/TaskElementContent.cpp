/*
 * Produces the texts and pictures of task list entries, and a set of PNG files for looking at the
 * contours. A title comes from the skin text key of the entry if there is one, and otherwise from
 * a counter or group name chosen by the list's type. An object picture is rendered from its
 * presentation, then flipped, turned and shrunk to the box, and a contour is drawn around it when
 * the image type asks for one. task_element_content() receives the rendering step as a callback,
 * and the PNG dump receives the whole content step the same way, so both can work with other
 * picture sources. An empty pointer means no picture throughout, and callers test for it before
 * going on.
 */
#include "Gui/scene/tasks/TaskElementContent.h"

#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/scene/tasks/TaskListTextKeys.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TasksListDifferences.h"
#include "logic/tasks/TasksListGroups.h"
#include "logic/tasks/TasksListPairs.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/GuiFunctions.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/TextImages.h"

#include <algorithm>
#include <cmath>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<bool>
    config_create_task_list_contours("debug/@create_task_list_contours", false);

const char* const place_objects_key = "menu/game/interface/tasks_list/TaskElementPlaceObjects";
const char* const compound_key = "menu/game/interface/tasks_list/TaskElementCompoundComplete/";
const char* const pairs_left_key = "menu/game/interface/tasks_list/pairs/left";
const char* const differences_left_key = "menu/game/interface/tasks_list/differences/left";
const wchar_t* const keys_title_placeholder = L"TaskElementObjsByKeys::title";
// The gap between the object picture and its contour picture in the dump.
const int dump_gap = 50;

// Without a skin the text is empty, so titles can be asked for before a skin exists.
std::wstring text_of(const std::string& key) {
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->text(key) : std::wstring();
}

std::wstring text_with(const std::string& key, const NamedValues& values) {
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->text_with_values(key, values) : std::wstring();
}

std::wstring decimal(std::int64_t n) {
    return std::to_wstring(n);
}

// Cleared right after creation because some callers paint only part of it: a turned picture leaves
// the corners bare and the contour dump leaves a gap.
MemoryPicturePtr new_picture(int width, int height) {
    MemoryPicturePtr picture(new Sexy::MemoryImage);
    picture->Create(width, height);
    picture->Clear();
    return picture;
}

bool has_size(const Sexy::Image* picture) {
    return picture && picture->GetWidth() > 0 && picture->GetHeight() > 0;
}

// The type tag picks the cast and dynamic_cast confirms it, so an element whose class does not
// match its tag gets an empty title. Only the compound case needs the game.
std::wstring entry_counted_title(const logic::Game* game, const logic::TaskElementBase& element) {
    using namespace logic;
    switch (element.type) {
    case task_element_objs_by_keys:
        if (auto* e = dynamic_cast<const TaskElementObjsByKeys*>(&element))
            return format_keys_title(*e);
        break;
    case task_element_compound_complete:
        if (auto* e = dynamic_cast<const TaskElementCompoundComplete*>(&element))
            return game ? format_parts_installed(*game, *e) : std::wstring();
        break;
    case task_element_place_objects:
        if (auto* e = dynamic_cast<const TaskElementPlaceObjects*>(&element))
            return format_items_left(*e);
        break;
    default:
        break;
    }
    return std::wstring();
}

} // namespace

void set_named_value(NamedValues& values, const std::wstring& name, std::int64_t n) {
    values[name] = decimal(n);
}

// The order matters: a text key wins over everything computed from the list, even for a negative
// index.
std::wstring task_element_title(const logic::Game* game, const logic::TaskList* list, int index) {
    if (!list)
        return std::wstring();
    const std::string key = task_text_key(list, index);
    if (!key.empty())
        return text_of(key);
    // Needed also for the cases that never look an entry up: the pairs counter and the differences
    // counter would otherwise return a text for a negative index.
    if (index < 0)
        return std::wstring();
    switch (list->type()) {
    case 0:
        if (std::size_t(index) < list->size())
            if (const logic::TaskElementPtr entry = list->element(std::size_t(index)))
                return entry_counted_title(game, *entry);
        return std::wstring();
    case 1:
        if (auto* pairs = dynamic_cast<const logic::TasksListPairs*>(list)) {
            // In mode 1 every entry shows the same number of pairs left; in mode 0 the index
            // selects a title of its own. Other modes give an empty text.
            if (pairs->task_mode() == 1)
                return text_of(pairs_left_key) + decimal(pairs->pairs_left());
            if (pairs->task_mode() == 0 && std::size_t(index) < pairs->titles().size())
                return text_of(objs_text_prefix + pairs->titles()[std::size_t(index)] + "/pair");
        }
        return std::wstring();
    case 2:
        if (auto* differences = dynamic_cast<const logic::TasksListDifferences*>(list))
            return text_of(differences_left_key) + decimal(differences->differences_left());
        return std::wstring();
    case 4:
        if (auto* groups = dynamic_cast<const logic::TasksListGroups*>(list))
            if (std::size_t(index) < groups->size()) {
                const logic::TasksListGroups::Group& group = groups->group(std::size_t(index));
                return text_of(groups_text_prefix + group.group_title_key) + L" " +
                       decimal(group.num);
            }
        return std::wstring();
    default:
        return std::wstring();
    }
}

std::wstring format_keys_title(const logic::TaskElementObjsByKeys& element) {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return std::wstring();
    const std::string key = groups_text_prefix + element.title_skin_path;
    // A missing key is created with the placeholder before the text is read below, so the key must
    // be tested first or an existing text could be replaced.
    if (!skin->text_exists(key))
        skin->create_language_path(key, keys_title_placeholder);
    return skin->text(key) + L" " + decimal(element.num);
}

std::wstring format_items_left(const logic::TaskElementPlaceObjects& element) {
    NamedValues values;
    set_named_value(values, L"%items_left%", std::int64_t(element.items.size()));
    return text_with(place_objects_key, values);
}

// A finished element shows the full count on both sides, say 5 of 5, taken from the presentation
// data without needing an object in the scene. An unfinished one is counted on the object that
// shows the presentation. With neither, the text reads 0 of 0.
std::wstring format_parts_installed(const logic::Game& game,
                                    const logic::TaskElementCompoundComplete& element) {
    int installed = 0;
    int total = 0;
    const logic::TaskElementProgress progress = game.task_element_progress(&element);
    // Only a progress of exactly 1 counts as finished; 0.99 still goes to the object in the scene.
    if (progress.second && progress.second->m_progress == 1.0f) {
        installed = total = compound_parts_total(
            game.objs_data_manager().presentation_data(element.presentation_data_id).get());
    } else if (const boost::shared_ptr<logic::MaterialObj> obj =
                   logic::find_obj_showing_presentation(game, element.presentation_data_id)) {
        installed = compound_parts_present(*obj);
        total = compound_parts_total(*obj);
    }
    NamedValues values;
    set_named_value(values, L"%parts_installed%", std::int64_t(installed));
    set_named_value(values, L"%parts_total%", std::int64_t(total));
    // The key ends with the presentation's id, so each compound presentation has a text of its
    // own.
    return text_with(compound_key + element.presentation_data_id.str(), values);
}

// Shrinks to the box with the proportions kept, and never enlarges. A 200x100 picture in an 80x60
// box first takes height 60 and width 120; that is wider than 80, so the height becomes 60 * 80 /
// 120 = 40 and the result is 80x40.
math::Dimensions2<int> fitted_size(const math::Dimensions2<int>& picture,
                                   const math::Dimensions2<int>& box) {
    if (picture.width <= 0 || picture.height <= 0)
        return math::Dimensions2<int>();
    int h = std::min(box.height, picture.height);
    // The product is formed in 64 bits because two large sides can exceed an int. The division
    // rounds down, so a very thin picture can reach width 0.
    int w = int(std::int64_t(h) * picture.width / picture.height);
    const int max_w = std::min(box.width, picture.width);
    if (max_w < w) {
        h = int(std::int64_t(h) * max_w / w);
        w = max_w;
    }
    return math::Dimensions2<int>(w, h);
}

MemoryPicturePtr fit_picture(const MemoryPicturePtr& picture, const math::Dimensions2<int>& box) {
    if (!has_size(picture.get()))
        return MemoryPicturePtr();
    const math::Dimensions2<int> size =
        fitted_size({picture->GetWidth(), picture->GetHeight()}, box);
    // A picture that already fits is returned as the same object, not a copy, so later changes to
    // the result also change the source.
    if (size.width == picture->GetWidth() && size.height == picture->GetHeight())
        return picture;
    // Reached by slivers: a 1x100 picture in a 50x50 box comes out as 0x50, which cannot be
    // created as a picture.
    if (size.width <= 0 || size.height <= 0)
        return MemoryPicturePtr();
    MemoryPicturePtr fitted = new_picture(size.width, size.height);
    Sexy::Graphics g(fitted.get());
    g.DrawImage(picture.get(), 0, 0, size.width, size.height);
    return fitted;
}

// The angle is in radians. The new canvas is the bounding box of the turned picture: 100x50 at a
// quarter turn needs 50x100.
MemoryPicturePtr turned_picture(const MemoryPicturePtr& picture, float angle) {
    if (!has_size(picture.get()))
        return MemoryPicturePtr();
    // Returning early keeps an unturned picture free of resampling and of the extra pixel added
    // below.
    if (angle == 0)
        return picture;
    const float w = float(picture->GetWidth());
    const float h = float(picture->GetHeight());
    // Absolute values make the bounding box formula hold in every quadrant, where the sine or
    // cosine may be negative.
    const float c = std::fabs(std::cos(angle));
    const float s = std::fabs(std::sin(angle));
    const float turned_w = w * c + h * s;
    const float turned_h = w * s + h * c;
    // The cast cuts off the fraction, so one pixel is added to keep the edge inside: a width of
    // 70.7 becomes 71.
    MemoryPicturePtr turned = new_picture(int(turned_w) + 1, int(turned_h) + 1);
    Sexy::Graphics g(turned.get());
    // The offsets bring the centres together. For 100x50 at a quarter turn they are -25 and 25,
    // and the pivot (50, 25) inside the picture lands on (25, 50), the middle of the 50x100 box.
    g.DrawImageRotatedF(picture.get(), (turned_w - w) / 2, (turned_h - h) / 2, angle, w / 2, h / 2);
    return turned;
}

// Fitting comes last because turning can make the picture larger than the box. The flip works on
// the passed picture itself, so a caller that still needs the unflipped pixels must pass a copy.
MemoryPicturePtr finish_object_picture(const MemoryPicturePtr& rendered, float angle, bool flip_x,
                                       bool flip_y, const math::Dimensions2<int>& box) {
    if (!has_size(rendered.get()))
        return MemoryPicturePtr();
    if (flip_x || flip_y) {
        flip_image(rendered.get(), flip_x, flip_y);
        // The pixels were changed directly, so the image is told to drop whatever it derived from
        // the old ones before it is drawn again.
        rendered->BitsChanged();
    }
    return fit_picture(turned_picture(rendered, angle), box);
}

MemoryPicturePtr make_object_picture(const ObjPictureView& view, BasicStrDup<char> presentation_id,
                                     float angle, bool flip_x, bool flip_y,
                                     const math::Dimensions2<int>& box) {
    const boost::shared_ptr<const logic::PresentationData> data =
        view.objs_data_manager.presentation_data(presentation_id);
    if (!data)
        return MemoryPicturePtr();
    // Flags every part as shown, so the entry displays the complete object whatever is installed
    // in the scene.
    const std::vector<bool> every_part(std::size_t(compound_parts_total(data.get())), true);
    // The drawer gets a default transform; the angle and flips are applied afterwards to the
    // rendered pixels by finish_object_picture().
    const boost::shared_ptr<PresentationDrawer> drawer = create_presentation_drawer(
        view.game_interface, data, ImageTransform(), every_part, view.cache, true);
    if (!drawer)
        return MemoryPicturePtr();
    return finish_object_picture(render_presentation(*drawer), angle, flip_x, flip_y, box);
}

// An unknown image type, a missing maker or a failed rendering leaves the content without a
// picture. Only the contour and plain types call the maker.
TaskElementContent task_element_content(const ObjPictureEntry& entry, int image_type,
                                        const math::Dimensions2<int>& box,
                                        const ContourParams& contour,
                                        const ObjPictureMaker& make_picture) {
    TaskElementContent content;
    switch (image_type) {
    case task_image_contour: {
        // The contour needs room on both sides, so the object is fitted into a smaller box: with a
        // 100x80 box and a width of 4 it gets 92x72, and the offsets of 4 record where it sits
        // inside the contour picture. A fractional width is cut to whole pixels here, while the
        // contour itself uses the full value.
        const int width = int(contour.width);
        const MemoryPicturePtr plain =
            make_picture ? make_picture({box.width - 2 * width, box.height - 2 * width})
                         : MemoryPicturePtr();
        if (!has_size(plain.get()))
            break;
        content.plain_picture = plain;
        content.offset_x = content.offset_y = width;
        content.picture = create_contour_smooth(
            plain.get(), math::RectI{0, 0, plain->GetWidth(), plain->GetHeight()}, 0, contour.color,
            contour.width, contour.alpha_0, contour.alpha_1);
        break;
    }
    case task_image_icon:
        // Icons and parts are looked up by presentation id alone: the box, the angle and the flips
        // have no effect, and plain_picture stays unset.
        content.picture = core::icon_image(entry.presentation_id.str(), false);
        break;
    case task_image_part:
        content.picture = core::part_image(entry.presentation_id.str(), false);
        break;
    case task_image_plain:
        content.picture = make_picture ? make_picture(box) : MemoryPicturePtr();
        // Both pointers refer to one picture here, unlike the contour case, where they differ.
        content.plain_picture = content.picture;
        break;
    default:
        break;
    }
    return content;
}

TaskElementContent make_task_element_content(const ObjPictureView& view,
                                             const ObjPictureEntry& entry, int image_type,
                                             const math::Dimensions2<int>& box,
                                             const ContourParams& contour) {
    // Capturing by reference is enough because the maker is called only before
    // task_element_content() returns and is not kept in the content.
    return task_element_content(
        entry, image_type, box, contour, [&view, &entry](const math::Dimensions2<int>& fit) {
            return make_object_picture(view, entry.presentation_id, entry.angle, entry.flip_x,
                                       entry.flip_y, fit);
        });
}

// Copies the element's id, angle and reflections into an entry, so task elements and places of the
// contour dump go through the same path.
TaskElementContent make_task_element_content(const ObjPictureView& view,
                                             const logic::TaskElementObjByImage& element,
                                             const math::Dimensions2<int>& box,
                                             const ContourParams& contour) {
    ObjPictureEntry entry;
    entry.presentation_id = element.presentation_data_id;
    entry.angle = element.representation_angle;
    entry.flip_x = element.representation_reflected_hor;
    entry.flip_y = element.representation_reflected_ver;
    return make_task_element_content(view, entry, element.representation_type, box, contour);
}

TaskElementContent make_text_content(const std::wstring& title, const lib::TextStyle& style,
                                     int width) {
    TextImage text = text_image(title, style, width);
    TaskElementContent content;
    content.picture = text.image;
    content.lines = std::move(text.lines);
    return content;
}

bool task_list_contours_switch() {
    // Synced on every call, and before the value is read.
    config_create_task_list_contours.sync();
    return config_create_task_list_contours.value();
}

// Puts the two side by side, each centred vertically. A 100x60 picture and its 108x68 contour give
// a 258x68 canvas, with the picture at (0, 4) and the contour at (150, 0).
MemoryPicturePtr contour_pair_picture(Sexy::Image& plain, Sexy::Image& contour) {
    const int height = std::max(plain.GetHeight(), contour.GetHeight());
    // The height is kept at 1 or more, even when both pictures have none.
    MemoryPicturePtr pair =
        new_picture(plain.GetWidth() + contour.GetWidth() + dump_gap, std::max(height, 1));
    Sexy::Graphics g(pair.get());
    g.DrawImage(&plain, 0, (height - plain.GetHeight()) / 2);
    g.DrawImage(&contour, plain.GetWidth() + dump_gap, (height - contour.GetHeight()) / 2);
    return pair;
}

// Slashes go first because removing them can create a new pair of dots: "./." turns into "..",
// which the second loop then erases. The result can be empty, so the caller has to test it.
std::string dump_file_name(const std::string& presentation_name) {
    std::string name;
    for (char c : presentation_name)
        if (c != '/' && c != '\\')
            name += c;
    // Searches from the start after each removal, since the dots left on either side may form
    // another pair: "...." takes two rounds, while "..." ends as a single dot.
    for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find(".."))
        name.erase(at, 2);
    return name;
}

// Returns the number of files saved, not of places visited. A place that is skipped or fails to
// save does not stop the rest.
int create_task_list_contours(const logic::LevelMarkingData& marking,
                              const logic::ObjsDataManager& objs,
                              const ContourContentMaker& make_content, const std::string& folder) {
    int written = 0;
    for (const logic::Place& place : marking.m_places) {
        const BasicStrDup<char> obj_name = place.m_obj_creation_data.obj_name;
        // Passes over places whose flag is off, that name no object, or whose object the data does
        // not hold, before any picture is made for them.
        if (!place.place_flag || obj_name.empty() || !objs.obj_data_exists(obj_name))
            continue;
        ObjPictureEntry entry;
        entry.presentation_id = logic::obj_first_presentation_name(objs, obj_name);
        // Only the first possible position decides the angle and flips; a place without positions
        // keeps the defaults of the entry.
        if (!place.all_possible_positions().empty()) {
            const logic::ObjDrawingParams& shape =
                place.all_possible_positions().front().drawing_params;
            entry.angle = shape.angle;
            entry.flip_x = shape.carried_flag_2;
            entry.flip_y = shape.carried_flag_3;
        }
        const TaskElementContent content =
            make_content ? make_content(entry) : TaskElementContent();
        // Both pictures are required, because they are dereferenced for the pair below.
        if (!has_size(content.picture.get()) || !has_size(content.plain_picture.get()))
            continue;
        const std::string name = dump_file_name(entry.presentation_id.str());
        // An id made only of slashes and dot pairs leaves nothing to name the file by, so it is
        // reported and skipped.
        if (name.empty()) {
            soft_check("contour dump of a presentation without a "
                       "file name: ",
                       entry.presentation_id.str());
            continue;
        }
        const MemoryPicturePtr pair =
            contour_pair_picture(*content.plain_picture, *content.picture);
        // Counts a file only when saving reports success.
        if (lib::save_image_png(join_path(folder, "!contours/" + name, ".png"), *pair))
            ++written;
    }
    return written;
}

int create_task_list_contours(const logic::LevelMarkingData& marking, const ObjPictureView& view,
                              const math::Dimensions2<int>& box, const ContourParams& contour) {
    const std::string folder = GetAppDataFolder();
    // Checked before any rendering, so without a folder the call costs nothing and returns 0.
    if (folder.empty()) {
        soft_check("no user folder for the contour dump");
        return 0;
    }
    // Always asks for the contour type, since that is the one that yields a contour and its plain
    // picture as two separate images.
    return create_task_list_contours(
        marking, view.objs_data_manager,
        [&view, &box, &contour](const ObjPictureEntry& entry) {
            return make_task_element_content(view, entry, task_image_contour, box, contour);
        },
        folder);
}

} // namespace tarvo::game::gui
