#pragma once
// Objects of the catalogue built from a folder of prepared pictures, for the level editor: the
// pictures are grouped into objects and states by their names ("x", "x_state_<N>", a shadow
// "<picture>_shadow"), trimmed to their visible pixels and placed against each other as they
// were drawn (every picture of a folder centred on the configured screen). Nothing is written
// until the editor saves the image data.
//
// Part of the game's support toolkit, but it makes object, presentation and shadow data, so it
// lives beside them.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/PresentationData.h"

#include <boost/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
class Image;
}

namespace tarvo::game::lib::objs_from_images {

using Id = BasicStrDup<char>;
using PresentationPtr = boost::shared_ptr<logic::PresentationData>;

// What is to be written into the object images folder.
struct ImageData {
    virtual ~ImageData();
    // True when written.
    virtual bool save() = 0;
};
using ImageDataPtr = boost::shared_ptr<ImageData>;

// A picture trimmed to the box of its visible pixels; saved as "<name>.png".
struct ImageTruncatedData : ImageData {
    bool save() override;

    boost::shared_ptr<ImageLib::Image> image;
    std::string name; // the folder, "/" and the file's name without extension
    math::Point2<int> full_size;
    math::Point2<int> box_offset; // the trimmed box's top-left in the untrimmed picture
};

// The files of one 3D animation, copied into their folder.
struct Animation3DImageData : ImageData {
    bool save() override;

    std::vector<std::string> files;
    std::string folder; // relative to the object images folder
};

struct StateInfo {
    std::string presentation_file_path;
    std::string shadow_file_path; // empty for none
};

struct ObjInfo {
    std::string name; // lower case
    std::vector<StateInfo> states;
};

// What a file's name says.
struct PresentationInfo {
    std::string obj_name;
    std::string presentation_name; // the lower-case name without extension
    std::string first_state_presentation_name;
    std::int32_t state_index = 0;
};

struct ShadowPlacement {
    Id name; // "../", the folder, "/" and the shadow file's name without extension
    math::Point2<float> shift;   // relative to the trimmed picture of the object's state 0
    std::array<float, 4> size{}; // the trimmed width and height, then 0 and 0
};

struct Placement {
    Id name;
    math::Point2<float> position; // the object's top-left on the screen the pictures fill
    ShadowPlacement shadow;       // an empty name: no shadow
};

struct ShadowResult {
    boost::shared_ptr<ImageTruncatedData> image_data;
    ShadowPlacement shadow;
    boost::shared_ptr<logic::ShadowData> shadow_data;
};

class Builder {
public:
    // The folder is relative to the object images folder. Problems with the files are soft
    // checks: pictures that cannot be used are skipped, duplicates dropped, shadows without
    // their picture become objects of their own.
    Builder(const std::string& folder, const std::vector<std::string>& image_files);
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // One object shown by the 3D animation whose ".a3d" file is among the files.
    void add_animation_3d(const std::string& name, const std::vector<std::string>& files);

    PresentationPtr presentation_data(Id id) const;
    const std::vector<ImageDataPtr>& images_data() const;
    const std::vector<Placement>& placements() const;
    const std::vector<boost::shared_ptr<logic::StaticObjData>>& objs_data() const;
    const std::vector<PresentationPtr>& presentations_data() const;
    const std::vector<boost::shared_ptr<logic::ShadowData>>& shadows_data() const;

private:
    // Adds the presentation unless its id is empty or taken; false when it was not added.
    bool add_presentation(const PresentationPtr& presentation);
    void add_obj(const ObjInfo& info);

    struct Impl;
    std::unique_ptr<Impl> m;
};

// A shadow for a place the designer picked; empty when the file cannot be used.
ShadowResult make_shadow_from_image(const std::string& folder, const std::string& file);

// Empty (after the soft check "!box_is_empty") for a picture without a visible pixel.
boost::shared_ptr<ImageTruncatedData> make_truncated_image_data(const ImageLib::Image& image,
                                                                const std::string& name);
boost::shared_ptr<ImageTruncatedData> load_truncated_image_data(const std::string& path,
                                                                const std::string& name);
boost::shared_ptr<logic::StaticObjData>
make_static_obj_data(const std::string& folder, Id name, const std::vector<Id>& presentations_ids);
boost::shared_ptr<logic::StaticObjData> make_static_obj_data_single(const std::string& folder,
                                                                    Id name, Id presentation_id);
PresentationPtr make_presentation_data(Id id, const std::string& file_name);

// The lower-case name of the picture a shadow belongs to; empty when the file is no shadow.
std::string shadow_owner_name(const std::string& path);
// The lower-case name without extension and without a final "_shadow".
std::string strip_shadow_suffix(const std::string& path);
bool has_shadow_owner(const std::vector<std::string>& files, const std::string& path);
PresentationInfo parse_presentation_name(const std::string& path);

// True only when the file exists and the user agrees to replace it. The question's default
// answer is No, so a run that cannot show it keeps the file.
bool confirm_overwrite(const std::string& path);

} // namespace tarvo::game::lib::objs_from_images
