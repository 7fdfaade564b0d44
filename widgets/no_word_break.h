#pragma once

class QPlainTextEdit;

// The memos that carry HTML or tweets break long lines at any character, not only at blanks, so that
// a long address or tag run stays visible.
void NoWordBreakProc(QPlainTextEdit* memo);
