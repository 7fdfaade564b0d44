#include "mainwindow/quit_request.h"

#include "browsing/browser_routines.h"
#include "mainwindow/main_form.h"

QuitRequest::QuitRequest(TfrmMain& main, std::function<void()> quit, QObject* parent)
    : QObject(parent), main(main), quit(std::move(quit)) {}

void QuitRequest::Request() {
    if (requested)
        return;
    requested = true;
    main.Browser().flgStop = true;
    main.SaveBeforeQuit();
    quit();
}
