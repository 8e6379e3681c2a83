// The catalogue's names of the out-mask type, the taking region type and the light-source draw
// order: exact names both ways, an unknown text or value reported.
#include "logic/objects/PresentationEnumNames.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Keeps a log open for its tests, since a lookup that finds nothing answers twice: with a result
// outside the valid ones and with one error in the log. The first test walks a table of name lists
// and expects silence, the second feeds unknown texts and values and counts the errors.
class PresentationEnumNames : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

TEST_F(PresentationEnumNames, NamesBothWays) {
    struct Case {
        int (*from)(const std::string&);
        std::string (*to)(int);
        std::vector<std::string> names;
    };
    // Each list stands in the order of the enum values, so a name's index is the value expected:
    // "take_by_box" is 2.
    const Case cases[] = {
        {out_mask_type_from_str, out_mask_type_to_str, {"default", "by_torch"}},
        {taking_region_type_from_str,
         taking_region_type_to_str,
         {"take_by_image", "take_by_image_box", "take_by_box"}},
        {light_source_draw_order_from_str,
         light_source_draw_order_to_str,
         {"above_obj", "below_obj"}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(c.from(c.names[i]), int(i)) << c.names[i];
            EXPECT_EQ(c.to(int(i)), c.names[i]);
        }
    EXPECT_EQ(log_text(), "");
}

TEST_F(PresentationEnumNames, UnknownTextsAndValuesAreReported) {
    // Letter case matters. A miss returns the number of names, here 2, one past the last valid
    // value.
    EXPECT_EQ(out_mask_type_from_str("By_torch"), 2);
    EXPECT_EQ(log_count("EXPECT: Not exists enum string = By_torch"), 1u);
    EXPECT_EQ(taking_region_type_from_str(""), 3);
    EXPECT_EQ(light_source_draw_order_from_str("above"), 2);
    EXPECT_EQ(taking_region_type_to_str(3), "");
    EXPECT_EQ(log_count("EXPECT: Not exists enum value = 3"), 1u);
    EXPECT_EQ(out_mask_type_to_str(-1), "");
    EXPECT_EQ(light_source_draw_order_to_str(2), "");
    // Three unknown texts and three unknown values make six errors.
    EXPECT_EQ(log_count("EXPECT: Not exists enum"), 6u);
}

} // namespace
} // namespace tarvo::test
