#include "tests/support/Command.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/ReadText.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

CommandResult RunCommand(const std::string& program, const std::string& args, const CommandSettings& settings) {
    // Both streams go to files: a pipe read to its end would hide a child that fills the other one.
    TempFolder files("pellar-command");
    const std::string out = files.File("out"), err = files.File("err");
    std::string command;
    if (!settings.folder.empty()) command += "cd '" + settings.folder + "' && ";
    if (!settings.envPrefix.empty()) command += settings.envPrefix + " ";
    command += "'" + program + "' " + args + " </dev/null >'" + out + "' " + (settings.merged ? "2>&1" : "2>'" + err + "'");
    const int raw = std::system(command.c_str());
    CommandResult r;
    r.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadText(out);
    if (!settings.merged) r.err = ReadText(err);
    return r;
}

CommandResult RunPellar(const std::string& args, const CommandSettings& settings) {
    return RunCommand(PELLAR_BINARY, args, settings);
}

}  // namespace testing_support
