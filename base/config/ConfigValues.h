#pragma once
// Configuration stores and the typed configuration values declared as globals beside the code
// that reads them. Every ConfigValueReadOnly registers with the application store; at start-up
// the store is loaded, every value synchronised (a missing key gets its default) and the file
// written back when keys were added, so it always lists every key the program knows.
#include "base/config/ConfigAttribute.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::popcap {

class BasicConfigValue {
public:
    virtual ~BasicConfigValue() = default;
    // Reads the value from the application store; true when its default had to be added.
    virtual bool sync() = 0;
};

class ConfigValues {
public:
    using Entry = std::pair<std::string, ConfigAttribute>;
    using Entries = std::vector<Entry>;

    void register_value(BasicConfigValue* value) { m_values.push_back(value); }

    // Clears the nodes (registered values stay); false when the file cannot be opened. A
    // damaged element is logged with its file and line and skipped; the rest is read.
    bool load(const std::string& path);
    // The first damaged place of the file last loaded ("<file>(<line>): <what>"), or empty.
    const std::string& damage() const { return m_damage; }
    // Synchronises every registered value; true when any of them added its default.
    bool sync_values();
    // Writes every node; false (with an error record) when the file cannot be written, or when
    // the store holds a damaged file that could not be kept aside (see keep_loaded_file).
    bool save(const std::string& path) const;
    // Whether save may write over the file last loaded: a damaged file whose copy could not be
    // made is never written over, at start-up or at exit, since that would lose the elements
    // that could not be read.
    void set_keep_loaded_file(bool keep) { m_keep_loaded_file = keep; }

    bool exists(const std::string& key) const { return find(key) != nullptr; }
    // The first entry of the key's node with the key's attribute name, or null.
    const ConfigAttribute* find(const std::string& key) const;
    ConfigAttribute* find(const std::string& key);
    // Appends an entry without looking for an existing one.
    void add(const std::string& key, const ConfigAttribute& value);

    // The key's value as T, or the fallback when the key is missing. A text that does not
    // convert is replaced by the fallback with a warning, so the next save repairs the file.
    template <class T> T get(const std::string& key, const T& fallback);
    // Replaces the first entry's text, or adds the key.
    template <class T> void set(const std::string& key, const T& value);

    const std::map<std::string, Entries>& nodes() const { return m_nodes; }

private:
    std::vector<BasicConfigValue*> m_values;
    std::map<std::string, Entries> m_nodes;
    std::string m_damage;
    bool m_keep_loaded_file = false;
};

// Copies a damaged file to "<path>.damaged" (or "<path>.damaged-2", ... when that name is
// taken by another copy) before it is written over; answers the copy's path, empty when no
// copy could be made.
std::string keep_damaged_file(const std::string& path);

// Splits "node/@name" at its last "@" into the node path and the attribute name.
std::pair<std::string, std::string> split_config_key(const std::string& key);

// The application store, where every ConfigValueReadOnly registers, and the user store.
ConfigValues& app_config_values();
ConfigValues& user_config_values();

// Logs that a stored text does not convert and that the fallback is used instead.
void warn_config_fallback(const std::string& key, const std::string& text, const char* what);
// Logs that a stored number lies outside [min, max] and that the default is used instead.
void warn_config_range(const std::string& key, const std::string& text, const std::string& min,
                       const std::string& max);

template <class T> T ConfigValues::get(const std::string& key, const T& fallback) {
    ConfigAttribute* a = find(key);
    if (!a)
        return fallback;
    try {
        return a->as<T>();
    } catch (const std::exception& e) {
        warn_config_fallback(key, a->text(), e.what());
        *a = fallback;
        return fallback;
    }
}

template <class T> void ConfigValues::set(const std::string& key, const T& value) {
    if (ConfigAttribute* a = find(key)) {
        *a = value;
        return;
    }
    ConfigAttribute a;
    a = value;
    add(key, a);
}

template <class T> class ConfigValueReadOnly : public BasicConfigValue {
public:
    ConfigValueReadOnly(const std::string& key, const T& default_value)
        : m_default(default_value), m_value(), m_key(key) {
        app_config_values().register_value(this);
    }
    // A number with a sane range: a stored value outside [min, max] (or not a number at all)
    // reads as the default, with a warning; the file keeps the player's text.
    ConfigValueReadOnly(const std::string& key, const T& default_value, const T& min, const T& max)
        : m_default(default_value), m_value(), m_key(key), m_ranged(true), m_min(min), m_max(max) {
        app_config_values().register_value(this);
    }
    // A copy is not registered.
    ConfigValueReadOnly(const ConfigValueReadOnly& other)
        : BasicConfigValue(), m_default(other.m_default), m_value(other.m_value),
          m_key(other.m_key), m_ranged(other.m_ranged), m_min(other.m_min), m_max(other.m_max) {}
    ConfigValueReadOnly& operator=(const ConfigValueReadOnly&) = delete;

    // The value read at the last synchronisation.
    const T& value() const { return m_value; }
    operator const T&() const { return m_value; }
    const T& default_value() const { return m_default; }
    const std::string& key() const { return m_key; }

    bool sync() override {
        ConfigValues& store = app_config_values();
        bool added = false;
        if (!store.exists(m_key)) {
            store.set(m_key, m_default);
            added = true;
        }
        ConfigAttribute* a = store.find(m_key);
        try {
            m_value = a->as<T>();
        } catch (const std::exception& e) {
            // A value the player mistyped must not stop the game: the default replaces it
            // and the file is written again.
            warn_config_fallback(m_key, a->text(), e.what());
            *a = m_default;
            m_value = m_default;
            added = true;
        }
        // Written so that NaN fails too.
        if (m_ranged && !(m_value >= m_min && m_value <= m_max)) {
            ConfigAttribute min, max;
            min = m_min;
            max = m_max;
            warn_config_range(m_key, a->text(), min.text(), max.text());
            m_value = m_default;
        }
        return added;
    }

private:
    T m_default;
    T m_value;
    std::string m_key;
    bool m_ranged = false;
    T m_min{};
    T m_max{};
};

// "debug/@cheating": the cheat keys of the game and its mini-games.
extern ConfigValueReadOnly<bool> config_debug_cheating;

// The start-up sequence of the configuration files: the application file is loaded, every
// declared value synchronised and the file written back when keys were added or repaired; the
// user file is read from the per-user path (else from the fallback beside the program) and
// written to the per-user path every run.
void load_config_files(const std::string& app_path, const std::string& user_path,
                       const std::string& fallback_user_path);

} // namespace tarvo::popcap
