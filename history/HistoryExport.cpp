/*
 * Reads the stored lines once and writes them to the requested CSV files side by side. Each file
 * has an ExportTarget and a row buffer; the header goes out first, then ReadEach hands over one
 * line at a time, whose rows are added to the buffers and written before the next. Afterwards the
 * targets are all finished, the cancel flag is checked once more, and only then are they
 * committed. A return before that destroys the targets, which removes their temporary files.
 */
#include "history/HistoryExport.h"

#include <filesystem>
#include <memory>

#include "history/HistoryCsv.h"

ExportOutcome ExportHistoryCsv(const std::string& history, const std::vector<ExportFile>& files,
                               const ExportOptions& options, ExportProgress* progress) {
    using Result = ExportOutcome::Result;
    ExportOutcome outcome;
    std::unique_ptr<HistoryStore> store;
    std::error_code ec;
    const bool there = !history.empty() && std::filesystem::exists(history, ec);
    // An empty path is refused even with `missingIsEmpty`; with that option, a named but absent
    // history goes on without a store and gives files with headers only.
    if (!there && !(options.missingIsEmpty && !history.empty())) {
        outcome.result = Result::NoHistory;
        outcome.problem = {HistoryStore::Status::CannotOpen, history, "",
                           HistoryStatusText(HistoryStore::Status::CannotOpen)};
        return outcome;
    }
    if (there) {
        HistoryStore::Status status;
        store = HistoryStore::Open(history, status, outcome.message, true, &outcome.problem);
        if (!store) {
            outcome.result = Result::NotOpened;
            return outcome;
        }
    }

    struct Output {
        std::unique_ptr<ExportTarget> target;
        bool keys;
        std::string rows;
    };
    std::vector<Output> outputs;
    for (const ExportFile& file : files) {
        Output output{ExportTarget::Open(file.path, history, outcome.failure,
                                         progress ? &progress->cancel : nullptr),
                      file.keys,
                      {}};
        if (!output.target) {
            // Open also gives null when a cancel ends its wait for a pipe's reader, so the flag
            // decides which of the two results is reported.
            outcome.result = progress && progress->cancel ? Result::Cancelled : Result::FileFailed;
            return outcome;
        }
        if (options.bom) output.rows = kUtf8Bom;
        output.rows += file.keys ? KeysCsvHeader() : LinesCsvHeader();
        outputs.push_back(std::move(output));
    }
    const auto writeRows = [&] {
        for (Output& output : outputs) {
            if (!output.target->Write(output.rows)) {
                outcome.failure = output.target->Failure();
                return false;
            }
            output.rows.clear();
        }
        return true;
    };
    if (!writeRows()) {
        outcome.result = Result::FileFailed;
        return outcome;
    }

    if (store) {
        std::int64_t number = 0, total = 0;
        bool written = true, cancelled = false;
        const bool read = store->ReadEach(
            {},
            [&](RecordedLine& line) {
                if (progress && progress->cancel.load(std::memory_order_relaxed)) {
                    cancelled = true;
                    return false;
                }
                // ReadEach has to fill `total` before it hands over the first line, as the value
                // is passed on only here. A history without lines leaves the progress total
                // untouched.
                if (++number == 1 && progress)
                    progress->total.store(total, std::memory_order_relaxed);
                for (Output& output : outputs) {
                    if (output.keys)
                        AppendKeyRows(output.rows, line, number);
                    else
                        AppendLineRow(output.rows, line, number);
                }
                written = writeRows();
                if (progress) progress->done.store(number, std::memory_order_relaxed);
                return written;
            },
            progress ? &total : nullptr);
        // The callback returns false for a cancel or a failed write, so both are looked at before
        // `read`; otherwise a full disk could be reported as an unreadable history.
        if (cancelled) {
            outcome.result = Result::Cancelled;
            return outcome;
        }
        if (!written) {
            outcome.result = Result::FileFailed;
            return outcome;
        }
        if (!read) {
            outcome.result = Result::NotRead;
            outcome.message = history + ": the history could not be read";
            return outcome;
        }
    }
    // Every file is whole on the disk before any of them replaces what was there.
    for (Output& output : outputs) {
        if (!output.target->Finish()) {
            outcome.failure = output.target->Failure();
            outcome.result = Result::FileFailed;
            return outcome;
        }
    }
    // The last point where a cancel counts: the commits below run without looking at it. Commit
    // calls Finish again, which returns at once for a finished target.
    if (progress && progress->cancel.load()) {
        outcome.result = Result::Cancelled;
        return outcome;
    }
    for (Output& output : outputs) {
        if (!output.target->Commit()) {
            outcome.failure = output.target->Failure();
            outcome.result = Result::FileFailed;
            return outcome;
        }
    }
    return outcome;
}
