#pragma once

#include <QString>

#include <filesystem>
#include <functional>

class QComboBox;
class QTreeWidget;
class QWidget;
class BlogAccountDialogPort;
class TwitterAccountDialogPort;

namespace platform {
class SecretProtector;
}

// The main window's two account tables with their files under ".\etc", the Twitter account combo and
// the list buttons. The window owns the widgets and shows the messages; this class only reports them.
class AccountLists {
  public:
    struct Widgets {
        QTreeWidget* LvSiteItiran = nullptr;
        QTreeWidget* LvTIDItiran = nullptr;
        QComboBox* cboSelectTID = nullptr;
    };
    struct Notices {
        // A file could not be written; the text names it. The list in memory stays as it is.
        std::function<void(const QString& message)> error;
        // Some stored secrets could not be read; sent once per program run at most.
        std::function<void(const QString& message)> warning;
    };

    AccountLists(Widgets widgets, std::filesystem::path etcFolder, platform::SecretProtector& protector,
                 Notices notices);

    std::filesystem::path SiteListFile() const;
    std::filesystem::path TwitterListFile() const;

    void LoadSiteList();
    // Save = write, then report a failure through notices.error; Write only writes.
    bool SaveSiteList();
    bool WriteSiteList();
    void Load_TList();
    bool Save_TList();
    bool WriteTList();
    void TAccCmbDouki();

    void bAddClick(TwitterAccountDialogPort& frmSUB1);
    void bEditClick(TwitterAccountDialogPort& frmSUB1);
    void bDeleteClick();
    void bBAddClick(BlogAccountDialogPort& frmSub3);
    void bBEditClick(BlogAccountDialogPort& frmSub3);
    void bBDelClick();

  private:
    void ReportUnreadableSecrets();
    bool ReportSave(const std::filesystem::path& file, bool saved);

    Widgets widgets;
    std::filesystem::path etcFolder;
    platform::SecretProtector& protector;
    Notices notices;
    bool warnedUnreadable = false;
};

// The "一覧" buttons under the two free-space memos: the memo under the button takes the focus, then
// the free-space list is shown, whose OK fills the focused memo.
void bSansyoClick(QWidget* memFree, const std::function<void()>& showFreeSpaceList);
