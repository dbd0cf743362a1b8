#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The key-value preference store of the running engine's context: 32-bit integers, floats and texts by key, persisted as
// "prefs.json" in the persistent data folder. Loaded on first use; written atomically on Save.
// A missing file is an empty store; an unreadable or corrupt one is logged once, kept aside with a
// ".corrupt" suffix, and the store starts empty. Main thread only.
class PlayerPrefs {
public:
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value>;
    // The file's text as values, or what is wrong with it ("" when nothing is). With badEntries, an
    // entry no setter could have written is left out and named there, and the others are read.
    static std::string Parse(std::string_view bytes, Values& out, std::vector<std::string>* badEntries = nullptr);
    static std::string Encode(const Values& values);

    // Forget the loaded state (the next use reads the file of the current data folder again).
    static void Unload();
    static std::string FilePath();

    struct State {
        Values values;
        bool loaded = false;
    };

private:
    static State& S();
    static Values& Loaded();  // the current context's values, read from the file on first use
};

}  // namespace engine
