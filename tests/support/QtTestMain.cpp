#include <gtest/gtest.h>

#include <QApplication>

// The one main of the test programs that need a QApplication.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display, and the build lists them where there may be none.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
