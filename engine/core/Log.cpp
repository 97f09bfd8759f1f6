/*
 * Wraps an spdlog logger that writes coloured lines to stderr, drops anything below info level and
 * flushes at once on errors.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace mirevo {

Log::Log() {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    logger_ = std::make_shared<spdlog::logger>("mirevo", console);
    logger_->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger_->set_level(spdlog::level::info);
    logger_->flush_on(spdlog::level::err);
}

Log::~Log() = default;

void Log::Info(std::string_view line) {
    if (enabled_) {
        logger_->info(line);
    }
}

void Log::Error(std::string_view line) {
    if (enabled_) {
        logger_->error(line);
    }
}

void Log::AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
    logger_->sinks().push_back(std::move(sink));
}

void Log::SilenceConsole() {
    auto& sinks = logger_->sinks();
    if (!sinks.empty()) {
        // The console is found by position, as the first sink, so a second call would remove an
        // added one.
        sinks.erase(sinks.begin());
    }
}

}  // namespace mirevo
