/*
 * Turns JSON into animator controllers and clips, reporting problems at their JSON path and
 * keeping whatever is still usable. The file overloads read the document and pass it to the JSON
 * overloads, which the rest of the loading shares. Parameters are read first, then a layer's
 * states, then its default and transitions, because later parts refer to earlier ones by name and
 * are stored as indices. Small readers return false or null for an entry to be dropped, and one
 * LoadReport runs through all the calls. A null result is left for documents that are no state
 * machine or clip at all, or for an exception.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldLoadContext.h"
#include "engine/core/JsonText.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Lets the curve field reader report into a file's report at the right JSON path.
class ReportContext : public FieldLoadContext {
public:
    // Keeps a reference to the report, so the context must not outlive it. LoadClip creates one
    // per curve, starting at that curve's path.
    ReportContext(LoadReport& into, std::string at) : report(into), path(std::move(at)) {}
    void Fail(const std::string& expected) override { report.Error(path, expected); }
    // Curve keys are plain numbers, so a reference or asset in them is reported as an error and
    // resolves to null.
    Object* ResolveReference(const json&, const std::type_info&, bool) override {
        Fail("a reference cannot be named here");
        return nullptr;
    }
    std::shared_ptr<void> ResolveAsset(const json&, const std::type_info&) override {
        Fail("an asset cannot be named here");
        return nullptr;
    }
    void PushPath(const std::string& step) override {
        // Saves the whole path instead of cutting the last step off again later, so PopPath
        // restores it exactly whatever form Join gave it.
        stack.push_back(path);
        path = LoadReport::Join(path, step);
    }
    void PopPath() override {
        // Needs a matching PushPath before it; back() on an empty stack is undefined.
        path = stack.back();
        stack.pop_back();
    }

private:
    LoadReport& report;
    std::string path;
    std::vector<std::string> stack;
};

// Reports misspelt keys but drops nothing, so the rest of the object still loads. The argument
// must be a JSON object, because array elements have no key(); callers test that first.
void CheckKeys(const json& object, std::initializer_list<const char*> known, const std::string& path, LoadReport& report) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        std::string names;
        for (const char* k : known) {
            ok = ok || it.key() == k;
            // Collects the known names in the same pass, so that the message can list what would
            // have been accepted.
            names += (names.empty() ? "" : ", ") + std::string(k);
        }
        if (!ok) report.Error(LoadReport::Join(path, it.key()), "unknown key (expected one of " + names + ")");
    }
}

// Returns true only when out was written. False means either absent, which is silent, or wrong,
// which is reported here; callers that require the key therefore check contains() before adding
// their own message, to avoid a second error for one mistake. An empty text counts as wrong, and
// out keeps its earlier value.
bool ReadText(const json& object, const char* key, std::string& out, const std::string& path, LoadReport& report) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_string() && !it->get<std::string>().empty()) {
        out = it->get<std::string>();
        return true;
    }
    report.Error(LoadReport::Join(path, key), "expected a non-empty text, got " + it->dump());
    return false;
}

// Follows the same contract as ReadText, so a caller can put its default into out first and ignore
// the result. Whole numbers are accepted too and become floats.
bool ReadNumber(const json& object, const char* key, float& out, const std::string& path, LoadReport& report) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_number()) {
        out = it->get<float>();
        return true;
    }
    report.Error(LoadReport::Join(path, key), "expected a number, got " + it->dump());
    return false;
}

bool ReadBool(const json& object, const char* key, bool& out, const std::string& path, LoadReport& report) {
    auto it = object.find(key);
    if (it == object.end()) return false;
    // Numbers do not pass as flags: 0 and 1 are reported like any other wrong value.
    if (it->is_boolean()) {
        out = it->get<bool>();
        return true;
    }
    report.Error(LoadReport::Join(path, key), "expected true or false, got " + it->dump());
    return false;
}

// Null stands for both an absent key and a value that is no list; a caller that must tell them
// apart asks contains(). The pointer leads into the document and is valid as long as that is.
const json* ReadList(const json& object, const char* key, const std::string& path, LoadReport& report) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (it->is_array()) return &*it;
    report.Error(LoadReport::Join(path, key), "expected a list");
    return nullptr;
}

// The path of one list element, joined in two steps: the key, then the index in brackets such as
// [2].
std::string Item(const std::string& path, const char* key, size_t i) {
    return LoadReport::Join(LoadReport::Join(path, key), "[" + std::to_string(i) + "]");
}

// False means the parameter is left out. A wrong default is milder: it is reported and the
// parameter stays with the struct's 0 or false, so conditions naming it still resolve.
bool ReadParameter(const json& p, AnimatorControllerParameter& out, const std::string& path, LoadReport& report) {
    if (!p.is_object()) {
        report.Error(path, "expected a parameter {\"name\": ..., \"type\": \"bool\" | \"int\" | \"float\" | \"trigger\"}");
        return false;
    }
    CheckKeys(p, {"name", "type", "default"}, path, report);
    std::string type;
    if (!ReadText(p, "name", out.name, path, report)) {
        if (!p.contains("name")) report.Error(path, "a parameter needs a name");
        return false;
    }
    // No type means float. A type that is a text but not one of the four words is refused further
    // down instead, since guessing would change how conditions read the parameter.
    if (!ReadText(p, "type", type, path, report)) type = "float";
    auto d = p.find("default");
    bool badDefault = false;
    if (type == "float") {
        out.type = AnimatorControllerParameterType::Float;
        if (d != p.end()) { if (d->is_number()) out.defaultFloat = d->get<float>(); else badDefault = true; }
    } else if (type == "int") {
        out.type = AnimatorControllerParameterType::Int;
        // The JSON type decides here: 3 is accepted, but 3.0 is a floating-point value and is
        // reported.
        if (d != p.end()) { if (d->is_number_integer()) out.defaultInt = d->get<int>(); else badDefault = true; }
    } else if (type == "bool" || type == "trigger") {
        out.type = type == "bool" ? AnimatorControllerParameterType::Bool : AnimatorControllerParameterType::Trigger;
        if (d != p.end()) { if (d->is_boolean()) out.defaultBool = d->get<bool>(); else badDefault = true; }
    } else {
        report.Error(LoadReport::Join(path, "type"), "expected \"bool\", \"int\", \"float\" or \"trigger\", got \"" + type + "\"");
        return false;
    }
    // badDefault is set only where the key was found, so d can be dereferenced.
    if (badDefault) report.Error(LoadReport::Join(path, "default"), "expected a " + type + " value, got " + d->dump() + "; the default is used");
    return true;
}

// Null is not fatal to the state: ReadLayer keeps it without a clip, so its index and the
// transitions to it still work.
std::shared_ptr<const AnimationClip> ReadStateClip(const json& v, LoadReport& report, const std::string& path, const std::string& stateName) {
    if (v.is_string()) {
        std::string why;
        // A text names a clip that is an asset of its own, fetched through the database; why
        // carries the reason into the message.
        auto clip = AssetDatabase::Instance().Load<AnimationClip>(v.get<std::string>(), &why);
        if (!clip) report.Error(path, "no AnimationClip asset at " + JsonText::Quote(v) + ": " + why);
        return clip;
    }
    // An inline clip takes the state's name unless it has one, and its errors go into this file's
    // report below the state's path.
    if (v.is_object()) return AnimatorControllerLoader::LoadClip(v, report, path, stateName);
    report.Error(path, "expected the content path of a clip or a clip {\"curves\": [...]}");
    return nullptr;
}

// Translates the parameter's name into an index and checks that the mode suits its type, so that
// ConditionHolds can index and compare without checks. On false the caller gives up the whole
// transition.
bool ReadCondition(const json& c, const std::vector<AnimatorControllerParameter>& params,
                   AnimatorCondition& out, const std::string& path, LoadReport& report) {
    if (!c.is_object()) {
        report.Error(path, "expected a condition {\"parameter\": ..., \"mode\": ..., \"threshold\": ...}");
        return false;
    }
    CheckKeys(c, {"parameter", "mode", "threshold"}, path, report);
    std::string name;
    std::string mode;
    if (!ReadText(c, "parameter", name, path, report)) {
        if (!c.contains("parameter")) report.Error(path, "a condition needs a parameter");
        return false;
    }
    // The struct starts with index 0, which is a real parameter, so -1 is set first to recognise a
    // name that was not found.
    out.parameter = -1;
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == name) out.parameter = static_cast<int>(i);
    if (out.parameter < 0) {
        report.Error(LoadReport::Join(path, "parameter"), "no parameter named \"" + name + "\"");
        return false;
    }
    auto type = params[static_cast<size_t>(out.parameter)].type;
    bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
    // A bool or trigger without a mode is tested for being true. A number has no such natural
    // default: the empty text matches no row of the table and ends in the error at the bottom.
    if (!ReadText(c, "mode", mode, path, report)) mode = flag ? "If" : "";
    struct Mode {
        const char* name;
        AnimatorConditionMode mode;
        bool forFlags;
        bool forFloat;
    };
    // forFlags marks modes for bools and triggers, forFloat those for floats. Ints need no column
    // of their own, since they take each mode that is not for flags.
    static constexpr Mode modes[] = {
        {"If", AnimatorConditionMode::If, true, false},          {"IfNot", AnimatorConditionMode::IfNot, true, false},
        {"Greater", AnimatorConditionMode::Greater, false, true}, {"Less", AnimatorConditionMode::Less, false, true},
        {"Equals", AnimatorConditionMode::Equals, false, false},  {"NotEqual", AnimatorConditionMode::NotEqual, false, false},
    };
    for (const Mode& m : modes) {
        if (mode != m.name) continue;
        // Equals on an int fits because forFlags is false; on a float it fails because forFloat is
        // false, which keeps exact float comparison out of content. Greater fits both, and If fits
        // neither.
        bool fits = flag ? m.forFlags : type == AnimatorControllerParameterType::Int ? !m.forFlags : m.forFloat;
        if (!fits) {
            report.Error(LoadReport::Join(path, "mode"), "mode " + mode + " does not test a " +
                         (flag ? "bool or trigger" : type == AnimatorControllerParameterType::Int ? "int" : "float") + " parameter");
            return false;
        }
        out.mode = m.mode;
        // Numbers cannot be tested without a threshold, while flags have no use for one and skip
        // this.
        if (!flag && !ReadNumber(c, "threshold", out.threshold, path, report)) {
            if (!c.contains("threshold")) report.Error(path, "mode " + mode + " needs a threshold");
            return false;
        }
        return true;
    }
    report.Error(LoadReport::Join(path, "mode"), "expected If, IfNot, Greater, Less, Equals or NotEqual, got \"" + mode + "\"");
    return false;
}

// Searches the states kept so far, so the index is the one the finished layer uses.
int StateIndex(const std::vector<AnimatorState>& states, const std::string& name) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Fills layer in an order that matters: states first, since the default and the transitions are
// looked up among them. Skipped states leave no gap: if the second of three is bad, the third gets
// index 1, so positions in the JSON list must not be used as state indices.
void ReadLayer(const json& l, const std::vector<AnimatorControllerParameter>& params, AnimatorControllerLayer& layer,
               const std::string& path, LoadReport& report, bool topLevel) {
    // With topLevel the document itself is the layer. Its keys were checked by Load, and its
    // "name" belongs to the controller, so neither is handled here.
    if (!topLevel) CheckKeys(l, {"name", "default", "states", "transitions"}, path, report);
    if (!topLevel && !ReadText(l, "name", layer.name, path, report)) layer.name = "Base Layer";
    if (const json* states = ReadList(l, "states", path, report)) {
        for (size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            std::string at = Item(path, "states", i);
            if (!s.is_object()) {
                report.Error(at, "expected a state {\"name\": ..., \"clip\": ...}");
                continue;
            }
            CheckKeys(s, {"name", "clip", "length", "loop", "speed", "speedParameter"}, at, report);
            AnimatorState state;
            if (!ReadText(s, "name", state.name, at, report)) {
                if (!s.contains("name")) report.Error(at, "a state needs a name");
                continue;
            }
            // The first state of a name wins. A second one could not be reached by a name lookup
            // anyway, which returns the first match.
            if (StateIndex(layer.states, state.name) >= 0) {
                report.Error(LoadReport::Join(at, "name"), "a second state named \"" + state.name + "\"");
                continue;
            }
            if (auto c = s.find("clip"); c != s.end()) state.clip = ReadStateClip(*c, report, LoadReport::Join(at, "clip"), state.name);
            // The clip's values go in before the state's own keys are read, so that "loop" below
            // can override the clip's flag. The length cannot be overridden.
            if (state.clip) {
                state.length = state.clip->Length();
                state.loop = state.clip->IsLooping();
            }
            // Read into a copy, so a refused length leaves the state's own value in place.
            float length = state.length;
            if (ReadNumber(s, "length", length, at, report)) {
                if (state.clip) report.Error(LoadReport::Join(at, "length"), "a state with a clip takes the clip's length");
                else if (length > 0) state.length = length;
                else report.Error(LoadReport::Join(at, "length"), "expected a length above 0 seconds");
            }
            ReadBool(s, "loop", state.loop, at, report);
            ReadNumber(s, "speed", state.speed, at, report);
            std::string speedParameter;
            if (ReadText(s, "speedParameter", speedParameter, at, report)) {
                for (size_t p = 0; p < params.size(); ++p)
                    if (params[p].name == speedParameter) state.speedParameter = static_cast<int>(p);
                // After either error the state stays and plays at its plain speed, since -1 means
                // no parameter. An int is accepted because EffectiveSpeed converts it.
                if (state.speedParameter < 0)
                    report.Error(LoadReport::Join(at, "speedParameter"), "no parameter named \"" + speedParameter + "\"");
                else if (params[static_cast<size_t>(state.speedParameter)].type != AnimatorControllerParameterType::Float &&
                         params[static_cast<size_t>(state.speedParameter)].type != AnimatorControllerParameterType::Int) {
                    report.Error(LoadReport::Join(at, "speedParameter"), "\"" + speedParameter + "\" is not a float parameter");
                    state.speedParameter = -1;
                }
            }
            layer.states.push_back(std::move(state));
        }
    }
    std::string defaultState;
    if (ReadText(l, "default", defaultState, path, report)) {
        // Without a "default" key the layer starts in its first state, and an unknown name falls
        // back to the same index 0 after the report.
        layer.defaultState = StateIndex(layer.states, defaultState);
        if (layer.defaultState < 0) {
            report.Error(LoadReport::Join(path, "default"), "no state named \"" + defaultState + "\"");
            layer.defaultState = 0;
        }
    }
    if (const json* transitions = ReadList(l, "transitions", path, report)) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            const json& t = (*transitions)[i];
            std::string at = Item(path, "transitions", i);
            if (!t.is_object()) {
                report.Error(at, "expected a transition {\"from\": ..., \"to\": ..., \"conditions\": [...]}");
                continue;
            }
            CheckKeys(t, {"from", "to", "conditions", "exitTime", "offset"}, at, report);
            AnimatorStateTransition transition;
            std::string from;
            std::string to;
            if (!ReadText(t, "from", from, at, report) || !ReadText(t, "to", to, at, report)) {
                if (!t.contains("from") || !t.contains("to")) report.Error(at, "a transition needs \"from\" and \"to\"");
                continue;
            }
            // "Any" is tested before the state names, so as a source it means whichever state
            // plays, even if a state bears that name. As a target it is looked up like other
            // names.
            transition.from = from == "Any" ? AnimatorStateTransition::ANY_STATE : StateIndex(layer.states, from);
            transition.to = StateIndex(layer.states, to);
            // Both ends are reported before the transition is skipped, so one load shows both
            // mistakes. The explicit test of "Any" is needed because ANY_STATE is -1, the same as
            // not found.
            if (from != "Any" && transition.from < 0) report.Error(LoadReport::Join(at, "from"), "no state named \"" + from + "\"");
            if (transition.to < 0) report.Error(LoadReport::Join(at, "to"), "no state named \"" + to + "\"");
            if ((from != "Any" && transition.from < 0) || transition.to < 0) continue;
            bool ok = true;
            if (const json* conditions = ReadList(t, "conditions", at, report)) {
                // Goes on after a bad condition, so that the remaining ones are checked and
                // reported too.
                for (size_t c = 0; c < conditions->size(); ++c) {
                    AnimatorCondition condition;
                    if (ReadCondition((*conditions)[c], params, condition, Item(at, "conditions", c), report))
                        transition.conditions.push_back(condition);
                    else ok = false;
                }
            } else if (t.contains("conditions")) {
                // The key is there but holds no list, which ReadList has reported. Going on would
                // treat the transition as having no conditions.
                ok = false;
            }
            transition.hasExitTime = ReadNumber(t, "exitTime", transition.exitTime, at, report);
            ReadNumber(t, "offset", transition.offset, at, report);
            // With neither, TransitionDue would be true at once and the state would be left on its
            // first frame.
            if (transition.conditions.empty() && !transition.hasExitTime) {
                report.Error(at, "a transition needs conditions or an exit time");
                ok = false;
            }
            // A transition with a bad condition would fire when it should not: leave it out.
            if (ok) layer.transitions.push_back(std::move(transition));
        }
    }
}

// The initialiser runs during static initialisation for its side effect; the bool exists to hold
// it and is not read. The lambdas select the overloads taking two texts, which a plain function
// name would leave ambiguous.
[[maybe_unused]] const bool registered = [] {
    RegisterAssetLoader<AnimatorController>(
        "AnimatorController", ".json", [](const std::string& c, const std::string& f) { return AnimatorControllerLoader::Load(c, f); });
    RegisterAssetLoader<AnimationClip>(
        "AnimationClip", ".json", [](const std::string& c, const std::string& f) { return AnimatorControllerLoader::LoadClip(c, f); });
    return true;
}();

}  // namespace

std::shared_ptr<AnimatorController> AnimatorControllerLoader::Load(const std::string& contentPath, const std::string& filePath) {
    LoadReport report(contentPath);
    auto document = JsonFile::Read(filePath, report);
    if (!document) return nullptr;
    // The file name without its extension serves as the name if the document gives none:
    // menu/door.json becomes door.
    return Load(*document, report, std::filesystem::path(contentPath).stem().string());
}

// Tolerant by design of its readers: a bad parameter, state or transition is reported and dropped
// while the rest loads. Null comes back only for a document without "layers" or "states", or after
// an exception.
std::shared_ptr<AnimatorController> AnimatorControllerLoader::Load(const json& document, LoadReport& report,
                                                                   const std::string& defaultName) {
    try {
        if (!document.is_object() || (!document.contains("layers") && !document.contains("states"))) {
            report.FileError("expected a state machine {\"parameters\": [...], \"layers\": [{\"states\": [...]}]}");
            return nullptr;
        }
        // A machine with one layer may put its states directly in the document. If both forms are
        // present "layers" decides, and "states" is then reported as an unknown key.
        bool single = !document.contains("layers");
        if (single) CheckKeys(document, {"name", "parameters", "default", "states", "transitions"}, "", report);
        else CheckKeys(document, {"name", "parameters", "layers"}, "", report);
        std::string name = defaultName;
        ReadText(document, "name", name, "", report);
        // Has to be complete before a layer is read, because conditions and speed parameters are
        // stored as indices into this list.
        std::vector<AnimatorControllerParameter> params;
        if (const json* list = ReadList(document, "parameters", "", report)) {
            for (size_t i = 0; i < list->size(); ++i) {
                AnimatorControllerParameter p;
                std::string at = Item("", "parameters", i);
                if (!ReadParameter((*list)[i], p, at, report)) continue;
                bool twice = false;
                // The first parameter of a name stays. Unique names matter because lookups
                // elsewhere differ in whether they stop at the first match.
                for (const auto& q : params) twice = twice || q.name == p.name;
                if (twice) report.Error(LoadReport::Join(at, "name"), "a second parameter named \"" + p.name + "\"");
                else params.push_back(std::move(p));
            }
        }
        std::vector<AnimatorControllerLayer> layers;
        if (single) {
            // The layer is filled in place at the end of the vector; the reference holds because
            // nothing else is added during the call.
            ReadLayer(document, params, layers.emplace_back(), "", report, true);
            layers.back().name = "Base Layer";
        } else if (const json* list = ReadList(document, "layers", "", report)) {
            for (size_t i = 0; i < list->size(); ++i) {
                std::string at = Item("", "layers", i);
                if (!(*list)[i].is_object()) {
                    report.Error(at, "expected a layer {\"name\": ..., \"states\": [...]}");
                    continue;
                }
                ReadLayer((*list)[i], params, layers.emplace_back(), at, report, false);
            }
        }
        return std::make_shared<AnimatorController>(std::move(name), std::move(params), std::move(layers));
    } catch (const std::exception& e) {
        // An exception from the JSON library or elsewhere ends this one load with a report instead
        // of reaching the caller.
        report.FileError(std::string("loading stopped: ") + e.what());
        return nullptr;
    }
}

std::shared_ptr<AnimationClip> AnimatorControllerLoader::LoadClip(const std::string& contentPath, const std::string& filePath) {
    LoadReport report(contentPath);
    auto document = JsonFile::Read(filePath, report);
    if (!document) return nullptr;
    // The JSON overload expects an object and does not test it, so both of its callers do: this
    // one and ReadStateClip.
    if (!document->is_object()) {
        report.FileError("expected a clip {\"length\": ..., \"curves\": [...]}");
        return nullptr;
    }
    return LoadClip(*document, report, "", std::filesystem::path(contentPath).stem().string());
}

// Builds a clip from the bindings that pass the checks; a bad one is reported and left out. The
// path is empty for a clip file and the state's clip path for an inline clip.
std::shared_ptr<AnimationClip> AnimatorControllerLoader::LoadClip(const json& clip, LoadReport& report, const std::string& path,
                                                                  const std::string& defaultName) {
    try {
        CheckKeys(clip, {"name", "length", "loop", "curves"}, path, report);
        std::string name = defaultName;
        ReadText(clip, "name", name, path, report);
        bool loop = false;
        ReadBool(clip, "loop", loop, path, report);
        std::vector<CurveBinding> curves;
        const ComponentRegistry& registry = ComponentRegistry::Instance();
        if (const json* list = ReadList(clip, "curves", path, report)) {
            for (size_t i = 0; i < list->size(); ++i) {
                const json& c = (*list)[i];
                std::string at = Item(path, "curves", i);
                if (!c.is_object()) {
                    report.Error(at, "expected a curve binding {\"path\": ..., \"type\": ..., \"property\": ..., \"curve\": ...}");
                    continue;
                }
                CheckKeys(c, {"path", "type", "property", "curve"}, at, report);
                CurveBinding b;
                // Not read with ReadText, since that refuses an empty text, and here an empty path
                // is allowed. Leaving the key out gives the same empty path.
                if (auto p = c.find("path"); p != c.end()) {
                    if (p->is_string()) b.path = p->get<std::string>();
                    else { report.Error(LoadReport::Join(at, "path"), "expected a text, got " + p->dump()); continue; }
                }
                if (!ReadText(c, "type", b.type, at, report) || !ReadText(c, "property", b.property, at, report) || !c.contains("curve")) {
                    if (!c.contains("type") || !c.contains("property") || !c.contains("curve"))
                        report.Error(at, "a curve binding needs \"type\", \"property\" and \"curve\"");
                    continue;
                }
                // Transforms and scene objects have a fixed set of properties, so a wrong name is
                // caught at load time. For other components only the type can be checked here; the
                // property has to wait for Rebind, which asks an actual instance.
                if (b.type == "Transform" && AnimationClip::TransformPropertyIndex(b.property) < 0) {
                    report.Error(LoadReport::Join(at, "property"), "a transform has no property \"" + b.property +
                                 "\" (localPosition.x/y/z, localEulerAngles.x/y/z, localScale.x/y/z)");
                    continue;
                }
                if (b.type == "SceneObject" && b.property != "active") {
                    report.Error(LoadReport::Join(at, "property"), "a scene object has only the property \"active\"");
                    continue;
                }
                if (b.type != "Transform" && b.type != "SceneObject" && !registry.Find(b.type)) {
                    report.Error(LoadReport::Join(at, "type"), "no component type named \"" + b.type + "\"");
                    continue;
                }
                ReportContext ctx(report, LoadReport::Join(at, "curve"));
                // The curve reader gets a context that points at this curve, so its errors carry
                // the full path. A curve it rejects drops the whole binding.
                if (!LoadField(b.curve, c["curve"], ctx)) continue;
                curves.push_back(std::move(b));
            }
        }
        float length = 0;
        // Without a given length the clip lasts until the latest key of the curves that were kept:
        // ends at 0.5 and 1.2 give 1.2.
        for (const auto& c : curves) length = std::max(length, c.curve.EndTime());
        float given = 0;
        if (ReadNumber(clip, "length", given, path, report)) {
            // A given length replaces the computed one even when it is shorter, in which case keys
            // beyond it are not reached.
            if (given > 0) length = given;
            else report.Error(LoadReport::Join(path, "length"), "expected a length above 0 seconds");
        }
        // Clips without curves, or with keys at time 0 alone, would have no duration, and the
        // animator divides by the length; they get 1 second.
        if (length <= 0) length = 1;
        return std::make_shared<AnimationClip>(std::move(name), length, loop, std::move(curves));
    } catch (const std::exception& e) {
        report.Error(path, std::string("loading stopped: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
