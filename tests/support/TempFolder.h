#pragma once
// Folders and environment of a test's own: a temporary folder removed afterwards, the same with
// the per-user folder pointed into it, and an environment variable set for a scope.
#include <string>

namespace tarvo::test {

// A folder of its own under the system's temporary folder ("<tmp>/<prefix>-XXXXXX"), removed
// with everything in it when the object goes. path() is empty when it could not be made.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "tarvo-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

    // Writes a file (and its folders) directly, behind the OS layer's back.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

private:
    std::string m_path;
};

// Sets or removes an environment variable for a scope; the old value comes back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// A temporary folder whose sub-folder (made here) is the per-user folder: XDG_DATA_HOME points
// at it while the object lives, so nothing a test saves reaches the real one.
// An empty folder of the test's own as the current folder (the program's folder of the code
// under test) while the object lives: what the test then finds there is its own, whatever the
// tests running beside it write into theirs.
class ScopedCurrentFolder : public TempFolder {
public:
    ScopedCurrentFolder();
    ~ScopedCurrentFolder();

private:
    std::string m_previous;
};

class TempHome : public TempFolder {
public:
    explicit TempHome(const std::string& home = "home", const std::string& prefix = "tarvo-home");

    // The per-user folder (XDG_DATA_HOME).
    const std::string& home() const { return m_home; }

private:
    std::string m_home;
    ScopedEnv m_env;
};

} // namespace tarvo::test
