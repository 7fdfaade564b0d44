#pragma once

#include "blogs/blog_engine_context.h"

struct BlogButtonsView;

// The engine context of a blog row in the main window: its browser routines, IdHTTP1, the service
// addresses, the category word as typed in eCateWord and lblTest for the step numbers.
BlogEngineContext BlogEngineContextOf(const BlogButtonsView& view, const SiteRow& row);

// bWatch ("ﾌﾞﾛｸﾞを見る"): shows the selected blog in a new browser and does not wait for it.
void bWatchClick(const BlogButtonsView& view);

// bLogin ("ﾛｸﾞｲﾝ"): signs the selected row's account in through its kind's login routine, with the
// button disabled and "実行中" shown meanwhile; the stop flag is cleared before and after. Does nothing
// while a run or a search is under way.
void bLoginClick(const BlogButtonsView& view);

// Connects bWatch and bLogin of the window to the two handlers.
void ConnectBlogButtons(const BlogButtonsView& view);
