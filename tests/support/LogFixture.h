#pragma once
// Logging is process-wide: every test that logs starts from the filters' first bounds, with
// its rules file and its log file in a folder of its own, and with message boxes answered.
#include "tests/support/TempFolder.h"

#include "base/log/Log.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarvo::test {

// The log file is UTF-8, also for the game's texts in its code page: a text to look for in it,
// written in either, as the log writes it.
inline std::string as_logged(const std::string& text) {
    return os::utf8_or_cp1251_to_utf8(text);
}

class LogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        // Nothing passes until the rules file says so.
        testing_reset_log(rules_path(), log_path());
        os::set_message_box_hook([this](const os::MessageBoxRequest& box) {
            boxes.push_back(box);
            return box_answer ? box_answer(box) : os::id_ok;
        });
    }
    void TearDown() override {
        os::set_message_box_hook(nullptr);
        // Nothing may stay open in the folder that is about to go.
        testing_reset_log("", "");
    }

    std::string rules_path() const { return dir / "run.log.ini"; }
    std::string log_path() const { return dir / "run.log"; }
    std::string log_text() const { return dir.read("run.log"); }
    bool log_exists() const { return os::path_exists(log_path()); }
    // How often a text stands in the log.
    std::size_t log_count(const std::string& logged) const {
        const std::string what = as_logged(logged);
        const std::string text = log_text();
        std::size_t n = 0;
        for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
            ++n;
        return n;
    }

    // The rules file, read at the first record attempt.
    void start_logging(const std::string& rules) { dir.write("run.log.ini", rules); }

    test::TempFolder dir;
    std::vector<os::MessageBoxRequest> boxes;
    std::function<int(const os::MessageBoxRequest&)> box_answer;
};

} // namespace tarvo::test
