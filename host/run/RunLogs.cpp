/*
 * Connects a run's sinks to the log and takes them off again, counting errors on the way. The
 * constructor adds two sinks, OpenFile a third, and Close, which the destructor also calls,
 * removes them before they are destroyed.
 */
#include "host/run/RunLogs.h"

namespace host {

void RunLogs::ErrorCounter::Write(const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Error) return;
    if (count++ == 0) first = line.text;
}

RunLogs::RunLogs(const std::string& tag) : err(tag) {
    engine::Log::AddSink(&err);
    engine::Log::AddSink(&errors);
}

RunLogs::~RunLogs() { Close(); }

bool RunLogs::OpenFile(const std::string& path) {
    file = std::make_unique<engine::FileLogSink>(path);
    if (!file->IsOpen()) return false;
    engine::Log::AddSink(file.get());
    return true;
}

void RunLogs::Close() {
    if (!open) return;
    open = false;
    engine::Log::RemoveSink(&err);
    engine::Log::RemoveSink(&errors);
    if (file) engine::Log::RemoveSink(file.get());
    file.reset();
}

}  // namespace host
