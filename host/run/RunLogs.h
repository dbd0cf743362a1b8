#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace host {

// Where one run's log lines go while it runs: standard error (tagged), the log file in the data
// folder once it is open, and a count of the error lines with the first of them, which stays
// readable after Close so a command can tell the truth about a run that logged them.
class RunLogs {
public:
    // Standard error and the error count from now on.
    explicit RunLogs(const std::string& tag);
    ~RunLogs();
    RunLogs(const RunLogs&) = delete;
    RunLogs& operator=(const RunLogs&) = delete;

    // The log file as well; false (standard error only) when it cannot be written.
    bool OpenFile(const std::string& path);
    // Takes every sink off the log; safe to call twice.
    void Close();

    int Errors() const { return errors.count; }
    const std::string& FirstError() const { return errors.first; }

private:
    class ErrorCounter : public engine::LogSink {
    public:
        void Write(const engine::LogLine& line) override;
        int count = 0;
        std::string first;
    };

    engine::StderrLogSink err;
    std::unique_ptr<engine::FileLogSink> file;
    ErrorCounter errors;
    bool open = true;
};

}  // namespace host
