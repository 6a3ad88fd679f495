// SPDX-License-Identifier: GPL-3.0-or-later
// CPU of a running program as a percent of one core, from /proc: either a process it starts
// itself (after "--"), or one already running (--pid). Waits --settle seconds first, then
// samples --rounds windows of --seconds each and prints each and the median. --threads adds,
// for each round and as medians, the share of each thread by name ("main" for the first).
//
//   quatrelo_perf_cpu [--settle S] [--seconds S] [--rounds R] [--threads] -- PROGRAM [ARGS...]
//   quatrelo_perf_cpu [--settle S] [--seconds S] [--rounds R] [--threads] --pid PID

#include "ProcCpu.h"
#include "Stats.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

void Sleep(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// An own child that has exited stays a zombie until it is waited for, and kill(pid, 0) still
// succeeds on a zombie, so waitpid is asked first; WNOHANG makes it return at once while the child
// runs. A --pid process is not a child to wait for, so it gets only the signal 0 probe, which
// delivers nothing.
bool Alive(pid_t pid, bool ours) {
    if (ours) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return false;
    }
    return kill(pid, 0) == 0;
}

// " main 0.312 %, quatrelo-sound 0.201 %, ..." (percent of one core).
std::string ByNameText(const std::vector<std::pair<std::string, double>>& shares) {
    std::string text;
    for (const auto& [name, percent] : shares) {
        char share[64];
        std::snprintf(share, sizeof share, " %.3f %%", percent);
        text += (text.empty() ? " " : ", ") + name + share;
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    double settle = 2, seconds = 10;
    int rounds = 3;
    pid_t pid = 0;
    bool ours = false;
    bool threads = false;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool more = i + 1 < argc;
        if (arg == "--settle" && more) {
            settle = std::atof(argv[++i]);
        } else if (arg == "--seconds" && more) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--rounds" && more) {
            rounds = std::atoi(argv[++i]);
        } else if (arg == "--threads") {
            threads = true;
        } else if (arg == "--pid" && more) {
            pid = pid_t(std::atoi(argv[++i]));
        } else if (arg == "--") {
            ++i;
            break;
        } else {
            i = argc + 1;
        }
    }
    if ((pid == 0) == (i >= argc) || rounds < 1 || seconds <= 0) {
        std::fprintf(stderr, "usage: quatrelo_perf_cpu [--settle S] [--seconds S] [--rounds R] "
                             "[--threads] (--pid PID | -- PROGRAM [ARGS...])\n");
        return 2;
    }
    if (pid == 0) {
        if (const int failed = posix_spawn(&pid, argv[i], nullptr, nullptr, argv + i, environ)) {
            std::fprintf(stderr, "cannot start %s: %s\n", argv[i], std::strerror(failed));
            return 1;
        }
        ours = true;
    }

    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("CPU of process %d, %.0f s a round after %.1f s settling (percent of one core)\n",
                int(pid), seconds, settle);
    Sleep(settle);
    std::vector<double> run, stat;
    std::map<std::string, std::vector<double>> byName; // a 0 for each round a name was absent
    std::vector<std::string> order;                    // of the first round, then newcomers
    int status = 0;
    for (int round = 1; round <= rounds; ++round) {
        perf::CpuWatch watch(pid);
        bool alive = watch.Start();
        for (double waited = 0; alive && waited < seconds; waited += 0.1) {
            Sleep(std::min(0.1, seconds - waited));
            watch.Poll();
            alive = Alive(pid, ours);
        }
        const auto result = alive ? watch.Stop() : std::nullopt;
        if (!result) {
            std::fprintf(stderr, "process %d ended during the measurement\n", int(pid));
            status = 1;
            break;
        }
        run.push_back(result->RunPercent);
        stat.push_back(result->StatPercent);
        std::printf("  round %d: %.3f %% (scheduler run time), %.2f %% (utime+stime ticks); %d "
                    "threads seen, %d ended\n",
                    round, run.back(), stat.back(), result->ThreadsSeen, result->ThreadsEnded);
        if (!threads) continue;
        std::printf("    threads:%s\n", ByNameText(result->ByName).c_str());
        for (const auto& [name, percent] : result->ByName) {
            auto& samples = byName[name];
            if (samples.empty()) order.push_back(name);
            samples.resize(size_t(round - 1), 0.0);
            samples.push_back(percent);
        }
    }
    if (!run.empty()) {
        std::printf("median over %zu rounds: %.3f %% (run time), %.2f %% (ticks)\n", run.size(),
                    perf::Median(run), perf::Median(stat));
    }
    if (threads && !run.empty()) {
        std::vector<std::pair<std::string, double>> medians;
        for (const std::string& name : order) {
            auto samples = byName[name];
            samples.resize(run.size(), 0.0);
            medians.emplace_back(name, perf::Median(samples));
        }
        std::printf("median by thread:%s\n", ByNameText(medians).c_str());
    }
    if (ours) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return status;
}
