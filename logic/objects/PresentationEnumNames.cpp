/*
 * Converts three presentation enumerations to and from their XML names, with both directions of a
 * pair using the same table so that written names read back to the same value.
 */
#include "logic/objects/PresentationEnumNames.h"

#include "logic/objects/PresentationData.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace pd = presentation_data;

// The count has to match the table's length. It is also the result for an unknown text: 2 here,
// beside out_mask_default at 0 and out_mask_by_torch at 1.
int out_mask_type_from_str(const std::string& text) {
    return lib::string_to_enum(pd::out_mask_type_names, 2, text, true);
}

std::string out_mask_type_to_str(int value) {
    return lib::enum_to_string(pd::out_mask_type_names, 2, value, true);
}

int taking_region_type_from_str(const std::string& text) {
    return lib::string_to_enum(pd::taking_region_type_names, 3, text, true);
}

std::string taking_region_type_to_str(int value) {
    return lib::enum_to_string(pd::taking_region_type_names, 3, value, true);
}

int light_source_draw_order_from_str(const std::string& text) {
    return lib::string_to_enum(pd::draw_order_names, 2, text, true);
}

std::string light_source_draw_order_to_str(int value) {
    return lib::enum_to_string(pd::draw_order_names, 2, value, true);
}

} // namespace tarvo::game::logic
