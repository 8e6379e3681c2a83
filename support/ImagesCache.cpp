/*
 * Answers each load request from a map keyed by the path asked for, and only on a miss goes to the
 * current skin (images, animations) or to the sound loader. Images and animations are held by
 * shared pointers, while sounds are plain ids, so each usable id in the map stands for one load
 * that release_sounds pays back with one unload. sound_sources and add_all go through load_sound,
 * which keeps that map the one record of the sounds held.
 */
#include "support/ImagesCache.h"

#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/pak/PakInterface.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/RandomSounds.h"

namespace tarvo::game::lib {

namespace {

// The skins keep their own caches; we ask them not to, the entry lives here.
popcap::Skin* language_skin() {
    // Callers treat a null skin as a failed lookup, and its empty result is cached like any other
    // failure.
    return popcap::skin();
}

} // namespace

ImagesCache::~ImagesCache() {
    // The sound ids are plain numbers, so destroying the map alone would not unload them.
    clear();
}

void ImagesCache::clear() {
    m_animations.clear();
    m_images.clear();
    release_sounds();
}

void ImagesCache::release_sounds() {
    // A failure stored because of create_empty_wav carries the failure id, which must not be
    // unloaded.
    for (const auto& entry : m_sounds)
        if (entry.second != popcap::incorrect_loaded_sound_id())
            popcap::unload_sound(entry.second);
    // Emptying the map keeps a later call, such as the destructor after clear, from unloading the
    // same ids twice.
    m_sounds.clear();
}

std::size_t ImagesCache::remove_image(const std::string& path) {
    const std::size_t n = m_images.erase(path);
    TARVO_EXPECT(n == 1);
    return n;
}

void ImagesCache::add_image(const ImagePtr& image) {
    if (!image) {
        TARVO_EXPECT(image);
        return;
    }
    // Replaces an entry already under that path, unlike add_all, whose insert keeps the old one.
    m_images[image->m_file_path] = image;
}

void ImagesCache::add_all(const ImagesCache& other) {
    for (const auto& entry : other.m_images)
        m_images.insert(entry);
    for (const auto& entry : other.m_animations)
        m_animations.insert(entry);
    for (const auto& entry : other.m_sounds) {
        const std::string& file_path = entry.first;
        const int sound_source_id = entry.second;
        auto here = m_sounds.find(file_path);
        if (here != m_sounds.end() && here->second != sound_source_id)
            soft_check("m_sounds.find(file_path) == m_sounds.end() || m_sounds[file_path] == "
                       "sound_source_id");
        // A path already here returns its own id at once, so no second reference is taken and a
        // differing id from the other cache is not adopted.
        load_sound(file_path, false, check_existance);
    }
}

ImagesCache::ImagePtr ImagesCache::load_image(const std::string& path, bool no_cache,
                                              int check_type) {
    auto found = m_images.find(path);
    // A hit may be an empty pointer left by an earlier failure; it is returned without another try
    // or report, even with check_existance. no_cache does not skip this lookup, it only prevents
    // storing.
    if (found != m_images.end())
        return found->second;
    popcap::Skin* skin = language_skin();
    ImagePtr image = skin ? skin->shared_image(path, true) : ImagePtr();
    if (!no_cache)
        m_images[path] = image;
    if (check_type == check_existance && !image) {
        PathBuffer directory;
        current_directory(directory);
        const std::string png = path + ".png";
        log_info_channel.record() << "current_directory = \"" << directory.c_str() << "\")"
                                  << std::endl;
        log_info_channel.record() << "p_FileExists(" << png
                                  << ") = " << (Sexy::p_exists(png.c_str()) ? 1 : 0) << std::endl;
        soft_check("Could not load image: " + path);
    }
    return image;
}

ImagesCache::AnimationPtr ImagesCache::load_a3d(const std::string& path, bool no_cache,
                                                int check_type) {
    auto found = m_animations.find(path);
    if (found != m_animations.end())
        return found->second;
    popcap::Skin* skin = language_skin();
    AnimationPtr animation = skin ? skin->shared_a3d_animation(path, true) : AnimationPtr();
    // The search covers the whole path, not just its end: "a/b" is tried as "a/b" and then
    // "a/b.a3d", while "x.a3d/b" gets a single try.
    if (!animation && skin && path.find(".a3d") == std::string::npos &&
        path.find(".A3D") == std::string::npos)
        animation = skin->shared_a3d_animation(path + ".a3d", true);
    if (check_type == check_existance && !animation)
        soft_check("Could not load a3d: " + path);
    if (!no_cache)
        m_animations[path] = animation;
    return animation;
}

int ImagesCache::load_sound(const std::string& path, bool create_empty_wav, int check_type) {
    auto found = m_sounds.find(path);
    if (found != m_sounds.end())
        return found->second;
    const int id = popcap::load_sound(path, create_empty_wav);
    const bool failed = id == popcap::incorrect_loaded_sound_id();
    // Without create_empty_wav a failure leaves no entry, so the next call tries the file again.
    if (!failed || create_empty_wav)
        m_sounds[path] = id;
    if (failed && (check_type == check_existance || create_empty_wav))
        soft_check("Could not load sound: file_path = \"" + path +
                   "\" create_empty_wav = " + (create_empty_wav ? "true" : "false"));
    return id;
}

std::vector<int> ImagesCache::sound_sources(const std::string& name, bool create_empty_wav,
                                            int check_type) {
    ProfileScope scope("ImagesCache::sound_sources()");
    const std::vector<std::string> files = play_sound_rand_files_existent(name);
    if (files.empty() && create_empty_wav)
        soft_check("!files.empty() || !create_empty_wav");
    if (files.empty() && check_type == check_existance)
        soft_check("!files.empty() || check_type != check_existance");
    std::vector<int> sound_sources_ids;
    for (const std::string& file : files) {
        // check_existance is passed on whatever check_type says, so a file failing here for the
        // first time is reported. With three files and one failure, two ids come back.
        const int id = load_sound(file, create_empty_wav, check_existance);
        if (id != popcap::incorrect_loaded_sound_id())
            sound_sources_ids.push_back(id);
    }
    if (sound_sources_ids.empty() && !files.empty() && check_type == check_existance)
        soft_check("!sound_sources_ids.empty() || files.empty() || check_type != check_existance");
    return sound_sources_ids;
}

} // namespace tarvo::game::lib
