#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What every fuzz target shares: a scratch folder of its own for the process, the HTML log sent
// there (so that no Log.html lands in the current folder and a caught failure can be seen), and
// a check that turns a broken property into a finding.

// A path inside the process's scratch folder, which is removed when the process ends normally.
// The folder is made at the first call, and the log is sent there from then on.
std::string ScratchPath(const std::string& name);
void WriteFileBytes(const std::string& path, std::string_view bytes);
void RemoveFile(const std::string& path);

// Bytes the log holds so far: an entry appended means a failure was caught.
std::uintmax_t LogSize();
// What the log gained after it held `from` bytes.
std::string ReadLogFrom(std::uintmax_t from);

// Reports `what` and aborts, which libFuzzer records as a crash with the input that caused it.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const char* what) {
    if (!ok) Fail(what);
}

// Units as \uXXXX escapes, for the report of a failed check.
std::string Escaped(std::u16string_view text);
