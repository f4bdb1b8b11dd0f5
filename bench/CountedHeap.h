#pragma once

#include <atomic>
#include <cstddef>

// Heap held by the program, counted by every allocation (CountedHeap.cpp replaces operator new
// and delete of the benchmark it is built into), so that the peak of one step shows: set
// g_heapPeak to g_heapNow before it.
extern std::atomic<std::size_t> g_heapNow, g_heapPeak;
