/*
 * Edits the snippet memo for the tag buttons: it finds the memo, wraps its selection in a tag
 * pair, or inserts text at the caret. Each change goes through a copy of the memo's cursor that is
 * set back on the memo, so the visible selection follows the edit.
 */
#include "snippets/snippet_memo_edit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace snippets {

QPlainTextEdit* SnippetMemoOf(QWidget* focused) {
    auto* memo = qobject_cast<QPlainTextEdit*>(focused);
    // Only a plain-text edit whose object name holds "memFree" qualifies, so other focused editors
    // are left alone.
    if (memo == nullptr || !memo->objectName().contains(QStringLiteral("memFree")))
        return nullptr;
    return memo;
}

bool WrapSelection(QPlainTextEdit* memo, const TagPair& tags) {
    QTextCursor cursor = memo->textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    if (tags.needsSelection && length == 0)
        return false;
    // Start of the original text once the start tag is in: for a selection 5 to 8 and "<b>", inner
    // is 8.
    const int inner = start + static_cast<int>(tags.start.size());
    // The edit block makes both insertions undo as one step.
    cursor.beginEditBlock();
    cursor.setPosition(start);
    cursor.insertText(tags.start);
    // The end tag goes after the shifted text: in the example it lands at 11, and 8 to 11 is
    // selected again.
    cursor.setPosition(inner + length);
    cursor.insertText(tags.end);
    cursor.endEditBlock();
    cursor.setPosition(inner);
    cursor.setPosition(inner + length, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    return true;
}

void InsertBeforeCaret(QPlainTextEdit* memo, const QString& text) {
    QTextCursor cursor = memo->textCursor();
    const int caret = cursor.position();
    // Apart from the very start, a line break goes before the text so it begins a line of its own.
    cursor.insertText(caret == 0 ? text : QStringLiteral("\n") + text);
    // Inserting moves the cursor past the new text; this puts the caret back before it.
    cursor.setPosition(caret);
    memo->setTextCursor(cursor);
}

} // namespace snippets
