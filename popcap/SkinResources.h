#pragma once
// What a skin asks of the application's resource manager (the "resources.xml" manifest and its
// groups): the skins load and release groups for the screens and look resources up by id.
#include <string>

namespace Sexy {
class Font;
class Image;
} // namespace Sexy

namespace tarvo::popcap {

class ResourceManager;

class SkinResources {
public:
    virtual ~SkinResources() = default;

    // Reads a manifest; false when it is missing or unreadable, unless the implementation
    // throws instead (the game's stops the start on a bad manifest).
    virtual bool parse_manifest(const std::string& path) = 0;
    // Loads every resource of the group at once; false with error_text on failure.
    virtual bool load_group(const std::string& group) = 0;
    virtual std::string error_text() const = 0;
    // Drops one use of a loaded group; the last use deletes its resources.
    virtual void release_group(const std::string& group) = 0;
    // Null when there is no such resource; the manager keeps ownership.
    virtual Sexy::Image* image_by_id(const std::string& id) = 0;
    virtual Sexy::Font* font_by_id(const std::string& id) = 0;
};

// The skins over the game's resource manager, which keeps ownership of what it loads.
class ManagerSkinResources : public SkinResources {
public:
    explicit ManagerSkinResources(ResourceManager& manager) : m_manager(manager) {}

    bool parse_manifest(const std::string& path) override;
    bool load_group(const std::string& group) override;
    std::string error_text() const override;
    void release_group(const std::string& group) override;
    Sexy::Image* image_by_id(const std::string& id) override;
    Sexy::Font* font_by_id(const std::string& id) override;

protected:
    ResourceManager& m_manager;
};

} // namespace tarvo::popcap
