#include "tests/support/LogFixture.h"

#include "base/log/Log.h"
#include "base/log/LogRules.h"

#include <climits>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace tarvo {
namespace {

class LogRulesTest : public test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        set_bounds("!", INT_MAX, INT_MAX, INT_MAX);
        set_bounds("*", INT_MAX, INT_MAX, INT_MAX);
    }
    // Applies rules and answers the tokens skipped; the warnings are kept.
    int apply(const std::string& rules) {
        std::istringstream in(rules);
        warnings.str("");
        return apply_log_rules(in, warnings, "rules.ini");
    }
    LogFilter& filter(const std::string& name) { return *log_filter_for(name); }
    void set_bounds(const std::string& name, std::int32_t e, std::int32_t w, std::int32_t i) {
        LogFilter& f = filter(name);
        f.m_bounds[0] = e;
        f.m_bounds[1] = w;
        f.m_bounds[2] = i;
    }
    std::ostringstream warnings;
};

struct Arithmetic {
    std::int32_t bound;
    const char* rule;
    std::int32_t error, warning, info;
};

TEST_F(LogRulesTest, LevelArithmetic) {
    const Arithmetic cases[] = {
        {5, "-3", 2, 2, 2},
        {5, "=-3", 2, 2, 2},
        {5, "= - 3", 2, 2, 2},
        {5, "=0", 0, 0, 0},
        {-7, "=0", 0, 0, 0},
        {INT_MAX, "=0", 0, 0, 0},
        {5, "=7", 7, 7, 7},
        {9, "=7", 9, 9, 9},
        {5, "+7", 7, 7, 7},
        {5, "-*", -1, -1, -1},
        {5, "=-*", -1, -1, -1},
        {5, "-", -1, -1, -1},
        {-5, "*", INT_MAX, INT_MAX, INT_MAX},
        {-5, "=*", INT_MAX, INT_MAX, INT_MAX},
        {-5, "+*", INT_MAX, INT_MAX, INT_MAX},
        {-5, "=+*", INT_MAX, INT_MAX, INT_MAX},
        {-5, "+", INT_MAX, INT_MAX, INT_MAX},
        {-5, "+99999999999", INT_MAX, INT_MAX, INT_MAX},
        {5, "-99999999999", 5, 5, 5},
        {5, "=", 0, 0, 0},
        {5, "e=-3", 2, 5, 5},
        {5, "error -3", 2, 5, 5},
        {5, "w=0", 5, 0, 5},
        {5, "iNFO=9", 5, 5, 9},
        {5, "e w=0", 5, 0, 5},
        // A ";" comment keeps the level word's link to the value.
        {5, "e ; note\n=0", 0, 5, 5},
        {5, "e // note\n=0", 0, 5, 5},
        // A "#" comment breaks it: the value applies to all three levels.
        {5, "e # note\n=0", 0, 0, 0},
        // So does an unknown token.
        {5, "e x =0", 0, 0, 0},
        // "#" at a line's end takes the whole next line into the comment.
        {5, "=0 #\n=9\n", 0, 0, 0},
        {5, "=0 #word\n=9\n=2", 2, 2, 2},
    };
    for (const Arithmetic& c : cases) {
        SCOPED_TRACE(c.rule);
        set_bounds("x", c.bound, c.bound, c.bound);
        apply(std::string("[x] ") + c.rule);
        EXPECT_EQ(filter("x").m_bounds[0], c.error);
        EXPECT_EQ(filter("x").m_bounds[1], c.warning);
        EXPECT_EQ(filter("x").m_bounds[2], c.info);
    }
}

TEST_F(LogRulesTest, Names) {
    const std::pair<const char*, const char*> cases[] = {
        {"[Game.ObjDrawer]", "Game.ObjDrawer"},
        {"[  spaced name  ]", "spaced name  "},
        {"[\"quoted ] name\"]", "quoted "},
        {"[\"a b\"]", "a b"},
        {"['single']", "single"},
        {"[a\\]b]", "a]b"},
        {"[tab\\there]", "tab\there"},
        {"[\\x]", "\\x"}, // the first character stands as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        apply(std::string(c.first) + " =-42");
        const LogFilter* f = find_log_filter(c.second);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->m_bounds[0], 41);
    }
    // A name alone makes its filter, as a copy of the default filter (named filters are never
    // removed, so each run of this test needs a new name).
    static int runs = 0;
    const std::string name = "brand.new." + std::to_string(++runs);
    set_bounds("*", 3, 4, 5);
    ASSERT_EQ(find_log_filter(name), nullptr);
    apply("[" + name + "]");
    ASSERT_NE(find_log_filter(name), nullptr);
    EXPECT_EQ(find_log_filter(name)->m_bounds[2], 5);
}

TEST_F(LogRulesTest, MasterAndDefaultFilters) {
    set_bounds("!", -1, -1, -1);
    set_bounds("*", -1, -1, -1);
    set_bounds("a", 7, 7, 7);
    apply("[!] e=* [*] w=3");
    EXPECT_EQ(log_master_filter().m_bounds[0], INT_MAX);
    EXPECT_EQ(log_master_filter().m_bounds[1], -1);
    EXPECT_EQ(log_default_filter().m_bounds[1], 3);
    // A "*" rule resets every named filter to the default.
    EXPECT_EQ(filter("a").m_bounds[0], -1);
    EXPECT_EQ(filter("a").m_bounds[1], 3);
}

TEST_F(LogRulesTest, UnknownAndReservedTokensAreSkippedWithOneWarning) {
    set_bounds("x", 5, 5, 5);
    set_bounds("y", 5, 5, 5);
    EXPECT_EQ(apply("[x] =0\nX += 5 -=* / [y] =0"), 4);
    EXPECT_EQ(filter("x").m_bounds[0], 0);
    EXPECT_EQ(filter("y").m_bounds[0], 0);
    EXPECT_EQ(warnings.str(),
              "rules.ini:2: warning: 4 log rule token(s) ignored, the first being 'X'\n");

    EXPECT_EQ(apply("[x] =3"), 0);
    EXPECT_EQ(warnings.str(), "");
}

} // namespace
} // namespace tarvo
