/*
 * Turns a site row into the blog dialog's fields: the index of the caption that names the row's
 * kind, two on/off flags and the large-video choice. Everything is compared as trimmed Shift-JIS
 * bytes.
 */
#include "mainwindow/account_dialog_ports.h"

#include "platform/codepage932.h"

#include <string_view>

namespace {

// Trimmed of blanks and control characters, compared as the file's bytes.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20)
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20)
        s.remove_suffix(1);
    return s;
}

// Any text that is not blank counts as on, whatever it says; a flag of spaces only is off.
bool IsOn(const std::string& flag) { return !Trimmed(flag).empty(); }

} // namespace

BlogDialogFields BlogDialogFieldsFor(const SiteRow& row, const QStringList& kindCaptions) {
    BlogDialogFields fields;
    // The first matching caption wins; when none matches, kindIndex keeps its default.
    for (int i = 0; i < kindCaptions.size(); ++i) {
        if (Trimmed(platform::QStringToSjis(kindCaptions[i])) == Trimmed(row.kind)) {
            fields.kindIndex = i;
            break;
        }
    }
    fields.row = row;
    fields.comments = IsOn(row.comments);
    fields.trackbacks = IsOn(row.trackbacks);
    fields.largeVideo = Trimmed(row.videoSize) == kVideoSizeLarge;
    return fields;
}
