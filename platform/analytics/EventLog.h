#pragma once
#include <string>
#include <vector>

#include "platform/analytics/EventRecord.h"

namespace platform {

// What one stand-in was sent: kept in memory for tests and scenarios, and appended as one JSON
// line per call to a file in the data folder. Main thread only.
class EventLog {
public:
    explicit EventLog(std::string file) : path(std::move(file)) {}

    // Stamps the record with the engine frame and the wall clock, keeps it and appends its line.
    void Append(EventRecord record);

    const std::vector<EventRecord>& Records() const { return records; }
    // Records of that call and name, in order.
    std::vector<const EventRecord*> Find(const std::string& call, const std::string& name) const;
    const std::string& Path() const { return path; }

private:
    std::string path;
    std::vector<EventRecord> records;
    bool reportedWriteFailure = false;
};

}  // namespace platform
