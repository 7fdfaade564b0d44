/*
 * Checks that the main form, once started by the fixture, builds the expected widgets: each
 * control found by object name has the expected Qt class, caption, page or settings. Each test
 * calls Start() first and then looks controls up through Find<T>(name) or the form's public
 * members. A failing check streams the control's name, so the report shows which control is wrong.
 */
#include "tests/gui/main_fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using MainWindowComponents = MainWindowFixture;

// Pairs an object name with the UTF-8 caption expected on it; in PagesInTheirOrder a null caption
// means that tab's text is not checked.
struct Captioned {
    const char* name;
    const char* caption;
};

TEST_F(MainWindowComponents, ButtonsAndCheckBoxesCarryTheirCaptions) {
    Start();
    // QAbstractButton is the base of push buttons, tool buttons and check boxes alike, so one
    // table checks the captions of all three kinds.
    const Captioned buttons[] = {
        {"bEnd", "終了"},
        {"SpeedButton1", "URL短縮機能"},
        {"bGetMv_Y", "動画検索"},
        {"bGetMv_D", "動画検索"},
        {"bGetMv_F", "動画検索"},
        {"bGetMv_N", "動画検索"},
        {"chkMv_YNotDESC", "動画説明文は抽出しない"},
        {"bSansyo1", "一覧"},
        {"bSansyo2", "一覧"},
        {"chkFreeRdm1", "ランダム"},
        {"chkFreeRdm2", "ランダム"},
        {"chkHTMLMode", "HTMLモード"},
        {"bBAdd", "追加"},
        {"bBEdit", "編集"},
        {"bWatch", "ﾌﾞﾛｸﾞを見る"},
        {"bLogin", "ﾛｸﾞｲﾝ"},
        {"bBDel", "削除"},
        {"chkAuto", "自動モード"},
        {"bCchedule", "自動実行タイムスケジューラ表示"},
        {"b1", "処理開始 (&A)"},
        {"b2", "中断 (&C)"},
        {"bAdd", "追加"},
        {"bEdit", "編集"},
        {"bDelete", "削除"},
    };
    for (const Captioned& expected : buttons) {
        auto* button = Find<QAbstractButton>(expected.name);
        // ASSERT rather than EXPECT, because the next line dereferences the button; the test stops
        // at the first name that is not found.
        ASSERT_NE(button, nullptr) << expected.name;
        // The literals are UTF-8, hence fromUtf8; a caption such as "処理開始 (&A)" is compared with
        // its '&' because QAbstractButton::text() keeps the mnemonic marker.
        EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption)) << expected.name;
    }
}

TEST_F(MainWindowComponents, LabelsAndGroups) {
    Start();
    EXPECT_EQ(Find<QLabel>("lblVer")->text(), QStringLiteral("Ver 2.74"));
    // Only the existence of these labels is checked, not their text.
    for (const char* name : {"LSyoriMsgTopLeft", "lblIng", "lblTweetKbn", "lblTweetTtl", "lblTest"})
        EXPECT_NE(Find<QLabel>(name), nullptr) << name;
    // Texts are gathered from every label and every group box title anywhere under the form, so
    // each expected caption passes whichever of the two kinds carries it and however deeply it is
    // nested.
    QStringList texts;
    for (QLabel* label : form->findChildren<QLabel*>())
        texts << label->text();
    for (QGroupBox* group : form->findChildren<QGroupBox*>())
        texts << group->title();
    for (const char* text : {"Api1.1対応バージョン", "記事上部フリースペース", "記事下部フリースペース",
                             "ブログアカウント選択", "ツイッターアカウント選択", "ブログカテゴリ"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(MainWindowComponents, EachVideoPageLabelsItsKeywordAndItsHits) {
    Start();
    // Each video-search page is searched on its own, so a caption present on only some of the four
    // pages fails for the others.
    for (QWidget* page : {form->TabSheet4, form->TabSheet7, form->TabSheet5, form->TabSheet6}) {
        QStringList texts;
        for (QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("動画検索キーワード"))) << page->objectName().toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("検索動画一覧"))) << page->objectName().toStdString();
    }
}

TEST_F(MainWindowComponents, EveryNamedControlHasItsKind) {
    Start();
    // inherits() compares class names along the meta-object chain, so each edit must be a
    // TCBEditEx or derive from it.
    for (const char* name : {"eMvKWD_Y", "eMvKWD_D", "eMvKWD_F", "eMvKWD_N", "eURL", "eSyokaiID_MZ"})
        EXPECT_TRUE(Find<QWidget>(name)->inherits("TCBEditEx")) << name;
    // property() on a name that is not set gives an invalid QVariant, whose toBool() is false, so
    // this fails unless NumOnly is present and true.
    EXPECT_TRUE(Find<QWidget>("eSyokaiID_MZ")->property("NumOnly").toBool());
    // The bitwise test is nonzero for both the TabFocus and StrongFocus policies, so the Tab key
    // must not reach this edit.
    EXPECT_FALSE(Find<QWidget>("eSyokaiID_MZ")->focusPolicy() & Qt::TabFocus);
    for (const char* name : {"cboMv_Y", "cboMv_D", "cboMv_F", "cboMv_N", "cboNewsG", "cboHeadLine",
                             "cboEb_MZ", "cboSelectTID"}) {
        auto* combo = Find<QComboBox>(name);
        ASSERT_NE(combo, nullptr) << name;
        EXPECT_FALSE(combo->isEditable()) << name;
    }
    // eCateWord is the one combo box that accepts typed text; every combo box in the list above
    // must be non-editable.
    EXPECT_TRUE(Find<QComboBox>("eCateWord")->isEditable());
    for (const char* name : {"eEbKWD_MZ", "eSyokaiID_MZ", "eSvNM", "ePhpURL", "ePhpPass"})
        EXPECT_NE(Find<QLineEdit>(name), nullptr) << name;
    EXPECT_EQ(Find<QLineEdit>("ePhpPass")->echoMode(), QLineEdit::Password);
    for (const char* name : {"bGetHead", "bEbKWD_MZ", "bbDataExport"})
        EXPECT_NE(Find<QPushButton>(name), nullptr) << name;
    for (const char* name : {"bBack", "bGo", "bRef", "bStop"})
        EXPECT_NE(Find<QToolButton>(name), nullptr) << name;
    for (const char* name : {"memFree1", "memFree2"})
        EXPECT_NE(Find<QPlainTextEdit>(name), nullptr) << name;
    for (const char* name : {"LvSiteItiran", "LvTIDItiran"})
        EXPECT_NE(Find<QTreeWidget>(name), nullptr) << name;
    EXPECT_NE(Find<QWidget>("Panel4"), nullptr);
    EXPECT_NE(Find<QWidget>("Panel5"), nullptr);
}

TEST_F(MainWindowComponents, PagesInTheirOrder) {
    Start();
    const Captioned top[] = {{"TabSheet1", "メイン"},
                             {"TabSheet2", "ツイッターアカウント登録"},
                             {"TabSheet9", "タイニーミルフォンサーバー登録"}};
    // The count is asserted first, because widget(i) returns null for an index past the end and
    // the loop dereferences it.
    ASSERT_EQ(form->PageControl1->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->PageControl1->widget(i)->objectName(), QString::fromLatin1(top[i].name));
        EXPECT_EQ(form->PageControl1->tabText(i), QString::fromUtf8(top[i].caption));
    }
    // TabSheet3 and TabSheet8 have no caption to check; only their place in the order is tested.
    const Captioned sources[] = {{"TabSheet3", nullptr},      {"TabSheet4", "YouTube"},
                                 {"TabSheet7", "ﾃﾞｲﾘｰﾓｰｼｮﾝ"}, {"TabSheet5", "FC2動画"},
                                 {"TabSheet6", "ニコ動"},     {"TabSheet8", nullptr}};
    ASSERT_EQ(form->PageControl2->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(form->PageControl2->widget(i)->objectName(), QString::fromLatin1(sources[i].name));
        if (sources[i].caption) {
            EXPECT_EQ(form->PageControl2->tabText(i), QString::fromUtf8(sources[i].caption));
        }
    }
    // isAncestorOf follows parents at any depth within the same window, so each check pins a
    // control to the page that holds it.
    EXPECT_TRUE(form->TabSheet4->isAncestorOf(form->chkMv_YNotDESC));
    EXPECT_TRUE(form->TabSheet8->isAncestorOf(form->chkEbTanURL_MZ));
    EXPECT_TRUE(form->TabSheet2->isAncestorOf(form->LvTIDItiran));
    EXPECT_TRUE(form->TabSheet9->isAncestorOf(form->ePhpPass));
}

TEST_F(MainWindowComponents, ListViewsHaveTheirColumns) {
    Start();
    // Only the column count and the first header text are checked for each list view.
    EXPECT_EQ(form->LvSiteItiran->columnCount(), 10);
    EXPECT_EQ(form->LvSiteItiran->headerItem()->text(0), QStringLiteral("種類"));
    EXPECT_EQ(form->LvTIDItiran->columnCount(), 5);
    EXPECT_EQ(form->LvTIDItiran->headerItem()->text(0), QStringLiteral("ユーザー名"));
}

} // namespace
