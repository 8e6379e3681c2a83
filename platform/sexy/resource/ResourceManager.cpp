/*
 * Reads XML manifests into resource records kept by type and id, then loads and frees them by
 * group. parse_manifest only records ids, paths and flags; loading comes later, either in one call
 * to load_group or in steps: start_group_loading, load_next_resource until it answers false, then
 * mark_group_loaded. Both ways add a use to the group, and release_group frees the members when
 * the last use goes. Lookups by id answer loaded resources only. One recursive lock guards the
 * shared state, and failures go through fail, which keeps the latest message until clear_error.
 */
#include "platform/sexy/resource/ResourceManager.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/xml/XMLParser.h"

#include <map>
#include <set>
#include <vector>

namespace Sexy {

// load_resource and free_resource choose their static_cast by this tag, so it must match the class
// that sets it.
ResourceManager::ImageResource::ImageResource() {
    type = Type::image;
}
ResourceManager::ImageResource::~ImageResource() = default;

ResourceManager::FontResource::FontResource() {
    type = Type::font;
}
ResourceManager::FontResource::~FontResource() = default;

namespace {

using ResourceMap = std::map<std::string, std::unique_ptr<ResourceManager::Resource>>;

const char* type_name(ResourceManager::Type type) {
    switch (type) {
    case ResourceManager::Type::image:
        return "image";
    case ResourceManager::Type::sound:
        return "sound";
    case ResourceManager::Type::font:
        return "font";
    }
    return "resource";
}

// Converts the value to Windows-1251. A missing attribute and an empty one both come back as an
// empty string; present tells them apart.
std::string attribute(const XMLElement& e, const wchar_t* name, bool* present = nullptr) {
    const auto it = e.mAttributes.find(name);
    if (present)
        *present = it != e.mAttributes.end();
    return it == e.mAttributes.end() ? std::string() : tarvo::os::wide_to_cp1251(it->second);
}

// The resources of one manifest, merged into the manager only when the whole file is good.
struct Parsed {
    ResourceMap resources[3];
    // Raw pointers to the objects owned by the maps above, in file order. They survive the merge,
    // because moving a unique_ptr leaves its object where it is.
    std::vector<std::pair<std::string, ResourceManager::Resource*>> members; // group, resource
};

} // namespace

struct ResourceManager::Impl {
    ResourceMap resources[3]; // by type, then id
    // Borrowed pointers into the maps above, in manifest order, which is also the loading order. A
    // group name that appears again, even in a later manifest, appends to the same list.
    std::map<std::string, std::vector<Resource*>> groups;
    // Uses by group name. An entry is erased when its count reaches zero, so a stored count is at
    // least 1.
    std::map<std::string, int> uses;
    std::set<std::string> loaded_groups;
    std::string loading_group;
    // Index, within loading_group's list, of the member load_next_resource takes next.
    std::size_t next = 0;
    bool error = false;
    std::string error_text;
    SoundHooks sound_hooks;

    // The enum's numeric value is the array index, so the values must stay within 0 to 2.
    ResourceMap& of(Type type) { return resources[static_cast<int>(type)]; }
    const ResourceMap& of(Type type) const { return resources[static_cast<int>(type)]; }
    Resource* find(Type type, const std::string& id) const {
        const auto it = of(type).find(id);
        return it == of(type).end() ? nullptr : it->second.get();
    }
    const std::vector<Resource*>* group(const std::string& name) const {
        const auto it = groups.find(name);
        return it == groups.end() ? nullptr : &it->second;
    }
};

ResourceManager::ResourceManager(SexyAppBase* app) : m_app(app), m_impl(std::make_unique<Impl>()) {}

// Frees whatever is still loaded, without regard to use counts. This runs in the destructor's
// body, while m_impl and its release hook still exist.
ResourceManager::~ResourceManager() {
    for (ResourceMap& map : m_impl->resources)
        for (auto& entry : map)
            free_resource(*entry.second);
}

void ResourceManager::set_sound_hooks(SoundHooks hooks) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_impl->sound_hooks = std::move(hooks);
}

// Answers false so that a caller can record the error and return in one statement. Callers here
// already hold the lock, which works because the mutex is recursive. A later failure replaces the
// text, and a later success does not clear the flag.
bool ResourceManager::fail(const std::string& text) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_impl->error = true;
    m_impl->error_text = text;
    return false;
}

bool ResourceManager::had_error() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_impl->error;
}

std::string ResourceManager::error_text() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_impl->error_text;
}

void ResourceManager::clear_error() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_impl->error = false;
    m_impl->error_text.clear();
}

// Takes in the whole manifest or leaves the registered resources and groups as they were: records
// collect in parsed, and every failing return comes before the merge. Several manifests may be
// read in turn; their ids share one space per type.
bool ResourceManager::parse_manifest(const std::string& manifest) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const std::string file = tarvo::os::normalize_path(manifest);
    XMLParser parser;
    if (!tarvo::os::path_exists(file) || !parser.OpenFile(file))
        return fail("Resource file not found: " + manifest);
    const std::size_t slash = file.rfind('/');
    // Keeps the trailing slash so that paths can simply be appended: "data/main.xml" gives
    // "data/", and "img/a.png" then becomes "data/img/a.png". A manifest name without a slash adds
    // no prefix.
    const std::string folder =
        slash == std::string::npos ? std::string() : file.substr(0, slash + 1);

    Parsed parsed;
    std::string group;
    int depth = 0;
    bool in_group = false;
    bool had_root = false;
    XMLElement e;
    while (parser.NextElement(&e)) {
        const std::string at = manifest + "(" + std::to_string(parser.GetCurrentLineNum()) + "): ";
        if (e.mType == XMLElement::TYPE_END) {
            // Depth counts open elements: <Resources> is 1, <Group> 2, a resource 3. Closing a
            // resource brings it back to 2 and the group stays open; closing the group brings it
            // to 1.
            if (--depth == 1)
                in_group = false;
            continue;
        }
        if (e.mType != XMLElement::TYPE_START)
            continue;
        ++depth;
        const std::string name = tarvo::os::wide_to_cp1251(e.mValue);
        if (depth == 1) {
            if (name != "Resources")
                return fail(at + "the manifest's top element is not <Resources>");
            had_root = true;
            continue;
        }
        if (depth == 2) {
            if (name != "Group")
                return fail(at + "<" + name + "> outside a <Group>");
            group = attribute(e, L"id");
            if (group.empty())
                return fail(at + "a <Group> without an id");
            in_group = true;
            continue;
        }
        if (depth > 3 || !in_group)
            return fail(at + "<" + name + "> inside a resource");
        std::unique_ptr<Resource> res;
        if (name == "Image") {
            auto image = std::make_unique<ImageResource>();
            static const struct {
                const wchar_t* name;
                int flag;
            } flags[] = {{L"minsubdivide", MemoryImage::D3DFLAG_MINIMIZE_NUM_SUBDIVISIONS},
                         {L"a4r4g4b4", MemoryImage::D3DFLAG_USE_A4R4G4B4},
                         {L"a8r8g8b8", MemoryImage::D3DFLAG_USE_A8R8G8B8}};
            // An absent attribute or "false" leaves the flag clear and "true" sets it. Any other
            // value, an empty one or "TRUE" included, rejects the manifest.
            for (const auto& f : flags) {
                bool present = false;
                const std::string value = attribute(e, f.name, &present);
                if (!present || value == "false")
                    continue;
                if (value != "true")
                    return fail(at + "image attribute " + tarvo::os::wide_to_cp1251(f.name) +
                                " must be \"true\" or \"false\", not \"" + value + "\"");
                image->d3d_flags |= f.flag;
            }
            res = std::move(image);
        } else if (name == "Sound") {
            res = std::make_unique<SoundResource>();
        } else if (name == "Font") {
            res = std::make_unique<FontResource>();
        } else {
            return fail(at + "unknown resource <" + name + ">");
        }
        res->id = attribute(e, L"id");
        const std::string path = tarvo::os::normalize_path(attribute(e, L"path"));
        if (res->id.empty())
            return fail(at + "a <" + name + "> without an id");
        // A manifest path names a file inside the manifest's folder.
        if (path.empty() || !tarvo::os::path_stays_inside(path))
            return fail(at + type_name(res->type) + " " + res->id + ": the path \"" + path +
                        "\" does not name a file inside the manifest's folder");
        res->path = folder + path;
        res->group = group;
        ResourceMap& map = parsed.resources[static_cast<int>(res->type)];
        // Checks both earlier manifests and this one. The maps are separate by type, so an image
        // and a sound may share an id, but two images may not, even in different groups.
        if (m_impl->find(res->type, res->id) || map.count(res->id))
            return fail(at + "the " + std::string(type_name(res->type)) + " id " + res->id +
                        " is defined twice");
        parsed.members.emplace_back(group, res.get());
        map.emplace(res->id, std::move(res));
    }
    // The loop also ends when the parser fails, so this check must come before the merge, or a
    // file broken halfway would be taken in part.
    if (parser.HasFailed())
        return fail(parser.GetErrorText());
    if (!had_root)
        return fail(manifest + ": no <Resources> element");

    for (auto& [group_name, res] : parsed.members)
        m_impl->groups[group_name].push_back(res);
    // No key can already be present: duplicates were refused during parsing and the lock has been
    // held since. A refused emplace would destroy the record and leave a dangling pointer in
    // groups.
    for (int t = 0; t < 3; ++t)
        for (auto& entry : parsed.resources[t])
            m_impl->resources[t].emplace(entry.first, std::move(entry.second));
    return true;
}

// Counts members whether loaded or not; an unknown group gives the counts their initial values.
ResourceManager::GroupCounts ResourceManager::group_counts(const std::string& name) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    GroupCounts counts;
    if (const std::vector<Resource*>* members = m_impl->group(name))
        for (const Resource* res : *members) {
            if (res->type == Type::image)
                ++counts.images;
            else if (res->type == Type::sound)
                ++counts.sounds;
            else
                ++counts.fonts;
        }
    return counts;
}

// A resource that is already loaded counts as success, so loading a group again only does the
// missing work. After a failure loaded stays false, and the next call tries again.
bool ResourceManager::load_resource(Resource& res) {
    if (res.loaded)
        return true;
    bool ok = false;
    switch (res.type) {
    case Type::image:
        ok = load_image(static_cast<ImageResource&>(res));
        break;
    case Type::sound:
        ok = load_sound(static_cast<SoundResource&>(res));
        break;
    case Type::font:
        ok = load_font(static_cast<FontResource&>(res));
        break;
    }
    res.loaded = ok;
    return ok;
}

// Does nothing for a resource that is not loaded, so a partly loaded group can be released. The
// release hook runs before sound_id is reset and so still sees the id.
void ResourceManager::free_resource(Resource& res) {
    if (!res.loaded)
        return;
    res.loaded = false;
    if (res.type == Type::image) {
        static_cast<ImageResource&>(res).image.reset();
    } else if (res.type == Type::font) {
        static_cast<FontResource&>(res).font.reset();
    } else {
        auto& sound = static_cast<SoundResource&>(res);
        if (m_impl->sound_hooks.release)
            m_impl->sound_hooks.release(sound);
        sound.sound_id = -1;
    }
}

bool ResourceManager::load_image(ImageResource& res) {
    DDImage* image = m_app ? m_app->get_image(res.path) : nullptr;
    if (!image) {
        const std::string& why = ImageLib::GetLastError();
        return fail("Failed to load image " + res.id + " from \"" + res.path + "\"" +
                    (why.empty() ? std::string() : ": " + why));
    }
    image->m_d3d_flags = res.d3d_flags;
    res.image.reset(image);
    return true;
}

// The font moves into res only after it has loaded; on failure the local pointer destroys it, and
// its error text is copied into the message first.
bool ResourceManager::load_font(FontResource& res) {
    auto font = std::make_unique<ImageFont>(res.path);
    if (!font->IsLoaded())
        return fail("Failed to load font " + res.id + " from \"" + res.path +
                    "\": " + font->GetError());
    res.font = std::move(font);
    return true;
}

bool ResourceManager::load_sound(SoundResource& res) {
    // Until a sound manager takes them, sounds are counted but not loaded.
    if (!m_impl->sound_hooks.load)
        return true;
    std::string why;
    // The hook runs with the manager's lock held: it may call back on the same thread, while other
    // threads wait until it returns. If it leaves why empty, the message ends after the path.
    if (m_impl->sound_hooks.load(res, &why))
        return true;
    return fail("Failed to load sound " + res.id + " from \"" + res.path + "\"" +
                (why.empty() ? std::string() : ": " + why));
}

// The use is counted before loading, so a failed call also holds one, and release_group then frees
// the members that did load. Loading stops at the first failure. A name without members succeeds
// and is marked loaded.
bool ResourceManager::load_group(const std::string& name) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    ++m_impl->uses[name];
    if (const std::vector<Resource*>* members = m_impl->group(name))
        for (Resource* res : *members)
            if (!load_resource(*res))
                return false;
    m_impl->loaded_groups.insert(name);
    return true;
}

// After two load_group calls the count is 2: the first release leaves 1 and returns, the second
// reaches 0 and frees the members. Releasing a group with no uses does nothing, so the count
// cannot go negative. Each resource is listed in one group, so no other group loses it.
void ResourceManager::release_group(const std::string& name) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto it = m_impl->uses.find(name);
    if (it == m_impl->uses.end())
        return;
    if (--it->second > 0)
        return;
    m_impl->uses.erase(it);
    m_impl->loaded_groups.erase(name);
    if (const std::vector<Resource*>* members = m_impl->group(name))
        for (Resource* res : *members)
            free_resource(*res);
}

bool ResourceManager::is_group_loaded(const std::string& name) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_impl->loaded_groups.count(name) > 0;
}

int ResourceManager::group_uses(const std::string& name) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto it = m_impl->uses.find(name);
    return it == m_impl->uses.end() ? 0 : it->second;
}

// Adds a use, to be matched by release_group, and starts at the first member. There is one loading
// position for the whole manager, so starting another group abandons the previous walk.
void ResourceManager::start_group_loading(const std::string& name) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    ++m_impl->uses[name];
    m_impl->loading_group = name;
    m_impl->next = 0;
}

// Loads one member per call; one already loaded still takes a step. False means the end of the
// list, an unknown group or a failure, and had_error tells a failure apart if the error was
// cleared beforehand. A failure leaves next in place, so another call retries the same member.
bool ResourceManager::load_next_resource() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const std::vector<Resource*>* members = m_impl->group(m_impl->loading_group);
    if (!members || m_impl->next >= members->size())
        return false;
    Resource& res = *(*members)[m_impl->next];
    if (!load_resource(res))
        return false;
    ++m_impl->next;
    return true;
}

// Takes the caller's word: it does not check that the members are loaded, and it adds no use.
void ResourceManager::mark_group_loaded(const std::string& name) {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_impl->loaded_groups.insert(name);
}

std::string ResourceManager::loading_group() const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_impl->loading_group;
}

// The pointer is borrowed; do not keep it past the release_group call that frees the group. The
// lock covers only the lookup, not later use of the image.
Image* ResourceManager::image_by_id(const std::string& id) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto* res = static_cast<const ImageResource*>(m_impl->find(Type::image, id));
    return res && res->loaded ? res->image.get() : nullptr;
}

Font* ResourceManager::font_by_id(const std::string& id) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto* res = static_cast<const FontResource*>(m_impl->find(Type::font, id));
    return res && res->loaded ? res->font.get() : nullptr;
}

int ResourceManager::sound_by_id(const std::string& id) const {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // find answers null for an unknown id, and the cast keeps it null, so the test below covers
    // both unknown and unloaded sounds.
    const auto* res = static_cast<const SoundResource*>(m_impl->find(Type::sound, id));
    return res && res->loaded ? res->sound_id : -1;
}

} // namespace Sexy
