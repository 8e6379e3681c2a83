#include "Core/ObjImagesCache.h"

#include "base/log/Log.h"

namespace tarvo::game::core {

void ObjImagesCache::clear() {
    ImagesCache::clear();
    m_shadows.clear();
}

ObjImagePtr ObjImagesCache::load_object_image(const std::string& file_name) {
    return load_image(objects_image_path(file_name));
}

ObjImagePtr ObjImagesCache::shadow(const std::string& shadow_data_id) {
    const auto found = m_shadows.find(shadow_data_id);
    if (found != m_shadows.end())
        return found->second;
    // Kept here, not in the skin's own cache: it goes with this owner.
    ObjImagePtr image = shadow_image(shadow_data_id.c_str(), true);
    if (!image)
        soft_check("Не получилось загрузить картинку тени для shadow_data_id = ", shadow_data_id);
    m_shadows[shadow_data_id] = image;
    return image;
}

} // namespace tarvo::game::core
