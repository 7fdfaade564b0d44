#pragma once

// Closes the windows that wait modally (the program's dialogs, message boxes, an input box), as the
// end of every event loop at a quit would: each as cancelled, its loop ending once control is back in it.

namespace widgets {

void CloseModalWindows();

} // namespace widgets
