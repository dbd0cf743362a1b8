#include "engine/core/EngineContext.h"

namespace engine {

EngineContext& EngineContext::Process() {
    static EngineContext process;
    return process;
}

EngineContext::~EngineContext() {
    // Parts may read the facades while they go (a texture asks for the device), so this context
    // stays current until they are gone.
    while (!creationOrder.empty()) {
        parts[creationOrder.back()].reset();
        creationOrder.pop_back();
    }
    EngineContext* self = this;
    current.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

EngineContext::AnyPart* EngineContext::MakePart(size_t id, std::unique_ptr<AnyPart> part) {
    if (id >= parts.size()) parts.resize(id + 1);
    parts[id] = std::move(part);
    creationOrder.push_back(id);
    return parts[id].get();
}

}  // namespace engine
