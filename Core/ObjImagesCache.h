#pragma once
// The per-owner image cache extended for level objects: object pictures by file name from the
// objects images folder, and object shadows by their shadow data id. A shadow that does not
// load is reported once and answered empty until the cache is cleared.
#include "logic/objects/ObjImages.h"
#include "support/ImagesCache.h"

#include <map>
#include <string>

namespace tarvo::game::core {

class ObjImagesCache : public lib::ImagesCache {
public:
    ObjImagesCache() = default;

    // The images and animations, the sounds, then the shadows.
    void clear();

    // The objects images folder, "/" and the file name, through the cache.
    ObjImagePtr load_object_image(const std::string& file_name);
    ObjImagePtr shadow(const std::string& shadow_data_id);

    std::size_t shadows_num() const { return m_shadows.size(); }

private:
    std::map<std::string, ObjImagePtr> m_shadows;
};

} // namespace tarvo::game::core
