/*
 * Turns a stored blog row into what the blog dialog shows: the kind index, the two switches and
 * the video size, with the row itself copied as it is.
 */
#include "accounts/account_dialog_ports.h"

#include "platform/codepage932.h"
#include "textutil/trim.h"

#include <string_view>

namespace {

bool IsOn(const std::string& flag) {
    return !TrimBlankOrControl(flag).empty();
}

} // namespace

BlogDialogFields BlogDialogFieldsFor(const SiteRow& row, const QStringList& kindCaptions) {
    BlogDialogFields fields;
    for (int i = 0; i < kindCaptions.size(); ++i) {
        // Captions are compared as trimmed Shift-JIS bytes. The first match wins, and if nothing
        // matches, kindIndex stays 0.
        if (TrimBlankOrControl(platform::QStringToSjis(kindCaptions[i])) == TrimBlankOrControl(row.kind)) {
            fields.kindIndex = i;
            break;
        }
    }
    fields.row = row;
    fields.comments = IsOn(row.comments);
    fields.trackbacks = IsOn(row.trackbacks);
    fields.largeVideo = TrimBlankOrControl(row.videoSize) == kVideoSizeLarge;
    return fields;
}
