/*
 * Keeps named values in a vector searched from the front, so insertion order survives.
 */
#include "platform/analytics/EventParameters.h"

namespace platform {

void EventParameters::Set(const std::string& name, EventValue value) {
    for (auto& item : items) {
        if (item.first == name) {
            item.second = std::move(value);
            return;
        }
    }
    items.emplace_back(name, std::move(value));
}

// The pointer leads into the vector; a Set that adds a name may invalidate it.
const EventValue* EventParameters::Find(const std::string& name) const {
    for (const auto& item : items)
        if (item.first == name) return &item.second;
    return nullptr;
}

}  // namespace platform
