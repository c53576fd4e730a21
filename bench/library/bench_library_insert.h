#pragma once

// Part (b) of bench_library: 200 single insertions into one meal against
// 100. Prints its line; 0, or 1 when the benchmark could not run.
int benchInsertions();
