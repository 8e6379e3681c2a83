/*
 * Builds the file paths of object pictures from a configurable root folder and loads the pictures
 * through a skin's cache. The icon and part getters put their sub-folder before the name, drop a
 * short extension and hand the result to objects_image_path, which adds the root. The shadow
 * getter skips the extension step, so its file name goes through as given, and a null one counts
 * as empty.
 */
#include "logic/objects/ObjImages.h"

#include "base/config/ConfigValues.h"
#include "popcap/Skin.h"

#include <mutex>

namespace tarvo::game::core {

namespace {

popcap::ConfigValueReadOnly<std::string> config_objects_images_folder("data/@objects_images_folder",
                                                                      "data\\Gui\\Objects");

// "Representations/Icons/" and "a.png" make 27 characters with the dot at index 23, so the path is
// cut to 23. With "a.jpeg" the character at size minus 4 is "j" and nothing is cut.
std::string representation_path(const std::string& prefix, const std::string& name) {
    std::string relative = prefix + name;
    // The whole relative path is tested, prefix included.
    if (relative.size() > 3 && relative[relative.size() - 4] == '.')
        relative.resize(relative.size() - 4);
    return objects_image_path(relative);
}

ObjImagePtr load_image(const std::string& path, bool no_cache) {
    // The current skin is preferred and the common one stands in while there is none.
    popcap::Skin* skin = popcap::skin() ? popcap::skin() : popcap::common_skin();
    return skin ? skin->shared_image(path, no_cache) : ObjImagePtr();
}

} // namespace

std::string objects_image_path(const std::string& relative_path) {
    // The level loader's worker asks too, while the main thread loads pictures.
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    config_objects_images_folder.sync();
    return config_objects_images_folder.value() + "/" + relative_path;
}

std::string icon_image_path(const std::string& name) {
    static const std::string prefix = "Representations/Icons/";
    return representation_path(prefix, name);
}

std::string part_image_path(const std::string& name) {
    static const std::string prefix = "Representations/Parts/";
    return representation_path(prefix, name);
}

ObjImagePtr shadow_image(const char* file_name, bool no_cache) {
    return load_image(objects_image_path(std::string("shadows/") + (file_name ? file_name : "")),
                      no_cache);
}

ObjImagePtr icon_image(const std::string& name, bool no_cache) {
    return load_image(icon_image_path(name), no_cache);
}

ObjImagePtr part_image(const std::string& name, bool no_cache) {
    return load_image(part_image_path(name), no_cache);
}

} // namespace tarvo::game::core
