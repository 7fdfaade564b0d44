// The main window's settings and small data files: config.ini, free1/free2.dat, category.lst,
// newslist.dat and posted.log.
#include "mainwindow/main_form.h"

#include "accounts/account_lists.h"
#include "appdata/field_encoder.h"
#include "appdata/program_files.h"
#include "appdata/service_settings.h"
#include "mainwindow/main_settings.h"
#include "platform/atomic_file.h"
#include "platform/codepage932.h"
#include "platform/data_file.h"
#include "platform/ini_file.h"
#include "run/category_history.h"
#include "snippets/free_space_text.h"
#include "sources/news_list.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace files = appdata::files;
using platform::QStringToSjis;
using platform::SjisToQString;

namespace {

// When the file cannot be read, the memo keeps whatever it already held.
void LoadMemo(QPlainTextEdit* memo, const std::filesystem::path& file) {
    if (std::optional<std::string> content = appdata::ReadFileBytes(file))
        memo->setPlainText(SjisToQString(snippets::FreeTextFromFile(*content)));
}

// The memo text goes through the field encoder under its field label, then through FreeTextToFile,
// and is written atomically. The returned success is what Save_ini passes to closeRound.Check.
bool SaveMemo(const QPlainTextEdit* memo, const QString& field, const std::filesystem::path& file,
              appdata::FieldEncoder& fields) {
    return platform::WriteFileAtomically(file,
                                         snippets::FreeTextToFile(fields.Encode(memo->toPlainText(), field)));
}

// ItemsOf and SetItems convert between the combo's item texts and code page 932 strings, in item
// order. SetItems clears the combo first.
appdata::StringList ItemsOf(const QComboBox* combo) {
    appdata::StringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(QStringToSjis(combo->itemText(i)));
    return items;
}

void SetItems(QComboBox* combo, const appdata::StringList& items) {
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(SjisToQString(item));
}

} // namespace

// cboSelectTID must already be filled, or the stored index cannot be selected. storedIdIndex keeps
// the file's value, for Save_ini to write back unchanged when the account list file is kept
// unread. startIdIndex is read back from the combo, so it matches what KeepBackChanges later
// compares against.
void TfrmMain::Read_ini() {
    const platform::IniFile ini(files::kConfigIni);
    const mainwindow::MainSettings s = mainwindow::ReadMainSettings(ini, *protector);
    storedIdIndex = s.IDINDEX;
    cboSelectTID->setCurrentIndex(s.IDINDEX);
    startIdIndex = cboSelectTID->currentIndex();
    chkAuto->setChecked(s.AUTO);
    eSyokaiID_MZ->setText(SjisToQString(s.SYOKAIID_MZ));
    eSvNM->setText(SjisToQString(s.SVNM));
    ePhpURL->setText(SjisToQString(s.PHPURL));
    ePhpPass->setText(SjisToQString(s.PHPPASS));
    unreadablePhpPass = s.unreadablePhpPass;
    chkEbTanURL_MZ->setChecked(s.TANURL);
    chkMv_YNotDESC->setChecked(s.MV_Y_DESC);
    chkFreeRdm1->setChecked(s.FREERDM1);
    chkFreeRdm2->setChecked(s.FREERDM2);
    LoadMemo(memFree1, files::kFree1);
    LoadMemo(memFree2, files::kFree2);
    // unreadablePhpPass is kept on the form so that Save_ini hands it back to WriteMainSettings.
    if (!unreadablePhpPass.empty())
        WarnUnreadableSecretsOnce(QStringLiteral("保存されたパスワードの一部を読み込めませんでした。"));
}

// Each of the three files reports its own outcome to closeRound.Check. The settings write and the
// secret protection run as separate statements, so both always run, and config.ini counts as saved
// only when both succeed.
void TfrmMain::Save_ini() {
    appdata::FieldEncoder& fields = closeRound.Fields();
    mainwindow::MainSettings s;
    s.IDINDEX = platform::IsKeptUnread(accounts->TwitterListFile()) ? storedIdIndex : cboSelectTID->currentIndex();
    s.AUTO = chkAuto->isChecked();
    s.SYOKAIID_MZ = fields.Encode(eSyokaiID_MZ->text(), QStringLiteral("紹介者ID"));
    s.SVNM = fields.Encode(eSvNM->text(), QStringLiteral("短縮サーバー名"));
    s.PHPURL = fields.Encode(ePhpURL->text(), QStringLiteral("短縮スクリプトのアドレス"));
    s.PHPPASS = fields.EncodeSecret(ePhpPass->text(), QStringLiteral("短縮スクリプトのパスワード"));
    s.unreadablePhpPass = unreadablePhpPass;
    s.TANURL = chkEbTanURL_MZ->isChecked();
    s.MV_Y_DESC = chkMv_YNotDESC->isChecked();
    s.FREERDM1 = chkFreeRdm1->isChecked();
    s.FREERDM2 = chkFreeRdm2->isChecked();
    platform::IniFile ini(files::kConfigIni);
    const bool settingsSaved = mainwindow::WriteMainSettings(ini, s, *protector);
    const bool secretProtected = appdata::ProtectConsumerSecret(ini, *protector);
    closeRound.Check(files::kConfigIni, settingsSaved && secretProtected);
    closeRound.Check(files::kFree1,
                     SaveMemo(memFree1, QStringLiteral("記事上部フリースペース"), files::kFree1, fields));
    closeRound.Check(files::kFree2,
                     SaveMemo(memFree2, QStringLiteral("記事下部フリースペース"), files::kFree2, fields));
}

// If newslist.dat cannot be read, slNewsG keeps its earlier lines. Items are appended without
// clearing cboNewsG; Dsp_Form clears it. The first item is selected only when there is one.
void TfrmMain::LoadNewsList() {
    if (std::optional<appdata::StringList> lines = appdata::LoadLinesFile(files::kNewsList))
        slNewsG = std::move(*lines);
    for (const std::string& line : slNewsG)
        cboNewsG->addItem(SjisToQString(sources::NewsComboItem(line)));
    if (cboNewsG->count() > 0)
        cboNewsG->setCurrentIndex(0);
}

// After filling, nothing is selected and the edit text is empty, so no category is preset.
void TfrmMain::LoadCategoryWords() {
    eCateWord->clear();
    if (std::optional<appdata::StringList> words = appdata::LoadRowLines(files::kCategoryList))
        SetItems(eCateWord, *words);
    eCateWord->setCurrentIndex(-1);
    eCateWord->setEditText(QString());
}

// The current text is encoded and merged into the item list by UpdateCategoryHistory. The combo is
// then refilled: the first item is selected for a non-empty word, and nothing for an empty one.
// The return value is the file save result.
bool TfrmMain::SaveCategoryWords() {
    appdata::StringList words = ItemsOf(eCateWord);
    const std::string word =
        closeRound.Fields().Encode(eCateWord->currentText(), QStringLiteral("ブログカテゴリ"));
    run::UpdateCategoryHistory(words, word);
    SetItems(eCateWord, words);
    eCateWord->setCurrentIndex(word.empty() ? -1 : 0);
    return appdata::SaveLinesFile(files::kCategoryList, words);
}

// A missing or unreadable posted.log gives an empty list, which KeepBackChanges then treats as
// holding only this session's lines.
void TfrmMain::LoadPostedLog() {
    slPostedLog = appdata::LoadRowLines(files::kPostedLog).value_or(appdata::StringList{});
}
