#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <string>

namespace mirevo::testing {

struct ProcessResult {
    int exitCode = -1;
    std::string output;
};

/// Runs a shell command line built by the test (never from outside input) and collects its output:
/// stdout and stderr, or stdout alone.
inline ProcessResult RunCommand(const std::string& command, bool withStderr = true) {
    ProcessResult result;
    FILE* pipe = ::popen((withStderr ? command + " 2>&1" : command).c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) {
        result.output.append(buf.data(), n);
    }
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// The game's executable, quoted for a command line.
inline std::string Mirevo() {
    return std::string("'") + MIREVO_BINARY + "'";
}

}  // namespace mirevo::testing
