/*
 * Turns picked picture files into static objects with their presentations, shadows and placements.
 * The builder's constructor sorts the files, groups them by name into objects and states, and then
 * builds each object once all its files are known. Building trims every picture to its visible box
 * and lines the states up by the area they share on a centred screen. Results collect in the
 * builder's lists, tied together by names made of the folder and the file's stem. The builder
 * itself writes nothing to disk: the image data objects do that when their save is called, asking
 * before an existing file is replaced.
 */
#include "logic/objects/ObjsFromImages.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "logic/objects/ObjImages.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "support/StrDupLess.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <map>
#include <utility>

namespace tarvo::game::lib::objs_from_images {

namespace {

using popcap::config_screen_lx;
using popcap::config_screen_ly;

// "door_state_2.png" is state 2 of the object "door".
const char* const state_marker = "_state_";
// Compared with lower-cased names, so "Tree_Shadow.PNG" counts as a shadow too.
const char* const shadow_suffix = "_shadow";
// A state number beyond any real object's: such a name is a typo, not a reason to make
// millions of empty states.
const std::int32_t max_states = 256;

// Keeps the letter case: image names and presentation ids are made from this, while grouping and
// object names use lower_stem.
std::string stem(const std::string& path) {
    return std::string(split_path(path).name);
}

std::string lower_stem(const std::string& path) {
    return to_lower_copy(stem(path), std::locale());
}

std::string file_name_with_extension(const std::string& path) {
    const PathParts<char> parts = split_path(path);
    return std::string(parts.name) + std::string(parts.extension);
}

// A state's picture on the screen; right and bottom exclusive.
math::RectI screen_rect(const ImageTruncatedData& image, int screen_w, int screen_h) {
    math::RectI r;
    r.left = (screen_w - image.full_size.x) / 2 + image.box_offset.x;
    r.top = (screen_h - image.full_size.y) / 2 + image.box_offset.y;
    r.right = r.left + image.image->GetWidth();
    r.bottom = r.top + image.image->GetHeight();
    return r;
}

math::Point2<float> difference(int ax, int ay, int bx, int by) {
    return math::Point2<float>(float(ax - bx), float(ay - by));
}

} // namespace

ImageData::~ImageData() = default;

// False both when the user keeps the old picture and when the write fails, but only the failed
// write raises a soft check. A missing image counts as a failed write.
bool ImageTruncatedData::save() {
    const std::string path = core::objects_image_path(name + ".png");
    create_directories(path);
    // The picture is written whole beside the old one and renamed over it: a save cut short
    // leaves the old picture or the new one.
    if (file_exists(path) && !confirm_overwrite(path))
        return false;
    const bool saved = image && ImageLib::WritePNGImage(path, image.get());
    if (!saved)
        soft_check("saved");
    return saved;
}

// Each file is tried even after one is declined or fails, so false means that at least one was not
// copied, not that none were. Files already copied stay.
bool Animation3DImageData::save() {
    bool all = true;
    // The source's own folder is dropped: all files land side by side in this one folder under
    // their own names.
    for (const std::string& file : files) {
        const std::string target =
            core::objects_image_path(folder + "/" + file_name_with_extension(file));
        // The copy replaces the old file in one step, never after deleting it.
        if (file_exists(target) && !confirm_overwrite(target)) {
            all = false;
            continue;
        }
        if (!copy_file(file, target, copy_replace)) {
            // "Could not copy the file: "
            soft_check("\xcd\xe5 \xf3\xe4\xe0\xeb\xee\xf1\xfc \xf1\xea\xee\xef\xe8\xf0\xee\xe2\xe0"
                       "\xf2\xfc \xf4\xe0\xe9\xeb: " +
                       file + "\nfile_path_dst = " + target);
            all = false;
        }
    }
    return all;
}

// Cuts the picture down to the box of pixels whose alpha (the top byte) is not zero. A 100 x 80
// picture visible at x 10 to 29 and y 5 to 14 gives a 20 x 10 image with box_offset (10, 5) and
// full_size (100, 80). The last two let the callers work out where the box stood in the uncut
// picture.
boost::shared_ptr<ImageTruncatedData> make_truncated_image_data(const ImageLib::Image& image,
                                                                const std::string& name) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    const std::uint32_t* bits = image.GetBits();
    // Inverted limits: the first visible pixel sets all four, and a right still at -1 afterwards
    // means that none was found. A picture without bits skips the loop and ends the same way.
    int left = w, top = h, right = -1, bottom = -1;
    for (int x = 0; bits && x < w; ++x)
        for (int y = 0; y < h; ++y)
            if ((bits[std::size_t(y) * w + x] >> 24) > 0) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) {
        // Nothing to show: the picture is skipped rather than becoming a zero-size image.
        soft_check("!box_is_empty");
        return boost::shared_ptr<ImageTruncatedData>();
    }
    // right and bottom are the last visible column and row here, hence the + 1; in screen_rect
    // they are exclusive.
    const int tw = right - left + 1;
    const int th = bottom - top + 1;
    boost::shared_ptr<ImageLib::Image> trimmed(new ImageLib::Image(tw, th));
    // Copied row by row, because a row is w pixels long in the source but tw in the trimmed image.
    for (int y = 0; y < th; ++y)
        std::copy_n(bits + std::size_t(top + y) * w + left, tw,
                    trimmed->GetBits() + std::size_t(y) * tw);
    boost::shared_ptr<ImageTruncatedData> data(new ImageTruncatedData);
    data->image = trimmed;
    data->name = name;
    data->full_size = math::Point2<int>(w, h);
    data->box_offset = math::Point2<int>(left, top);
    return data;
}

// Empty when the file cannot be loaded and also when nothing in it is visible, so callers have to
// test the result.
boost::shared_ptr<ImageTruncatedData> load_truncated_image_data(const std::string& path,
                                                                const std::string& name) {
    const std::unique_ptr<ImageLib::Image> image = ImageLib::GetImage(path, true);
    if (!image) {
        soft_check("Could not load image: " + path);
        return boost::shared_ptr<ImageTruncatedData>();
    }
    return make_truncated_image_data(*image, name);
}

boost::shared_ptr<logic::StaticObjData>
make_static_obj_data(const std::string& folder, Id name, const std::vector<Id>& presentations_ids) {
    boost::shared_ptr<logic::StaticObjData> obj_data(new logic::StaticObjData);
    obj_data->init(name, presentations_ids);
    obj_data->group = folder;
    // A mismatch is only reported; the object is returned all the same.
    if (obj_data->states.size() != presentations_ids.size())
        soft_check("obj_data->states.size() == presentations_ids.size()");
    return obj_data;
}

boost::shared_ptr<logic::StaticObjData> make_static_obj_data_single(const std::string& folder,
                                                                    Id name, Id presentation_id) {
    boost::shared_ptr<logic::StaticObjData> obj_data(new logic::StaticObjData);
    obj_data->init(name, presentation_id);
    obj_data->group = folder;
    if (obj_data->states.size() != 1 || obj_data->states[0].presentation_name != presentation_id)
        soft_check("obj_data->states.size() == 1 && obj_data->states[0].presentation_name == "
                   "presentation_id");
    return obj_data;
}

// One id serves as the key of the record and as its title key. out_type keeps its default, which
// add_animation_3d changes afterwards.
PresentationPtr make_presentation_data(Id id, const std::string& file_name) {
    PresentationPtr p(new logic::PresentationData);
    p->id = id;
    p->file_name = file_name;
    p->title_key = id;
    return p;
}

// "Art/Tree_Shadow.png" gives "tree", and "Tree.png" gives "tree" as well. A file named just
// "_shadow" gives an empty name.
std::string strip_shadow_suffix(const std::string& path) {
    std::string name = lower_stem(path);
    const std::size_t n = std::char_traits<char>::length(shadow_suffix);
    if (name.size() >= n && name.compare(name.size() - n, n, shadow_suffix) == 0)
        name.erase(name.size() - n);
    return name;
}

// Empty for a name without the suffix and for one that is nothing but the suffix; the constructor
// handles both as ordinary pictures.
std::string shadow_owner_name(const std::string& path) {
    return strip_shadow_suffix(path) == lower_stem(path) ? std::string()
                                                         : strip_shadow_suffix(path);
}

// Folder, extension and letter case play no part in the match: "b/tree_shadow.png" finds its owner
// in "a/Tree.bmp".
bool has_shadow_owner(const std::vector<std::string>& files, const std::string& path) {
    const std::string owner = strip_shadow_suffix(path);
    if (owner.empty())
        return false;
    return std::any_of(files.begin(), files.end(),
                       [&owner](const std::string& f) { return lower_stem(f) == owner; });
}

// "Door_state_12.png" gives the object "door", state 12 and the first state's name "door_state_0",
// which is the key the constructor uses to find the object. Without the marker a name is its own
// first state, so "door.png" and "door_state_1.png" belong to different objects.
PresentationInfo parse_presentation_name(const std::string& path) {
    PresentationInfo info;
    info.presentation_name = lower_stem(path);
    // The first marker counts: "a_state_1_state_2" is state 1 of "a".
    const std::size_t at = info.presentation_name.find(state_marker);
    if (at == std::string::npos) {
        info.obj_name = info.presentation_name;
        info.first_state_presentation_name = info.presentation_name;
        return info;
    }
    info.obj_name = info.presentation_name.substr(0, at);
    // Reading stops at the first character that is not a digit, or once the value passes
    // max_states, so a long number cannot overflow. "99999" stops at 999, which the constructor
    // then rejects. No digits after the marker give state 0.
    std::int64_t index = 0;
    for (std::size_t i = at + std::char_traits<char>::length(state_marker);
         i < info.presentation_name.size() && info.presentation_name[i] >= '0' &&
         info.presentation_name[i] <= '9' && index <= max_states;
         ++i)
        index = index * 10 + (info.presentation_name[i] - '0');
    info.state_index = std::int32_t(index);
    info.first_state_presentation_name = info.obj_name + state_marker + "0";
    return info;
}

// False for a file that does not exist, too, so callers test file_exists first; otherwise a new
// file would look like a refusal. The second button is the default, so a hasty Enter does not
// overwrite.
bool confirm_overwrite(const std::string& path) {
    if (!file_exists(path))
        return false;
    // "Overwrite the file: <path>?", "Confirmation"
    const int answer = os::message_box(
        nullptr, "\xcf\xe5\xf0\xe5\xe7\xe0\xef\xe8\xf1\xe0\xf2\xfc \xf4\xe0\xe9\xeb: " + path + "?",
        "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5",
        os::mb_yesno | os::mb_iconquestion | os::mb_defbutton2);
    return answer == os::id_yes;
}

// Makes a shadow without a picture to go with it. The shift is therefore just the place of the
// visible box inside the image, where add_obj measures it from the object's picture. On failure
// the image data and the shadow record both stay empty.
ShadowResult make_shadow_from_image(const std::string& folder, const std::string& file) {
    ShadowResult result;
    const std::unique_ptr<ImageLib::Image> image = ImageLib::GetImage(file, true);
    if (!image) {
        soft_check("Could not load image: " + file);
        return result;
    }
    const boost::shared_ptr<ImageTruncatedData> trimmed =
        make_truncated_image_data(*image, folder + "/" + stem(file));
    if (!trimmed) {
        soft_check("image_truncated_data");
        return result;
    }
    result.image_data = trimmed;
    // The placement's shadow and the shadow record carry the same name, which is what links them.
    result.shadow.name = Id("../" + trimmed->name);
    result.shadow_data.reset(new logic::ShadowData);
    result.shadow_data->file_name = result.shadow.name.str();
    result.shadow.shift =
        math::Point2<float>(float(trimmed->box_offset.x), float(trimmed->box_offset.y));
    result.shadow.size = {float(trimmed->image->GetWidth()), float(trimmed->image->GetHeight()),
                          0.0f, 0.0f};
    return result;
}

struct Builder::Impl {
    std::vector<ImageDataPtr> images_data;
    // Runs parallel to objs_data: whoever adds an object also adds one placement, in the same
    // order.
    std::vector<Placement> placements;
    std::vector<boost::shared_ptr<logic::StaticObjData>> objs_data;
    std::vector<PresentationPtr> presentations_data;
    std::vector<boost::shared_ptr<logic::ShadowData>> shadows_data;
    // Positions in presentations_data by id; they hold because that list only grows at its end.
    std::map<Id, std::size_t, StrDupLess> presentations_indices;
    // The first part of every object, presentation and image name made here.
    std::string folder;
};

Builder::Builder(const std::string& folder, const std::vector<std::string>& image_files)
    : m(new Impl) {
    // Set before any object is built, as add_obj takes its names from it.
    m->folder = folder;
    // Plain text order puts every picture before its shadow ("x.png" before "x_shadow.png").
    std::vector<std::string> files = image_files;
    // The order also brings "door_state_0" before "door_state_1", which looks for it. Numbers sort
    // as text, so state 10 comes before state 2.
    std::sort(files.begin(), files.end());

    std::vector<ObjInfo> objs;
    // Lower-case presentation name to object index and state index. An index stays right while
    // objs grows, where a pointer could be left dangling.
    std::map<std::string, std::pair<std::size_t, std::int32_t>> by_presentation;
    for (const std::string& file : files) {
        const std::string owner = shadow_owner_name(file);
        if (!owner.empty()) {
            auto it = by_presentation.find(owner);
            if (it != by_presentation.end()) {
                // The shadow belongs to the state whose picture it names: "door_state_0_shadow"
                // goes to state 0 of "door".
                objs[it->second.first].states[std::size_t(it->second.second)].shadow_file_path =
                    file;
                continue;
            }
            // "No object found for the shadow (file name postfix "shadow"): "
            soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 \xe4\xeb\xff "
                       "\xf2\xe5\xed\xe8 (\xef\xee\xf1\xf2\xf4\xe8\xea\xf1 \xe8\xec\xe5\xed\xe8 "
                       "\xf4\xe0\xe9\xeb\xe0 \"shadow\"): " +
                       file);
        }
        // A shadow whose picture was not found comes here as well and becomes an object of its
        // own, with the suffix kept in its name.
        const PresentationInfo info = parse_presentation_name(file);
        if (info.state_index >= max_states) {
            soft_check("presentation_info_.state_index < max_states: " + file);
            continue;
        }
        // The index of a new object, valid once the push_back below has run; an object already
        // known replaces it.
        std::size_t obj_index = objs.size();
        auto it = by_presentation.find(info.first_state_presentation_name);
        if (it != by_presentation.end()) {
            obj_index = it->second.first;
            const std::int32_t state_index = it->second.second;
            // Reports, for example, a second "door.png" from another folder: it finds state 0 and
            // is state 0 itself.
            if (!(state_index == 0 && info.state_index != state_index))
                soft_check("state_index == 0 && presentation_info_.state_index != state_index");
            std::vector<StateInfo>& states = objs[obj_index].states;
            if (states[0].presentation_file_path.empty())
                soft_check("!objs_data[obj_index].states[0].presentation_file_path.empty()");
            if (std::size_t(info.state_index) < states.size() &&
                !states[std::size_t(info.state_index)].presentation_file_path.empty()) {
                // The state keeps its first picture.
                soft_check("presentation_info_.state_index >= "
                           "objs_data[obj_index].states.size() || "
                           "objs_data[obj_index].states[presentation_info_.state_index]."
                           "presentation_file_path.empty()");
                continue;
            }
        } else {
            objs.push_back(ObjInfo());
        }
        ObjInfo& obj = objs[obj_index];
        obj.name = info.obj_name;
        // State numbers may skip or come out of order: state 10 arriving after state 0 makes
        // eleven entries, and those between stay empty until their files come.
        if (obj.states.size() <= std::size_t(info.state_index))
            obj.states.resize(std::size_t(info.state_index) + 1);
        obj.states[std::size_t(info.state_index)].presentation_file_path = file;
        // Lets a later shadow find this exact state; further states look up only the first state's
        // name.
        by_presentation[info.presentation_name] = {obj_index, info.state_index};
    }
    // Left until all files are grouped, because aligning an object needs every one of its states.
    for (const ObjInfo& obj : objs)
        add_obj(obj);
}

Builder::~Builder() = default;

// Works in two passes: the first loads the pictures and finds the area common to all states, the
// second makes a presentation for each, measured from that area.
void Builder::add_obj(const ObjInfo& info) {
    const std::string& folder = m->folder;
    const Id obj_name(folder + "/" + info.name);
    config_screen_lx.sync();
    config_screen_ly.sync();
    const int screen_w = config_screen_lx.value();
    const int screen_h = config_screen_ly.value();

    // Both lists are indexed by state and keep empty entries for states without a usable picture,
    // so that the second pass can use the same index.
    std::vector<boost::shared_ptr<ImageTruncatedData>> images(info.states.size());
    std::vector<math::RectI> rects(info.states.size());
    // The intersection of the states' screen rectangles. States at x 100 to 200 and 120 to 220
    // give 120 to 200.
    math::RectI common;
    bool any = false;
    for (std::size_t t = 0; t < info.states.size(); ++t) {
        const std::string& file = info.states[t].presentation_file_path;
        if (file.empty())
            continue;
        images[t] = load_truncated_image_data(file, folder + "/" + stem(file));
        if (!images[t]) {
            soft_check("image_data");
            continue;
        }
        rects[t] = screen_rect(*images[t], screen_w, screen_h);
        if (!any) {
            common = rects[t];
            any = true;
        } else {
            common.left = std::max(common.left, rects[t].left);
            common.top = std::max(common.top, rects[t].top);
            common.right = std::min(common.right, rects[t].right);
            common.bottom = std::min(common.bottom, rects[t].bottom);
        }
    }
    // An object none of whose pictures can be used is left out.
    if (!any)
        return;
    // States that do not overlap are only reported. The object is still built, from the largest
    // left and the largest top.
    if (common.right <= common.left || common.bottom <= common.top)
        soft_check("!states_images_intersection.empty()");

    // Only usable states get an id, so the list closes up: when state 1 has no picture, state 2
    // takes the second place.
    std::vector<Id> ids;
    for (std::size_t u = 0; u < info.states.size(); ++u) {
        const StateInfo& state = info.states[u];
        if (state.presentation_file_path.empty()) {
            soft_check("!state_data.presentation_file_path.empty()");
            continue;
        }
        if (!images[u])
            continue;
        const Id id(images[u]->name);
        ids.push_back(id);
        m->images_data.push_back(images[u]);
        PresentationPtr p = make_presentation_data(id, images[u]->name);
        // The common corner measured inside this trimmed picture, never negative, as common.left
        // and common.top are the largest of all. With common.left 120 and a picture at 100 it is
        // 20. The placement's position minus this point gives back the picture's own corner, so
        // the states do not jump against each other.
        p->junction_point = difference(common.left, common.top, rects[u].left, rects[u].top);
        add_presentation(p);
        if (u > 0 && !state.shadow_file_path.empty())
            // "A separate shadow for each state is not supported: "
            soft_check("\xce\xf2\xe4\xe5\xeb\xfc\xed\xe0\xff \xf2\xe5\xed\xfc \xe4\xeb\xff "
                       "\xea\xe0\xe6\xe4\xee\xe3\xee \xf1\xee\xf1\xf2\xee\xff\xed\xe8\xff \xed\xe5 "
                       "\xef\xee\xe4\xe4\xe5\xf0\xe6\xe8\xe2\xe0\xe5\xf2\xf1\xff: " +
                       state.shadow_file_path);
    }
    m->objs_data.push_back(make_static_obj_data(folder, obj_name, ids));

    Placement placement;
    placement.name = obj_name;
    placement.position = math::Point2<float>(float(common.left), float(common.top));
    if (!info.states.empty() && !info.states[0].shadow_file_path.empty()) {
        const std::string& file = info.states[0].shadow_file_path;
        const boost::shared_ptr<ImageTruncatedData> shadow =
            load_truncated_image_data(file, folder + "/" + stem(file));
        // May be empty even here, when state 0 failed to load but another state did not; the
        // object is then placed without a shadow.
        const boost::shared_ptr<ImageTruncatedData>& picture = images[0];
        if (!picture || !shadow) {
            soft_check("presentation_image_data && shadow_image_data");
        } else {
            m->images_data.push_back(shadow);
            boost::shared_ptr<logic::ShadowData> shadow_data(new logic::ShadowData);
            shadow_data->file_name = "../" + shadow->name;
            m->shadows_data.push_back(shadow_data);
            placement.shadow.name = Id(shadow_data->file_name);
            // From the corner of the trimmed picture to the corner of the trimmed shadow, with
            // both uncut images centred on one point. A picture 200 wide with offset 10 and a
            // shadow 240 wide with offset 5 give (200 - 240) / 2 + (5 - 10) = -25.
            placement.shadow.shift =
                math::Point2<float>(float((picture->full_size.x - shadow->full_size.x) / 2 +
                                          (shadow->box_offset.x - picture->box_offset.x)),
                                    float((picture->full_size.y - shadow->full_size.y) / 2 +
                                          (shadow->box_offset.y - picture->box_offset.y)));
            placement.shadow.size = {float(shadow->image->GetWidth()),
                                     float(shadow->image->GetHeight()), 0.0f, 0.0f};
        }
    }
    m->placements.push_back(placement);
}

// The first record with an id stays and a second one is refused. The calls in add_obj and
// add_animation_3d do not look at the answer.
bool Builder::add_presentation(const PresentationPtr& presentation) {
    if (!presentation || presentation->id.empty() || presentation_data(presentation->id)) {
        soft_check("presentation_data_ && !presentation_data_->id.empty() && "
                   "!presentation_data(presentation_data_->id)");
        return false;
    }
    // Taken before the push_back, while the size is still the new record's position.
    m->presentations_indices[presentation->id] = m->presentations_data.size();
    m->presentations_data.push_back(presentation);
    return true;
}

// Adds one object for a whole set of files. The .a3d file among them names the animation, and
// without one nothing is added.
void Builder::add_animation_3d(const std::string& name, const std::vector<std::string>& files) {
    std::string animation_name;
    for (const std::string& file : files) {
        if (to_lower_copy(std::string(split_path(file).extension), std::locale()) != ".a3d")
            continue;
        if (!animation_name.empty())
            // "Several of the chosen files have the a3d extension: "
            soft_check("\xcd\xe5\xf1\xea\xee\xeb\xfc\xea\xee \xe2\xfb\xe1\xf0\xe0\xed\xed\xfb\xf5 "
                       "\xf4\xe0\xe9\xeb\xee\xe2 \xe8\xec\xe5\xfe\xf2 \xf0\xe0\xf1\xf8\xe8\xf0\xe5"
                       "\xed\xe8\xe5 a3d: " +
                       file);
        // With several .a3d files the last one gives the name.
        animation_name = stem(file);
    }
    if (animation_name.empty()) {
        soft_check("!animation_name.empty()");
        return;
    }
    const std::string folder = m->folder + "/" + "Animations3D" + "/" + name;
    const Id id(folder);
    boost::shared_ptr<Animation3DImageData> image_data(new Animation3DImageData);
    image_data->files = files;
    image_data->folder = folder;
    m->images_data.push_back(image_data);
    m->objs_data.push_back(make_static_obj_data_single(m->folder, id, id));
    // The same folder that the image data's save copies into, with the .a3d file's name but no
    // extension.
    PresentationPtr p = make_presentation_data(id, folder + "/" + animation_name);
    p->out_type = logic::presentation_data::out_animation_3d;
    add_presentation(p);
    // Only the name is set: there is no picture to measure, so position and shadow keep their
    // defaults.
    Placement placement;
    placement.name = id;
    m->placements.push_back(placement);
}

// An empty pointer means an unknown id, which is how add_presentation tests for duplicates.
PresentationPtr Builder::presentation_data(Id id) const {
    auto it = m->presentations_indices.find(id);
    if (it == m->presentations_indices.end())
        return PresentationPtr();
    if (it->second >= m->presentations_data.size()) {
        soft_check("it->second < m.presentations_data.size()");
        return PresentationPtr();
    }
    return m->presentations_data[it->second];
}

// This and the getters below return the builder's own lists: a reference must not outlive the
// builder, and adding an object later may move the elements.
const std::vector<ImageDataPtr>& Builder::images_data() const {
    return m->images_data;
}

const std::vector<Placement>& Builder::placements() const {
    return m->placements;
}

const std::vector<boost::shared_ptr<logic::StaticObjData>>& Builder::objs_data() const {
    return m->objs_data;
}

const std::vector<PresentationPtr>& Builder::presentations_data() const {
    return m->presentations_data;
}

// Holds entries only for objects whose shadow could be used, so positions do not match objs_data;
// the record is found by comparing its file_name with the placement's shadow name.
const std::vector<boost::shared_ptr<logic::ShadowData>>& Builder::shadows_data() const {
    return m->shadows_data;
}

} // namespace tarvo::game::lib::objs_from_images
