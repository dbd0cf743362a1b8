#include "platform/remoteconfig/RemoteConfigClient.h"

#include "platform/PlatformServices.h"

namespace platform {

RemoteConfigClient& RemoteConfigClient::Instance() { return PlatformServices::Current().RemoteConfig(); }

}  // namespace platform
