#pragma once
// A control that fills its whole rectangle with one colour, for tests that look at pixels.
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Control.h"

namespace tarvo::test {

class Fill : public popcap::Control {
public:
    Fill(popcap::Control* parent, const Sexy::Color& color) : Control(parent), m_color(color) {}
    void on_draw(Sexy::Graphics* g) override {
        g->SetColor(m_color);
        g->FillRect(0, 0, dimensions().width, dimensions().height);
    }

private:
    Sexy::Color m_color;
};

} // namespace tarvo::test
