#include "popcap/ResourceManager.h"

#include "base/error/Exception.h"
#include "base/file/FileFinder.h"
#include "base/util/Path.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/pak/PakInterface.h"
#include "popcap/PathManager.h"
#include "render/ImageLink.h"

namespace tarvo::popcap {

bool resource_file_exists(const std::string& path) {
    const FileFinder finder(path_ext(path).empty() ? path + ".*" : path, FileFinder::files);
    return finder.begin() != finder.end();
}

bool resource_file_opens(const std::string& path) {
    Sexy::PFILE* file = Sexy::p_fopen(path.c_str(), "r");
    if (!file)
        return false;
    Sexy::p_fclose(file);
    return true;
}

ResourceManager::ResourceManager(Sexy::SexyAppBase* app) : Sexy::ResourceManager(app) {}

ResourceManager::~ResourceManager() = default;

unsigned ResourceManager::start_loading(const std::string& group) {
    clear_error();
    start_group_loading(group);
    m_loaded = 0;
    m_total = group_counts(group).total();
    return m_total;
}

bool ResourceManager::load_next() {
    ProfileScope scope("ResourceManager::load_next()");
    if (load_next_resource()) {
        m_loaded.store(m_loaded.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        return true;
    }
    if (had_error())
        throw_runtime_error(TARVO_HERE, ("Can't load resources" + error_text()).c_str());
    mark_group_loaded(loading_group());
    return false;
}

void ResourceManager::localize(Resource& res) {
    // A path that would leave the language folder has no language form.
    const std::string local = resource_local_path(res.path);
    if (!local.empty() && (resource_file_exists(local) || resource_file_opens(local)))
        res.path = local;
}

bool ResourceManager::load_localized_image(ImageResource& res) {
    localize(res);
    return Sexy::ResourceManager::load_image(res);
}

bool ResourceManager::load_localized_font(FontResource& res) {
    localize(res);
    return Sexy::ResourceManager::load_font(res);
}

bool ResourceManager::load_localized_sound(SoundResource& res) {
    localize(res);
    return Sexy::ResourceManager::load_sound(res);
}

Sexy::DDImage* ResourceManager::get_localized_image(const std::string& path) {
    return load_image_language_first(app(), path);
}

namespace {

bool image_file_exists(const std::string& path) {
    return ImageLib::HasImageFile(path) || Sexy::p_exists(Sexy::image_link_path(path).c_str());
}

} // namespace

bool image_file_exists_language_first(const std::string& path) {
    const std::string local = resource_local_path(path);
    return (!local.empty() && image_file_exists(local)) || image_file_exists(path);
}

Sexy::DDImage* load_image_language_first(Sexy::SexyAppBase* app, const std::string& path) {
    if (!app)
        return nullptr;
    {
        ProfileScope scope("load by resource_local_path");
        // Only a first try: a picture that is not in the language folder is no error there.
        const std::string local = resource_local_path(path);
        if (!local.empty() && local != path && image_file_exists(local))
            if (Sexy::DDImage* image = app->get_image(local))
                return image;
    }
    ProfileScope scope("load by orig path");
    return app->get_image(path);
}

} // namespace tarvo::popcap
