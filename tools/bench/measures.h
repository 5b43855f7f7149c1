#pragma once

#include <chrono>

struct BenchOptions {
    // Fewer frames, minutes for hours: shows that every measure still runs, with rougher figures.
    bool brief = false;
    // When the process was asked for.
    std::chrono::steady_clock::time_point launched;
};

// Each wants a process to itself, so that it meets cold caches and nobody else's memory.
void MeasureStart(const BenchOptions& options);
void MeasureFight(const BenchOptions& options);
void MeasureDrawing(const BenchOptions& options);
void MeasurePlay(const BenchOptions& options);
void MeasureIdleFrames(const BenchOptions& options);
void MeasureSaving(const BenchOptions& options);
void MeasureScreens(const BenchOptions& options);
void MeasureMemory(const BenchOptions& options);
void MeasureMinimised(const BenchOptions& options);
