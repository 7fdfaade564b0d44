#pragma once

class QApplication;
class QWidget;

// What each side of startup_bench reports, read back by the bench: when its window was shown and its
// resident memory after a rest, on one line of standard output.
double MonotonicSeconds();
// Waits until the window is on screen, rests, and prints the report; the application has quit on return.
void ReportWhenShown(QApplication& app, QWidget& window);
