#pragma once

#include "blogs/blog_engine_context.h"

class TfrmMain;

// The engine context of a blog row in the main window: its browser routines, IdHTTP1, the service
// addresses, the category word as typed in eCateWord and lblTest for the step numbers.
BlogEngineContext BlogEngineContextOf(TfrmMain& window, const SiteRow& row);

// bWatch ("ﾌﾞﾛｸﾞを見る"): shows the selected blog in a new browser and does not wait for it.
void bWatchClick(TfrmMain& window);

// bLogin ("ﾛｸﾞｲﾝ"): signs the selected row's account in through its kind's login routine, with the
// button disabled and "実行中" shown meanwhile; the stop flag is cleared before and after.
void bLoginClick(TfrmMain& window);

// Connects bWatch and bLogin of the window to the two handlers.
void ConnectBlogButtons(TfrmMain& window);
