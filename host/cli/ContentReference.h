#pragma once
#include <string>
#include <vector>

namespace host {

// The reference of what content can name: every registered component type and data asset type with
// its fields (what the content writes, and the value a new one has), the message operations of the
// components, and every shader with its material properties. Read from the registries, so it is
// never behind the code; `pellar components` prints it and docs/content.md is its Markdown form.
class ContentReference {
public:
    struct Field {
        std::string name;
        std::string kind;
        std::string value;  // "" when the kind has no one-value form
    };
    struct Type {
        std::string name;
        std::string what;  // "component", "data asset" or "shader"
        std::vector<Field> fields;        // a shader's properties: kind is the GLSL type
        std::vector<std::string> operations;
        std::vector<std::pair<std::string, std::string>> limits;  // path of the number, its limit
    };

    // Reads the registries (a new component is made to read its values; call with an engine running).
    static std::vector<Type> Collect();

    // Plain text for a terminal: every type, or only the one named (nothing when there is none).
    static std::string Text(const std::vector<Type>& types, const std::string& only = "");
    // The Markdown of docs/content.md.
    static std::string Markdown(const std::vector<Type>& types);
};

}  // namespace host
