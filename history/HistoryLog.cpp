/*
 * Packs finished lines into flat arrays: one of lines, one of all their keystrokes, and a table
 * holding each distinct layout or title once. A line finds its keystrokes through firstKey and
 * keyCount and its names through 16-bit indices, so it makes sense only with the log that holds
 * it. Add and Append keep these references valid; Expand follows them back to a full record.
 */
#include "history/HistoryLog.h"

#include <algorithm>
#include <limits>

LoggedKey LoggedKey::Of(const TypedKey& key) {
    const std::uint32_t interval =
        key.intervalMs < 0 ? 0u
                           : std::min<std::uint32_t>(std::uint32_t(key.intervalMs), ~kWrongBit);
    // A wrong key after 120 ms becomes 0x80000078, a correct one 0x00000078.
    return {key.expected, key.typed, interval | (key.correct ? 0u : kWrongBit)};
}

std::optional<std::uint16_t> HistoryLog::FindName(const std::u16string& name) const {
    const auto it = m_nameIndex.find(name);
    if (it == m_nameIndex.end()) return std::nullopt;
    return it->second;
}

std::optional<std::uint16_t> HistoryLog::NameIndex(const std::u16string& name) {
    const auto it = m_nameIndex.find(name);
    if (it != m_nameIndex.end()) return it->second;
    // Checked after the lookup, so a full table still resolves the names it has. At 65,535 names
    // the next one gets index 65,535, the last that fits; at 65,536 a new name is refused.
    if (m_names.size() > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    const auto index = std::uint16_t(m_names.size());
    m_names.push_back(name);
    m_nameIndex.emplace(name, index);
    return index;
}

// Overwrites whatever firstKey and keyCount the caller set. `keys` must not view this log's own
// array, which the insertion may move.
bool HistoryLog::Add(LoggedLine line, std::span<const LoggedKey> keys) {
    if (m_keys.size() + keys.size() > std::numeric_limits<std::uint32_t>::max()) return false;
    line.firstKey = std::uint32_t(m_keys.size());
    line.keyCount = std::uint32_t(keys.size());
    m_keys.insert(m_keys.end(), keys.data(), keys.data() + keys.size());
    m_lines.push_back(line);
    return true;
}

bool HistoryLog::Add(const RecordedLine& r) {
    const std::optional<std::uint16_t> layout = NameIndex(r.line.layout);
    const std::optional<std::uint16_t> title = NameIndex(r.line.title);
    if (!layout || !title) return false;
    LoggedLine line;
    line.number = r.number;
    line.session = r.session;
    line.endedUtcMs = r.line.endedUtcMs;
    line.entry = r.line.entry;
    line.layout = *layout;
    line.title = *title;
    line.mode = r.line.mode;
    line.result = r.line.result;
    // The names are entered by now, so a refusal here can leave a name that no line uses, but no
    // partial line.
    if (m_keys.size() + r.line.keys.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    line.firstKey = std::uint32_t(m_keys.size());
    line.keyCount = std::uint32_t(r.line.keys.size());
    m_keys.resize(m_keys.size() + r.line.keys.size());
    // Taken after the resize, which may move the array.
    LoggedKey* out = m_keys.data() + line.firstKey;
    for (const TypedKey& key : r.line.keys) *out++ = LoggedKey::Of(key);
    m_lines.push_back(line);
    return true;
}

void HistoryLog::Reserve(std::size_t lines, std::size_t keys) {
    m_lines.reserve(m_lines.size() + lines);
    m_keys.reserve(m_keys.size() + keys);
}

bool HistoryLog::Append(const HistoryLog& later) {
    // Maps each name index of `later` to its index here: if its name 0 is already name 3 in this
    // log, names[0] is 3.
    std::vector<std::uint16_t> names;
    for (const std::u16string& name : later.m_names) {
        const std::optional<std::uint16_t> index = NameIndex(name);
        if (!index) return false;
        names.push_back(*index);
    }
    if (m_keys.size() + later.m_keys.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Read before the insertion. With 1,000 keys here, a later line's firstKey of 40 becomes
    // 1,040; the check above keeps the sum within 32 bits.
    const auto offset = std::uint32_t(m_keys.size());
    m_keys.insert(m_keys.end(), later.m_keys.begin(), later.m_keys.end());
    m_lines.reserve(m_lines.size() + later.m_lines.size());
    for (LoggedLine line : later.m_lines) {
        line.firstKey += offset;
        line.layout = names[line.layout];
        line.title = names[line.title];
        m_lines.push_back(line);
    }
    return true;
}

RecordedLine HistoryLog::Expand(const LoggedLine& line) const {
    RecordedLine r;
    r.number = line.number;
    r.session = line.session;
    r.line.endedUtcMs = line.endedUtcMs;
    r.line.layout = Name(line.layout);
    r.line.entry = line.entry;
    r.line.title = Name(line.title);
    r.line.mode = line.mode;
    r.line.result = line.result;
    for (const LoggedKey& key : KeysOf(line)) r.line.keys.push_back(key.Typed());
    return r;
}

void HistoryLog::Clear() {
    m_lines.clear();
    m_keys.clear();
    m_names.clear();
    m_nameIndex.clear();
}

std::size_t HistoryLog::MemoryBytes() const {
    // What is in use: room reserved beyond it is not touched, so it is not memory taken.
    std::size_t bytes = m_lines.size() * sizeof(LoggedLine) + m_keys.size() * sizeof(LoggedKey) +
                        m_names.capacity() * sizeof(std::u16string);
    // A map node holds the pair and about four pointers' worth of tree links.
    for (const std::u16string& name : m_names)
        bytes += 2 * (name.capacity() + 1) * sizeof(char16_t) + sizeof(std::u16string) +
                 sizeof(std::uint16_t) + 4 * sizeof(void*);
    // Each name's characters are counted twice because m_names and m_nameIndex each own a copy.
    return bytes;
}

HistoryLog HistoryLog::Of(const std::vector<RecordedLine>& lines) {
    HistoryLog log;
    std::size_t keys = 0;
    // Counting first lets both arrays be allocated once.
    for (const RecordedLine& r : lines) keys += r.line.keys.size();
    log.Reserve(lines.size(), keys);
    for (const RecordedLine& r : lines) log.Add(r);
    return log;
}
