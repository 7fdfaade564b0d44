/*
 * Turns an update failure, or the outcome of ending an interrupted update, into the Japanese text
 * the updater's window shows. FailureText picks one message for each failure kind and fills its %1
 * with the failure's file name, or with its reason for the kind that carries one. FailureMessage
 * adds a note when an undo was left for the next start.
 */
#include "updater/failure_message.h"

#include "platform/codepage932.h"

namespace updater {

namespace {

QString FailureText(const UpdateFailure& failure) {
    // The file name is converted once with platform::SjisToQString and is used only by the kinds
    // whose message has a %1 for it.
    const QString file = platform::SjisToQString(failure.fileName);
    switch (failure.kind) {
    case UpdateFailureKind::MainProgramRunning:
        return QStringLiteral("クオーヴェルが終了しないため、更新を中止しました。"
                              "クオーヴェルを終了してから、もう一度更新してください。");
    case UpdateFailureKind::LockUnavailable:
        // The reason is read as UTF-8 by fromStdString and goes on its own line after the message.
        return QStringLiteral(
                   "クオーヴェルの多重起動を防ぐロックファイルを使えないため、更新を中止しました。\n") +
               QString::fromStdString(failure.reason);
    case UpdateFailureKind::InterruptedUpdateNotRecovered:
        return QStringLiteral(
            "前回の途中で止まった更新を元に戻すことも最後まで済ませることもできなかったため、"
            "更新を中止しました。");
    case UpdateFailureKind::WorkFolderRefused:
        return QStringLiteral("更新の作業フォルダーを使えないため、更新を中止しました。\n") +
               QString::fromStdString(failure.reason);
    case UpdateFailureKind::NoPublicKey:
        return QStringLiteral("更新を確かめるための鍵が設定されていないため、更新できませんでした。");
    case UpdateFailureKind::ServerUnreachable:
        return QStringLiteral("更新サーバーから更新の情報を受け取れなかったため、更新できませんでした。");
    case UpdateFailureKind::ReleaseNotVerified:
        return QStringLiteral("更新の情報が正規のものと確かめられなかったため、更新しませんでした。");
    case UpdateFailureKind::InstalledReleaseNotVerified:
        return QStringLiteral("インストールされているバージョンの情報が正規のものと確かめられないため、"
                              "更新しませんでした。");
    case UpdateFailureKind::ReleaseNamesUpdateFile:
        return QStringLiteral(
                   "署名された更新が、更新の作業に使う名前の「%1」を含むため、更新しませんでした。")
            .arg(file);
    case UpdateFailureKind::ReleaseLacksProgram:
        return QStringLiteral("署名された更新に「%1」が含まれていないため、更新しませんでした。").arg(file);
    case UpdateFailureKind::ReleasePathsCollide:
        // The two adjacent literals join into one string, so the placeholder is still %1 for arg
        // to fill.
        return QStringLiteral(
                   "署名された更新の「%"
                   "1」が、ほかのファイルかそのフォルダーと同じ名前になるため、更新しませんでした。")
            .arg(file);
    case UpdateFailureKind::ListBuildDisagrees:
        return QStringLiteral(
            "更新の一覧と署名された更新とでバージョンの番号が食い違うため、更新しませんでした。");
    case UpdateFailureKind::NothingToDo:
        return QStringLiteral("サーバーの更新は今のバージョンと同じため、何も更新しませんでした。");
    case UpdateFailureKind::OlderRelease:
        return QStringLiteral("サーバーの更新は今のバージョンより古いため、更新しませんでした。");
    case UpdateFailureKind::ListAndReleaseDisagree:
        return QStringLiteral("更新の一覧と署名された更新の内容が「%1」で食い違うため、更新しませんでした。")
            .arg(file);
    case UpdateFailureKind::LinkInTheWay:
        return QStringLiteral(
                   "「%1」の置き場所が、シンボリックリンクでプログラムのフォルダーの外を指しているため、"
                   "更新しませんでした。")
            .arg(file);
    case UpdateFailureKind::PathsJoinedByLink:
        return QStringLiteral("「%1」が、シンボリックリンクのためにほかのファイルと同じ場所になるため、"
                              "更新しませんでした。")
            .arg(file);
    case UpdateFailureKind::FileInTheWay:
        return QStringLiteral("新しいバージョンでフォルダーになる「%1」に、インストールされたものではないファイルがあるため、"
                              "更新しませんでした。")
            .arg(file);
    case UpdateFailureKind::FolderInTheWay:
        return QStringLiteral(
                   "新しいバージョンでファイルになる「%1」がフォルダーのため、更新しませんでした。")
            .arg(file);
    case UpdateFailureKind::DownloadFailed:
        return QStringLiteral("「%1」をダウンロードできなかったため、更新できませんでした。").arg(file);
    case UpdateFailureKind::FileDiffers:
        return QStringLiteral("ダウンロードした「%1」が正規のものと違うため、更新しませんでした。").arg(file);
    case UpdateFailureKind::FileNotReplaced:
        return QStringLiteral("「%1」を置き換えられなかったため、更新を取り消しました。").arg(file);
    // This kind fills %1 from the reason rather than the file name.
    case UpdateFailureKind::FolderNotSynced:
        return QStringLiteral("「%1」の変更をディスクに書き込めなかったため、更新を取り消しました。")
            .arg(QString::fromStdString(failure.reason));
    case UpdateFailureKind::ProgramNotVerified:
        return QStringLiteral(
            "更新したクオーヴェルが正規のものと確かめられなかったため、起動しませんでした。");
    }
    // Reached only for a kind value outside the listed enumerators, and the caller then gets an
    // empty message.
    return {};
}

} // namespace

QString FailureMessage(const UpdateFailure& failure) {
    // When undoLeftForNextStart is set, a second line says the undo could not be written to disk
    // and will be checked and cleared on the next start.
    if (!failure.undoLeftForNextStart)
        return FailureText(failure);
    return FailureText(failure) + QStringLiteral("\nただし、元に戻したことをディスクに書き込めなかったため、"
                                                 "次に起動したときに確かめて片付けます。");
}

// Shown when a start meant only to end an interrupted update finds the main program running. It
// asks the user to close that program and start the updater again.
QString RecoveryWaitsForMainProgramMessage() {
    return QStringLiteral("クオーヴェルが起動しているため、前回の途中で止まった更新を片付けられませんでした。"
                          "クオーヴェルを終了してから、もう一度アップデートプログラムを起動してください。");
}

QString InterruptedUpdateMessage(InterruptedUpdate outcome) {
    switch (outcome) {
    // None falls through to the empty string, so a start with nothing interrupted shows no
    // message.
    case InterruptedUpdate::None:
        break;
    case InterruptedUpdate::Finished:
        return QStringLiteral("前回の更新が途中で止まっていたため、その更新を最後まで済ませました。");
    case InterruptedUpdate::Undone:
        return QStringLiteral("前回の更新が途中で止まっていたため、更新前のファイルに戻しました。");
    case InterruptedUpdate::NotRecovered:
        // The text warns that old and new files may be mixed, and it names the work folder and the
        // journal by their literal names for the user to check.
        return QStringLiteral(
            "前回の更新が途中で止まっていましたが、元に戻すことも最後まで済ませることも"
            "できませんでした。ファイルが新旧混在しているおそれがあります。"
            "プログラムのフォルダーの「.update-work」と「update.journal」を確かめてください。");
    }
    return {};
}

} // namespace updater
