// SPDX-FileCopyrightText: 2026 the Vendrix developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Figures of the benchmarks, printed one per line beside their budget. A program that measured a
// figure over its budget exits with a non-zero status.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace vx::bench {

inline double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double quantile(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

// Medians of a slice [from, to) of a series.
inline double sliceMedian(const std::vector<double> &v, size_t from, size_t to) {
    to = std::min(to, v.size());
    from = std::min(from, to);
    return median(std::vector<double>(v.begin() + long(from), v.begin() + long(to)));
}

class Report {
public:
    explicit Report(std::string title) : title_(std::move(title)) {}

    // A figure for information only.
    void info(const std::string &name, double value, const std::string &unit) {
        rows_.push_back({name, format(value, unit), "", ""});
    }
    // A figure that must stay at or below its limit.
    void atMost(const std::string &name, double value, double limit, const std::string &unit) {
        const bool ok = value <= limit;
        missed_ = missed_ || !ok;
        rows_.push_back(
            {name, format(value, unit), "<= " + format(limit, unit), ok ? "ok" : "MISSED"});
    }
    // A check that is not a number (the floor program is still like the program, say).
    void check(const std::string &name, bool ok, const std::string &what) {
        missed_ = missed_ || !ok;
        rows_.push_back({name, what, "", ok ? "ok" : "MISSED"});
    }

    bool missed() const { return missed_; }

    int print() const {
        std::printf("\n== %s ==\n", title_.c_str());
        std::printf("%-58s %14s %16s  %s\n", "figure", "measured", "budget", "");
        for (const Row &r : rows_)
            std::printf("%-58s %14s %16s  %s\n", r.name.c_str(), r.value.c_str(), r.budget.c_str(),
                        r.verdict.c_str());
        std::fflush(stdout);
        return missed_ ? 1 : 0;
    }

    static std::string format(double value, const std::string &unit) {
        char buffer[64];
        const int decimals = value >= 100 ? 1 : value >= 10 ? 2 : 3;
        std::snprintf(buffer, sizeof buffer, "%.*f %s", decimals, value, unit.c_str());
        return buffer;
    }

private:
    struct Row {
        std::string name, value, budget, verdict;
    };
    std::string title_;
    std::vector<Row> rows_;
    bool missed_ = false;
};

} // namespace vx::bench
