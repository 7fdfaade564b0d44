/*
 * Converts account rows to and from the quoted CSV lines of the two account files, and reads or
 * writes whole files. Secret fields pass through the SecretProtector. Reading keeps an unreadable
 * stored form beside an emptied value. Writing puts that form back unchanged while the value stays
 * empty, so a save never loses it. Any secret that fails to protect stops the whole write before
 * the file is touched.
 */
#include "accounts/account_file_format.h"

#include "appdata/text_lines.h"
#include "platform/secret_protector.h"
#include "textutil/toolstd.h"
#include "textutil/trim.h"

namespace {

// The stored form of a secret field; an unreadable stored form goes back as it was read.
std::optional<std::string> StoredSecret(const std::string& value, const std::string& unreadable,
                                        platform::SecretProtector& protector) {
    // An empty value writes the unreadable stored form back, and that form is itself empty for an
    // ordinary blank secret. A non-empty value is protected anew, so typing a new secret replaces
    // the old stored form.
    if (value.empty())
        return unreadable;
    return protector.protect(value);
}

void ReadSecret(const std::string& stored, platform::SecretProtector& protector, std::string& value,
                std::string& unreadable) {
    platform::UnprotectedSecret secret = protector.unprotect(stored);
    // An unreadable secret empties the value and keeps the stored text. A readable one clears the
    // kept form, so this function never leaves both fields set.
    if (secret.state == platform::SecretState::Unreadable) {
        value.clear();
        unreadable = stored;
        return;
    }
    value = std::move(secret.value);
    unreadable.clear();
}

// Drops the "=" that begins a field (the blog ID's), wherever a separating comma precedes it.
std::string WithoutFieldEquals(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Each quote toggles the state, so a doubled inner quote toggles twice and leaves it
        // unchanged. Only an unquoted "=" right after a comma is dropped: "a",="7" becomes
        // "a","7".
        if (c == '"')
            quoted = !quoted;
        if (c == '=' && !quoted && i > 0 && line[i - 1] == ',')
            continue;
        out += c;
    }
    return out;
}

template <typename Row, typename Parse>
std::vector<Row> ReadRows(const std::filesystem::path& file, Parse parse) {
    std::vector<Row> rows;
    // A file that cannot be loaded gives an empty list; otherwise each line gives one row.
    const std::optional<appdata::StringList> lines = appdata::LoadRowLines(file);
    if (!lines)
        return rows;
    for (const std::string& line : *lines)
        rows.push_back(parse(line));
    return rows;
}

template <typename Row, typename Format>
bool WriteRows(const std::filesystem::path& file, const std::vector<Row>& rows, Format format) {
    appdata::StringList lines;
    for (const Row& row : rows) {
        std::optional<std::string> line = format(row);
        // The first row that cannot be formatted stops the write before any line is saved.
        if (!line)
            return false;
        lines.push_back(std::move(*line));
    }
    return appdata::SaveLinesFile(file, lines);
}

} // namespace

std::string NormalVideoSize(std::string_view field) {
    // Only a trimmed match of kVideoSizeSmall stays small; an empty or unknown field becomes
    // kVideoSizeLarge.
    return TrimBlankOrControl(field) == kVideoSizeSmall ? kVideoSizeSmall : kVideoSizeLarge;
}

std::optional<std::string> SiteRowToLine(const SiteRow& row, platform::SecretProtector& protector) {
    const std::optional<std::string> password = StoredSecret(row.password, row.unreadablePassword, protector);
    if (!password)
        return std::nullopt;
    // The "=" before the blog ID is added here and removed again by WithoutFieldEquals on reading.
    // The fields go out in SiteRow order.
    return CsvQuoted(row.kind) + ',' + CsvQuoted(row.title) + ',' + CsvQuoted(row.blogUrl) + ',' +
           CsvQuoted(row.loginId) + ',' + CsvQuoted(*password) + ",=" + CsvQuoted(row.blogId) + ',' +
           CsvQuoted(row.comments) + ',' + CsvQuoted(row.trackbacks) + ',' + CsvQuoted(row.note) + ',' +
           CsvQuoted(row.videoSize);
}

SiteRow SiteRowFromLine(std::string_view line, platform::SecretProtector& protector) {
    const std::string plain = WithoutFieldEquals(line);
    SiteRow row;
    // GetCsvField counts from 1, and the fields are read from the line with its "=" removed.
    row.kind = GetCsvField(plain, 1);
    row.title = GetCsvField(plain, 2);
    row.blogUrl = GetCsvField(plain, 3);
    row.loginId = GetCsvField(plain, 4);
    ReadSecret(GetCsvField(plain, 5), protector, row.password, row.unreadablePassword);
    row.blogId = GetCsvField(plain, 6);
    row.comments = GetCsvField(plain, 7);
    row.trackbacks = GetCsvField(plain, 8);
    row.note = GetCsvField(plain, 9);
    row.videoSize = NormalVideoSize(GetCsvField(plain, 10));
    return row;
}

std::optional<std::string> TIDRowToLine(const TIDRow& row, platform::SecretProtector& protector) {
    const auto password = StoredSecret(row.password, row.unreadablePassword, protector);
    // All three secrets are protected before any check, and a single failure drops the whole line.
    const auto token = StoredSecret(row.accessToken, row.unreadableAccessToken, protector);
    const auto tokenSecret = StoredSecret(row.tokenSecret, row.unreadableTokenSecret, protector);
    if (!password || !token || !tokenSecret)
        return std::nullopt;
    return CsvQuoted(row.userName) + ',' + CsvQuoted(*password) + ',' + CsvQuoted(*token) + ',' +
           CsvQuoted(*tokenSecret) + ',' + CsvQuoted(row.note);
}

TIDRow TIDRowFromLine(std::string_view line, platform::SecretProtector& protector) {
    TIDRow row;
    // Twitter lines carry no "=" field, so they are read as they are.
    row.userName = GetCsvField(line, 1);
    ReadSecret(GetCsvField(line, 2), protector, row.password, row.unreadablePassword);
    ReadSecret(GetCsvField(line, 3), protector, row.accessToken, row.unreadableAccessToken);
    ReadSecret(GetCsvField(line, 4), protector, row.tokenSecret, row.unreadableTokenSecret);
    row.note = GetCsvField(line, 5);
    return row;
}

std::vector<SiteRow> ReadSiteListFile(const std::filesystem::path& file,
                                      platform::SecretProtector& protector) {
    return ReadRows<SiteRow>(file, [&](std::string_view line) { return SiteRowFromLine(line, protector); });
}

std::vector<TIDRow> ReadTwitterListFile(const std::filesystem::path& file,
                                        platform::SecretProtector& protector) {
    return ReadRows<TIDRow>(file, [&](std::string_view line) { return TIDRowFromLine(line, protector); });
}

bool WriteSiteListFile(const std::filesystem::path& file, const std::vector<SiteRow>& rows,
                       platform::SecretProtector& protector) {
    return WriteRows(file, rows, [&](const SiteRow& row) { return SiteRowToLine(row, protector); });
}

bool WriteTwitterListFile(const std::filesystem::path& file, const std::vector<TIDRow>& rows,
                          platform::SecretProtector& protector) {
    return WriteRows(file, rows, [&](const TIDRow& row) { return TIDRowToLine(row, protector); });
}
