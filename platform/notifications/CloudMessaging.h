#pragma once
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace platform {

struct MessagingToken {
    std::string Token;
};

struct MessagingMessage {
    std::string From;
    std::string Text;
    std::map<std::string, std::string> Data;
};

// The cloud messaging client: a registration token issued once after the client starts (on first
// use, which is when the app subscribes), and messages pushed by the service. Handlers run on the
// main thread; the sender argument is the client itself.
class CloudMessaging {
public:
    // The client of the installed platform services (PlatformServices).
    static CloudMessaging& Instance();
    virtual ~CloudMessaging() = default;

    engine::Event<const CloudMessaging*, const MessagingToken&> TokenReceived;
    engine::Event<const CloudMessaging*, const MessagingMessage&> MessageReceived;
};

}  // namespace platform
