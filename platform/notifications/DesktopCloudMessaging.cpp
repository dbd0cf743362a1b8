/*
 * Issues a configured registration token after a delay and passes pushed messages to the handlers.
 * ScheduleToken goes through the dispatcher to IssueToken, while Push raises its event directly.
 */
#include "platform/notifications/DesktopCloudMessaging.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Random.h"
#include "platform/DesktopPlatformServices.h"
#include "platform/ServiceSettings.h"

namespace platform {

DesktopCloudMessaging& DesktopCloudMessaging::Get() { return DesktopPlatformServices::Current().DesktopMessaging(); }

DesktopCloudMessaging::DesktopCloudMessaging()
    : configuredToken(ServiceSettings::Get<std::string>("messaging", "token", "desktop-registration-token")),
      tokenDelay(ServiceSettings::Number("messaging", "tokenDelaySeconds", 1.0, 0, 3600)) {}

void DesktopCloudMessaging::ScheduleToken() {
    // First use may come from any thread; the delay is counted on the main thread.
    std::weak_ptr<DesktopCloudMessaging> weak = weak_from_this();
    // Copied so that the posted lambdas hold no more than a weak pointer; a client destroyed
    // before the delay ends gets no token.
    double delay = tokenDelay;
    engine::MainThreadDispatcher::Post([weak, delay] {
        engine::MainThreadDispatcher::PostDelayed(delay, [weak] {
            if (auto self = weak.lock()) self->IssueToken();
        });
    });
}

void DesktopCloudMessaging::IssueToken() {
    // ScheduleToken may have been called more than once; a token already issued is not announced
    // again.
    if (!token.empty()) return;
    // Set before the event, so a handler that reads Token() sees the new value.
    token = configuredToken;
    TokenReceived.Invoke(this, MessagingToken{token});
}

void DesktopCloudMessaging::Push(const std::string& from, const std::string& text) {
    MessagingMessage message;
    message.From = from;
    message.Text = text;
    MessageReceived.Invoke(this, message);
}

}  // namespace platform
