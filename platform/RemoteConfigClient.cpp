/*
 * Fetches the client from the installed platform services, and turns fetch statuses and failure
 * reasons into fixed lowercase names.
 */
#include "platform/RemoteConfigClient.h"

#include "platform/PlatformServices.h"

namespace platform {

RemoteConfigClient& RemoteConfigClient::Instance() { return PlatformServices::Current().RemoteConfig(); }

const char* RemoteConfigClient::StatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "success";
        case LastFetchStatus::Failure: return "failure";
        case LastFetchStatus::Pending: return "pending";
    }
    // A value that matches no case reads as a failure.
    return "failure";
}

const char* RemoteConfigClient::ReasonName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::None: return "none";
        case FetchFailureReason::Error: return "error";
        case FetchFailureReason::Throttled: return "throttled";
    }
    // Here an unmatched value reads as no reason at all.
    return "none";
}

}  // namespace platform
