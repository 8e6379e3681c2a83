/*
 * Runs an application without real screens and keeps what reaches it for a test to check. The app
 * hands out a screen stack that writes messages and step counts straight into the app's own public
 * members, so a test reads them there and needs no access to the stack. The plain flags on the app
 * are the test's controls over its answers.
 */
#pragma once
// A temporary per-user folder and a shell application with a recording screen stack.
#include "popcap/App.h"
#include "popcap/AppScreenSystem.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace apptest {

// A temporary folder with the per-user folder (its "home") inside it.
using TempHome = tarvo::test::TempHome;

struct Delivered {
    std::uint32_t message, wparam, lparam;
    bool operator==(const Delivered& o) const {
        return message == o.message && wparam == o.wparam && lparam == o.lparam;
    }
};

class RecordingScreens : public tarvo::popcap::AppScreenSystem {
public:
    explicit RecordingScreens(std::vector<Delivered>* log, int* steps)
        : m_log(log), m_steps(steps) {}
    // Counts calls only; the elapsed time is dropped, so three calls give 3 whatever their length.
    void calculate(float) override { ++*m_steps; }
    void process_message(std::uint32_t m, std::uint32_t w, std::uint32_t l) override {
        m_log->push_back({m, w, l});
    }

private:
    // Borrowed, not owned: both targets must outlive the last call made to this object.
    std::vector<Delivered>* m_log;
    int* m_steps;
};

class TestApp : public tarvo::popcap::App {
public:
    TestApp() {
        mCompanyName = "Tarvo77";
        mProdName = "AppTest";
        mRegKey = "Tarvo77\\AppTest";
        set_product_folder_postfix("Tarvo77/AppTest/");
        // Test processes run side by side: each writes its own configuration file.
        set_config_name("apptest-" + std::to_string(::getpid()));
        mWidth = 320;
        mHeight = 240;
    }
    ~TestApp() override {
        // With the error code, a failed removal is not thrown; an exception leaving a destructor
        // would end the process.
        std::error_code ignored;
        std::filesystem::remove(app_config_path(), ignored);
    }
    bool should_quit() override { return quit; }
    using tarvo::popcap::App::frame_due;
    tarvo::popcap::AppScreenSystem* create_screen_system() override {
        // The flag is read only here, so changing it later leaves an existing stack as it is.
        return with_screens ? new RecordingScreens(&delivered, &steps) : nullptr;
    }
    bool CanClose() override {
        ++close_asks;
        return can_close;
    }
    void closing_without_asking() override { ++unasked_closes; }
    bool layout_editor_active() const override { return editor; }

    bool quit = false;
    bool with_screens = true;
    bool can_close = true;
    bool editor = false;
    int close_asks = 0;
    int unasked_closes = 0;
    int steps = 0;
    std::vector<Delivered> delivered;
};

} // namespace apptest
