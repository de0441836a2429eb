#pragma once

#include <cstdio>

namespace lumora::bench {

// One row of the table that scripts/bench.sh gathers from every benchmark's output: what was measured,
// the figure (a ratio to its floor, or what the benchmark names as its unit) and its aim. Benchmarks
// print their details above; these rows are what the table shows.
inline void printAim(const char* what, double figure, const char* unit, double aim) {
    std::printf("aim | %-58s | %8.2f %-6s | <= %-6.2f | %s\n", what, figure, unit, aim,
                figure <= aim ? "ok" : "over");
    std::fflush(stdout);
}

} // namespace lumora::bench
