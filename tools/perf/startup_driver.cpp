// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up to the first painted frame: launches the game's start-up probe and the minimal Qt
// window probe as fresh processes, alternately, and times each from just before the spawn to
// the arrival of the probe's "frame" line on its stdout. Prints every run, then the medians and
// the ratio game / minimal. The platform is whatever the environment says (DISPLAY or
// QT_QPA_PLATFORM), the same for both probes.

#include "ProcCpu.h"
#include "Stats.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Compares start-up cost by running probe programs one at a time and parsing the timings they
// print. RunOnce starts a process and turns its output into a Run, Measure checks that Run and
// stores it in a Series once the warm-up is over, and PrintMedians and main reduce the stored runs
// to medians and ratios. main has three modes: --ready, which wins over --phases, then --phases,
// then the default comparison of game and minimal. The spawn time taken here is subtracted from a
// time the probe prints, so both must come from the same clock, in seconds. A failed run ends the
// program with status 1.
extern char** environ;

namespace {

// Result of one probe process. ReadyRssMb stays at -1 when the output has no hwm field, and the
// ratio code in main uses that to leave the run out.
struct Run {
    double SpawnToLine = 0;  // ms, spawn to the frame line read by the driver
    double SpawnToFrame = 0; // ms, spawn to the end of the first paint pass (probe's clock)
    double SpawnToInit = 0;  // ms, spawn to the probe's own time origin (t0)
    // The "done" mark is kept here as well as feeding SpawnToFrame. A negative value counts as no
    // time: Series::Mark and main's fromSpawn both pass over it.
    std::vector<std::pair<std::string, double>> Marks; // ms after t0, in the probe's order
    std::string WindowClass;
    double MaxRssMb = 0;
    double ReadyRssMb = -1; // peak resident memory once ready (--ready)
};

// Splits on any whitespace, line breaks included, so the frame line and the ready line are parsed
// in one pass. Words without '=' are dropped, and only the first '=' divides: "a=b=c" gives key
// "a" and value "b=c".
std::vector<std::pair<std::string, std::string>> Fields(const std::string& line) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        const auto eq = word.find('=');
        if (eq != std::string::npos) out.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
    return out;
}

// Runs `command` and reads `lines` lines of its standard output: the frame line, and with the
// game's probe watching until it is ready (QUATRELO_PROBE_READY) the ready line too.
std::optional<Run> RunOnce(const std::vector<std::string>& command, int lines) {
    int fds[2];
    // Close-on-exec keeps both original pipe ends out of the probe. The dup2 action below gives it
    // a copy on stdout without that flag, so stdout is the one write end the probe holds.
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    // The pointers refer to the strings in `command`, which outlive the spawn; posix_spawn needs
    // the list to end with a null pointer.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const std::string& program = command.front();
    pid_t pid = 0;
    const double spawned = perf::MonotonicSeconds();
    // posix_spawn does not search PATH, so the command's first word must be a path. It returns the
    // error number itself instead of setting errno, which is why `failed` goes to strerror.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The driver has to drop its own write end, or read would never report end of file after the
    // probe exits.
    close(fds[1]);
    if (failed) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(failed));
        close(fds[0]);
        return std::nullopt;
    }

    std::string line;
    double readAt = -1;
    char buffer[512];
    pollfd wait{fds[0], POLLIN, 0};
    // Ends when enough line breaks have arrived, at end of file, or when 30 seconds pass without
    // new output. The limit applies to each wait, not to the whole run.
    while (std::count(line.begin(), line.end(), '\n') < lines && poll(&wait, 1, 30000) > 0) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        // Only the first chunk sets the time, so waiting for a second line does not lengthen
        // SpawnToLine.
        if (readAt < 0) readAt = perf::MonotonicSeconds();
        line.append(buffer, size_t(n));
    }
    close(fds[0]);
    // A probe that printed nothing is killed so that wait4 cannot block on it. One that did print
    // is left to exit by itself, and wait4 waits for that.
    if (readAt < 0) kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and gives the resource usage of this process alone; getrusage with
    // RUSAGE_CHILDREN would give the largest peak over all the runs so far.
    wait4(pid, &status, 0, &usage);
    Run run;
    double t0 = -1, done = -1;
    for (const auto& [key, value] : Fields(line)) {
        if (key == "class") {
            run.WindowClass = value;
        } else if (key == "t0") {
            t0 = std::stod(value);
        } else if (key == "hwm") {
            run.ReadyRssMb = std::stod(value) / 1024.0;
        } else {
            // Keys other than class, t0 and hwm become marks, so a probe can report a new step
            // without a change here. Their values must be numbers, since std::stod throws on
            // anything else.
            run.Marks.emplace_back(key, std::stod(value));
            if (key == "done") done = run.Marks.back().second;
        }
    }
    // t0 and done are both required, because the times below are built from them; hwm and the
    // window class are not checked here.
    if (readAt < 0 || t0 < 0 || done < 0) {
        std::fprintf(stderr, "%s gave no frame line (status %d): %s\n", program.c_str(), status,
                     line.c_str());
        return std::nullopt;
    }
    // With a spawn at 100.000 s, t0 at 100.050 s, done at 70 ms and the line read at 100.123 s,
    // SpawnToInit is 50 ms, SpawnToFrame 120 ms and SpawnToLine 123 ms.
    run.SpawnToLine = (readAt - spawned) * 1000.0;
    run.SpawnToInit = (t0 - spawned) * 1000.0;
    run.SpawnToFrame = run.SpawnToInit + done;
    // Linux reports ru_maxrss in kilobytes, hence the division by 1024.
    run.MaxRssMb = double(usage.ru_maxrss) / 1024.0;
    return run;
}

void Usage() {
    std::fprintf(stderr, "usage: quatrelo_perf_startup [--runs N] [--warmup N] [--game PROBE] "
                         "[--minimal PROBE] [--label] [--phases] [--quiet]\n"
                         "       quatrelo_perf_startup --ready [--reference PROBE] [--runs N] "
                         "[--warmup N] [--game PROBE] [--quiet]\n");
}

// One probe to be measured and its kept runs. Command must not be empty when it is measured, since
// RunOnce takes its first word as the program.
struct Series {
    std::string Name;
    std::vector<std::string> Command;
    std::string ExpectedClass;
    std::vector<Run> Runs;

    std::vector<double> Take(double Run::*field) const {
        std::vector<double> out;
        for (const Run& r : Runs) out.push_back(r.*field);
        return out;
    }
    // Runs that lack the mark or give it a negative value add nothing, so the result can be
    // shorter than Runs and must not be paired with it by index.
    std::vector<double> Mark(const std::string& key) const {
        std::vector<double> out;
        for (const Run& r : Runs) {
            for (const auto& [name, at] : r.Marks) {
                if (name == key && at >= 0) out.push_back(at);
            }
        }
        return out;
    }
    // A linear search instead of a set keeps the names in the order they first appear, which
    // becomes the order of the printed rows.
    std::vector<std::string> MarkNames() const {
        std::vector<std::string> names;
        for (const Run& r : Runs) {
            for (const auto& mark : r.Marks) {
                if (std::find(names.begin(), names.end(), mark.first) == names.end()) {
                    names.push_back(mark.first);
                }
            }
        }
        return names;
    }
};

bool Measure(Series& series, int index, int warmup, bool quiet, int lines = 1) {
    const auto run = RunOnce(series.Command, lines);
    if (!run) return false;
    // Guards against timing the wrong window, such as a dialog shown before the expected one.
    // Warm-up runs are checked too.
    if (run->WindowClass != series.ExpectedClass) {
        std::fprintf(stderr, "%s painted %s first, not %s\n", series.Command.front().c_str(),
                     run->WindowClass.c_str(), series.ExpectedClass.c_str());
        return false;
    }
    // With a warm-up of 2, indexes 0 and 1 are discarded and index 2 is stored and printed as run
    // 1.
    if (index < warmup) return true;
    series.Runs.push_back(*run);
    if (!quiet) {
        std::printf("  %-7s run %2d: spawn->line %7.2f ms  spawn->frame %7.2f ms  "
                    "spawn->t0 %6.2f ms  rss %.1f MB\n",
                    series.Name.c_str(), index - warmup + 1, run->SpawnToLine, run->SpawnToFrame,
                    run->SpawnToInit, run->MaxRssMb);
    }
    return true;
}

void PrintMedians(const std::vector<const Series*>& columns) {
    std::printf("\nmedians (ms)                 ");
    for (const Series* s : columns) std::printf(" %9s", s->Name.c_str());
    std::printf("\n");
    // `values` is a callable that extracts one vector per series, so a single lambda prints both
    // fixed fields and marks.
    const auto row = [&](const std::string& label, const auto& values) {
        std::printf("  %-28s", label.c_str());
        for (const Series* s : columns) std::printf(" %9.2f", perf::Median(values(*s)));
        std::printf("\n");
    };
    row("spawn -> frame line", [](const Series& s) { return s.Take(&Run::SpawnToLine); });
    row("spawn -> end of paint pass", [](const Series& s) { return s.Take(&Run::SpawnToFrame); });
    row("spawn -> t0", [](const Series& s) { return s.Take(&Run::SpawnToInit); });
    // Merges the mark names of all columns, so a mark that only one probe reports still gets its
    // row.
    std::vector<std::string> names;
    for (const Series* s : columns) {
        for (const std::string& name : s->MarkNames()) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        row("t0 -> " + name, [&](const Series& s) { return s.Mark(name); });
    }
    row("peak RSS (MB)", [](const Series& s) { return s.Take(&Run::MaxRssMb); });
}

} // namespace

int main(int argc, char** argv) {
    int runs = 20;
    int warmup = 2;
    bool quiet = false;
    bool phases = false;
    Series game{"game", {QUATRELO_PERF_GAME_PROBE}, "frmGame", {}};
    Series minimal{"minimal", {QUATRELO_PERF_MINIMAL_PROBE}, "QWidget", {}};
    Series stepwise{"phases", {QUATRELO_PERF_HARNESS, "phases"}, "frmGame", {}};
    Series reference{"reference", {}, "frmGame", {}};
    bool ready = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        // An option that needs a value but comes last fails its `more` test and falls through to
        // the usage message.
        if (arg == "--runs" && more) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--warmup" && more) {
            warmup = std::atoi(argv[++i]);
        } else if (arg == "--game" && more) {
            game.Command = {argv[++i]};
        } else if (arg == "--minimal" && more) {
            // Only the program is replaced, so a "--label" argument added earlier on the command
            // line survives.
            minimal.Command.front() = argv[++i];
        } else if (arg == "--label") {
            minimal.Name = "labelled";
            minimal.Command.push_back("--label");
        } else if (arg == "--ready") {
            ready = true;
        } else if (arg == "--reference" && more) {
            reference.Command = {argv[++i]};
        } else if (arg == "--phases") {
            phases = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else {
            Usage();
            return 2;
        }
    }
    // atoi gives 0 for text that is not a number, so a mistyped --runs value also ends here.
    if (runs < 1) {
        Usage();
        return 2;
    }

    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("start-up to first frame; platform %s, DISPLAY %s; %d runs after %d warm-up\n",
                platform && *platform ? platform : "(default)", display ? display : "(none)", runs,
                warmup);
    if (ready) {
        // The game's probe watches on until the game is ready; spawn -> ready is the spawn to
        // the frame line plus the ready marks (milliseconds after t0).
        setenv("QUATRELO_PROBE_READY", "1", 1);
        std::vector<Series*> columns{&game};
        if (!reference.Command.empty()) columns.push_back(&reference);
        for (int i = 0; i < warmup + runs; ++i) {
            std::vector<Series*> order = columns;
            // Odd rounds run in reverse order, so neither program always goes first; with a single
            // column this changes nothing.
            if (i % 2) std::reverse(order.begin(), order.end());
            for (Series* series : order) {
                if (!Measure(*series, i, warmup, quiet, 2)) return 1;
            }
        }
        PrintMedians({columns.begin(), columns.end()});
        // Moves a mark from the probe's origin to the spawn: SpawnToInit 50 and a mark at 400 give
        // 450 ms. A missing or negative mark gives -1.
        const auto fromSpawn = [](const Run& run, const char* mark) {
            for (const auto& [name, at] : run.Marks) {
                if (name == mark) return at >= 0 ? run.SpawnToInit + at : -1.0;
            }
            return -1.0;
        };
        std::printf("\n  %-28s", "from spawn (ms)");
        for (const Series* s : columns) std::printf(" %9s", s->Name.c_str());
        std::printf("\n");
        for (const char* mark : {"skins", "sound"}) {
            std::printf("  %-28s", (std::string("spawn -> ") + mark).c_str());
            for (const Series* s : columns) {
                std::vector<double> values;
                for (const Run& run : s->Runs) {
                    if (fromSpawn(run, mark) >= 0) values.push_back(fromSpawn(run, mark));
                }
                std::printf(" %9.2f", values.empty() ? -1.0 : perf::Median(values));
            }
            std::printf("\n");
        }
        if (columns.size() == 2) {
            std::printf("\nratio game/reference, median of pairs:");
            // Runs with the same index come from the same round, because a failure in either
            // program ends the whole measurement. Pairs where a value is not positive, such as the
            // -1 for a missing mark, are skipped; if none is left the result is -1.
            const auto pairs = [&](const auto& value) {
                std::vector<double> ratios;
                for (size_t i = 0; i < game.Runs.size() && i < reference.Runs.size(); ++i) {
                    const double a = value(game.Runs[i]), b = value(reference.Runs[i]);
                    if (a > 0 && b > 0) ratios.push_back(a / b);
                }
                return ratios.empty() ? -1.0 : perf::Median(ratios);
            };
            std::printf(" frame %.3f, ready to play %.3f, sound open %.3f, peak RSS once ready "
                        "%.3f\n",
                        pairs([](const Run& r) { return r.SpawnToLine; }),
                        pairs([&](const Run& r) { return fromSpawn(r, "skins"); }),
                        pairs([&](const Run& r) { return fromSpawn(r, "sound"); }),
                        pairs([](const Run& r) { return r.ReadyRssMb; }));
        }
        return 0;
    }
    if (phases) {
        // The harness's copy of main(), timed step by step; t0 is the start of its main().
        for (int i = 0; i < warmup + runs; ++i) {
            if (!Measure(stepwise, i, warmup, quiet)) return 1;
        }
        PrintMedians({&stepwise});
        return 0;
    }
    for (int i = 0; i < warmup + runs; ++i) {
        // Alternate the order, so neither probe always runs on the other's warm caches.
        Series* order[2] = {&game, &minimal};
        if (i % 2) std::swap(order[0], order[1]);
        for (Series* series : order) {
            if (!Measure(*series, i, warmup, quiet)) return 1;
        }
    }
    PrintMedians({&game, &minimal});

    std::vector<double> pairRatios, rssRatios;
    // Both series have the same length here, as every round past the warm-up stores one run in
    // each. Pairing cancels slowness that hits both neighbours: 240 / 200 ms gives the same 1.20
    // as 120 / 100 ms.
    for (size_t i = 0; i < game.Runs.size(); ++i) {
        pairRatios.push_back(game.Runs[i].SpawnToLine / minimal.Runs[i].SpawnToLine);
        rssRatios.push_back(game.Runs[i].MaxRssMb / minimal.Runs[i].MaxRssMb);
    }
    const double ratio =
        perf::Median(game.Take(&Run::SpawnToLine)) / perf::Median(minimal.Take(&Run::SpawnToLine));
    // The goal is only printed; the exit status stays 0 whatever the ratio.
    std::printf("\nratio game/%s (spawn -> frame line): %.2f of medians, %.2f median of "
                "pairs [p25 %.2f, p75 %.2f]; goal <= 1.3\n",
                minimal.Name.c_str(), ratio, perf::Median(pairRatios),
                perf::Percentile(pairRatios, 25), perf::Percentile(pairRatios, 75));
    std::printf(
        "ratio game/%s (peak RSS): %.2f median of pairs [p25 %.2f, p75 %.2f]; goal <= 1.3\n",
        minimal.Name.c_str(), perf::Median(rssRatios), perf::Percentile(rssRatios, 25),
        perf::Percentile(rssRatios, 75));
    // One line for scripts.
    std::printf("summary game_ms=%.2f %s_ms=%.2f ratio=%.3f pair_ratio=%.3f rss_pair_ratio=%.3f\n",
                perf::Median(game.Take(&Run::SpawnToLine)), minimal.Name.c_str(),
                perf::Median(minimal.Take(&Run::SpawnToLine)), ratio, perf::Median(pairRatios),
                perf::Median(rssRatios));
    return 0;
}
