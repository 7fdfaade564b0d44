#include "updater/failure_message.h"

#include "platform/codepage932.h"

namespace updater {

QString FailureMessage(const UpdateFailure& failure) {
    const QString file = platform::SjisToQString(failure.fileName);
    switch (failure.kind) {
    case UpdateFailureKind::MainProgramRunning:
        return QStringLiteral("クオーヴェルが終了しないため、更新を中止しました。"
                              "クオーヴェルを終了してから、もう一度更新してください。");
    case UpdateFailureKind::NoPublicKey:
        return QStringLiteral("更新を確かめるための鍵が設定されていないため、更新できませんでした。");
    case UpdateFailureKind::ServerUnreachable:
        return QStringLiteral("更新サーバーから更新の情報を受け取れなかったため、更新できませんでした。");
    case UpdateFailureKind::ReleaseNotVerified:
        return QStringLiteral("更新の情報が正規のものと確かめられなかったため、更新しませんでした。");
    case UpdateFailureKind::OlderRelease:
        return QStringLiteral("サーバーの更新は今のバージョンより古いため、更新しませんでした。");
    case UpdateFailureKind::FileNotInRelease:
        return QStringLiteral("「%1」は正規の更新に含まれていないため、更新しませんでした。").arg(file);
    case UpdateFailureKind::DownloadFailed:
        return QStringLiteral("「%1」をダウンロードできなかったため、更新できませんでした。").arg(file);
    case UpdateFailureKind::FileDiffers:
        return QStringLiteral("ダウンロードした「%1」が正規のものと違うため、更新しませんでした。").arg(file);
    case UpdateFailureKind::FileNotReplaced:
        return QStringLiteral("「%1」を置き換えられなかったため、更新を取り消しました。").arg(file);
    case UpdateFailureKind::ProgramNotVerified:
        return QStringLiteral("更新したクオーヴェルが正規のものと確かめられなかったため、起動しませんでした。");
    }
    return {};
}

} // namespace updater
