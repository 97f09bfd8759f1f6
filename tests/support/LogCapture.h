/*
 * Collects an engine's log lines in memory so a test can search, count or copy them. AttachTo
 * hooks a new sink into the log, spdlog then feeds it through sink_it_, and the readers share the
 * same mutex as the writer.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "engine/core/Log.h"

namespace mirevo::testing {

/// Keeps every line an engine's log writes, with its level, so tests can assert on them.
class LogCapture : public spdlog::sinks::base_sink<std::mutex> {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };

    static std::shared_ptr<LogCapture> AttachTo(Log& log) {
        auto sink = std::make_shared<LogCapture>();
        log.AddSink(sink);
        return sink;
    }

    // Returns a copy, so the caller can walk it without the lock while logging goes on.
    std::vector<Line> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(const std::string& fragment) {
        std::lock_guard lock(mutex_);
        for (const auto& l : lines_) {
            if (l.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    int Count(const std::string& fragment) {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& l : lines_) {
            n += l.text.find(fragment) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    // base_sink already holds mutex_ here, and locking it again would deadlock. The payload is a
    // view, so its text is copied.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        lines_.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    std::vector<Line> lines_;
};

}  // namespace mirevo::testing
