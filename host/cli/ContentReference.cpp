/*
 * Turns the engine's registries into one flat list of type descriptions and prints that list as
 * terminal text or as a Markdown page. Collect does all the registry reading; Text and Markdown
 * work only from the list they are given and keep its order within what they print. What ties the
 * three together is the what string of each entry: it picks the Markdown section and the wording
 * for a type without fields, so a spelling changed in Collect must be changed in both printers
 * too.
 */
#include "host/cli/ContentReference.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "engine/assets/DataAssetType.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/ShaderLibrary.h"

namespace host {

std::vector<ContentReference::Type> ContentReference::Collect() {
    std::vector<Type> types;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    for (const std::string& name : registry.Names()) {
        const engine::ComponentType* component = registry.Find(name);
        if (!component) continue;
        Type t{name, "component", {}, {}, {}};
        // A throwaway instance supplies the defaults: describe reads each field from it, so the
        // value shown is what creation leaves there. Without a create function the fields are
        // still listed, with empty values.
        std::unique_ptr<engine::Component> fresh = component->create ? component->create() : nullptr;
        for (const engine::FieldInfo& f : component->fields)
            t.fields.push_back({f.name, f.kind, fresh && f.describe ? f.describe(*fresh) : ""});
        for (const auto& [operation, ignored] : component->operations) t.operations.push_back(operation);
        for (const auto& [path, limit] : component->limits) t.limits.emplace_back(path, limit.Text());
        types.push_back(std::move(t));
    }
    for (const engine::DataAssetType* asset : engine::DataAssetType::All()) {
        Type t{asset->name, "data asset", {}, {}, {}};
        // The instance is type-erased, so describe gets a bare pointer and has to belong to the
        // same asset entry as create.
        std::shared_ptr<void> fresh = asset->create ? asset->create() : nullptr;
        for (const engine::DataAssetType::Field& f : asset->fields)
            t.fields.push_back({f.name, f.kind, fresh && f.describe ? f.describe(fresh.get()) : ""});
        types.push_back(std::move(t));
    }
    for (const std::string& name : engine::ShaderLibrary::SourceNames()) {
        // rfind from position 0 matches only at the start: "Hidden/Blur" is skipped,
        // "UI/Hidden/Blur" would stay.
        if (name.rfind("Hidden/", 0) == 0) continue;  // the engine's own passes, no material draws with them
        Type t{name, "shader", {}, {}, {}};
        // The empty value makes Text leave out the "=" part; Markdown gives shaders no default
        // column.
        for (const engine::ShaderLibrary::Property& p : engine::ShaderLibrary::Properties(name))
            t.fields.push_back({p.name, p.type, ""});
        types.push_back(std::move(t));
    }
    return types;
}

std::string ContentReference::Text(const std::vector<Type>& types, const std::string& only) {
    std::string out;
    for (const Type& t : types) {
        // The match is exact, case included; a name that matches nothing leaves the result empty.
        if (!only.empty() && t.name != only) continue;
        out += fmt::format("{} ({})\n", t.name, t.what);
        // Widths are measured per type before any line is written, so columns line up within a
        // type but not across types.
        size_t nameWidth = 0, kindWidth = 0;
        for (const Field& f : t.fields) {
            nameWidth = std::max(nameWidth, f.name.size());
            kindWidth = std::max(kindWidth, f.kind.size());
        }
        for (const Field& f : t.fields) {
            // The kind is padded only when a value follows, so other lines get no trailing spaces.
            // With kinds "int" and "float" the width is 5, and "int" gets two spaces before its
            // value.
            std::string line = fmt::format("  {:<{}}  {}", f.name, nameWidth, f.value.empty() ? f.kind : fmt::format("{:<{}}", f.kind, kindWidth));
            if (!f.value.empty()) line += "  = " + f.value;
            out += line + "\n";
        }
        if (t.fields.empty()) out += t.what == "shader" ? "  (no properties)\n" : "  (no fields)\n";
        if (!t.operations.empty()) {
            std::string ops;
            for (const std::string& o : t.operations) ops += (ops.empty() ? "" : ", ") + o;
            out += "  messages: " + ops + "\n";
        }
        for (const auto& [path, limit] : t.limits) out += "  limit: " + path + " " + limit + "\n";
        if (only.empty()) out += "\n";
    }
    return out;
}

namespace {
// Table cells: a "|" would end the cell.
std::string Cell(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '|') out += "\\|";
        else out += c;
    }
    return out;
}

// Empty text stays empty, because two backquotes around nothing would show up as characters in the
// cell.
std::string Code(const std::string& text) { return text.empty() ? "" : "`" + Cell(text) + "`"; }
}  // namespace

std::string ContentReference::Markdown(const std::vector<Type>& types) {
    std::string out =
        "# Content reference\n\n"
        "Every component type, data asset type and shader that content can name, with the fields a scene,\n"
        "template or data asset file sets (`\"fields\": {...}`), what each field takes and the value it has when\n"
        "a file leaves it out. Made by `pellar components --markdown > docs/content.md` from the registered\n"
        "types; a test fails when it is behind the code. How to write the files: README.md, Content; a\n"
        "walk through adding a wallpaper: docs/add-a-wallpaper.md.\n";
    // Sets the section order; a type whose what matches none of these is left out of the page.
    const std::pair<const char*, const char*> sections[] = {
        {"component", "Component types"}, {"data asset", "Data asset types"}, {"shader", "Shaders"}};
    for (const auto& [what, title] : sections) {
        out += fmt::format("\n## {}\n", title);
        // Here what is a const char*, so comparing it directly with a literal would compare
        // addresses, not text.
        if (std::string(what) == "shader")
            out += "\nA material's `\"properties\"` may set these; any other property is a fault of the material.\n";
        for (const Type& t : types) {
            if (t.what != what) continue;
            out += fmt::format("\n### {}\n\n", t.name);
            if (t.fields.empty()) {
                out += std::string(what) == "shader" ? "No properties.\n" : "No fields.\n";
            } else if (std::string(what) == "shader") {
                out += "| property | type |\n| --- | --- |\n";
                for (const Field& f : t.fields) out += fmt::format("| {} | {} |\n", Code(f.name), Cell(f.kind));
            } else {
                out += "| field | takes | default |\n| --- | --- | --- |\n";
                for (const Field& f : t.fields)
                    out += fmt::format("| {} | {} | {} |\n", Code(f.name), Cell(f.kind), Code(f.value));
            }
            if (!t.operations.empty()) {
                std::string ops;
                for (const std::string& o : t.operations) ops += (ops.empty() ? "" : ", ") + Code(o);
                out += "\nMessages: " + ops + ".\n";
            }
            if (!t.limits.empty()) {
                out += "\nLimits (a value past one is logged and bounded):\n\n";
                for (const auto& [path, limit] : t.limits) out += fmt::format("- {}: {}\n", Code(path), Cell(limit));
            }
        }
    }
    return out;
}

}  // namespace host
