#pragma once

#include <QJsonObject>
#include <QString>

namespace platform::browser {

// Runs in the isolated world of every frame from document creation: notes each submission Chromium builds
// an entry list for that navigates the page (a frame hands its own to the page's), which then goes on
// natively to be refused as a navigation; only the page's own document rings the doorbells. It heeds only
// events Chromium fired itself, never ones a page script made, and reads forms through the prototypes,
// never through properties their controls shadow.
QString SubmitCatcherSource();
// Hands out the last submission noted ({action, method, enctype, charset, encoded, source, entries}, the
// entries as Chromium's entry list holds them now, source the address of the document it came from), or
// null.
QString TakeEscapedSubmissionSource();
// The catcher's console lines when the document is created and at its load event.
QString CommittedDoorbell();
QString LoadedDoorbell(const QString& tag);
// True for a console line of the layer's own script: every one carries a secret that the page's world
// never sees.
bool IsLayerBell(const QString& message);
// The submission a frame of another site than the page reported, aimed at the page; null for any other
// message.
QVariant FrameSubmissionOfBell(const QString& message);

// For a page too large for setContent, run in the isolated world over a stub document at the page's
// address: opens the document, installs the catcher's listeners again (document.open() erased them; its
// load doorbell then carries `tag`), writes the page's text and closes the document. The page's own
// scripts run in their world as the parser meets them.
QString WritePageCall(const QString& text, const QString& tag);

// Hands an answer's Refresh header to Chromium: a meta tag that says it, put in the page and taken out
// again (Chromium keeps the refresh it planned), so that the page's own tree stays as it came.
QString RefreshCall(const QByteArray& refresh);

// For an answer too large for setContent that is no page, run in the isolated world over an empty HTML
// stub at its address: shows an image (`bytes` of `mediaType`) as an image, anything else as `text`.
QString ShowAnswerCall(const QByteArray& bytes, const QByteArray& mediaType, const QString& text);

// One call that walks the elements of one tag, matches and acts; `arguments` go in as JSON data.
// Keys: tag; type, name, value, id, className (string, or null when not compared); pick ("all" or
// "nth"); index (1-based, for "nth"); action ("click", "set", "targets" or "none"); setValue.
// The result is {matched: number, acted: bool, targets: the form addresses "targets" found}.
QString ElementWalkCall(const QJsonObject& arguments);

} // namespace platform::browser
