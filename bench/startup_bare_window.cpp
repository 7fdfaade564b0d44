// The baseline of startup_bench: a program that links Qt WebEngine alone and shows one empty view, so
// that none of Quorvel's libraries count on the bare side.
#include "bench/startup_report.h"

#include <QApplication>
#include <QWebEngineView>

int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(960, 700);
    view.show();
    ReportWhenShown(app, view);
    return 0;
}
