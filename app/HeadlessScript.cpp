/*
 * Parses the text of a headless script into typed steps without running anything. Each line loses
 * its comment, is split into words and is matched by verb and word count; the first line that fits
 * no form ends the parse with an error. Values are checked here, so a step in the result has its
 * numbers in range.
 */
#include "app/HeadlessScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// Splitting on whitespace also drops the carriage return of a CRLF line, so it never ends up in a
// word.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string w;
    while (in >> w) {
        words.push_back(w);
    }
    return words;
}

bool ReadSeconds(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", hence the isfinite test; the end test refuses
    // trailing characters, as in "3s".
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out >= 0;
}

bool ReadCount(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= 1000000;
}

}  // namespace

ParsedScript ParseHeadlessScript(std::string_view text) {
    ParsedScript result;
    int lineNo = 0;
    size_t pos = 0;
    // A position equal to the size still counts as a line, the empty one after a final newline.
    // For "tap\n" the second pass starts at 4, finds nothing, sets the position to 5 and ends the
    // loop.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
        ++lineNo;
        // The cut is made wherever the '#' stands, so neither a path nor typed text can contain
        // one.
        if (auto hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        std::vector<std::string> w = Words(line);
        if (w.empty()) {
            continue;
        }
        ScriptStep step;
        step.line = lineNo;
        const std::string& verb = w[0];
        bool good = false;
        if (verb == "wait" && w.size() == 2) {
            step.kind = ScriptStep::Kind::Wait;
            good = ReadSeconds(w[1], step.seconds);
        } else if (verb == "tap" && w.size() <= 2) {
            step.kind = ScriptStep::Kind::Tap;
            // A bare "tap" keeps the step's default count of 1.
            good = w.size() == 1 || ReadCount(w[1], step.count);
        } else if (verb == "focus" && w.size() == 2 && (w[1] == "lost" || w[1] == "gained")) {
            step.kind = w[1] == "lost" ? ScriptStep::Kind::FocusLost : ScriptStep::Kind::FocusGained;
            good = true;
        } else if ((verb == "pause" || verb == "resume" || verb == "quit") && w.size() == 1) {
            step.kind = verb == "pause"    ? ScriptStep::Kind::Pause
                        : verb == "resume" ? ScriptStep::Kind::Resume
                                           : ScriptStep::Kind::Quit;
            good = true;
        } else if ((verb == "click" || verb == "press" || verb == "release") && w.size() == 2) {
            step.kind = verb == "click"   ? ScriptStep::Kind::Click
                        : verb == "press" ? ScriptStep::Kind::Press
                                          : ScriptStep::Kind::Release;
            step.path = w[1];
            good = true;
        } else if (verb == "type" && w.size() >= 3) {
            // The text is the rest of the line after the path, spaces and all.
            step.kind = ScriptStep::Kind::Type;
            step.path = w[1];
            // The search for the path starts after the verb, so in "type e hello" it does not stop
            // at the "e" of "type".
            size_t at = line.find(w[1], line.find("type") + 4) + w[1].size();
            // Three or more words mean there is text after the path, so both searches find
            // something. Blanks inside the text stay and those around it go.
            size_t start = line.find_first_not_of(" \t", at);
            size_t end = line.find_last_not_of(" \t\r");
            step.text = std::string(line.substr(start, end - start + 1));
            good = true;
        } else if ((verb == "show" || verb == "hide") && w.size() == 2) {
            step.kind = verb == "show" ? ScriptStep::Kind::Show : ScriptStep::Kind::Hide;
            step.path = w[1];
            good = true;
        } else if ((verb == "screenshot" || verb == "dump") && w.size() == 2) {
            step.kind = verb == "screenshot" ? ScriptStep::Kind::Screenshot : ScriptStep::Kind::Dump;
            step.path = w[1];
            good = true;
        }
        // Unknown verbs, wrong word counts and values out of range all end up here, since `good`
        // is still false.
        if (!good) {
            result.error = "line " + std::to_string(lineNo) + ": cannot read \"" + std::string(line) + "\"";
            return result;
        }
        result.steps.push_back(std::move(step));
    }
    return result;
}
