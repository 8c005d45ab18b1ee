// Reading and writing at an offset, whole or not at all: a file shortened under the reader
// is a failure the caller sees, never bytes it did not get.
#include "base/fichiers.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

TEST(Fichiers, LitEtEcritAUnePosition) {
    QTemporaryDir tmp;
    const QString chemin = tmp.filePath("f");
    QString raison;
    const Descripteur f(OuvreFichierOrdinaire(chemin, O_RDWR | O_CREAT, raison));
    ASSERT_TRUE(f.Ouvert()) << raison.toStdString();
    qint64 ecrits = -1;
    ASSERT_TRUE(EcritA(f.fd(), "abcdef", 6, 4, &ecrits)); // a hole before it
    EXPECT_EQ(ecrits, 6);
    EXPECT_EQ(TailleDe(f.fd()), 10);
    ASSERT_TRUE(SynchroniseDonnees(f.fd()));

    const struct {
        qint64 n, position;
        const char* attendu; // nullptr: refused, errno EIO
    } cas[] = {
        {10, 0, "\0\0\0\0abcdef"}, {3, 6, "cde"}, {0, 10, ""}, {5, 6, nullptr}, {1, 10, nullptr},
    };
    for (const auto& c : cas) {
        char lu[16] = {};
        errno = 0;
        const bool ok = LitA(f.fd(), lu, c.n, c.position);
        EXPECT_EQ(ok, c.attendu != nullptr) << c.n << " à " << c.position;
        if (ok)
            EXPECT_EQ(QByteArray(lu, c.n), QByteArray(c.attendu, c.n));
        else
            EXPECT_EQ(errno, EIO);
    }
}

} // namespace
