#pragma once
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

namespace app {

// One entry of the weekly table of daily notifications: shown every week on dayOfWeek at hour
// (local time), with its texts and the tag the app gets back when it is opened.
struct NotificationItem {
    engine::DayOfWeek dayOfWeek = engine::DayOfWeek::Sunday;
    int32_t hour = 0;
    std::string title;
    std::string message;
    std::string tag;
};

}  // namespace app
