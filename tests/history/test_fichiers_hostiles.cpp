// A FIFO, a link to a device or a folder in the history's place, or in its side file's: the
// append, the listing and the deletion refuse it at once, say so in French, and leave it as
// it is.
#include "fixtures.h"
#include "history/listage.h"
#include "history/suppression.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Chose {
    const char* nom;
    std::function<void(const QString&)> pose;
    mode_t type; // what stat says of it, links followed
};

const Chose kChoses[] = {
    {"fifo", [](const QString& c) { ::mkfifo(QFile::encodeName(c).constData(), 0600); }, S_IFIFO},
    {"lien vers /dev/zero", [](const QString& c) { QFile::link("/dev/zero", c); }, S_IFCHR},
    {"dossier", [](const QString& c) { QDir().mkpath(c); }, S_IFDIR},
};

mode_t Type(const QString& chemin) {
    struct stat st;
    return ::stat(QFile::encodeName(chemin).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

TEST(HistoriqueHostile, WhatIsNotARegularFileIsRefusedAtOnce) {
    for (const Chose& c : kChoses) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir tmp;
        const QString dat = CheminHistorique(tmp.path());
        c.pose(dat);

        Historique h(tmp.path());
        EXPECT_FALSE(
            h.Ecris(HistoriqueDe("15/02/2000 09:00:00", "15/02/2000 10:00:05", MontantDe(12.5f))));
        EXPECT_EQ(h.EnAttente(), 1); // kept for a later try
        EXPECT_TRUE(h.DerniereErreur().contains("n'est pas un fichier ordinaire"))
            << h.DerniereErreur().toStdString();

        const Listage l = ListeHistorique(tmp.path(), QDate(2000, 1, 1), QDate(2000, 12, 31));
        EXPECT_TRUE(l.Lignes.empty());
        EXPECT_EQ(l.Lus, 0);

        const Suppression s =
            SupprimeHistorique(tmp.path(), {{"mardi 15 février 2000", "09:00:00"}});
        EXPECT_FALSE(s.Ok);
        EXPECT_TRUE(s.Erreur.contains("n'est pas un fichier ordinaire")) << s.Erreur.toStdString();

        EXPECT_EQ(Type(dat), c.type);
        EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/Horavox.tmp"));
    }
}

// In the side file's place, it costs the records nothing: only their volumes are blank.
TEST(HistoriqueHostile, SideFileThatIsNotARegularFileIsLeftAlone) {
    for (const Chose& c : kChoses) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir tmp;
        const QString vol = CheminVolumes(tmp.path());
        c.pose(vol);

        Historique h(tmp.path());
        EXPECT_TRUE(
            h.Ecris(HistoriqueDe("15/02/2000 09:00:00", "15/02/2000 10:00:05", MontantDe(12.5f)),
                    Volumes{1, 2}));
        EXPECT_TRUE(
            h.Ecris(HistoriqueDe("15/02/2000 11:00:00", "15/02/2000 11:00:05", MontantDe(1.5f))));
        EXPECT_EQ(h.EnAttente(), 0);
        EXPECT_TRUE(h.ErreurVolumes().contains("n'est pas un fichier ordinaire"))
            << h.ErreurVolumes().toStdString();
        EXPECT_EQ(VolumesListes(tmp.path()), ListeVolumes(2));

        const Suppression s =
            SupprimeHistorique(tmp.path(), {{"mardi 15 février 2000", "09:00:00"}});
        EXPECT_TRUE(s.Ok);
        EXPECT_EQ(s.Supprimes, 1);
        EXPECT_TRUE(s.ErreurVolumes.contains("n'est pas un fichier ordinaire"))
            << s.ErreurVolumes.toStdString();

        EXPECT_EQ(Type(vol), c.type);
        EXPECT_FALSE(QFileInfo::exists(vol + ".tmp"));
    }
}

} // namespace
