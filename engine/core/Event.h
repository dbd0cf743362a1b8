#pragma once
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// An event whose handlers have an identity (owner plus operation), so a handler can be removed and
// "remove it if present, then add it" registers it once. Raised handlers run in registration order;
// handlers added or removed while raising take effect from the next raise.
template <class... Args>
class Event {
public:
    template <class C>
    void Add(C* owner, void (C::*op)(Args...)) {
        Handler h = Make(owner, op);
        h.call = [owner, op](Args... a) { (owner->*op)(a...); };
        handlers.push_back(std::move(h));
    }
    template <class C>
    void Remove(C* owner, void (C::*op)(Args...)) {
        Handler key = Make(owner, op);
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (it->Same(key)) { handlers.erase(it); return; }
    }
    template <class C>
    bool Contains(C* owner, void (C::*op)(Args...)) const {
        Handler key = Make(owner, op);
        for (const auto& h : handlers)
            if (h.Same(key)) return true;
        return false;
    }
    // A free function or a lambda keyed by an owner pointer and a tag of the caller's choice.
    void Add(const void* owner, int tag, std::function<void(Args...)> fn) {
        Handler h;
        h.owner = owner;
        std::memcpy(h.op, &tag, sizeof tag);
        h.call = std::move(fn);
        handlers.push_back(std::move(h));
    }
    void Remove(const void* owner, int tag) {
        Handler key;
        key.owner = owner;
        std::memcpy(key.op, &tag, sizeof tag);
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (it->Same(key)) { handlers.erase(it); return; }
    }
    void RemoveAll() { handlers.clear(); }
    size_t Count() const { return handlers.size(); }

    void Invoke(Args... args) const {
        if (handlers.empty()) return;
        std::vector<Handler> snapshot = handlers;
        for (auto& h : snapshot) h.call(args...);
    }

private:
    struct Handler {
        const void* owner = nullptr;
        unsigned char op[2 * sizeof(void*)] = {};
        std::function<void(Args...)> call;
        bool Same(const Handler& o) const { return owner == o.owner && std::memcmp(op, o.op, sizeof op) == 0; }
    };
    template <class C>
    static Handler Make(C* owner, void (C::*op)(Args...)) {
        static_assert(sizeof(op) <= sizeof(Handler::op));
        Handler h;
        h.owner = owner;
        std::memcpy(h.op, &op, sizeof op);
        return h;
    }
    std::vector<Handler> handlers;
};

}  // namespace engine
