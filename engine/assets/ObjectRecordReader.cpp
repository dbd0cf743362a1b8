/*
 * Turns scene JSON into records by recursion: ReadList calls ReadObject for each entry, and
 * ReadObject calls ReadList again for "children". The JSON path is extended at each level and
 * stored in the records, so HierarchyBuilder can still name the place when it reports a problem
 * later. Optional values stay unset when they are absent or unusable, which the builder takes as
 * "do not override".
 */
#include "engine/assets/ObjectRecordReader.h"

#include <initializer_list>

#include "engine/assets/ContentFieldContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/FieldCodec.h"

namespace engine {

namespace {
// Reports keys the format does not know (a misspelt "childern" would otherwise vanish silently).
void CheckKeys(const nlohmann::json& value, const std::string& path, std::initializer_list<const char*> known,
               LoadReport& report) {
    // The value must be a JSON object, since key() throws on array iterators; the callers check
    // that first. An unknown key is reported but does not stop the rest from being read.
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (ok) continue;
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        report.Error(LoadReport::Join(path, it.key()), "unknown key (expected one of " + list + ")");
    }
}

// Returns nothing both for an absent key and for a value that does not load. A caller that must
// tell the two apart asks the parent with contains(), as ReadObject does for "name".
template <class T>
std::optional<T> ReadValue(const nlohmann::json& parent, const char* key, const std::string& path, LoadReport& report) {
    auto it = parent.find(key);
    if (it == parent.end()) return std::nullopt;
    ContentFieldContext ctx(report);
    ctx.Begin(LoadReport::Join(path, key), *it);
    T value{};
    if (!LoadField(value, *it, ctx)) return std::nullopt;
    return value;
}
}  // namespace

std::vector<ObjectRecord> ObjectRecordReader::ReadList(const nlohmann::json& list, const std::string& path) {
    std::vector<ObjectRecord> out;
    if (!list.is_array()) {
        report.Error(path, "expected a list of objects");
        return out;
    }
    // The index in the path is the position in the JSON, not in the result. If entry 1 is left
    // out, entry 2 becomes the second record but is still reported as "objects[2]".
    for (size_t i = 0; i < list.size(); ++i)
        if (auto r = ReadObject(list[i], path + "[" + std::to_string(i) + "]")) out.push_back(std::move(*r));
    return out;
}

std::optional<ObjectRecord> ObjectRecordReader::ReadObject(const nlohmann::json& value, const std::string& path) {
    if (!value.is_object()) {
        report.Error(path, "expected an object record {\"name\": ..., \"components\": [...]}; it is left out");
        return std::nullopt;
    }
    CheckKeys(value, path, {"name", "template", "tag", "layer", "active", "transform", "components", "children"}, report);
    ObjectRecord r;
    r.jsonPath = path;
    if (auto t = ReadValue<std::string>(value, "template", path, report)) r.templatePath = *t;
    if (auto n = ReadValue<std::string>(value, "name", path, report)) {
        if (n->find('/') != std::string::npos) report.Error(LoadReport::Join(path, "name"), "a name cannot hold \"/\" (it separates hierarchy paths)");
        else r.name = *n;
    }
    // An empty name is kept when there is a template, because the builder then leaves the
    // template's name in place. Without one a default is needed. A name that is present but was
    // rejected, such as "a/b", gets the default without the message about a missing name.
    if (r.name.empty() && r.templatePath.empty()) {
        if (!value.contains("name")) report.Error(path, "the object has no \"name\"; it is called \"SceneObject\"");
        r.name = "SceneObject";
    }
    r.tag = ReadValue<std::string>(value, "tag", path, report);
    r.layer = ReadValue<int>(value, "layer", path, report);
    if (r.layer && (*r.layer < 0 || *r.layer > 31)) {
        report.Error(LoadReport::Join(path, "layer"), "expected a layer from 0 to 31, got " + std::to_string(*r.layer));
        // Dropped rather than clamped: a layer of 32 is reported, and the object keeps the layer
        // of its template or the default.
        r.layer.reset();
    }
    r.active = ReadValue<bool>(value, "active", path, report);
    if (auto t = value.find("transform"); t != value.end()) ReadTransform(*t, LoadReport::Join(path, "transform"), r);

    if (auto c = value.find("components"); c != value.end()) {
        std::string cpath = LoadReport::Join(path, "components");
        // A malformed list costs the object its components, not its place in the scene.
        if (!c->is_array()) {
            report.Error(cpath, "expected a list of components");
        } else {
            for (size_t i = 0; i < c->size(); ++i)
                if (auto comp = ReadComponent((*c)[i], cpath + "[" + std::to_string(i) + "]"))
                    r.components.push_back(std::move(*comp));
        }
    }
    if (auto ch = value.find("children"); ch != value.end())
        r.children = ReadList(*ch, LoadReport::Join(path, "children"));
    return r;
}

// The three parts are independent. {"position": [1, 0, 0]} sets the position alone, and a template
// copy keeps its own rotation and scale.
void ObjectRecordReader::ReadTransform(const nlohmann::json& value, const std::string& path, ObjectRecord& r) {
    if (!value.is_object()) {
        report.Error(path, "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], \"scale\": [x, y, z]}");
        return;
    }
    CheckKeys(value, path, {"position", "rotation", "scale"}, report);
    r.position = ReadValue<Vector3>(value, "position", path, report);
    r.rotation = ReadValue<Quaternion>(value, "rotation", path, report);  // Euler angles in degrees
    r.scale = ReadValue<Vector3>(value, "scale", path, report);
}

std::optional<ComponentRecord> ObjectRecordReader::ReadComponent(const nlohmann::json& value, const std::string& path) {
    if (!value.is_object()) {
        report.Error(path, "expected a component {\"type\": ..., \"fields\": {...}}; it is left out");
        return std::nullopt;
    }
    CheckKeys(value, path, {"type", "enabled", "fields"}, report);
    ComponentRecord c;
    c.jsonPath = path;
    auto type = ReadValue<std::string>(value, "type", path, report);
    // The type is what the builder looks up in the registry, so there is no record without it.
    if (!type || type->empty()) {
        if (!value.contains("type")) report.Error(path, "the component has no \"type\"; it is left out");
        return std::nullopt;
    }
    c.type = *type;
    c.enabled = ReadValue<bool>(value, "enabled", path, report);
    if (auto f = value.find("fields"); f != value.end()) {
        // Otherwise fields stays the empty object it starts as. LoadFields relies on it being an
        // object, because it calls key() while iterating.
        if (f->is_object()) c.fields = *f;
        else report.Error(LoadReport::Join(path, "fields"), "expected an object of field values {\"Name\": value}");
    }
    return c;
}

}  // namespace engine
