#pragma once

class TfrmMain;
class TfrmSub5;

// The main window's side of the schedule window; TfrmMain's handlers of the same names call these.

// bCchedule: prepares the window for the selected account, shows its first page, shows it modeless
// (also when no account could be taken).
void bCcheduleClick(TfrmMain& main, TfrmSub5& schedule);

// Prepares the window for the account selected in cboSelectTID; false (after telling the user and
// focusing the account box) when there is none.
bool Cchedule_Set(TfrmMain& main, TfrmSub5& schedule);

// cboSelectTID changed: prepares the window again when it is showing.
void cboSelectTIDChange(TfrmMain& main, TfrmSub5& schedule);
