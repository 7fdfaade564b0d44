#pragma once

#include <string>

// The two account records. Every field is Shift-JIS text as the files and the other forms use it.

// Video sizes of a blog row: "大" (480 x 385) and "小" (300 x 240).
inline constexpr const char* kVideoSizeLarge = "\x91\xE5";
inline constexpr const char* kVideoSizeSmall = "\x8F\xAC";

// One blog account, fields in file order.
struct SiteRow {
    std::string kind; // a BlogSyu caption; the row's caption
    std::string title;
    std::string blogUrl;
    std::string loginId;
    std::string password; // secret
    std::string blogId;
    std::string comments;   // "1" on, empty off; any non-blank text reads as on
    std::string trackbacks; // the same
    std::string note;
    std::string videoSize = kVideoSizeLarge;

    // Stored form of a password this user cannot unprotect (a file of another user). It is written
    // back as it is while `password` stays empty, so that such a secret is never lost by a save.
    std::string unreadablePassword;

    bool operator==(const SiteRow&) const = default;
};

// One Twitter account, fields in file order.
struct TIDRow {
    std::string userName;    // the row's caption; its trimmed form names the account's folder under .\tweet
    std::string password;    // secret
    std::string accessToken; // secret
    std::string tokenSecret; // secret
    std::string note;

    // Stored forms of secrets this user cannot unprotect, kept as for SiteRow.
    std::string unreadablePassword;
    std::string unreadableAccessToken;
    std::string unreadableTokenSecret;

    bool operator==(const TIDRow&) const = default;
};

inline bool HasUnreadableSecret(const SiteRow& row) {
    return !row.unreadablePassword.empty();
}

inline bool HasUnreadableSecret(const TIDRow& row) {
    return !row.unreadablePassword.empty() || !row.unreadableAccessToken.empty() ||
           !row.unreadableTokenSecret.empty();
}
