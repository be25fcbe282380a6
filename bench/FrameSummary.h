#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The median and the worst of a run of frame times (or any timings), as the benchmarks report them.
struct Summary {
    double median = 0;
    double worst = 0;
    std::size_t count = 0;
};

inline Summary summarise(std::vector<double> times)
{
    Summary s;
    s.count = times.size();
    if (times.empty())
        return s;
    std::sort(times.begin(), times.end());
    s.median = times[times.size() / 2];
    s.worst = times.back();
    return s;
}
