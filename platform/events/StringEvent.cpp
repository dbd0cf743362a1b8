#include "platform/events/StringEvent.h"

#include "engine/assets/DataAssetTypeBuilder.h"

namespace platform {

// A string event is authored as {"type": "StringEvent"}: it carries no fields, only its identity,
// shared by every scene that names its file.
PELLAR_DATA_ASSET(StringEvent) {}

void StringEvent::Raise(const std::string& text) {
    // A listener may raise again; every listener of this raise still gets this raise's text.
    std::string carried = text;
    value = text;
    listeners.Invoke(carried);
}

}  // namespace platform
