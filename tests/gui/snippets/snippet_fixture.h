#pragma once

#include "tests/gui/main_fixture.h"

#include "platform/process_start.h"
#include "snippets/font_size_picker.h"
#include "snippets/image_picker.h"
#include "snippets/link_picker.h"
#include "snippets/snippet_editor.h"
#include "snippets/snippet_list_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

// The main window with the free-space list, the snippet editor and its three pickers as the
// program's global forms; opened desktop addresses are recorded instead of handed on.
class SnippetFixture : public MainWindowFixture {
  protected:
    std::unique_ptr<TfrmSub4> list;
    std::unique_ptr<TfrmSub12> editor;
    std::unique_ptr<TfrmFontSize> fontSize;
    std::unique_ptr<TfrmLinkInput> link;
    std::unique_ptr<TfrmSub13> image;
    QList<QUrl> opened;

    void SetUp() override {
        MainWindowFixture::SetUp();
        platform::SetUrlOpenerForTests([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }

    void TearDown() override {
        frmSub13 = nullptr;
        frmLinkInput = nullptr;
        frmFontSize = nullptr;
        frmSub12 = nullptr;
        frmSub4 = nullptr;
        frmMain = nullptr;
        image.reset();
        link.reset();
        fontSize.reset();
        editor.reset();
        list.reset();
        platform::SetUrlOpenerForTests({});
        MainWindowFixture::TearDown();
    }

    // Creates the forms in the program's order after the main window (the list loads its file).
    void StartForms() {
        Start();
        frmMain = form.get();
        list = std::make_unique<TfrmSub4>();
        frmSub4 = list.get();
        list->target = form.get();
        editor = std::make_unique<TfrmSub12>();
        frmSub12 = editor.get();
        fontSize = std::make_unique<TfrmFontSize>();
        frmFontSize = fontSize.get();
        link = std::make_unique<TfrmLinkInput>();
        frmLinkInput = link.get();
        image = std::make_unique<TfrmSub13>();
        frmSub13 = image.get();
    }

    // Runs the action from inside the dialog's own modal loop, once it is shown.
    static void WhenShown(QDialog* dialog, std::function<void()> action) {
        auto* timer = new QTimer(dialog);
        QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, action] {
            if (!dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start(1);
    }

    // The editor shown on its own with the memo focused, holding text with the given selection.
    void EditMemo(const QString& text, int start, int end) {
        editor->show();
        editor->activateWindow();
        editor->memFree->setFocus(Qt::OtherFocusReason);
        editor->memFree->setPlainText(text);
        Select(start, end);
    }

    void Select(int start, int end) {
        QTextCursor cursor = editor->memFree->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor->memFree->setTextCursor(cursor);
    }

    QString MemoText() const { return editor->memFree->toPlainText(); }
    QString Selected() const { return editor->memFree->textCursor().selectedText(); }
    int Caret() const { return editor->memFree->textCursor().position(); }
};
