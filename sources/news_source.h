#pragma once

struct SourcesView;

// The news-headline source. It is inactive: its fetches make no request and find no headline.

// bGetHead: with a genre selected, fetches the headlines of the top page or of the genre.
void bGetHeadClick(const SourcesView& view);
// Both empty slHeadLine and cboHeadLine.
void GetHeadLine1(const SourcesView& view);
void GetHeadLine2(const SourcesView& view);

// The news entry step: nothing is posted, so false.
bool news_proc(const SourcesView& view);
