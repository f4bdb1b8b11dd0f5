#pragma once

#include <exception>
#include <utility>

#include "diagnostics/HtmlLog.h"

// The catch-all that every guarded operation of the view, the catalogue and the accounts uses:
// an exception is logged as one red entry naming the source file, a fixed line and a function
// text, and the operation returns its failure value. Nothing is rethrown and no one is told.
// Processor faults are not exceptions and are not caught.
inline void LogCaughtFailure(const char* source, int line, const char* function) noexcept {
    if (CHtmlLog* log = CurrentLog())
        log->Write("FF0000", "<br>file %s<br>line %d<br>function %s<p>", source, line, function);
}

template <class Result, class Body>
Result Guarded(const char* source, int line, const char* function, Result failure, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        LogCaughtFailure(source, line, function);
        return failure;
    }
}

template <class Body>
void Guarded(const char* source, int line, const char* function, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (...) {
        LogCaughtFailure(source, line, function);
    }
}

// The two source names the log knows. The source name, line number and function text given at
// each guarded call are fixed texts of the log, not this tree's file names or __LINE__: keep them
// exactly as they stand when code moves, so that the log of a run stays the same.
inline constexpr const char* kViewSource = "KeyvaneView.cpp";
inline constexpr const char* kAccountSource = "Account.cpp";
