// Test entry for the voice tests: one QApplication, offscreen, French separators.
#include "core/generale.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DefinitSepDecimal(",");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
