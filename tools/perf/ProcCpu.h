// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CPU time a process has used, read from /proc. utime+stime of /proc/<pid>/stat counts in clock
// ticks (10 ms here), too coarse for a 0.5 % goal over 10 s (50 ms). The scheduler's run time
// of each thread (/proc/<pid>/task/<tid>/schedstat) is in nanoseconds but vanishes with the
// thread, so a CpuWatch polls the threads and adds up what each one used while it was seen.

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace perf {

double MonotonicSeconds();

// utime + stime of the whole process (living and ended threads), in seconds.
std::optional<double> StatSeconds(pid_t pid);
// Every living thread's run time so far, in seconds, by thread id.
std::map<pid_t, double> ThreadRunSeconds(pid_t pid);
// A thread's name (what it set, cut to 15 bytes), or "" once it is gone.
std::string ThreadName(pid_t pid, pid_t tid);
// This process's own user + system time (every thread, ended ones too), microsecond precision.
double OwnCpuSeconds();

class CpuWatch {
public:
    explicit CpuWatch(pid_t pid) : pid_(pid) {}
    // Starts a measurement window.
    bool Start();
    // Takes a look at the threads; call it often (every 100 ms) so that a thread that ends
    // loses at most what it ran since the last look.
    void Poll();
    // Ends the window: percent of one core by the run time and by the ticks.
    struct Result {
        double RunPercent = 0;
        double StatPercent = 0;
        int ThreadsSeen = 0;
        int ThreadsEnded = 0;
        // Percent of one core by thread name, the process's first thread as "main", most
        // first; threads of one name (a pool's) are added up.
        std::vector<std::pair<std::string, double>> ByName;
    };
    std::optional<Result> Stop();

private:
    pid_t pid_;
    double startWall_ = 0;
    double startStat_ = 0;
    std::map<pid_t, double> first_; // run time when first seen (0 for threads born later)
    std::map<pid_t, double> last_;
    std::map<pid_t, std::string> names_;
};

} // namespace perf
