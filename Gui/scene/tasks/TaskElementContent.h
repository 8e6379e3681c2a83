#pragma once
// What a task element shows: its title, with the language skin's key and the counters put in,
// and the picture of what is to be found (the object's presentation rendered, mirrored, turned
// and fitted into a box, optionally with its contour, or the object's icon or part picture).
// The task list panel, the bonus task panel, the hint picture and the group renderers share it.
// A development dump writes each marked object's picture beside its contour picture.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/scene/ObjContours.h"
#include "support/ValueParsers.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Sexy {
class Image;
class MemoryImage;
} // namespace Sexy
namespace tarvo::game::lib {
class ImagesCache;
}
namespace tarvo::game::logic {
class Game;
class LevelMarkingData;
class ObjsDataManager;
class TaskElementCompoundComplete;
class TaskElementObjByImage;
class TaskElementObjsByKeys;
class TaskElementPlaceObjects;
class TaskList;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class GameInterface;

using PicturePtr = boost::shared_ptr<Sexy::Image>;
using MemoryPicturePtr = boost::shared_ptr<Sexy::MemoryImage>;
using LinePictures = std::vector<MemoryPicturePtr>;

// The pictures of one task element; copies share them.
struct TaskElementContent {
    // The text picture, the object picture, or the object picture with its contour.
    PicturePtr picture;
    // One picture per text line, for text content.
    LinePictures lines;
    // The object picture without contour (object content only).
    PicturePtr plain_picture;
    // Where plain_picture sits inside picture.
    std::int32_t offset_x = 0;
    std::int32_t offset_y = 0;
};

// What identifies the picture of an object.
struct ObjPictureEntry {
    BasicStrDup<char> presentation_id;
    // Radians.
    float angle = 0;
    bool flip_x = false;
    bool flip_y = false;
};

// The first three are the play parameters' image types of image lists.
enum TaskImageType {
    task_image_contour = 0,
    task_image_icon = 1,
    task_image_part = 2,
    task_image_plain = 3,
};

// What the pictures need of the desktop: its game interface for the drawers, the level's
// object catalogue and the images cache the drawers load through (null: the skin's).
struct ObjPictureView {
    GameInterface& game_interface;
    const logic::ObjsDataManager& objs_data_manager;
    lib::ImagesCache* cache = nullptr;
};

// Titles. The texts are the language skin's; without one every title is empty.

using NamedValues = std::map<std::wstring, std::wstring>;
// values[name] = n in decimal.
void set_named_value(NamedValues& values, const std::wstring& name, std::int64_t n);

// The title text of an element of the list (index -1: the necessary action); empty without a
// list. The game counts a compound's installed parts; without one that title is empty.
std::wstring task_element_title(const logic::Game* game, const logic::TaskList* list, int index);
// The group text, a space and the number still to find. A text the language lacks is created
// with a placeholder first, so the missing text shows.
std::wstring format_keys_title(const logic::TaskElementObjsByKeys& element);
std::wstring format_items_left(const logic::TaskElementPlaceObjects& element);
std::wstring format_parts_installed(const logic::Game& game,
                                    const logic::TaskElementCompoundComplete& element);

// Pictures. Each step gives an empty result for an empty picture.

// The picture's size fitted into the box without enlarging, keeping its proportions.
math::Dimensions2<int> fitted_size(const math::Dimensions2<int>& picture,
                                   const math::Dimensions2<int>& box);
// The picture itself when it already fits as it is, else a scaled copy.
MemoryPicturePtr fit_picture(const MemoryPicturePtr& picture, const math::Dimensions2<int>& box);
// A new picture large enough for the whole picture turned by angle radians about its centre.
// Angle 0 gives the picture itself.
MemoryPicturePtr turned_picture(const MemoryPicturePtr& picture, float angle);
// A rendered presentation made into the picture of a task: mirrored in place, turned, fitted.
MemoryPicturePtr finish_object_picture(const MemoryPicturePtr& rendered, float angle, bool flip_x,
                                       bool flip_y, const math::Dimensions2<int>& box);
// The presentation of the catalogue rendered (every part of a compound) and finished; empty
// when the catalogue lacks it or it draws nothing.
MemoryPicturePtr make_object_picture(const ObjPictureView& view, BasicStrDup<char> presentation_id,
                                     float angle, bool flip_x, bool flip_y,
                                     const math::Dimensions2<int>& box);

// The object picture for a box (make_object_picture with the entry bound, or a stand-in).
using ObjPictureMaker = boost::function<MemoryPicturePtr(const math::Dimensions2<int>& box)>;
// The content of an image type over a picture maker; an unknown type gives empty content.
TaskElementContent task_element_content(const ObjPictureEntry& entry, int image_type,
                                        const math::Dimensions2<int>& box,
                                        const ContourParams& contour,
                                        const ObjPictureMaker& make_picture);
TaskElementContent make_task_element_content(const ObjPictureView& view,
                                             const ObjPictureEntry& entry, int image_type,
                                             const math::Dimensions2<int>& box,
                                             const ContourParams& contour);
// The element's presentation, angle and flips, with its representation type as image type.
TaskElementContent make_task_element_content(const ObjPictureView& view,
                                             const logic::TaskElementObjByImage& element,
                                             const math::Dimensions2<int>& box,
                                             const ContourParams& contour);
// A title laid out at the width in the style's font (the language skin's): the whole block
// and one picture per line. Empty for an empty title or a font the skin lacks.
TaskElementContent make_text_content(const std::wstring& title, const lib::TextStyle& style,
                                     int width);

// The contour dump.

// "debug/@create_task_list_contours".
bool task_list_contours_switch();
// The picture holding plain at x 0 and contour 50 pixels right of it, each centred vertically.
MemoryPicturePtr contour_pair_picture(Sexy::Image& plain, Sexy::Image& contour);
// A presentation name as a file name: without separators and "..".
std::string dump_file_name(const std::string& presentation_name);
// The contour content of an entry (the panel's contour content).
using ContourContentMaker = boost::function<TaskElementContent(const ObjPictureEntry& entry)>;
// For every flagged place whose object the catalogue knows, the pair of its object picture and
// its contour picture saved as folder + "!contours/" + presentation name + ".png" (a safe
// write: a failed one leaves no partial file). Answers the number of files written.
int create_task_list_contours(const logic::LevelMarkingData& marking,
                              const logic::ObjsDataManager& objs,
                              const ContourContentMaker& make_content, const std::string& folder);
// The same with the contour content of make_task_element_content, into the user folder.
int create_task_list_contours(const logic::LevelMarkingData& marking, const ObjPictureView& view,
                              const math::Dimensions2<int>& box, const ContourParams& contour);

} // namespace tarvo::game::gui
