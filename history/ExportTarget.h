#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

// Why an export's file could not be written.
struct ExportFailure {
    enum class Kind {
        None,
        Database,    // the history itself, its journal, or another SQLite database: never replaced
        NotRegular,  // a folder, a socket, a device other than a terminal, or a link to a file
        System,      // the system's reason is in `why`
    };
    Kind kind = Kind::None;
    std::string path;
    std::string why;  // the system's words; empty for the refusals
};

// Where an export writes one file. A new or regular file is written to a temporary file of a
// random name beside it, made anew (never through a link or over a file already there) with the
// mode of the file it replaces (0600 for a new one), synced and renamed over it only by Commit,
// so that a failed or cancelled export leaves the earlier file whole and no temporary behind. A
// named pipe, a terminal or another character device, standard output ("-", /dev/stdout,
// /dev/fd/N) or a link to one of them is written to as a stream. Writes are buffered.
class ExportTarget {
public:
    // `history`: the history file the export reads, refused as a target with its journal files.
    // Null with `failure` set when `path` cannot or must not be written. A named pipe that no
    // program reads yet is waited for; with `cancel` given, only until it is set.
    static std::unique_ptr<ExportTarget> Open(const std::string& path, const std::string& history,
                                              ExportFailure& failure,
                                              const std::atomic<bool>* cancel = nullptr);
    ~ExportTarget();  // without Commit: the temporary file is removed
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    bool Write(std::string_view bytes);
    // Everything written out and synced to the disk; the temporary is not in place yet.
    bool Finish();
    // Finishes, then puts the temporary in the target's place.
    bool Commit();
    // Why the last Write, Finish or Commit failed.
    const ExportFailure& Failure() const { return m_failure; }
    bool IsStream() const { return m_temp.empty(); }

private:
    ExportTarget() = default;
    bool Flush();
    bool Fail(int error);

    std::string m_path;
    std::string m_temp;  // empty for a stream
    int m_fd = -1;
    bool m_ownFd = true;
    bool m_finished = false;
    bool m_committed = false;
    std::string m_buffer;
    ExportFailure m_failure;
};
