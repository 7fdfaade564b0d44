#pragma once

class QTabWidget;

// Hides a page's tab for good: only the program shows that page. Qt's tab widgets still step onto a
// hidden tab by Ctrl+Tab, the tab bar's arrow keys and the wheel, but skip a disabled one; so the tab
// is disabled on the bar too, which leaves the page's own controls usable when the program shows it.
void HideTab(QTabWidget* pages, int index);
