#pragma once

#include "accounts/account_rows.h"

#include <QString>
#include <QStringList>

#include <optional>

// The entries of the blog account dialog that need no widget: its kinds, when the blog-ID field
// shows, and the checks of its OK button. Rows hold Shift-JIS text as typed.

// The kind list, in its fixed order; the first is the reset kind.
QStringList BlogKindCaptions();

// Whether the blog-ID field and its label show for a kind (compared exactly, untrimmed).
bool BlogIdShown(const QString& kind);

// The control an entry check puts the focus on.
enum class BlogEntryField { Title, BlogUrl, LoginId, Password, BlogId };

struct BlogEntryProblem {
    BlogEntryField field;
    QString message;
    bool errorBox; // an error box; otherwise a plain message box
    bool operator==(const BlogEntryProblem&) const = default;
};

// The first check the row fails, in the order of the dialog, or nothing when it may be written.
std::optional<BlogEntryProblem> CheckBlogEntries(const SiteRow& row);
