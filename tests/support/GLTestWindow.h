#pragma once
// An SDL window with OpenGL for tests of the OpenGL device. Under ctest the gl tests run with
// SDL's offscreen driver (EGL on Mesa, no X server) and TARVO_REQUIRE_GL set, so a missing GL
// fails them; run by hand without it, a machine without GL skips them with a message.
// TARVO_GL_TEST_DRIVER picks another SDL driver (x11 under xvfb-run, for a real window).
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace tarvo::test {

class GLTestWindow {
public:
    GLTestWindow(int width, int height) {
        if (const char* driver = std::getenv("TARVO_GL_TEST_DRIVER"))
            setenv("SDL_VIDEODRIVER", driver, 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            m_error = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        // The GL driver's worker threads end before the leak checker stops the world at exit
        // (it runs after this, being registered earlier).
        static const bool quit_at_exit = (std::atexit(quit_video), true);
        (void)quit_at_exit;
        m_window = SDL_CreateWindow("tarvo gl test", 0, 0, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!m_window)
            m_error = std::string("SDL window: ") + SDL_GetError();
    }
    ~GLTestWindow() {
        pin_libraries();
        if (m_window)
            SDL_DestroyWindow(m_window);
        // SDL video stays up until exit: the driver is loaded once per process.
    }
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    SDL_Window* window() const { return m_window; }
    const std::string& error() const { return m_error; }

    // Keeps every shared library loaded so far (the GL driver among them) until exit, so that
    // the leak checker can name the driver's own allocations and the suppressions match.
    static void pin_libraries() {
        std::ifstream maps("/proc/self/maps");
        std::set<std::string> seen;
        for (std::string line; std::getline(maps, line);) {
            const auto at = line.find('/');
            if (at == std::string::npos || line.find(".so", at) == std::string::npos)
                continue;
            const std::string path = line.substr(at);
            if (seen.insert(path).second)
                dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }

    // At exit, before the leak check: the GL driver and its threads go down.
    static void quit_video() {
        pin_libraries();
        SDL_Quit();
    }

    // Called when no GL device could be made: a failure where GL is required, else a skip.
    static bool required() { return std::getenv("TARVO_REQUIRE_GL") != nullptr; }

private:
    SDL_Window* m_window = nullptr;
    std::string m_error;
};

} // namespace tarvo::test

// Ends the test when GL is unavailable: fails under ctest, skips loudly otherwise.
#define TARVO_NEED_GL(ok, why)                                                                     \
    do {                                                                                           \
        if (!(ok)) {                                                                               \
            if (::tarvo::test::GLTestWindow::required())                                           \
                FAIL() << "OpenGL is required here but unavailable: " << (why);                    \
            std::fprintf(stderr, "*** SKIPPING OpenGL test: %s\n", std::string(why).c_str());      \
            GTEST_SKIP() << "no OpenGL: " << (why);                                                \
        }                                                                                          \
    } while (0)
