#include "mainwindow/main_form.h"

#include "appdata/program_files.h"
#include "mainwindow/update_check.h"
#include "mainwindow/update_notice_dialog.h"
#include "platform/net/http_client.h"
#include "platform/ini_file.h"
#include "platform/program_paths.h"
#include "updater/update_list.h"
#include "widgets/message_box.h"
#include "widgets/show_modal.h"

#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <filesystem>

namespace {

const QString kNoNewVersion = QStringLiteral("新しいバージョンはありません.");
// The newest build listed that the start told could not be installed, so that it is told once.
constexpr char kImpossibleUpdateTold[] = "UPDATE_IMPOSSIBLE_TOLD";

QString ImpossibleUpdateMessage(updater::UpdateFailureKind why) {
    const QString cause = why == updater::UpdateFailureKind::NoPublicKey
                              ? QStringLiteral("更新を確かめるための鍵が設定されていない")
                              : QStringLiteral("インストールされているバージョンの情報が正規のものと確かめられない");
    return QStringLiteral("新しいバージョンがありますが、%1ため、更新できません。").arg(cause);
}

} // namespace

void TfrmMain::timerSupTimer() {
    timerSup->stop();
    if (!Services.makerServer.empty()) {
        // Given up because the window closes: the start-up checks end here.
        if (IdHTTP3->get(Services.makerServer + mainwindow::kUsageLogPath).abandoned)
            return;
    }
    flgSilentVer = true;
    lblVerClick();
    flgSilentVer = false;
}

void TfrmMain::lblVerClick() {
    // The window takes clicks while the list is awaited: a click then asks the check in progress to
    // tell its outcome, since a second check would only find the client busy.
    if (versionCheckRuns) {
        flgSilentVer = false;
        return;
    }
    const QScopedValueRollback running(versionCheckRuns, true);
    platform::IniFile ini(appdata::files::kConfigIni);
    const bool blogListExists = std::filesystem::exists(appdata::files::kEtc / "bloglist.dat");
    if (frmUpdateDLg && mainwindow::UpdateNoticeDue(ini.ReadInteger("CONFIG", "VER", 0), blogListExists))
        widgets::ShowModal(*frmUpdateDLg);
    ini.WriteInteger("CONFIG", "VER", mainwindow::kBuildNumber);

    std::optional<int> newest;
    if (!Services.makerServer.empty()) {
        platform::HttpResponse list =
            IdHTTPVer->get(mainwindow::UpdateBaseAddress(Services) + mainwindow::kUpdateListName,
                         platform::AnswerKind::Feed);
        // Given up because the window closes: nothing more to tell.
        if (list.abandoned)
            return;
        if (list.ok())
            newest = updater::ListedBuild(list.body);
    }
    const mainwindow::ReleaseOffer offer =
        newest.value_or(0) <= mainwindow::kBuildNumber
            ? mainwindow::ReleaseOffer::Unworthy
            : mainwindow::JudgeOfferedRelease(*IdHTTPVer, platform::ProgramFolder(), Services, *newest);
    // Given up because the window closes: nothing more to tell.
    if (offer == mainwindow::ReleaseOffer::GivenUp)
        return;
    if (offer == mainwindow::ReleaseOffer::Impossible) {
        TellImpossibleUpdate(ini, *newest);
        return;
    }
    if (offer == mainwindow::ReleaseOffer::Unworthy) {
        if (!flgSilentVer)
            widgets::msgbox::Tell(*this, kNoNewVersion);
        return;
    }
    OfferUpdate();
}

// The updater would refuse it: said at every click, and at the start once for each newest build.
void TfrmMain::TellImpossibleUpdate(platform::IniFile& ini, int newest) {
    std::optional<updater::UpdateFailureKind> why =
        mainwindow::UpdateImpossibility(platform::ProgramFolder(), Services);
    if (!why || (flgSilentVer && ini.ReadInteger("CONFIG", kImpossibleUpdateTold, 0) == newest))
        return;
    ini.WriteInteger("CONFIG", kImpossibleUpdateTold, newest);
    widgets::msgbox::Tell(*this, ImpossibleUpdateMessage(*why));
}

void TfrmMain::OfferUpdate() {
    // An update is installed only over a program that can close now, never under a running run.
    if (!FormCloseQuery())
        return;
    if (!widgets::msgbox::Show(this, {widgets::msgbox::Kind::Question, QStringLiteral("更新"),
                                      QStringLiteral("新しいバージョンがあります. 更新しますか？")}))
        return;
    if (!mainwindow::StartUpdater(platform::ProgramFolder(), Services)) {
        widgets::msgbox::Show(this, {widgets::msgbox::Kind::Error, windowTitle(),
                                     QStringLiteral("アップデートプログラムを起動できませんでした.")});
        return;
    }
    close();
}
