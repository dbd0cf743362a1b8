/*
 * Distributes log lines to registered sinks and provides sinks for stderr, a file and memory.
 * Info, Warning and Error all go through Write, which repairs the text, stamps the frame number
 * and calls the sinks in the order they were added. One mutex guards both the sink list and the
 * delivery, so lines reach the sinks one at a time. The capture sink has a second mutex of its
 * own, because its contents are also read outside delivery.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {
// A static inside a function is built on first use, so logging works even from the initialisation
// of another static object.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogSink*>& Sinks() {
    static std::vector<LogSink*> sinks;
    return sinks;
}
}  // namespace

void Log::Info(std::string_view text, const SceneObject* context) {
    // The view of the name only has to last for this call, since Write copies it; a null context
    // gives an empty one.
    Write(LogLevel::Info, text, context ? std::string_view(context->name) : std::string_view());
}
void Log::Warning(std::string_view text, const SceneObject* context) {
    Write(LogLevel::Warning, text, context ? std::string_view(context->name) : std::string_view());
}
void Log::Error(std::string_view text, const SceneObject* context) {
    Write(LogLevel::Error, text, context ? std::string_view(context->name) : std::string_view());
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
    // Lines cross files and protocols that hold UTF-8 only; a quoted outside value may hold any bytes.
    LogLine line{level, Utf8::IsValid(text) ? std::string(text) : Utf8::Repair(text),
                 Utf8::IsValid(context) ? std::string(context) : Utf8::Repair(context), Time::FrameCount()};
    // The line is built before the lock is taken, to keep the locked part short. Sinks run while
    // it is held and the mutex is not recursive, so a sink's Write must not log or add or remove
    // sinks.
    std::lock_guard lock(SinkMutex());
    for (LogSink* sink : Sinks()) sink->Write(line);
}

// The list holds plain pointers and does not own them, so a sink must be removed before it is
// destroyed. Adding one twice has no effect, and each line still reaches it once.
void Log::AddSink(LogSink* sink) {
    std::lock_guard lock(SinkMutex());
    auto& s = Sinks();
    if (std::find(s.begin(), s.end(), sink) == s.end()) s.push_back(sink);
}

// Waits for a delivery in progress, so once this returns no other thread is still inside the sink
// through Log::Write.
void Log::RemoveSink(LogSink* sink) {
    std::lock_guard lock(SinkMutex());
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void Log::RemoveAllSinks() {
    std::lock_guard lock(SinkMutex());
    Sinks().clear();
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
    }
    return "?";
}

std::string Log::Format(const LogLine& line) {
    // Frame 12 gives "[12] Warning: text", and a context adds its name at the end: "[12] Warning:
    // text (Door)".
    if (line.context.empty()) return fmt::format("[{}] {}: {}", line.frame, LevelName(line.level), line.text);
    return fmt::format("[{}] {}: {} ({})", line.frame, LevelName(line.level), line.text, line.context);
}

void StderrLogSink::Write(const LogLine& line) {
    if (tag.empty()) fmt::print(stderr, "{}\n", Log::Format(line));
    else fmt::print(stderr, "{}: {}\n", tag, Log::Format(line));
}

// Opens for appending, so earlier content stays. If the open fails, file is null and Write drops
// its lines.
FileLogSink::FileLogSink(const std::string& path) { file = std::fopen(path.c_str(), "a"); }

FileLogSink::~FileLogSink() {
    if (file) std::fclose(file);
}

void FileLogSink::Write(const LogLine& line) {
    if (!file) return;
    fmt::print(file, "{}\n", Log::Format(line));
    // Flushing after each line hands it to the system at once, so a crash of the process does not
    // lose it.
    std::fflush(file);
}

// Registration lasts exactly as long as the object, so a capture in a local scope collects only
// what is logged within it.
CaptureLogSink::CaptureLogSink() { Log::AddSink(this); }
CaptureLogSink::~CaptureLogSink() { Log::RemoveSink(this); }

void CaptureLogSink::Write(const LogLine& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
}

std::vector<LogLine> CaptureLogSink::Lines() const {
    std::lock_guard lock(mutex);
    // Returns a copy of the lines since the last Mark, so the caller can read it without the lock.
    return {lines.begin() + static_cast<long>(markIndex), lines.end()};
}

// Takes no lock itself, because IndexOf locks the same non-recursive mutex.
bool CaptureLogSink::Contains(std::string_view text) const { return IndexOf(text) >= 0; }

// Counts matching lines, not occurrences: a line that holds the text twice adds one.
int CaptureLogSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (size_t i = markIndex; i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) ++n;
    return n;
}

int CaptureLogSink::IndexOf(std::string_view text, int from) const {
    std::lock_guard lock(mutex);
    // Both from and the result are relative to the mark: with the mark at 10 and from 2, the
    // search starts at 12, and a match at 15 returns 5.
    for (size_t i = markIndex + static_cast<size_t>(from); i < lines.size(); ++i)
        if (lines[i].text.find(text) != std::string::npos) return static_cast<int>(i - markIndex);
    return -1;
}

void CaptureLogSink::Mark() {
    std::lock_guard lock(mutex);
    markIndex = lines.size();
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex);
    lines.clear();
    // The mark must go back with the lines, or it would point past the end of the emptied list and
    // Lines would build an invalid range.
    markIndex = 0;
}

}  // namespace engine
