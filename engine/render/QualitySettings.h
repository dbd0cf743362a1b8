#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The ordered quality levels (index 0 the lowest) and the current one. Each level says how the frame is
// rendered: the render scale (frame size relative to the screen) and multisampling.
//
// Content settings give the levels as JSON:
//   {"levels": [{"name": "Low", "renderScale": 0.5, "antiAliasing": 0}, ...], "default": 1}
// renderScale is clamped to [0.1, 2]; antiAliasing is 0 (off), 2, 4 or 8 samples.
class QualitySettings {
public:
    struct Level {
        std::string name;
        float renderScale = 1.0f;
        int antiAliasing = 0;
    };

    // Starts with built-in levels "Low", "Medium", "High" at "High" until content replaces them.
    QualitySettings();

    // The running engine's levels, which the scene renderer follows and adaptive quality changes.
    static QualitySettings& Current();

    // Replaces the levels and sets the current one to the default. On bad input returns false with error
    // naming what was wrong, and keeps the levels it had.
    [[nodiscard]] bool Load(const nlohmann::json& settings, std::string& error);
    [[nodiscard]] bool LoadFile(const std::string& path, std::string& error);

    int LevelCount() const { return static_cast<int>(levels.size()); }
    std::vector<std::string> Names() const;
    const std::vector<Level>& Levels() const { return levels; }
    int GetQualityLevel() const { return current; }
    const Level& CurrentLevel() const { return levels[static_cast<std::size_t>(current)]; }

    // Out-of-range indices are clamped (and logged). Without applyExpensiveChanges a change of
    // multisampling waits until the frame targets are next rebuilt for another reason.
    void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    void IncreaseLevel(bool applyExpensiveChanges = true);
    void DecreaseLevel(bool applyExpensiveChanges = true);

    // The phone's battery saver holds the level it set; adaptive quality leaves a held level alone,
    // as frames at a level forced low say nothing about what the device can do.
    void SetHeld(bool hold) { held = hold; }
    bool Held() const { return held; }

    float RenderScale() const { return CurrentLevel().renderScale; }
    // Samples the frame is rendered with now (1 = off).
    int AntiAliasingSamples() const { return appliedAntiAliasing; }
    // Called by the renderer when it rebuilds its frame targets anyway: deferred changes take effect.
    void ApplyPendingChanges();
    // Changes whenever what rendering depends on changes, so renderers rebuild only then.
    unsigned int Version() const { return version; }

private:
    static int Samples(int antiAliasing) { return antiAliasing >= 2 ? antiAliasing : 1; }
    std::vector<Level> levels;
    int current = 0;
    int appliedAntiAliasing = 1;
    unsigned int version = 1;
    bool held = false;
};

} // namespace engine
