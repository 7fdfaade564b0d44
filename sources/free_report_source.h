#pragma once

struct SourcesView;

// The free-report source. It is inactive: its fetch makes no request to a report site and finds no
// report.

// bEbKWD_MZ: the input checks with their messages (shown in the automatic mode too), then the fetch
// with the button disabled, holding the window's search activity. Like a video search, it does nothing
// inside another search or while a request on IdHTTP1 waits.
void bEbKWD_MZClick(const SourcesView& view);
// Empties slEb_MZ and cboEb_MZ.
void GetEb_MZ(const SourcesView& view);

// The free-report entry step: nothing is posted or tweeted and strLastPostURL is kept, so false
// (the automatic mode then files the row under its own caption).
bool Repoot_proc(const SourcesView& view);

// Connects bGetHead and bEbKWD_MZ of the main window to the handlers above. SpeedButton1, the hidden
// opener of the shortening dialog, stays unconnected: its handler would end at once.
void ConnectNewsAndFreeReport(const SourcesView& view);
