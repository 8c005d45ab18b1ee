// Test entry for the tests with widgets: one QApplication, offscreen, French separators.
#include "base/generale.h"
#include "resources/ressources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings and the history of the tests never touch the user's own folders.
    QTemporaryDir dossiers;
    qputenv("XDG_CONFIG_HOME", (dossiers.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (dossiers.path() + "/data").toUtf8());
    qputenv("XDG_STATE_HOME", (dossiers.path() + "/state").toUtf8());
    QApplication app(argc, argv);
    DefinitSepDecimal(",");
    InitRessources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
