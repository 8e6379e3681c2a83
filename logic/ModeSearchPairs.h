#pragma once
// The pairs mode: the player's selection, the pairs being taken, and the pair rule that the
// pairs task list and the completeness analysis share.
#include "base/io/Object.h"
#include "base/util/Math.h"

namespace tarvo::game::logic {

class Game;
class MaterialObj;
struct ObjData;
struct PresentationData;

class ModeSearchPairs : public io::Object {
public:
    ModeSearchPairs() = default;
    // Binds the mode to the game's packet bus; called again after a restore.
    void set_game(Game* game);
    // True when the click did something; false makes it a bad click.
    bool on_click(const math::Point2<float>& pos);

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

private:
    Game* m_game = nullptr;
};

// Neither object is dynamic, both presentations are takeable, and in task mode titles (0) the
// title keys are equal, in task mode num (1) also the key sets; other modes make no pair.
bool objs_form_pair(const ObjData& obj0, const PresentationData& presentation0, const ObjData& obj1,
                    const PresentationData& presentation1, int task_mode);

// Two different objects with known current presentations that form a pair.
bool is_pair(const MaterialObj* obj0, const MaterialObj* obj1, int task_mode);

} // namespace tarvo::game::logic
