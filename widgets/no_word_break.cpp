/*
 * Wraps a memo's lines at its width, breaking at any character, not only blanks.
 */
#include "widgets/no_word_break.h"

#include <QPlainTextEdit>
#include <QTextOption>

void NoWordBreakProc(QPlainTextEdit* memo) {
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAnywhere);
}
