#pragma once

struct RunView;
class TfrmSub5;

// The start and stop buttons of the main window.
namespace run {

// The start checks in their order; the first that fails shows its message, puts the focus where the
// user must act and gives false.
bool PassStartChecks(const RunView& main);

// b1: the checks, then one entry (main_proc) or the automatic mode (auto_proc, with the schedule
// window locked too), then the closing message. The run holds the browser throughout and does not
// start while a login holds it. The lock is released however the run ends; an error that escapes the
// run is shown in a message box and the window stays usable.
void b1Click(const RunView& main, TfrmSub5* schedule);

// b2: asks the running run to stop.
void b2Click(const RunView& main);

// Connects b1, b2, bCchedule and cboSelectTID of the main window to their handlers.
void ConnectRunHandlers(const RunView& main);

} // namespace run
