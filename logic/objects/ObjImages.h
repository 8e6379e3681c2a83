#pragma once
// Where object images live under the object images folder ("data/@objects_images_folder"),
// with icons, parts and shadows in their own sub-folders, and their loading through the skin's
// image cache. A missing image gives an empty pointer.
#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::game::core {

using ObjImagePtr = boost::shared_ptr<Sexy::Image>;

// The images folder, "/" and the relative path.
std::string objects_image_path(const std::string& relative_path);
// "Representations/Icons/" (or ".../Parts/") and the name under the images folder; a trailing
// three-letter extension is dropped, so "x.png" and "x" name one image.
std::string icon_image_path(const std::string& name);
std::string part_image_path(const std::string& name);

ObjImagePtr shadow_image(const char* file_name, bool no_cache);
ObjImagePtr icon_image(const std::string& name, bool no_cache);
ObjImagePtr part_image(const std::string& name, bool no_cache);

} // namespace tarvo::game::core
