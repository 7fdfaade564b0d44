#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

// GUI tests run inside a widget application. Unless the caller chose otherwise, it has no display
// (test discovery runs the executable without ctest's environment) and Chromium runs without a GPU,
// and without its sandbox as root. WebEngine needs the shared contexts set before the application exists.
int main(int argc, char* argv[]) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", geteuid() == 0 ? "--no-sandbox --disable-gpu" : "--disable-gpu", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
