/*
 * Tests TKAddDrop. setControl attaches it to a widget, and it then reports file drags dropped
 * there through OnDropFiles, with the control and the local file paths. Each test builds a
 * QMimeData of file URLs and sends a drag-enter and a drop straight to the widget with sendEvent.
 * It then checks whether the enter was accepted and what the signal spy caught, and that the
 * control's own text stays untouched.
 */
#include "textutil/controls/kdrop.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A space in a name, an upper-case extension and no extension at all must all come back unchanged
// and in this order.
const QStringList kFiles{QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b c.TXT"),
                         QStringLiteral("/tmp/d")};

std::unique_ptr<QMimeData> FileDrag(const QStringList& files) {
    auto mime = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& file : files)
        urls.append(QUrl::fromLocalFile(file));
    mime->setUrls(urls);
    return mime;
}

// Drags the data over the widget and drops it; true when the widget accepted the drag.
bool DragAndDrop(QWidget* target, const QMimeData* mime) {
    // The drop is sent even when the enter was refused, so a refusing drop is also checked not to
    // report anything.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted();
}

} // namespace

TEST(KAddDrop, ReportsTheDroppedFilesOnceInOrder) {
    QLineEdit edit;
    TKAddDrop drop;
    drop.setControl(&edit);
    // setControl makes the drop active and turns on the widget's acceptDrops.
    EXPECT_TRUE(drop.active());
    EXPECT_TRUE(edit.acceptDrops());
    QSignalSpy dropped(&drop, &TKAddDrop::OnDropFiles);
    const auto mime = FileDrag(kFiles);
    EXPECT_TRUE(DragAndDrop(&edit, mime.get()));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped[0][0].value<QWidget*>(), &edit);
    EXPECT_EQ(dropped[0][1].toStringList(), kFiles);
    // The drop is taken by TKAddDrop: the line edit gets none of the URLs as text.
    EXPECT_EQ(edit.text(), QString());
}

TEST(KAddDrop, AnInactiveDropRefusesFiles) {
    QLineEdit edit;
    TKAddDrop drop;
    drop.setControl(&edit);
    drop.setActive(false);
    QSignalSpy dropped(&drop, &TKAddDrop::OnDropFiles);
    const auto mime = FileDrag(kFiles);
    EXPECT_FALSE(DragAndDrop(&edit, mime.get()));
    EXPECT_EQ(dropped.count(), 0);
    drop.setActive(true);
    EXPECT_TRUE(DragAndDrop(&edit, mime.get()));
    EXPECT_EQ(dropped.count(), 1);
}

TEST(KAddDrop, ScrollAreasTakeDropsOnTheirViewport) {
    QTextEdit edit;
    TKAddDrop drop;
    drop.setControl(&edit);
    QSignalSpy dropped(&drop, &TKAddDrop::OnDropFiles);
    const auto mime = FileDrag({QStringLiteral("/tmp/only.txt")});
    // A QTextEdit takes drops on its viewport, yet the signal still names the QTextEdit itself as
    // the control.
    EXPECT_TRUE(DragAndDrop(edit.viewport(), mime.get()));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped[0][0].value<QWidget*>(), &edit);
    EXPECT_EQ(edit.toPlainText(), QString());
}

TEST(KAddDrop, WithoutAControlNothingIsReported) {
    QLineEdit edit;
    edit.setAcceptDrops(false);
    TKAddDrop drop;
    drop.setControl(&edit);
    // Clearing the control gives acceptDrops back the false it had before setControl turned it on.
    drop.setControl(nullptr);
    EXPECT_FALSE(edit.acceptDrops());
    QSignalSpy dropped(&drop, &TKAddDrop::OnDropFiles);
    const auto mime = FileDrag(kFiles);
    DragAndDrop(&edit, mime.get());
    EXPECT_EQ(dropped.count(), 0);
}

TEST(KAddDrop, ForgetsAControlThatIsDestroyedFirst) {
    TKAddDrop drop;
    {
        QLineEdit edit;
        drop.setControl(&edit);
    }
    // The drop notices the widget's destruction. Toggling active afterwards must not reach the
    // destroyed widget.
    EXPECT_EQ(drop.control(), nullptr);
    drop.setActive(false);
    drop.setActive(true);
}

TEST(KAddDrop, TextDragsAreLeftToTheControl) {
    QLineEdit edit;
    TKAddDrop drop;
    drop.setControl(&edit);
    QSignalSpy dropped(&drop, &TKAddDrop::OnDropFiles);
    QMimeData text;
    text.setText(QStringLiteral("words"));
    // A plain text drag carries no URLs, so no signal fires and the control may handle it as
    // usual.
    DragAndDrop(&edit, &text);
    EXPECT_EQ(dropped.count(), 0);
}
