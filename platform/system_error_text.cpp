/*
 * Maps an error number to fixed Japanese words through one switch, with numbers that mean the same
 * to a user sharing words, and spells out the value for any number it does not list.
 */
#include "platform/system_error_text.h"

#include <cerrno>

namespace platform {

std::string SystemErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "アクセスが拒否されました";
    case EIO:
        return "入出力エラーが起きました";
    case EISDIR:
        return "ファイルではなくフォルダーです";
    case ENOENT:
        return "ファイルまたはフォルダーがありません";
    case ENOTDIR:
        return "途中にフォルダーでないものがあります";
    case ENOSPC:
    case EDQUOT:
        return "ディスクに空きがありません";
    case EROFS:
        return "読み取り専用の場所です";
    case ELOOP:
        return "シンボリックリンクです";
    case EEXIST:
        return "同じ名前のものがすでにあります";
    case EBUSY:
    case ETXTBSY:
        return "使用中です";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリーが足りません";
    // Every number not listed, 0 included, lands here, so an unknown number n reads as the generic
    // words with n in parentheses.
    default:
        return "システムエラー (番号 " + std::to_string(error) + ")";
    }
}

} // namespace platform
