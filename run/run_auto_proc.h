#pragma once

struct RunView;
class TfrmSub5;

namespace run {

// The automatic mode: works through the schedule of the account selected in the main window until no
// row is pending or stop is pressed, then saves the lists and shows its closing message.
void auto_proc(const RunView& main, TfrmSub5& schedule);

} // namespace run
