/*
 * Walks the records depth first, making a plain object or a template copy for each and attaching
 * its components on the way. AddComponents queues every component it attaches in pending, with its
 * type, record and owner, and LoadFields drains that queue. LoadFields must therefore run after
 * Create, while objects and records still stand at the same addresses. The object budget in
 * created and overLimit adds up over all Create calls of one builder.
 */
#include "engine/assets/HierarchyBuilder.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ContentFieldContext.h"
#include "engine/assets/LoadReport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NameSuggestion.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Counts the root and all its descendants with an explicit stack, so a deep hierarchy does not
// deepen the call stack. A root with two children, one of which has a child, gives 4.
size_t CountObjects(const SceneObject& root) {
    size_t n = 0;
    std::vector<const SceneObject*> open{&root};
    while (!open.empty()) {
        const SceneObject* o = open.back();
        open.pop_back();
        ++n;
        for (const auto& child : o->Children()) open.push_back(child.get());
    }
    return n;
}
}  // namespace

// A request is granted whole or not at all, and the first refusal is final. With created at 9990,
// a template of 20 objects is refused, and a single object after it is refused too, although 9991
// would fit. The sticky flag also keeps the message to one.
bool HierarchyBuilder::Admit(size_t count, const std::string& jsonPath) {
    if (!overLimit && created + count <= kMaxObjects) {
        created += count;
        return true;
    }
    if (!overLimit)
        report.Error(jsonPath, "this " + fileKind + " would create more than " + std::to_string(kMaxObjects) +
                                   " objects; this object and the rest over the limit are left out");
    overLimit = true;
    return false;
}

HierarchyBuilder::HierarchyBuilder(LoadReport& r, std::string kind) : report(r), fileKind(std::move(kind)) {}

std::vector<std::unique_ptr<SceneObject>> HierarchyBuilder::Create(const std::vector<ObjectRecord>& records) {
    std::vector<std::unique_ptr<SceneObject>> out;
    out.reserve(records.size());
    for (const ObjectRecord& r : records)
        if (auto o = CreateObject(r)) out.push_back(std::move(o));
    return out;
}

std::unique_ptr<SceneObject> HierarchyBuilder::Create(const ObjectRecord& record) {
    // A refused record still yields a bare object with the record's name, so TemplateLoader can
    // use the result without a null check.
    std::unique_ptr<SceneObject> o = CreateObject(record);
    return o ? std::move(o) : std::make_unique<SceneObject>(record.name);
}

std::unique_ptr<SceneObject> HierarchyBuilder::CreateObject(const ObjectRecord& r) {
    std::unique_ptr<SceneObject> o;
    if (!r.templatePath.empty()) {
        std::string why;
        std::shared_ptr<const SceneObject> original = AssetDatabase::Instance().Load<SceneObject>(r.templatePath, &why);
        // The whole template is counted before it is copied, so a refused one costs no copying.
        // The children listed in the record are dropped with it.
        if (original && !Admit(CountObjects(*original), r.jsonPath)) return nullptr;
        if (original) {
            // The copy's references into the template point at the copy (ObjectCopier remaps them).
            o = ObjectCopier::Copy(*original);
        } else {
            report.Error(LoadReport::Join(r.jsonPath, "template"),
                         "no template at \"" + r.templatePath + "\": " + why + "; an empty object stands in its place");
            // "templates/Fish.json" gives "Fish". Without a slash, find_last_of returns npos and
            // npos + 1 wraps to 0, so the stem starts at the beginning of the path.
            std::string stem = r.templatePath.substr(r.templatePath.find_last_of('/') + 1);
            o = std::make_unique<SceneObject>(stem.substr(0, stem.find('.')));
        }
        if (!r.name.empty()) o->name = r.name;
    } else {
        if (!Admit(1, r.jsonPath)) return nullptr;
        o = std::make_unique<SceneObject>(r.name);
    }
    if (r.tag) o->tag = *r.tag;
    if (r.layer) o->layer = *r.layer;
    Transform& t = o->GetTransform();
    if (r.position) t.SetLocalPosition(*r.position);
    if (r.rotation) t.SetLocalRotation(*r.rotation);
    if (r.scale) t.SetLocalScale(*r.scale);
    // A detached object gets no engine calls, so setting the flag here only records it.
    if (r.active) o->SetActive(*r.active);
    // Components are attached before the children are built, so pending holds a parent's fields
    // ahead of its children's.
    AddComponents(*o, r);
    for (const ObjectRecord& child : r.children)
        if (auto c = CreateObject(child)) o->AddChild(std::move(c));
    return o;
}

void HierarchyBuilder::AddComponents(SceneObject& o, const ObjectRecord& r) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const ComponentRecord& c : r.components) {
        const ComponentType* type = registry.Find(c.type);
        if (!type) {
            report.Error(LoadReport::Join(c.jsonPath, "type"),
                         "unknown component type \"" + c.type + "\"" + NameSuggestion::Hint(c.type, registry.Names()) +
                             "; the component is left out of \"" + o.name + "\"",
                         &o);
            continue;
        }
        std::unique_ptr<Component> component = type->create();
        // The flag applies to Behaviours: on another component "enabled": true passes silently,
        // while false is reported and has no effect.
        if (c.enabled) {
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) b->SetEnabled(*c.enabled);
            else if (!*c.enabled)
                report.Error(LoadReport::Join(c.jsonPath, "enabled"), c.type + " cannot be disabled; it stays on", &o);
        }
        Component* added = o.AddComponent(std::move(component));
        // The record is stored by address, so the record vectors must not grow or be destroyed
        // before LoadFields has run.
        pending.push_back({added, type, &c, &o});
    }
}

void HierarchyBuilder::LoadFields(const std::vector<SceneObject*>& roots) {
    ContentFieldContext ctx(report);
    ctx.SetScope(&roots, fileKind);
    for (const PendingFields& p : pending) {
        const nlohmann::json& fields = p.record->fields;
        std::string base = LoadReport::Join(p.record->jsonPath, "fields");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            std::string path = LoadReport::Join(base, it.key());
            const FieldInfo* field = p.type->FindField(it.key());
            if (!field) {
                std::vector<std::string> names;
                for (const FieldInfo& f : p.type->fields) names.push_back(f.name);
                report.Error(path, p.type->name + " has no field \"" + it.key() + "\"" + NameSuggestion::Hint(it.key(), names),
                             p.owner);
                continue;
            }
            ctx.Begin(path, *it, p.owner);
            bool ok = false;
            try {
                ok = field->load(*p.component, *it, ctx);
            } catch (const std::exception& e) {
                // Caught per field, so a throwing value costs that one field and the loop goes on.
                report.Error(path, std::string("the value cannot be read: ") + e.what(), p.owner);
                continue;
            }
            // A load that already recorded a failure in ctx gets no second message; this one
            // covers a plain false.
            if (!ok && !ctx.Failed()) report.Error(path, "the value cannot be read", p.owner);
        }
    }
    pending.clear();
}

}  // namespace engine
