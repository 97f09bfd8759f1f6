#pragma once

#include <memory>
#include <string_view>

#include <spdlog/fwd.h>

namespace mirevo {

/// The engine's log: information and error lines, switched on and off as a whole.
/// One per engine instance, so tests can read what their own engine wrote.
class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Info(std::string_view line);
    void Error(std::string_view line);

    /// With logging off nothing is written, errors included.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Enabled() const { return enabled_; }

    /// Adds a sink (a file, a test's memory buffer) next to the console.
    void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
    /// Drops the console sink: headless tools keep stdout for their own output.
    void SilenceConsole();

private:
    std::shared_ptr<spdlog::logger> logger_;
    bool enabled_ = true;
};

}  // namespace mirevo
