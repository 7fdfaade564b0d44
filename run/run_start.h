#pragma once

struct RunView;
class TfrmSub5;

// The start and stop buttons of the main window.
namespace run {

// The start checks that need no server, in their order; the first that fails shows its message, puts
// the focus where the user must act and gives false.
bool PassStartChecks(const RunView& main);

// b1: the checks, then one entry (main_proc) or the automatic mode (auto_proc, with the schedule
// window locked too), then the closing message. Before the shortening script's check, the first wait
// on a server, the run holds the browser, the window's run activity and the lock of its controls, and
// keeps them to its end; a failed check releases them, and one given up by "中断" or a quit ends
// without its message. Does nothing while a login, a search or a run is
// under way. The lock is released however the run ends; an error that escapes the run is shown in a
// message box and the window stays usable.
void b1Click(const RunView& main, TfrmSub5* schedule);

// b2: asks the running run to stop.
void b2Click(const RunView& main);

// Connects b1, b2, bCchedule and cboSelectTID of the main window to their handlers.
void ConnectRunHandlers(const RunView& main);

} // namespace run
