// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcCpu.h"

#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace perf {

double MonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

std::optional<double> StatSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(file, text)) return std::nullopt;
    // The command name is in parentheses and may hold spaces: count fields after the last ')'.
    const auto close = text.rfind(')');
    // A line that ends right at the parenthesis is refused here, because substr throws when its
    // start lies beyond the end of the text.
    if (close == std::string::npos || close + 2 > text.size()) return std::nullopt;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // Skipping ") " leaves the state letter, field 3 of the line, as the first word read, so the
    // count starts at 3 and reaches utime at 14 and stime at 15.
    for (int n = 3; n <= 15 && rest >> field; ++n) {
        if (n == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (n == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    // With 100 ticks a second, a utime of 150 and a stime of 50 give 2.0 s.
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

std::map<pid_t, double> ThreadRunSeconds(pid_t pid) {
    std::map<pid_t, double> threads;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return threads;
    while (const dirent* entry = readdir(dir)) {
        // Skips "." and ".."; the other entries are thread ids.
        if (entry->d_name[0] == '.') continue;
        std::ifstream file(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long runNs = 0;
        // The first number of schedstat is the time spent on a CPU. A thread that ends between the
        // listing and this read gives no number and is left out, not entered as 0.
        if (file >> runNs) threads[pid_t(std::atoi(entry->d_name))] = double(runNs) * 1e-9;
    }
    closedir(dir);
    return threads;
}

std::string ThreadName(pid_t pid, pid_t tid) {
    if (tid == pid) return "main";
    std::ifstream file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(file, name);
    return name;
}

double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool CpuWatch::Start() {
    const auto stat = StatSeconds(pid_);
    if (!stat) return false;
    startStat_ = *stat;
    startWall_ = MonotonicSeconds();
    // Both maps start equal, so a thread that never runs again adds nothing to the window.
    first_ = last_ = ThreadRunSeconds(pid_);
    names_.clear();
    for (const auto& entry : last_) names_[entry.first] = ThreadName(pid_, entry.first);
    return true;
}

void CpuWatch::Poll() {
    for (const auto& [tid, run] : ThreadRunSeconds(pid_)) {
        // A thread missing at Start was born inside the window, so its whole run time counts.
        if (!first_.count(tid)) first_[tid] = 0;
        // Entries are never removed here: a thread that has ended keeps the last value seen, and
        // Stop still adds its share.
        last_[tid] = run;
        // Read again while it is empty: a new thread names itself just after it starts.
        if (names_[tid].empty()) names_[tid] = ThreadName(pid_, tid);
    }
}

// Takes one last look at the threads, then turns the differences since Start into percentages.
// Gives nothing when the process can no longer be read or no time has passed.
std::optional<CpuWatch::Result> CpuWatch::Stop() {
    const auto living = ThreadRunSeconds(pid_);
    Poll();
    const auto stat = StatSeconds(pid_);
    const double wall = MonotonicSeconds() - startWall_;
    if (!stat || wall <= 0) return std::nullopt;
    Result result;
    double run = 0;
    // Over 10 s, a thread that went from 2.0 to 2.5 s and a new one that reached 0.1 s make 0.6 s,
    // or 6 % of one core. Several busy threads can exceed 100 %.
    for (const auto& [tid, at] : last_) run += at - first_[tid];
    result.RunPercent = 100.0 * run / wall;
    result.StatPercent = 100.0 * (*stat - startStat_) / wall;
    std::map<std::string, double> byName;
    for (const auto& [tid, at] : last_) {
        const std::string& name = names_[tid];
        byName[name.empty() ? "?" : name] += 100.0 * (at - first_[tid]) / wall;
    }
    result.ByName.assign(byName.begin(), byName.end());
    // The map hands the names over in alphabetical order, and the stable sort keeps that order
    // among equal shares.
    std::stable_sort(result.ByName.begin(), result.ByName.end(), [](const auto& a, const auto& b) {
        if ((a.first == "main") != (b.first == "main")) return a.first == "main";
        return a.second > b.second;
    });
    result.ThreadsSeen = int(last_.size());
    for (const auto& entry : last_) result.ThreadsEnded += living.count(entry.first) ? 0 : 1;
    return result;
}

} // namespace perf
