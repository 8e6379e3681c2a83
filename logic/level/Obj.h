#pragma once
// The base of everything in a level's object list, with the life cycle the game drives, and
// the placement of one scene object: window, plane, position, draw level, visibility and how
// its image, shadow and a third image are drawn.
#include "base/io/Object.h"
#include "base/util/Math.h"
#include "logic/level/ObjDrawingParams.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::logic {

class Game;
class MaterialObj;

class Obj : public io::Object {
public:
    Obj() = default;

    void write(io::OStream& out) const override;
    // Leaves the object unbound.
    void read(io::IStream& in) override;

    virtual void update(float dt);
    virtual void start();
    virtual void stop();
    virtual void on_loaded();
    // Subscribes to the game's packets.
    virtual void connect();
    // This object as a scene object, or null: asked of every object every frame, without a cast.
    virtual MaterialObj* material() { return nullptr; }

    // connect, then start.
    void set_game(Game* game);
    // After loading: connect when the game changed, then on_loaded.
    void rebind_game(Game* game);
    // stop, then unbound.
    void unbind_game();
    Game* game() const { return m_game; }

protected:
    Game* m_game = nullptr;
};

struct ObjPlacement {
    ObjPlacement() = default;
    ObjPlacement(std::int32_t window, std::int32_t plane, const math::Point2<float>& at,
                 std::int32_t draw_level, bool shown)
        : window_index(window), plane_index(plane), position(at), level(draw_level),
          visible(shown) {}

    void set_window_index(std::int32_t index) { window_index = index; }
    void set_name(const std::string& text) { m_name = text; }
    const std::string& name() const { return m_name; }

    void save(io::OStream& out) const;
    void load(io::IStream& in);

    // The fewest bytes a stored placement takes (version 0 with drawing records of version 0).
    static constexpr std::int64_t min_stored_size = 1 + 20 + 1 + 2 * (1 + 20 + 8 + 1 + 12 + 32);

    std::int32_t window_index = 0;
    std::int32_t plane_index = -1;
    math::Point2<float> position;
    std::int32_t level = 0;
    bool visible = false;
    ObjDrawingParams drawing_params;
    ObjDrawingParams shadow_drawing_params;
    ObjDrawingParams extra_drawing_params;

private:
    std::string m_name;
};

bool operator==(const ObjPlacement& a, const ObjPlacement& b);
inline bool operator!=(const ObjPlacement& a, const ObjPlacement& b) {
    return !(a == b);
}

using ObjPlacements = std::vector<ObjPlacement>;

// An int32 count (-2 on reading: the real count follows) and the placements.
void write_placements(io::OStream& out, const ObjPlacements& placements);
void read_placements(io::IStream& in, ObjPlacements& placements);

} // namespace tarvo::game::logic
