#pragma once

#include "run/run_view.h"

class TfrmMain;

// The narrow views through which the wings work on the main window's controls and lists.
SearchView SearchViewOf(TfrmMain& main);
SourcesView SourcesViewOf(TfrmMain& main);
BlogButtonsView BlogButtonsViewOf(TfrmMain& main);
ScheduleView ScheduleViewOf(TfrmMain& main);
RunView RunViewOf(TfrmMain& main);
