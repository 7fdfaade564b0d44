#include "mainwindow/quit_request.h"

#include "browsing/browser_routines.h"
#include "mainwindow/main_form.h"
#include "platform/quit_requested.h"
#include "widgets/close_modal_windows.h"

QuitRequest::QuitRequest(TfrmMain& main, std::function<void()> quit, QObject* parent)
    : QObject(parent), main(main), quit(std::move(quit)) {}

QuitRequest::~QuitRequest() {
    if (requested)
        platform::SetQuitRequested(false);
}

void QuitRequest::Request() {
    if (requested)
        return;
    requested = true;
    platform::SetQuitRequested(true);
    main.Browser().flgStop = true;
    main.SaveBeforeQuit();
    // The quit may wait for a tweet's answer: a dialog open above that wait would hold it, and the end.
    widgets::CloseModalWindows();
    platform::QuitWhenUnheld(quit);
}
