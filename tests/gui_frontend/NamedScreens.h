#pragma once
// Screen data and screens that only carry a name ("dialog:intro", a level's path, ...): what
// the runner's suites give the preload list in place of real screens.
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenDataBasic.h"

#include <memory>
#include <string>
#include <utility>

namespace tarvo::test {

class NamedData : public game::gui::ScreenDataBasic {
public:
    NamedData(int kind, std::string name)
        : ScreenDataBasic(nullptr, kind, std::string()), name(std::move(name)) {}
    bool equals(const ScreenDataBasic& other) const override {
        const auto* o = dynamic_cast<const NamedData*>(&other);
        return o && o->kind() == kind() && o->name == name;
    }
    void load() override {}
    std::string describe() const override { return name; }

    std::string name;
};

class NamedScreen : public popcap::BasicScreen {
public:
    NamedScreen(popcap::ScreenSystem* system, std::string name)
        : BasicScreen(system, std::string(), std::make_unique<popcap::Control>()),
          name(std::move(name)) {}
    std::string name;
};

} // namespace tarvo::test
