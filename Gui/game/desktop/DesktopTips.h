#pragma once
// The candlestick's standing tips: resting the mouse on a candlestick tells what it still
// needs, the candle or the match to light it.
#include "logic/scene/GameInventory.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::popcap {
class TextTooltip;
}
namespace tarvo::game::logic {
class ObjsDataManager;
}

namespace tarvo::game::gui {

class GameDesktop;

class DesktopTips {
public:
    explicit DesktopTips(GameDesktop& desktop);

    // Once a frame while the level plays: the tip of the candlestick under the mouse, or none.
    void update();

private:
    void show(const char* text_key);
    void drop();

    GameDesktop& m_desktop;
    boost::shared_ptr<popcap::TextTooltip> m_tooltip;
    logic::CandleLightingNames m_names;
    // The catalogue the names were looked up in.
    const logic::ObjsDataManager* m_names_catalogue = nullptr;
};

} // namespace tarvo::game::gui
