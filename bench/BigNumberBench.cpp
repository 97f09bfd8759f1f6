/*
 * Times BigNumber's add, multiply, compare, format and parse beside the same work on plain
 * floating-point numbers. Each operation is a small function of the shared inputs and an index;
 * Run feeds it to Google Benchmark and NsPerOp times it by hand for a table. The table also takes
 * figures from a node script and sets each ratio against a goal. Without those figures the
 * affected rows show a dash, and the benchmark still completes.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "economy/BigNumber.h"

namespace {

// A power of two, so an index is masked; the same inputs as bench/bignumber/bench.js.
constexpr std::size_t kInputs = 16;
// Masking wraps a running counter over the inputs without a division: 17 & 15 is 1.
constexpr std::size_t kMask = kInputs - 1;

// Five of the sixteen are "12.34M"; the others vary in digits and suffix, so the format and parse
// figures are averages over the mix.
constexpr std::array<std::string_view, kInputs> kTexts = {
    "12.34M", "1.5K",    "999.99B", "47.1T", "3.25a",  "12.34M", "608.5K", "7.77z",
    "12.34M", "250.01M", "88.8B",   "1.05T", "12.34M", "36.6aa", "5.5K",   "12.34M",
};

// The add and compare amounts are held twice, as BigNumber and as double, so both sides work on
// equal values.
struct Inputs {
    std::array<BigNumber, kInputs> addA, addB, compareA, compareB, formatted;
    std::array<double, kInputs> plainA, plainB, plainCompareA, plainCompareB, plainFormatted, factors;
};

// Built on the first call and only read afterwards. Run and NsPerOp fetch it before their loops,
// so building it is not timed.
const Inputs& TheInputs() {
    static const Inputs inputs = [] {
        Inputs in;
        for (std::size_t k = 0; k < kInputs; ++k) {
            const auto i = static_cast<double>(k);
            // The base exponent cycles through 6, 9, 12 and 15 as k goes up.
            const int decade = 3 * static_cast<int>(2 + k % 4);
            // Payout-sized amounts: never more than a magnitude apart.
            in.plainA[k] = (1.5 + i * 0.37) * std::pow(10.0, decade + static_cast<int>(k % 3));
            // The second addend is smaller than the first in each pair: for k = 0 they are 1.5e6
            // and 2.25e5.
            in.plainB[k] = (2.25 + i * 0.11) * std::pow(10.0, decade - 1 - static_cast<int>(k % 4));
            in.plainCompareA[k] = (3.5 + i * 0.4) * std::pow(10.0, decade + static_cast<int>(k % 2));
            // The extra power of ten changes sides with k, so the answer alternates: k = 0
            // compares 3.5e6 with 7.25e7 (less), k = 1 compares 3.9e10 with 6.95e9 (not less). A
            // constant answer would be easier on the branch predictor.
            in.plainCompareB[k] = (7.25 - i * 0.3) * std::pow(10.0, decade + static_cast<int>((k + 1) % 2));
            // Factors run from 1.05 to 2.925.
            in.factors[k] = 1.05 + i * 0.125;
            in.addA[k] = BigNumber(in.plainA[k]);
            in.addB[k] = BigNumber(in.plainB[k]);
            in.compareA[k] = BigNumber(in.plainCompareA[k]);
            in.compareB[k] = BigNumber(in.plainCompareB[k]);
            in.formatted[k] = BigNumber::Parse(kTexts[k]);
            // The plain side formats the coefficient alone, so it has no suffix to write.
            in.plainFormatted[k] = in.formatted[k].coefficient;
        }
        return in;
    }();
    return inputs;
}

// Each operation once, on the inputs at index i; shared by the Google Benchmark cases and
// the comparison table so both time the same code.
BigNumber Add(const Inputs& in, std::size_t i) {
    return in.addA[i] + in.addB[i];
}
BigNumber Multiply(const Inputs& in, std::size_t i) {
    return in.addA[i] * in.factors[i];
}
bool Less(const Inputs& in, std::size_t i) {
    return in.compareA[i] < in.compareB[i];
}
std::size_t Format(const Inputs& in, std::size_t i) {
    char text[BigNumber::kMaxTextLength];
    const char* end = in.formatted[i].ToChars(text, text + sizeof text).ptr;
    // Marks the characters as used; otherwise the compiler could drop the writes and keep only the
    // length.
    benchmark::DoNotOptimize(text);
    return static_cast<std::size_t>(end - text);
}
// The inputs are not needed here, but Run and NsPerOp call every operation with the same two
// arguments.
BigNumber Parse(const Inputs&, std::size_t i) {
    return BigNumber::Parse(kTexts[i]);
}

double PlainAdd(const Inputs& in, std::size_t i) {
    return in.plainA[i] + in.plainB[i];
}
double PlainMultiply(const Inputs& in, std::size_t i) {
    return in.plainA[i] * in.factors[i];
}
bool PlainLess(const Inputs& in, std::size_t i) {
    return in.plainCompareA[i] < in.plainCompareB[i];
}
std::size_t PlainFormat(const Inputs& in, std::size_t i) {
    char text[32];
    const char* end =
        std::to_chars(text, text + sizeof text, in.plainFormatted[i], std::chars_format::fixed, 2).ptr;
    benchmark::DoNotOptimize(text);
    return static_cast<std::size_t>(end - text);
}
float PlainParse(const Inputs&, std::size_t i) {
    float value = 0;
    // Reading stops at the suffix, so "12.34M" gives 12.34 and the suffix is not interpreted.
    std::from_chars(kTexts[i].data(), kTexts[i].data() + kTexts[i].size(), value);
    return value;
}

// The operation is a template argument, not a run-time pointer, so the compiler can inline it and
// the loop need not pay for a call.
template <auto Op>
void Run(benchmark::State& state) {
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Op(in, i++ & kMask));
    }
    // Makes the report show operations per second as well as time.
    state.SetItemsProcessed(state.iterations());
}

void BM_BigNumber_Add(benchmark::State& state) {
    Run<Add>(state);
}
void BM_BigNumber_Multiply(benchmark::State& state) {
    Run<Multiply>(state);
}
void BM_BigNumber_Compare(benchmark::State& state) {
    Run<Less>(state);
}
void BM_BigNumber_Format(benchmark::State& state) {
    Run<Format>(state);
}
void BM_BigNumber_Parse(benchmark::State& state) {
    Run<Parse>(state);
}
void BM_BigNumber_DoubleAdd(benchmark::State& state) {
    Run<PlainAdd>(state);
}
void BM_BigNumber_DoubleMultiply(benchmark::State& state) {
    Run<PlainMultiply>(state);
}
void BM_BigNumber_DoubleCompare(benchmark::State& state) {
    Run<PlainLess>(state);
}
void BM_BigNumber_DoubleFormat(benchmark::State& state) {
    Run<PlainFormat>(state);
}
void BM_BigNumber_FloatParse(benchmark::State& state) {
    Run<PlainParse>(state);
}

// Formats the same numbers as the Format case but through ToString, so the two can be read side by
// side.
void BM_BigNumber_ToString(benchmark::State& state) {
    const Inputs& in = TheInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.formatted[i++ & kMask].ToString());
    }
}

BENCHMARK(BM_BigNumber_Add);
BENCHMARK(BM_BigNumber_Multiply);
BENCHMARK(BM_BigNumber_Compare);
BENCHMARK(BM_BigNumber_Format);
BENCHMARK(BM_BigNumber_ToString);
BENCHMARK(BM_BigNumber_Parse);
BENCHMARK(BM_BigNumber_DoubleAdd);
BENCHMARK(BM_BigNumber_DoubleMultiply);
BENCHMARK(BM_BigNumber_DoubleCompare);
BENCHMARK(BM_BigNumber_DoubleFormat);
BENCHMARK(BM_BigNumber_FloatParse);

// Best of several timed runs, in ns per operation, for the comparison table. Out of line,
// so each loop is compiled on its own as in the cases above, not folded into the table code.
template <auto Op>
[[gnu::noinline]] double NsPerOp() {
    const Inputs& in = TheInputs();
    // 4,194,304 operations a run. That is a multiple of 16, so each input is used equally often,
    // 262,144 times.
    constexpr std::size_t kIterations = std::size_t{1} << 22;
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < kIterations; ++i) {
            // Without this the result would be unused and the loop could be removed.
            benchmark::DoNotOptimize(Op(in, i & kMask));
        }
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        // The smallest of the five runs is kept, since interruptions by other work only add time.
        // A run of 8,388,608 ns comes to 2 ns per operation.
        best = std::min(best, elapsed.count() / static_cast<double>(kIterations));
    }
    return best;
}

// Puts the path in single quotes, so the shell takes one with spaces as a single argument.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = path.string();
    quoted.insert(quoted.begin(), '\'');
    quoted.push_back('\'');
    return quoted;
}

// Runs bench/bignumber/bench.js and returns its ns per operation, or nothing (with the
// reason on stderr) when node, the package or the script is not usable here.
std::optional<nlohmann::json> BreakInfinityFigures() {
    const std::filesystem::path dir = std::filesystem::path(MIREVO_SOURCE_DIR) / "bench" / "bignumber";
    // The shell's lookup exits with 0 only if it finds node.
    if (std::system("command -v node >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "break_infinity.js comparison skipped: node is not on PATH\n");
        return std::nullopt;
    }
    // The package is installed only when its folder is absent, so later runs skip npm. Its
    // standard output is sent to stderr, away from the benchmark's own report.
    if (!std::filesystem::exists(dir / "node_modules" / "break_infinity.js")) {
        const std::string install = "cd " + Quoted(dir) + " && npm ci --no-audit --no-fund --silent 1>&2";
        if (std::system(install.c_str()) != 0) {
            std::fprintf(stderr, "break_infinity.js comparison skipped: npm ci failed in %s\n", dir.c_str());
            return std::nullopt;
        }
    }
    const std::string command = "node " + Quoted(dir / "bench.js");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        std::fprintf(stderr, "break_infinity.js comparison skipped: cannot start node\n");
        return std::nullopt;
    }
    std::string output;
    char chunk[512];
    // The pipe is read to its end before pclose, so the script can write as much as it likes
    // without being cut off. The pieces are joined first because the JSON can be split at any
    // byte.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) {
        output.append(chunk, n);
    }
    const int status = pclose(pipe);
    // With exceptions turned off, text that is not JSON comes back as a discarded value, which the
    // next test turns into a skipped comparison.
    nlohmann::json figures = nlohmann::json::parse(output, nullptr, false);
    if (status != 0 || figures.is_discarded() || !figures.contains("ns_per_op")) {
        std::fprintf(stderr, "break_infinity.js comparison skipped: bench.js gave no figures\n");
        return std::nullopt;
    }
    return figures;
}

// One line of the table. An empty optional prints as a dash; a row with `againstPlain` set must
// have `plain`, because its ratio divides by it.
struct Row {
    const char* operation;
    double bigNumber;
    std::optional<double> other;  // break_infinity.js
    std::optional<double> plain;
    double goal;        // the ratio to reach
    bool againstPlain;  // ratio is BigNumber / double rather than break_infinity.js / BigNumber
};

// Speed goals: how much faster than break_infinity.js, and how close to a double add.
void BM_BigNumber_VsBreakInfinity(benchmark::State& state) {
    for (auto _ : state) {
        // All the C++ timings are taken before node is started, so the two do not compete for the
        // processor.
        const double add = NsPerOp<Add>();
        const double multiply = NsPerOp<Multiply>();
        const double compare = NsPerOp<Less>();
        const double format = NsPerOp<Format>();
        const double parse = NsPerOp<Parse>();
        const double plainAdd = NsPerOp<PlainAdd>();
        const double plainMultiply = NsPerOp<PlainMultiply>();
        const double plainCompare = NsPerOp<PlainLess>();
        const double plainFormat = NsPerOp<PlainFormat>();
        const double plainParse = NsPerOp<PlainParse>();

        const std::optional<nlohmann::json> js = BreakInfinityFigures();
        const auto jsFigure = [&](const char* key) -> std::optional<double> {
            // A missing key or a value that is not a number empties just that row's figure; the
            // other rows keep theirs.
            if (!js || !(*js)["ns_per_op"].contains(key) || !(*js)["ns_per_op"][key].is_number()) {
                return std::nullopt;
            }
            return (*js)["ns_per_op"][key].get<double>();
        };

        // The goals are 15, 15, 4, 8 and 8 times faster than the script. The last row uses the add
        // timing again, this time as an upper limit of 6 times a double add.
        const Row rows[] = {
            {"add, close magnitudes", add, jsFigure("add"), plainAdd, 15, false},
            {"multiply by a double", multiply, jsFigure("multiply"), plainMultiply, 15, false},
            {"compare", compare, jsFigure("compare"), plainCompare, 4, false},
            {"format \"12.34M\"", format, jsFigure("format"), plainFormat, 8, false},
            {"parse \"12.34M\"", parse, jsFigure("parse"), plainParse, 8, false},
            {"add against a double add", add, std::nullopt, plainAdd, 6, true},
        };

        const std::string version = js ? js->value("version", std::string()) : std::string();
        std::fprintf(stderr, "\nBigNumber against break_infinity.js %s (ns per operation, best of 5)\n",
                     version.c_str());
        std::fprintf(stderr, "%-26s %12s %20s %10s %9s  %-30s %s\n", "operation", "BigNumber",
                     "break_infinity.js", "double", "ratio", "goal", "result");
        for (const Row& row : rows) {
            char other[32] = "-";
            char plain[32] = "-";
            if (row.other) {
                std::snprintf(other, sizeof other, "%.2f", *row.other);
            }
            if (row.plain) {
                std::snprintf(plain, sizeof plain, "%.2f", *row.plain);
            }
            char goal[64];
            char ratio[32] = "-";
            // Stays as it is when the row has no figure from the script, so a skipped comparison
            // is not counted as a missed goal.
            const char* result = "no figure";
            if (row.againstPlain) {
                std::snprintf(goal, sizeof goal, "within %.0fx of a double add", row.goal);
                // Lower is better here: 3 ns against 0.6 ns is 5.0x, within a goal of 6.
                const double r = row.bigNumber / *row.plain;
                std::snprintf(ratio, sizeof ratio, "%.1fx", r);
                result = r <= row.goal ? "met" : "not met";
            } else {
                std::snprintf(goal, sizeof goal, ">= %.0fx faster than break_inf.", row.goal);
                if (row.other) {
                    // Higher is better here: 90 ns against 5 ns is 18.0x, which meets a goal of
                    // 15.
                    const double r = *row.other / row.bigNumber;
                    std::snprintf(ratio, sizeof ratio, "%.1fx", r);
                    // The test uses the unrounded ratio, so 14.96 prints as 15.0x and still does
                    // not meet 15.
                    result = r >= row.goal ? "met" : "not met";
                }
            }
            std::fprintf(stderr, "%-26s %12.2f %20s %10s %9s  %-30s %s\n", row.operation, row.bigNumber,
                         other, plain, ratio, goal, result);
        }
        std::fprintf(stderr, "\n");

        // These also put the C++ timings in Google Benchmark's own report; the script's figures
        // appear only in the table.
        state.counters["add_ns"] = add;
        state.counters["multiply_ns"] = multiply;
        state.counters["compare_ns"] = compare;
        state.counters["format_ns"] = format;
        state.counters["parse_ns"] = parse;
        state.counters["double_add_ns"] = plainAdd;
    }
}

// One iteration is enough, as a single pass already takes the best of five runs for each operation
// and may start node. More would print the table again.
BENCHMARK(BM_BigNumber_VsBreakInfinity)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
