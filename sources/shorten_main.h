#pragma once

#include <QString>

#include <string>

struct SourcesView;

// The main window's side of the shortening script, on its client IdHTTP1.

// The health check of the script in the folder Url; shows nothing.
bool check_proc(const SourcesView& view, const std::string& Url);

// The short address of LongUrl, or empty when shortening failed; messages only while chkAuto is off.
std::string TinyURL(const SourcesView& view, const std::string& ServerUrl, const std::string& Password,
                    const std::string& LongUrl, const std::string& Category, const std::string& Memo);

// The five lines, joined by a carriage return, shown when the script does not answer its check.
QString ShortenScriptDownMessage();

// The checks of the script settings made when shortening is switched on (chkEbTanURL_MZ): server name,
// script address, password, then the health check with the address trimmed. The first that fails
// shows its message, shows the hidden server page and focuses the field at fault (nothing after the
// health check), and gives false. A run's start and the free-report search use it. A health check
// given up by a stop (flgStop) or a quit gives false without a message. With pointAtFault false (a
// run goes on after the check) the pages and the focus stay as they are: the server page is hidden,
// and a run keeps the page that holds "中断".
bool CheckShortenSettings(const SourcesView& view, bool pointAtFault = true);
