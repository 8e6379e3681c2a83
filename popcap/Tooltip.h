#pragma once
// The tooltip control: while shown it stands in the widget manager's popup place. The screen
// system places it and tells it when it is dropped; what it draws is its kinds' business.
#include "popcap/Control.h"

namespace tarvo::popcap {

class Tooltip : public Control {
public:
    Tooltip();
    ~Tooltip() override;
    // Told when the shown tooltip is dropped; the screen system clears the popup place.
    virtual void hide() {}
};

} // namespace tarvo::popcap
