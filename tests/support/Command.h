#pragma once
#include <string>
#include <utility>

namespace testing_support {

// What a program printed and how it ended.
struct CommandResult {
    int status = -1;  // the exit status; -1 when it did not exit (a signal ended it)
    std::string out;  // standard output (and standard error, interleaved, when merged)
    std::string err;  // standard error, unless merged
};

// How a program is started: its environment, its folder and where its standard error goes, as
// CommandSettings().Env("A=1").In(folder).MergeErrors().
struct CommandSettings {
    std::string envPrefix;  // "NAME=value ..." put before the command
    std::string folder;     // the folder it runs in; empty: the test's
    bool merged = false;    // standard error into out, in the order written

    CommandSettings& Env(std::string env) {
        envPrefix = std::move(env);
        return *this;
    }
    CommandSettings& In(std::string dir) {
        folder = std::move(dir);
        return *this;
    }
    CommandSettings& MergeErrors() {
        merged = true;
        return *this;
    }
};

// Runs `program args` through the shell, standard input from /dev/null, and waits for it. args are
// shell words as written (the caller quotes what needs quoting); the program's path is quoted here.
CommandResult RunCommand(const std::string& program, const std::string& args, const CommandSettings& settings = {});

// The same for the pellar executable of this build.
CommandResult RunPellar(const std::string& args, const CommandSettings& settings = {});

}  // namespace testing_support
