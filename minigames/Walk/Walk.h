#pragma once
// The walk mini-game (type 6), so far its hero as the tutor sees it: where the hero stands and
// its picture, the walk's graphics folder followed by "/hero". The walk itself comes later.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Image;
}

namespace tarvo::walk {

class WalkPerson {
public:
    virtual ~WalkPerson();
    math::Vector2<float> position;
};

class WalkHero : public WalkPerson {
public:
    // Null when the picture is missing.
    boost::shared_ptr<Sexy::Image> image;
};

class Walk : public game::lib::MiniGameBase {
public:
    Walk();
    ~Walk() override;

    void create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>& settings,
                const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    bool is_complete() const override;

    // The first person when it is the hero; null otherwise (with the soft check).
    WalkHero* hero() const;
    // Element 0 is the hero.
    std::vector<boost::shared_ptr<WalkPerson>> persons;
    bool complete = false;
};

} // namespace tarvo::walk
