/*
 * Shares animation textures by counting their users under one key per image. load creates or
 * reuses an entry, add_reference raises its count, and release lowers it and erases the entry at
 * zero. Public methods that touch the map take the same lock and do not call one another while
 * holding it, as the mutex is not recursive.
 */
#include "animation/TextureCache.h"

#include "base/log/Log.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/ImageLib.h"

#include <thread>

namespace tarvo::popcap::a3d {

namespace {

// Static initialisation runs on the main thread.
const std::thread::id g_main_thread = std::this_thread::get_id();

LogChannel& a3d_log() {
    static LogChannel channel("animationA3d", log_bit_error);
    return channel;
}

void report_missing(const std::string& key, std::int32_t mode) {
    const std::string text = "File :" + key + " not found!";
    // Only the main thread may open the box; on other threads the same text goes to the log.
    if (mode == texture_missing_box && std::this_thread::get_id() == g_main_thread) {
        os::message_box(nullptr, text, "Error", os::mb_ok);
        return;
    }
    a3d_log().record() << text << std::endl;
}

} // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

// Folder "fx/" with "glow.png" gives "fx/glow", so "glow.jpg" in that folder shares the entry.
// Only the name is searched for a dot; dots in the folder stay.
std::string TextureCache::key(const std::string& name, const std::string& folder) {
    const std::size_t dot = name.rfind('.');
    return folder + (dot == std::string::npos ? name : name.substr(0, dot));
}

ImagePtr TextureCache::load(const std::string& name, const std::string& folder,
                            const ImageLoader& loader, std::int32_t mode) {
    if (name.empty())
        return ImagePtr();
    const std::string path = key(name, folder);
    // A name from the file that leaves the animation's folder is never looked up: it is
    // missing, reported (never in a box) or remembered as its mode says.
    const bool contained = os::path_stays_inside(name);
    if (!contained && mode == texture_missing_box)
        mode = texture_missing_log;
    {
        // Held while the loader runs, so two threads asking for one key cannot both load it. A
        // loader must therefore not call back into this cache.
        std::lock_guard<std::mutex> hold(m_lock);
        auto it = m_entries.find(path);
        if (it != m_entries.end()) {
            // An entry remembered as missing is counted too, and returns its null image without a
            // new attempt or report.
            ++it->second.count;
            return it->second.image;
        }
        ImagePtr image;
        if (contained)
            image = loader ? loader(path) : load_texture_image(path);
        // A missing image is stored only in the quiet modes. In the log and box modes no entry is
        // made and no reference taken, so the next load tries and reports again.
        if (image || (mode != texture_missing_log && mode != texture_missing_box)) {
            Entry& entry = m_entries[path];
            entry.image = image;
            entry.count = 1;
            return image;
        }
    }
    // Reported without the lock, so that other threads' loads do not wait on a message box.
    report_missing(path, mode);
    return ImagePtr();
}

ImagePtr TextureCache::find(const std::string& name, const std::string& folder) {
    if (name.empty())
        return ImagePtr();
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_entries.find(key(name, folder));
    // Null means either no entry or one remembered as missing; count tells the two apart.
    return it == m_entries.end() ? ImagePtr() : it->second.image;
}

void TextureCache::release(const std::string& name, const std::string& folder) {
    if (name.empty())
        return;
    // Declared before the lock guard and so destroyed after it: if this was the last owner, the
    // image is freed with the lock already released.
    ImagePtr last;
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_entries.find(key(name, folder));
    if (it == m_entries.end())
        return;
    if (--it->second.count <= 0) {
        last = it->second.image;
        m_entries.erase(it);
    }
}

bool TextureCache::add_reference(const std::string& name, const std::string& folder) {
    if (name.empty())
        return false;
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_entries.find(key(name, folder));
    if (it == m_entries.end())
        return false;
    ++it->second.count;
    return true;
}

std::int32_t TextureCache::count(const std::string& name, const std::string& folder) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_entries.find(key(name, folder));
    return it == m_entries.end() ? 0 : it->second.count;
}

std::size_t TextureCache::size() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_entries.size();
}

ImagePtr load_texture_image(const std::string& path) {
    // Without a running application the file is decoded here and its pixels are put into an image
    // that belongs to no application object.
    if (Sexy::gSexyAppBase)
        return ImagePtr(Sexy::gSexyAppBase->get_image(path, true));
    std::unique_ptr<ImageLib::Image> loaded = ImageLib::GetImage(path, true);
    if (!loaded)
        return ImagePtr();
    auto image = boost::shared_ptr<Sexy::DDImage>(new Sexy::DDImage(nullptr));
    image->m_file_path = path;
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight(), true);
    return image;
}

} // namespace tarvo::popcap::a3d
