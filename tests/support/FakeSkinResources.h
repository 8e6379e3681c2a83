#pragma once
// A skin's resource manager for tests: every group loads, no manifest parses, images and fonts
// come from the maps the test fills. Header only: a suite that uses it links the skins.
#include "popcap/SkinResources.h"

#include <map>
#include <string>

namespace tarvo::test {

class FakeSkinResources : public popcap::SkinResources {
public:
    bool parse_manifest(const std::string&) override { return false; }
    bool load_group(const std::string&) override { return true; }
    std::string error_text() const override { return std::string(); }
    void release_group(const std::string&) override {}
    Sexy::Image* image_by_id(const std::string& id) override {
        auto it = images.find(id);
        return it == images.end() ? nullptr : it->second;
    }
    Sexy::Font* font_by_id(const std::string& id) override {
        auto it = fonts.find(id);
        return it == fonts.end() ? nullptr : it->second;
    }

    std::map<std::string, Sexy::Image*> images;
    std::map<std::string, Sexy::Font*> fonts;
};

} // namespace tarvo::test
