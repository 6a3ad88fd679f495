// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Order statistics for the benchmark reports. Percentiles are nearest-rank: the value below
// which at least p % of the samples lie, always one of the samples themselves.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace perf {

inline double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return std::nan("");
    std::sort(samples.begin(), samples.end());
    const double rank = std::ceil(p / 100.0 * double(samples.size()));
    const auto index = static_cast<size_t>(std::clamp(rank, 1.0, double(samples.size()))) - 1;
    return samples[index];
}

// The middle sample, or the mean of the two middle ones.
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return std::nan("");
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
}

inline double Max(const std::vector<double>& samples) {
    return samples.empty() ? std::nan("") : *std::max_element(samples.begin(), samples.end());
}

inline double Min(const std::vector<double>& samples) {
    return samples.empty() ? std::nan("") : *std::min_element(samples.begin(), samples.end());
}

// "n=… min … p50 … p95 … p99 … max …" with the given number of decimals.
inline std::string Summary(const std::vector<double>& samples, int decimals = 2) {
    char text[256];
    std::snprintf(text, sizeof text, "n=%zu min %.*f p50 %.*f p95 %.*f p99 %.*f max %.*f",
                  samples.size(), decimals, Min(samples), decimals, Percentile(samples, 50),
                  decimals, Percentile(samples, 95), decimals, Percentile(samples, 99), decimals,
                  Max(samples));
    return text;
}

} // namespace perf
