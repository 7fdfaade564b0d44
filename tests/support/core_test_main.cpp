#include <QCoreApplication>
#include <gtest/gtest.h>

// Unit tests run inside a core application so that waits can pump its events.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
