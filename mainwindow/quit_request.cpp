#include "mainwindow/quit_request.h"

#include "browsing/browser_routines.h"
#include "mainwindow/main_form.h"
#include "platform/quit_requested.h"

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
    platform::QuitWhenUnheld(quit);
}
