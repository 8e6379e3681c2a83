#pragma once
// The names of a presentation's out-mask type, taking region type and light-source draw order
// as the object catalogue's XML stores them. An unknown text reads as the table's size and an
// unknown value writes as an empty text, both with a soft check.
#include <string>

namespace tarvo::game::logic {

int out_mask_type_from_str(const std::string& text);
std::string out_mask_type_to_str(int value);
int taking_region_type_from_str(const std::string& text);
std::string taking_region_type_to_str(int value);
int light_source_draw_order_from_str(const std::string& text);
std::string light_source_draw_order_to_str(int value);

} // namespace tarvo::game::logic
