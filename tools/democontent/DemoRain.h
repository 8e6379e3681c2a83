#pragma once
// The demo level "demo_rain": a garden in the rain with a river flowing across it. The rain
// falls onto the grass and the river (its mask), splashes, stops now and then and darkens the
// garden while it lasts; the river is a strip that scrolls to the right. Three catalogue
// objects are to be found. The level joins the campaign's first chapter, opened by the first
// level.
#include <string>

// Written through the demo writer after the demo level (whose catalogue it uses) and the
// campaign; false (with a message) when something cannot be written.
bool write_demo_rain(const std::string& root);
