#pragma once

// Every allocation of the benchmark process is counted, so that a benchmark
// can prove that what it measures allocates nothing.
long AllocationCount();
