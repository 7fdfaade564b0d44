#include <QApplication>
#include <gtest/gtest.h>

// GUI tests run inside a widget application (offscreen in CI); WebEngine needs the shared contexts
// set before the application exists.
int main(int argc, char* argv[]) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
