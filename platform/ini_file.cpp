/*
 * Reads and edits a profile file as a list of lines, kept whole on every change. Each read fetches
 * the bytes through SettingsFileCache with ReadBytes, splits them into lines, finds the first
 * section of the name and the first matching key within it, and returns that key's trimmed value.
 * A write checks the names and value, applies SetEntry to the lines, joins them with CR LF, and
 * writes the file atomically only when the text changed, handing the new text to the cache. A file
 * that exists but cannot be read makes reads fall back to their defaults and makes writes fail.
 * Names compare through ProfileNamesEqual, which steps over code page 932 double-byte characters.
 */
#include "platform/ini_file.h"

#include "platform/atomic_file.h"
#include "platform/codepage932.h"
#include "platform/data_file.h"
#include "platform/settings_file_cache.h"

#include <climits>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

// CR and LF are left out, as SplitLines has already cut the text at them.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Only a to z are folded; every other byte, those of 0x80 and above included, stays as it is.
char FoldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

// ASCII letters compare without case, every other byte exactly; the byte after a code page 932 lead
// byte is part of that character and never folded.
bool ProfileNamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // A lead byte and its trail byte are compared exactly, so a lead byte followed by 'a'
        // differs from the same lead byte followed by 'A'. A lead byte that is the last byte falls
        // through to the single-byte comparison.
        if (IsLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

namespace {

// Nothing when the file exists but cannot be read, so that a write never replaces a file it
// could not see.
std::optional<std::string> ReadBytes(const fs::path& file) {
    DataFileContent content = ReadDataFile(file);
    // A missing file comes back as empty bytes and so reads as an empty file.
    if (content.state == ReadState::Unreadable)
        return std::nullopt;
    return std::move(content.bytes);
}

// CR LF, a lone CR and a lone LF each end one line: "a\r\nb\nc" gives a, b, c and "a\n\nb" gives
// a, "", b. A line end at the very end adds no empty line, and an empty file gives no lines.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The first "]" that is a character of its own, not the trail byte of a code page 932 character;
// the size of the text when there is none.
size_t FindClosingBracket(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] != ']')
        i += IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    return i;
}

// "[Name]" gives "Name" and "[ Name ] ; x" gives "Name"; anything after the bracket is ignored,
// and without a "]" the whole rest of the line is the name.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    return Trim(line.substr(0, FindClosingBracket(line)));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// The key runs up to the first "=", so the value may hold more: "k = a=b" gives key "k", value
// "a=b". A section line such as "[a=b]" is never an entry.
std::optional<Entry> EntryOf(std::string_view line) {
    size_t equals = line.find('=');
    if (equals == std::string_view::npos || SectionName(line))
        return std::nullopt;
    return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// The lines of the first section of that name: [first, last), or nothing.
struct SectionRange {
    size_t first;
    size_t last;
};

// A later section of the same name is never seen; a range ends at the next section line or at the
// end, and lines before the first section belong to none.
std::optional<SectionRange> FindSection(const std::vector<std::string>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = SectionName(lines[i]);
        if (!name || !ProfileNamesEqual(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return SectionRange{i + 1, end};
    }
    return std::nullopt;
}

std::optional<size_t> FindKey(const std::vector<std::string>& lines, SectionRange range,
                              std::string_view key) {
    for (size_t i = range.first; i < range.last; ++i) {
        auto entry = EntryOf(lines[i]);
        if (entry && ProfileNamesEqual(entry->key, key))
            return i;
    }
    return std::nullopt;
}

bool BreaksLine(std::string_view text) {
    // The length of 3 keeps the NUL in the set, which a plain string literal would end at.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Each rule keeps the written line reading back the same: a "]" would cut a section name short, an
// "=" would split the key elsewhere, and a key starting with "[" would read as a section line. A
// value may hold "=" and "]", as only the first "=" splits.
bool Acceptable(std::string_view section, std::string_view key, std::string_view value) {
    return !Trim(section).empty() && !Trim(key).empty() && !BreaksLine(section) && !BreaksLine(key) &&
           !BreaksLine(value) && FindClosingBracket(section) == section.size() &&
           key.find('=') == std::string_view::npos && Trim(key).front() != '[';
}

void SetEntry(std::vector<std::string>& lines, std::string_view section, std::string_view key,
              std::string_view value) {
    auto range = FindSection(lines, section);
    // A new section goes at the end, set off by a blank line unless the file is empty or already
    // ends with one.
    if (!range) {
        if (!lines.empty() && !Trim(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(Trim(section)) + "]");
        lines.push_back(std::string(Trim(key)) + "=" + std::string(value));
        return;
    }
    if (auto at = FindKey(lines, *range, key)) {
        // The key keeps the spelling the file already had.
        lines[*at] = std::string(EntryOf(lines[*at])->key) + "=" + std::string(value);
        return;
    }
    // A new key goes after the section's last non-blank line, before the blank lines that part it
    // from the next section.
    size_t insertAt = range->last;
    // With lines "[A]", "x=1", "", "[B]", the range is [1, 3); insertAt moves from 3 to 2, so the
    // new key follows "x=1" and the blank line still parts the sections.
    while (insertAt > range->first && Trim(lines[insertAt - 1]).empty())
        --insertAt;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
                 std::string(Trim(key)) + "=" + std::string(value));
}

// "-5" gives -5 and "$FF" gives 255; a sign may come before the prefix, so "-0x10" gives -16.
// "0xFFFFFFFF" gives -1 as a bit pattern, while "2147483648" gives nothing and "-2147483648" gives
// INT_MIN.
std::optional<int> ParseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // A prefix with no digits after it, such as "0x", gives nothing.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    unsigned long long magnitude = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9'                 ? c - '0'
                    : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Stopping as soon as 32 bits are passed keeps the next step within unsigned long long: at
        // most 0xFFFFFFFF × 16 + 15.
        if (magnitude > 0xFFFFFFFFull)
            return std::nullopt;
    }
    // Hexadecimal covers the full 32 bits (as a bit pattern); decimal must fit an int.
    long long limit = base == 16 ? 0xFFFFFFFFll : (negative ? -static_cast<long long>(INT_MIN) : INT_MAX);
    if (static_cast<long long>(magnitude) > limit)
        return std::nullopt;
    // Negating in unsigned arithmetic and casting back gives the two's complement value, so a
    // magnitude of 2147483648 with a minus sign comes out as INT_MIN.
    auto bits = static_cast<unsigned>(negative ? 0u - static_cast<unsigned>(magnitude) : magnitude);
    return static_cast<int>(bits);
}

} // namespace

IniFile::IniFile(fs::path file) : file_(std::move(file)) {}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    auto bytes = SettingsFileCache::Read(file_, ReadBytes);
    if (!bytes)
        return std::nullopt;
    std::vector<std::string> lines = SplitLines(*bytes);
    // Names are trimmed before matching, so " Main " finds the section [Main].
    auto range = FindSection(lines, Trim(section));
    if (!range)
        return std::nullopt;
    auto at = FindKey(lines, *range, Trim(key));
    if (!at)
        return std::nullopt;
    return std::string(EntryOf(lines[*at])->value);
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Find(section, key).has_value();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto value = Find(section, key);
    return value ? *value : std::string(defaultValue);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    auto value = Find(section, key);
    // An empty value or one like "abc" gives the default, just as a missing key does.
    auto number = value ? ParseInteger(*value) : std::nullopt;
    return number.value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // "2" reads as true, while "yes" is no integer and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // A value is written as given; any blanks at its ends are trimmed again when it is read.
    if (!Acceptable(section, key, value))
        return false;
    auto bytes = SettingsFileCache::Read(file_, ReadBytes);
    // A file that cannot be read is never written, so its content stays as it is.
    if (!bytes)
        return false;
    std::vector<std::string> lines = SplitLines(*bytes);
    SetEntry(lines, Trim(section), Trim(key), value);
    std::string text;
    // Every line ends in CR LF, so a file that used LF alone differs and is rewritten on its first
    // write.
    for (const std::string& line : lines)
        text += line + "\r\n";
    // Each write waits for the disk; the start and the close write many values that did not change.
    if (text == *bytes)
        return true;
    if (!WriteFileAtomically(file_, text))
        return false;
    // The cache gets the text just written, the same bytes that are now on disk.
    SettingsFileCache::Remember(file_, text);
    return true;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    // Decimal, with a minus sign for negative values, which ReadInteger parses back to the same
    // number.
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

} // namespace platform
