#include "platform/RemoteConfigClient.h"

#include <memory>
#include <mutex>

#include "engine/core/Application.h"
#include "platform/DesktopRemoteConfigClient.h"

namespace platform {

namespace {
std::mutex instanceMutex;
std::shared_ptr<DesktopRemoteConfigClient> instance;
}  // namespace

RemoteConfigClient& RemoteConfigClient::Instance() {
    std::lock_guard lock(instanceMutex);
    if (!instance)
        instance = std::make_shared<DesktopRemoteConfigClient>(DesktopRemoteConfigClient::Settings::FromServiceSettings(),
                                                               engine::Application::PersistentDataPath());
    return *instance;
}

void RemoteConfigClient::ResetInstance() {
    std::shared_ptr<DesktopRemoteConfigClient> old;
    {
        std::lock_guard lock(instanceMutex);
        old.swap(instance);
    }
}

}  // namespace platform
