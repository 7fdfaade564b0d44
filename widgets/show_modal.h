#pragma once

// The program's own dialogs that wait for the person who opened them: while one waits, that person is
// there to close a box too, even while the automatic mode runs.

class QDialog;

namespace widgets {

// Shows the dialog modally and waits until it is closed (QDialog::exec); returns its result. Once the
// program is asked to quit (platform::QuitRequested) it shows nothing and answers Rejected.
int ShowModal(QDialog& dialog);

// True while one of the program's own dialogs waits in ShowModal. A dialog that is modal without
// waiting (one that Qt WebEngine opens for a page with open()) does not count.
bool OwnDialogWaiting();

} // namespace widgets
