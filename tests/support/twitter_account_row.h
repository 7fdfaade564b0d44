#pragma once

#include "accounts/account_rows.h"

#include <string>
#include <utility>

// A Twitter account row with the fields a test gives, the stored forms of unreadable secrets empty.
inline TIDRow TwitterAccountRow(std::string name, std::string password, std::string token, std::string secret,
                                std::string note = {}) {
    TIDRow row;
    row.userName = std::move(name);
    row.password = std::move(password);
    row.accessToken = std::move(token);
    row.tokenSecret = std::move(secret);
    row.note = std::move(note);
    return row;
}
