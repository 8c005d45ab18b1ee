#include "core/sonde.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The loopback interface exists on every machine and is up and running.
TEST(Sonde, InterfaceNommee) {
    SondeLinux lo([] { return QString("lo"); });
    const auto r = lo.ModemConnecte();
    EXPECT_EQ(r.erreur, 0);
    EXPECT_TRUE(r.connecte);

    SondeLinux absente([] { return QString("hvx-absente0"); });
    const auto a = absente.ModemConnecte();
    EXPECT_EQ(a.erreur, 0);
    EXPECT_FALSE(a.connecte);
}

// Without a name, the first interface whose hardware type is PPP is watched.
TEST(Sonde, PremiereInterfacePpp) {
    QTemporaryDir sys;
    for (const auto& [nom, type] : {std::pair{"lo", "772"}, std::pair{"eth0", "1"}}) {
        QDir(sys.path()).mkpath(nom);
        QFile f(sys.filePath(QString(nom) + "/type"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(type);
    }
    SondeLinux aucune({}, sys.path());
    EXPECT_FALSE(aucune.ModemConnecte().connecte);

    QFile f(sys.filePath("lo/type"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("512\n");
    f.close();
    SondeLinux ppp([] { return QString("  "); }, sys.path());
    EXPECT_TRUE(ppp.ModemConnecte().connecte);
}
