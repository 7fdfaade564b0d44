#pragma once

#include <QJsonObject>
#include <QString>

namespace platform::browser {

// Runs in the isolated world of every main frame from document creation: lets the page's own submit
// handlers run first, then cancels a submission nobody cancelled, keeps the form's entries for
// TakeSubmissionSource() and rings the doorbell (a console line SubmitDoorbell() from the script).
QString SubmitCatcherSource();
// Hands out the oldest kept submission ({action, method, enctype, charset, entries}) or null.
QString TakeSubmissionSource();
QString SubmitDoorbell();

// One call that walks the elements of one tag, matches and acts; `arguments` go in as JSON data.
// Keys: tag; type, name, value, id, className (string, or null when not compared); pick ("all" or
// "nth"); index (1-based, for "nth"); action ("click", "set" or "none"); setValue.
// The result is {matched: number, acted: bool}.
QString ElementWalkCall(const QJsonObject& arguments);

} // namespace platform::browser
