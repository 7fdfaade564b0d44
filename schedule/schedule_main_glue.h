#pragma once

struct ScheduleView;
class TfrmSub5;

// The main window's side of the schedule window; the main window's handlers of the same names call these.

// bCchedule: prepares the window for the selected account, shows its first page, shows it modeless
// (also when no account could be taken).
void bCcheduleClick(const ScheduleView& view, TfrmSub5& schedule);

// Prepares the window for the account selected in cboSelectTID; false (after telling the user and
// focusing the account box) when there is none.
bool Cchedule_Set(const ScheduleView& view, TfrmSub5& schedule);

// cboSelectTID changed: prepares the window again when it is showing.
void cboSelectTIDChange(const ScheduleView& view, TfrmSub5& schedule);
