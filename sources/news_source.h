#pragma once

class TfrmMain;

// The news-headline source. It is inactive: its fetches make no request and find no headline.

// bGetHead: with a genre selected, fetches the headlines of the top page or of the genre.
void bGetHeadClick(TfrmMain& main);
// Both empty slHeadLine and cboHeadLine.
void GetHeadLine1(TfrmMain& main);
void GetHeadLine2(TfrmMain& main);

// The news entry step: nothing is posted, so false.
bool news_proc(TfrmMain& main);
