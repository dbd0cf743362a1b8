#pragma once
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    std::string context;  // name of the scene object the line is about, if any
    long frame = 0;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The engine's log. Lines go to every registered sink; writing is safe from any thread
// (worker continuations log too), sinks are called under one lock.
class Log {
public:
    static void Info(std::string_view text, const SceneObject* context = nullptr);
    static void Warning(std::string_view text, const SceneObject* context = nullptr);
    static void Error(std::string_view text, const SceneObject* context = nullptr);
    static void Write(LogLevel level, std::string_view text, std::string_view context = {});

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    static void RemoveAllSinks();

    static const char* LevelName(LogLevel level);
    static std::string Format(const LogLine& line);  // "[frame] Level: text (context)"
};

// Writes to standard error; a tag, when given, starts every line ("app: [12] Info: ..."), so the
// lines of processes that share one standard error can be told apart.
class StderrLogSink : public LogSink {
public:
    explicit StderrLogSink(std::string lineTag = {}) : tag(std::move(lineTag)) {}
    void Write(const LogLine& line) override;

private:
    std::string tag;
};

// Appends to a file (the run's log in the data folder).
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    bool IsOpen() const { return file != nullptr; }
    void Write(const LogLine& line) override;

private:
    std::FILE* file = nullptr;
};

// Keeps every line for tests and scenario expectations. Registers itself while alive.
class CaptureLogSink : public LogSink {
public:
    CaptureLogSink();
    ~CaptureLogSink() override;
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;

    void Write(const LogLine& line) override;
    // Lines after the last Mark() (all lines when never marked).
    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    // Index of the first line after the mark containing text, or -1.
    int IndexOf(std::string_view text, int from = 0) const;
    void Mark();
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
    size_t markIndex = 0;
};

}  // namespace engine
