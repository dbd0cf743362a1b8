#include "platform/StringEvent.h"

namespace platform {

void StringEvent::Raise(const std::string& text) {
    // A listener may raise again; every listener of this raise still gets this raise's text.
    std::string carried = text;
    value = text;
    listeners.Invoke(carried);
}

}  // namespace platform
