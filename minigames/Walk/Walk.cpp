#include "minigames/Walk/Walk.h"

#include "base/config/ConfigValues.h"
#include "base/log/Log.h"

namespace tarvo::walk {

namespace {

// Declared with the walk; no one reads it.
popcap::ConfigValueReadOnly<float> config_time_for_hint("walk/@time_for_hint", 30.0f);

} // namespace

WalkPerson::~WalkPerson() = default;

Walk::Walk() = default;
Walk::~Walk() = default;

void Walk::create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>&,
                  const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>&) {}

void Walk::draw(Sexy::Graphics&) {}

bool Walk::is_complete() const {
    return complete;
}

WalkHero* Walk::hero() const {
    auto* first = persons.empty() ? nullptr : dynamic_cast<WalkHero*>(persons.front().get());
    if (!first)
        soft_check("!persons.empty() && dynamic_cast<WalkHero*>(persons[0].get())");
    return first;
}

} // namespace tarvo::walk
