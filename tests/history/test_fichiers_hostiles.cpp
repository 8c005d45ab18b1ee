// A FIFO, a link to a device or a folder in the history's place, or in its side file's: the
// append, the listing and the deletion refuse it at once, say so in French, and leave it as
// it is. In the place of a state file (the journal, the waiting records and their volumes),
// the start sets it aside and says so.
#include "base/fichiers.h"
#include "core/cloture_commune.h"
#include "core/reprise.h"
#include "fixtures.h"
#include "history/listage.h"
#include "history/suppression.h"
#include "settings/magasin.h"

#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

// What stands at `chemin` itself, a link not followed; 0 when nothing does.
mode_t TypeLien(const QString& chemin) {
    struct stat st;
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Besides what is not a regular file: a file no one may read, and one of 1 GB (sparse).
struct Etat {
    const char* nom;
    std::function<void(const QString&)> pose;
    const char* raison; // words of the French reason
};

const Etat kEtats[] = {
    {"fifo", kChoses[0].pose, "n'est pas un fichier ordinaire"},
    {"lien vers /dev/zero", kChoses[1].pose, "n'est pas un fichier ordinaire"},
    {"dossier", kChoses[2].pose, "n'est pas un fichier ordinaire"},
    {"illisible",
     [](const QString& c) {
         QFile f(c);
         (void)f.open(QIODevice::WriteOnly);
         f.write("Horavox journal 2\n");
         f.setPermissions({});
     },
     "Permission"},
    {"1 Go",
     [](const QString& c) {
         QFile f(c);
         (void)f.open(QIODevice::WriteOnly);
         f.resize(qint64(1) << 30);
     },
     "octets"},
};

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

// Whether the history already ends with a connection's record (a start that finds its
// journal, a volume given after a stop) is asked of whatever stands there: the answer is no,
// at once, and it stays as it is; the journal's record waits for a history it can reach.
TEST(HistoriqueHostile, LastRecordIsNotLookedForInWhatIsNotARegularFile) {
    JournalConnexion j = JournalFin();
    j.Fin = true;
    const HistoriqueConnexion h =
        HistoriqueDe(QDateTime::fromSecsSinceEpoch(j.Debut), j.Dernier - j.Debut, j.Prix);
    for (const Chose& c : kChoses) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir tmp;
        const QString histoire = tmp.filePath("histoire"), etat = tmp.filePath("etat");
        QDir().mkpath(histoire);
        QDir().mkpath(etat);
        c.pose(CheminHistorique(histoire));

        EXPECT_EQ(NumeroDuDernier(histoire, h), 0);
        Historique historique(histoire);
        EXPECT_FALSE(historique.CompleteVolumes(h, Volumes{1, 2}));

        ASSERT_EQ(EcritJournal(etat, j), "");
        Magasin magasin(tmp.filePath("Horavox.ini"));
        const QString texte = Reprise(historique, magasin, etat).Reprend();
        EXPECT_TRUE(texte.contains("n'est pas un fichier ordinaire")) << texte.toStdString();
        EXPECT_EQ(historique.EnAttente(), 1);
        EXPECT_TRUE(historique.Attente().Dernier(h));
        EXPECT_EQ(Type(CheminHistorique(histoire)), c.type);
    }
}

// A history that ends with the record, beside a side file that is not a regular file: the
// volumes cannot go there, and the side file is left as it is.
TEST(HistoriqueHostile, VolumesOfTheLastRecordAreNotForcedIntoWhatIsNotARegularFile) {
    const HistoriqueConnexion h =
        HistoriqueDe(QDateTime(QDate(2000, 2, 15), QTime(9, 0)), 65, MontantDe(12.5f));
    for (const Chose& c : kChoses) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir tmp;
        Historique historique(tmp.path());
        ASSERT_TRUE(historique.Ecris(h));
        c.pose(CheminVolumes(tmp.path()));
        EXPECT_EQ(NumeroDuDernier(tmp.path(), h), 1);
        EXPECT_FALSE(historique.CompleteVolumes(h, Volumes{1, 2}));
        EXPECT_TRUE(historique.ErreurVolumes().contains("n'est pas un fichier ordinaire"))
            << historique.ErreurVolumes().toStdString();
        EXPECT_EQ(Type(CheminVolumes(tmp.path())), c.type);
    }
}

// The journal, the waiting records or their volumes replaced by something that cannot be
// read: the start neither blocks nor reads it, sets it aside whole and says why; a waiting
// record beside an unreadable side file still reaches the history.
TEST(EtatHostile, CeQuiNeSeLitPasEstMisDeCote) {
    const Connexion attendue{QDate(2000, 2, 15), QTime(9, 0), 65, 12.5f};
    const struct {
        QString fichier;
        bool attente; // a waiting record beside it
    } places[] = {{"Horavox.journal", false},
                  {kFichierAttente, false},
                  {kFichierAttenteVolumes, true},
                  {kFichierAttenteVolumes, false}};
    for (const auto& [fichier, avecAttente] : places)
        for (const Etat& e : kEtats) {
            SCOPED_TRACE(fichier.toStdString() + (avecAttente ? " avec attente : " : " : ") +
                         e.nom);
            if (std::string(e.nom) == "illisible" && ::geteuid() == 0) continue; // root reads all
            QTemporaryDir tmp;
            const QString etat = tmp.filePath("etat"), chemin = etat + '/' + fichier;
            QDir().mkpath(etat);
            if (avecAttente) {
                QFile f(etat + '/' + kFichierAttente);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(OctetsEnregistrement(attendue));
            }
            e.pose(chemin);
            const mode_t type = TypeLien(chemin);

            Magasin magasin(tmp.filePath("Horavox.ini"));
            Historique historique(tmp.filePath("histoire"));
            const QString texte = Reprise(historique, magasin, etat).Reprend();
            EXPECT_TRUE(texte.contains(e.raison)) << texte.toStdString();
            EXPECT_TRUE(texte.contains("mis de côté sous") && texte.contains(chemin + ".illisible"))
                << texte.toStdString();
            EXPECT_EQ(TypeLien(chemin), 0);
            EXPECT_EQ(TypeLien(chemin + ".illisible"), type);
            if (avecAttente) {
                EXPECT_EQ(historique.EnAttente(), 0);
                QFile dat(CheminHistorique(tmp.filePath("histoire")));
                ASSERT_TRUE(dat.open(QIODevice::ReadOnly));
                EXPECT_EQ(dat.readAll(), OctetsEnregistrement(attendue));
            }
        }
}

// What was set aside before is kept: the next one takes another name.
TEST(EtatHostile, UnFichierMisDeCoteNEnRemplacePasUnAutre) {
    QTemporaryDir tmp;
    const QString chemin = tmp.filePath("Horavox.journal");
    for (const QString& attendu : {chemin + ".illisible", chemin + ".illisible-2"}) {
        QDir().mkpath(chemin);
        EXPECT_EQ(MetDeCote(chemin, ".illisible"), attendu);
        EXPECT_EQ(Type(attendu), S_IFDIR);
    }
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

} // namespace
