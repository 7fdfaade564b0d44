#pragma once

#include "snippets/snippet_tags.h"

#include <QString>

class QPlainTextEdit;
class QWidget;

// How the snippet editor's tag buttons change its memo. Positions are the memo's caret positions.
namespace snippets {

// The memo the tag buttons work on: the focused control, when it is a memo named "...memFree...".
QPlainTextEdit* SnippetMemoOf(QWidget* focused);

// Puts the start tag before and the end tag after the selection and selects the text between them
// again (with nothing selected the caret ends between the tags). Does nothing and answers false when
// the pair needs a selection and there is none.
bool WrapSelection(QPlainTextEdit* memo, const TagPair& tags);

// Inserts the text at the caret, after a line break unless the caret is at the very start, and puts
// the caret back where it was.
void InsertBeforeCaret(QPlainTextEdit* memo, const QString& text);

} // namespace snippets
