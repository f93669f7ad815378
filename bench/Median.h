// The middle of a set of timings, less swayed by one disturbed run than the mean.
#pragma once

#include <algorithm>
#include <vector>

namespace velor::bench {

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace velor::bench
