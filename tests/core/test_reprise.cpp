// What a start-up puts back, and what the journal keeps until its record is safe.
#include "base/dates.h"
#include "core/reprise.h"
#include "history/historique.h"
#include "history/listage.h"
#include "mock/langue.h"
#include "settings/magasin.h"
#include "settings/reglages.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct RepriseBanc : ::testing::Test {
    QTemporaryDir racine;
    QString histoire = racine.filePath("histoire"), etat = racine.filePath("etat");
    Magasin magasin{racine.filePath("Horavox.ini")};
    Historique historique{histoire};
    Reprise reprise{historique, magasin, etat};
    const JournalConnexion j{LitHorodatage("15/03/2000 09:59:34").toSecsSinceEpoch(),
                             LitHorodatage("15/03/2000 10:05:04").toSecsSinceEpoch(),
                             Montant::Centimes(347),
                             2,
                             19 * 3600 + 49 * 60 + 30,
                             QDate(2000, 3, 29),
                             Volumes{5'000'000, 400'000},
                             DonneesJournal{123'456'789, QDate(2000, 4, 1), 80}};

    RepriseBanc() { QDir().mkpath(histoire); }
    // The volumes the listing gives each record, in file order.
    std::vector<std::optional<Volumes>> VolumesListes() const {
        const TableConnexions t = ListeConnexions(histoire, QDate(1990, 1, 1), QDate(2100, 1, 1),
                                                  HistoriqueAbsent::Laisse);
        std::vector<std::optional<Volumes>> r;
        for (qsizetype i = 0; i < t.Taille(); ++i)
            r.push_back(t.VolumesDe(i));
        return r;
    }
    // The close of the connection `fin` journals.
    static ConnexionFermee Fermee(const JournalConnexion& fin) {
        ConnexionFermee c;
        c.debut = QDateTime::fromSecsSinceEpoch(fin.Debut);
        c.duree = fin.Dernier - fin.Debut;
        c.prix = fin.Prix;
        c.journal = fin;
        return c;
    }
    QByteArray Contenu() const {
        QFile f(CheminHistorique(histoire));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray Enregistrement() const {
        const HistoriqueConnexion h =
            HistoriqueDe(QDateTime::fromSecsSinceEpoch(j.Debut), j.Dernier - j.Debut, j.Prix);
        return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
    }
    // Neither the history nor the side file of waiting records can be written: a folder
    // stands where the history should be, and where the waiting records' scratch file
    // should go (a folder in their own place would be set aside at start-up).
    void Bloque(bool bloque) {
        for (const QString& chemin :
             {CheminHistorique(histoire), etat + "/" + kFichierAttente + ".tmp"}) {
            if (bloque)
                QDir().mkpath(chemin);
            else
                QDir().rmdir(chemin);
        }
    }
};

} // namespace

TEST_F(RepriseBanc, RienALaisseRienADire) {
    EXPECT_TRUE(reprise.Reprend().isEmpty());
    EXPECT_TRUE(QDir(etat).exists());
    EXPECT_TRUE(Contenu().isEmpty());
}

// A journal left by a killed program: its record is written once, the allowance goes back
// to what it says, the journal goes, and the user is told what was recorded.
TEST_F(RepriseBanc, JournalLaisseDevientUnEnregistrement) {
    QDir().mkpath(etat);
    ASSERT_TRUE(EcritJournal(etat, j).isEmpty());
    const QString texte = reprise.Reprend();
    EXPECT_TRUE(texte.contains("arrêtée à 10:05:04")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("enregistrée dans l'historique")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("remis à 19:49:30")) << texte.toStdString();
    EXPECT_EQ(Contenu(), Enregistrement());
    EXPECT_EQ(magasin.Lit("Options", "DateValide"), "mercredi 29 mars 2000");
    // The data allowance's state too, to the byte.
    EXPECT_EQ(magasin.Lit("Options", "ResteDonnees"), "123456789");
    EXPECT_EQ(magasin.Lit("Options", "RenouvellementDonnees"), "samedi 1 avril 2000");
    EXPECT_EQ(magasin.Lit("Options", "AlerteDonnees"), "80");
    EXPECT_FALSE(LitFichierJournal(etat).present);

    // Killed again between the record and the journal's removal: not written twice.
    ASSERT_TRUE(EcritJournal(etat, j).isEmpty());
    Reprise(historique, magasin, etat).Reprend();
    EXPECT_EQ(Contenu(), Enregistrement());
    EXPECT_FALSE(LitFichierJournal(etat).present);
}

// In English only the message changes: the record, the journal and the settings are
// written as in French, to the byte.
TEST_F(RepriseBanc, EnAnglaisSeulLeMessageChange) {
    int argc = 1;
    char nom[] = "test_core";
    char* argv[] = {nom, nullptr};
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance()) app.emplace(argc, argv);
    const LangueDuTest remet(Langue::Francais); // English comes once the French journal is kept
    QDir().mkpath(etat);
    ASSERT_TRUE(EcritJournal(etat, j).isEmpty());
    QFile f(CheminJournal(etat));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray journalFrancais = f.readAll();
    f.close();
    ASSERT_TRUE(InstalleLangue(Langue::Anglais));
    ASSERT_TRUE(EcritJournal(etat, j).isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), journalFrancais);
    f.close();

    const QString texte = reprise.Reprend();
    EXPECT_TRUE(texte.startsWith("Horavox did not stop normally during the connection of "
                                 "Wednesday 15 March 2000 started at 09:59:34. It was stopped "
                                 "at 10:05:04, the last second noted in its log (duration "
                                 "00:05:30, price "))
        << texte.toStdString();
    EXPECT_TRUE(texte.endsWith(
        "), and recorded in the history. The allowance left has been set back to 19:49:30."))
        << texte.toStdString();
    EXPECT_EQ(Contenu(), Enregistrement());
    EXPECT_EQ(magasin.Lit("Options", "DateValide"), "mercredi 29 mars 2000");
    EXPECT_EQ(magasin.Lit("Options", "RenouvellementDonnees"), "samedi 1 avril 2000");
}

// The journal's volumes go with its record; a record a stop left without its volumes gets
// them from the journal that outlived it.
TEST_F(RepriseBanc, LesVolumesDuJournalVontASonEnregistrement) {
    using ListeVolumes = std::vector<std::optional<Volumes>>;
    const ListeVolumes attendus{Volumes{5'000'000, 400'000}};
    QDir().mkpath(etat);
    ASSERT_TRUE(EcritJournal(etat, j).isEmpty());
    reprise.Reprend();
    EXPECT_EQ(VolumesListes(), attendus);

    QFile::remove(histoire + "/" + kFichierVolumes);
    ASSERT_EQ(VolumesListes(), ListeVolumes(1)); // the record, blank
    ASSERT_TRUE(EcritJournal(etat, j).isEmpty());
    Reprise(historique, magasin, etat).Reprend();
    EXPECT_EQ(Contenu(), Enregistrement());
    EXPECT_EQ(VolumesListes(), attendus);
}

TEST_F(RepriseBanc, JournalIllisibleMisDeCote) {
    QDir().mkpath(etat);
    QFile f(CheminJournal(etat));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Horavox journal 2\nDebut=n'importe quoi\n");
    f.close();
    const QString texte = reprise.Reprend();
    EXPECT_TRUE(texte.contains("illisible")) << texte.toStdString();
    EXPECT_TRUE(QFile::exists(CheminJournal(etat) + ".illisible"));
    EXPECT_FALSE(QFile::exists(CheminJournal(etat)));
    EXPECT_TRUE(Contenu().isEmpty());
}

// Nowhere to write the journal's record: the journal stays, and goes only once a later
// tick has put the record in the history.
TEST_F(RepriseBanc, JournalGardeJusquAEnregistrementSur) {
    QDir().mkpath(etat);
    ASSERT_TRUE(EcritJournal(etat, j).isEmpty());
    Bloque(true);
    const QString texte = reprise.Reprend();
    EXPECT_TRUE(texte.contains("ne peut pas être écrit pour le moment")) << texte.toStdString();
    reprise.Reessaie(false);
    EXPECT_TRUE(LitFichierJournal(etat).present);

    Bloque(false);
    reprise.Reessaie(false);
    EXPECT_EQ(Contenu(), Enregistrement());
    EXPECT_FALSE(LitFichierJournal(etat).present);
}

// At the end of a connection whose record could not be written anywhere, the journal
// holds the connection up to its end; it goes once the record is on disk.
TEST_F(RepriseBanc, FermetureSansEnregistrementGardeLeJournal) {
    reprise.Reprend();
    ASSERT_TRUE(reprise.EcritJournal(j).isEmpty());
    Bloque(true);
    JournalConnexion fin = j;
    fin.Dernier += 60;
    reprise.Clos(Fermee(fin), Reglages{}, EtatComptage{});
    EXPECT_TRUE(reprise.JournalGarde());
    fin.Fin = true;
    EXPECT_EQ(LitFichierJournal(etat).journal, fin);

    reprise.Reessaie(true); // a new connection is open: its own journal is not touched
    EXPECT_TRUE(LitFichierJournal(etat).present);
    Bloque(false);
    reprise.Reessaie(false);
    EXPECT_EQ(Contenu().size(), kTailleHistorique);
    EXPECT_FALSE(LitFichierJournal(etat).present);
}

// A journal that cannot be written is told once per run of failures.
TEST_F(RepriseBanc, EchecDuJournalDitUneFoisParSerie) {
    QFile bouchon(etat); // a file where the state folder should be
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    EXPECT_FALSE(reprise.EcritJournal(j).isEmpty());
    EXPECT_TRUE(reprise.EcritJournal(j).isEmpty());
    ASSERT_TRUE(QFile::remove(etat));
    ASSERT_TRUE(QDir().mkpath(etat));
    EXPECT_TRUE(reprise.EcritJournal(j).isEmpty());
    EXPECT_EQ(LitFichierJournal(etat).journal, j);
    ASSERT_TRUE(QDir(etat).removeRecursively());
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    const QString texte = reprise.EcritJournal(j);
    EXPECT_TRUE(texte.startsWith("Le journal de la connexion en cours ne peut pas être écrit"))
        << texte.toStdString();
}

// A close whose volumes go to a side file being rewritten on the worker thread: the journal
// keeps the connection until they are on disk.
TEST_F(RepriseBanc, JournalGardeJusquAuxVolumesSurs) {
    int argc = 1;
    char nom[] = "test_core";
    char* argv[] = {nom, nullptr};
    QCoreApplication app(argc, argv);
    reprise.Reprend();
    historique.RealigneAuDelaDe(0);
    // A record of a program that knows no volumes: no side file yet.
    historique.Ecris(HistoriqueDe(LitHorodatage("14/03/2000 08:00:00"), 60, Montant::Centimes(5)));
    ASSERT_TRUE(reprise.EcritJournal(j).isEmpty());
    reprise.Clos(Fermee(j), Reglages{}, EtatComptage{});
    ASSERT_TRUE(historique.Realigne());
    reprise.Reessaie(false);
    JournalConnexion derniere = j;
    derniere.Fin = true;
    EXPECT_EQ(LitFichierJournal(etat).journal, derniere);

    const QDeadlineTimer fin(60000);
    while (historique.Realigne() && !fin.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_FALSE(historique.Realigne()) << "the side file's rewrite did not come back in 60 s";
    reprise.Reessaie(false);
    EXPECT_FALSE(LitFichierJournal(etat).present);
    EXPECT_EQ(VolumesListes(),
              (std::vector<std::optional<Volumes>>{std::nullopt, Volumes{5'000'000, 400'000}}));
}
