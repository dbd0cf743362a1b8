#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationClip;
class AnimatorController;
class LoadReport;

// Reads animation clips and state machines (both register as ".json" assets).
//
// Clip:  {"name": "Pulse", "length": 1.0, "loop": true,
//         "curves": [{"path": "Icon", "type": "Transform", "property": "localScale.x", "curve": [[0, 1], [0.5, 1.2], [1, 1]]},
//                    {"path": "", "type": "Image", "property": "color.a", "curve": {"linear": [0, 0, 0.3, 1]}}]}
//   length defaults to the last key's time; curves take any form of a curve field (AnimationCurve.h).
// State machine:
//   {"parameters": [{"name": "running", "type": "bool"}, {"name": "animSpeed", "type": "float", "default": 1},
//                   {"name": "State", "type": "int"}, {"name": "Walk", "type": "trigger"}],
//    "layers": [{"name": "Base", "default": "Idle",
//                "states": [{"name": "Idle", "clip": "anim/idle.json"},
//                           {"name": "Run", "clip": {...a clip...}, "loop": true, "speed": 1, "speedParameter": "animSpeed"},
//                           {"name": "Wait", "length": 2}],
//                "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "running", "mode": "If"}]},
//                                {"from": "Any", "to": "Idle", "conditions": [{"parameter": "State", "mode": "Equals", "threshold": 0}]},
//                                {"from": "Wait", "to": "Idle", "exitTime": 1, "offset": 0}]}]}
//   A single layer may be written without "layers": "states", "transitions" and "default" at the top.
//   Condition modes: If, IfNot (bool, trigger), Greater, Less (float, int), Equals, NotEqual (int).
// A fault is reported as "FILE: JSON.PATH: what was wrong"; the faulty part is left out, the rest loads.
class AnimatorControllerLoader {
public:
    static std::shared_ptr<AnimatorController> Load(const std::string& contentPath, const std::string& filePath);
    static std::shared_ptr<AnimatorController> Load(const nlohmann::json& document, LoadReport& report, const std::string& defaultName);
    static std::shared_ptr<AnimationClip> LoadClip(const std::string& contentPath, const std::string& filePath);
    // path: where the clip sits in the document ("" for a clip file, "layers[0].states[1].clip" inline).
    static std::shared_ptr<AnimationClip> LoadClip(const nlohmann::json& clip, LoadReport& report, const std::string& path,
                                                   const std::string& defaultName);
};

}  // namespace engine
