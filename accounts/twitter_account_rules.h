#pragma once

#include "accounts/account_rows.h"

#include <QString>

#include <optional>

// The OK checks of the Twitter account dialog and the row it writes, without widgets. Rows hold
// Shift-JIS text as typed.

enum class TwitterEntryField { UserName, Password, AccessToken, TokenSecret };

struct TwitterEntryProblem {
    TwitterEntryField field;
    QString message;
    bool operator==(const TwitterEntryProblem&) const = default;
};

// The first entry, in the dialog's order, that is empty after trimming blanks and control
// characters; then a user name that is not one safe folder name. Nothing when the row may be written.
std::optional<TwitterEntryProblem> CheckTwitterEntries(const TIDRow& row);

// The checks of the token button: user name and password only.
std::optional<TwitterEntryProblem> CheckTokenEntries(const TIDRow& row);

// An edited row is stored trimmed (an added one as typed).
TIDRow TrimmedTIDRow(const TIDRow& row);
