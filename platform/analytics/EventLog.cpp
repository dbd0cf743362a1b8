/*
 * Stamps a record, keeps it in memory and appends it to the file as one JSON line.
 */
#include "platform/analytics/EventLog.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace platform {

void EventLog::Append(EventRecord record) {
    record.Frame = engine::Time::FrameCount();
    record.Time = engine::Clock::Now().ToString();
    // Built before the record is moved into the vector, which leaves it without its contents.
    std::string line = engine::JsonText::Dump(record.ToJson()) + "\n";
    records.push_back(std::move(record));

    std::FILE* file = std::fopen(path.c_str(), "a");
    bool ok = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // Buffered bytes may fail to reach the file until it is closed, so the result of fclose counts
    // too.
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok && !reportedWriteFailure) {
        reportedWriteFailure = true;
        engine::Log::Error("Event log " + path + " cannot be written; events are kept in memory only");
    }
}

// The pointers lead into the records vector, so a later Append may invalidate them.
std::vector<const EventRecord*> EventLog::Find(const std::string& call, const std::string& name) const {
    std::vector<const EventRecord*> found;
    for (const auto& r : records)
        if (r.Call == call && r.Name == name) found.push_back(&r);
    return found;
}

}  // namespace platform
