#pragma once
#include <string>

#include "engine/core/Event.h"

namespace platform {

// An authored event that carries one text (a data asset shared by every scene that references it).
// Listeners are kept by identity (owner and operation): adding one that is already there changes
// nothing, removing one that is not there changes nothing. Raise calls them in order of
// registration, on the caller's thread (the main thread); listeners added or removed during a raise
// take effect from the next one.
class StringEvent {
public:
    StringEvent() = default;
    explicit StringEvent(std::string eventName) : name(std::move(eventName)) {}
    StringEvent(const StringEvent&) = delete;
    StringEvent& operator=(const StringEvent&) = delete;

    template <class C>
    void AddListener(C* owner, void (C::*op)(const std::string&)) {
        if (!listeners.Contains(owner, op)) listeners.Add(owner, op);
    }
    template <class C>
    void RemoveListener(C* owner, void (C::*op)(const std::string&)) {
        listeners.Remove(owner, op);
    }
    template <class C>
    bool HasListener(C* owner, void (C::*op)(const std::string&)) const {
        return listeners.Contains(owner, op);
    }
    size_t ListenerCount() const { return listeners.Count(); }

    void Raise(const std::string& value);
    // The text of the last raise ("" before any).
    const std::string& Value() const { return value; }
    // The asset's name (its content path when loaded from content).
    const std::string& Name() const { return name; }

private:
    std::string name;
    std::string value;
    engine::Event<const std::string&> listeners;
};

}  // namespace platform
