#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using EventValue = std::variant<std::string, int32_t>;

// Named event parameters, kept in the order they were put in (setting a name again replaces its
// value in place).
class EventParameters {
public:
    void Set(const std::string& name, EventValue value);
    const EventValue* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const std::vector<std::pair<std::string, EventValue>>& Items() const { return items; }
    size_t Size() const { return items.size(); }
    bool Empty() const { return items.empty(); }

private:
    std::vector<std::pair<std::string, EventValue>> items;
};

}  // namespace platform
