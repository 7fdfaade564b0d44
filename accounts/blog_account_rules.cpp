/*
 * Holds the blog dialog's widget-free rules: the kind captions, which kinds show the blog-ID
 * field, and the OK checks. CheckBlogEntries stops at the first failing check. BlogIdRequired
 * decides the one check that depends on the kind.
 */
#include "accounts/blog_account_rules.h"

#include "platform/codepage932.h"
#include "textutil/jstrm.h"
#include "textutil/trim.h"

#include <array>

namespace {

// The reset value "http://" alone is no address.
constexpr std::size_t kShortestBlogUrl = 8;

// Trims blanks and control characters from the Shift-JIS kind, then compares it with a fixed list
// built on the first call. That list is not BlogIdShown's: the kind captioned ライブドア shows the
// field but does not require it.
bool BlogIdRequired(const std::string& kind) {
    static const std::array<std::string, 4> kinds{"Seesaa", "269g",
                                                  platform::QStringToSjis(QStringLiteral("忍者")),
                                                  platform::QStringToSjis(QStringLiteral("ココログ"))};
    const std::string_view trimmed = TrimBlankOrControl(kind);
    for (const std::string& required : kinds)
        if (trimmed == required)
            return true;
    return false;
}

BlogEntryProblem Error(BlogEntryField field, const QString& message) {
    return {field, message, true};
}

} // namespace

QStringList BlogKindCaptions() {
    return {QStringLiteral("FC2"),  QStringLiteral("Seesaa"),         QStringLiteral("ライブドア"),
            QStringLiteral("忍者"), QStringLiteral("アメーバブログ"), QStringLiteral("JUGEM"),
            QStringLiteral("269g"), QStringLiteral("ココログ"),       QStringLiteral("ヤプログ")};
}

bool BlogIdShown(const QString& kind) {
    static const QStringList shown{QStringLiteral("Seesaa"), QStringLiteral("忍者"), QStringLiteral("269g"),
                                   QStringLiteral("ココログ"), QStringLiteral("ライブドア")};
    return shown.contains(kind);
}

std::optional<BlogEntryProblem> CheckBlogEntries(const SiteRow& row) {
    if (TrimZ(row.title).empty())
        return Error(BlogEntryField::Title, QStringLiteral("ブログタイトルが未入力です"));
    if (row.blogUrl.size() < kShortestBlogUrl)
        return Error(BlogEntryField::BlogUrl, QStringLiteral("ブログURLが未入力です"));
    if (TrimZ(row.loginId).empty())
        return Error(BlogEntryField::LoginId, QStringLiteral("ログインIDが未入力です"));
    if (TrimZ(row.password).empty())
        return Error(BlogEntryField::Password, QStringLiteral("パスワードが未入力です"));
    // The only problem with errorBox false, so the dialog shows it as information rather than as
    // an error.
    if (BlogIdRequired(row.kind) && TrimBlankOrControl(row.blogId).empty())
        return BlogEntryProblem{BlogEntryField::BlogId, QStringLiteral("ブログIDを入力してください."), false};
    return std::nullopt;
}
