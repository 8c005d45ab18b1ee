// The whole program with fakes for the platform: start-up, the tick, quitting.
#include "base/dates.h"
#include "base/generale.h"
#include "core/journal.h"
#include "history/fixtures.h"
#include "history/page_connexions.h"
#include "mock/capture.h"
#include "mock/langue.h"
#include "programme/banc.h"
#include "settings/magasin.h"
#include "settings/page_options.h"
#include "ui/element_statut.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"
#include "ui/programme.h"
#include "voice/file_sons.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tooltip as a tray icon without StatusNotifierItem shows it (QToolTip), saved for a
// reviewer; it fails when no tooltip window comes up.
void CaptureInfobulle(const QString& texte, const QString& nom) {
    QToolTip::showText(QPoint(200, 200), texte);
    QWidget* bulle = nullptr;
    const auto trouvee = [&bulle] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) bulle = w;
        return bulle != nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor(trouvee, 10000)) << "no tooltip window shown";
    Capture(*bulle, nom);
    QToolTip::hideText();
}

struct Banc : ::testing::Test, BancProgramme {
    QTemporaryDir dossier;
    std::unique_ptr<Magasin> magasin;

    Banc() { regleur.accepte = false; }

    virtual QString DossierHistorique() { return dossier.filePath("data/Horavox"); }

    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dossier.filePath("data").toUtf8());
        qputenv("XDG_STATE_HOME", dossier.filePath("etat").toUtf8());
        magasin = std::make_unique<Magasin>(Magasin::CheminParDefaut());
        Lance(*magasin, DossierHistorique());
    }
    QByteArray Historique() {
        QFile f(dossier.filePath("data/Horavox/Horavox.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Etat(const QString& nom) { return dossier.filePath("etat/Horavox/" + nom); }
    // The program ends without any of its own shutdown, as under SIGKILL, and starts again.
    void Tue() { p.reset(); }
    void Relance() {
        dialogues.appels.clear();
        SetUp();
    }
};

} // namespace

TEST_F(Banc, DemarrageCacheEtEnAttente) {
    EXPECT_TRUE(p->Entree().Presente());
    EXPECT_EQ(p->Entree().Infobulle(), "En attente de connection");
    EXPECT_EQ(p->FenetreFaite(), nullptr);
    EXPECT_FALSE(p->Modifie());
    // The timer drives the ticks: each of its beats probes the link.
    const int avant = sonde.appels;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sonde.appels > avant; }, 30000));
}

// The idle meter has no window; the first page asked for, in the middle of a connection,
// shows the options the program works with: the allowance the metering used, the tariff
// option, the pages locked, nothing marked as unsaved.
TEST_F(Banc, FenetreFaiteALaPremiereDemandeAvecLesReglagesEnCours) {
    Tue();
    magasin->Ecrit("Options", "OptTarif", "1");
    magasin->Ecrit("Options", "HReste1", "06:00:00");
    magasin->Ecrit("Options", "DateValide", "vendredi 31 mars 2000");
    Relance();
    horloge.t = QDateTime(QDate(2000, 3, 15), QTime(20, 0, 0));
    Secondes(100, true);
    EXPECT_EQ(p->FenetreFaite(), nullptr);

    p->Menu().ChoisitEntree(p->Menu().mnuAfficher(0));
    ASSERT_NE(p->FenetreFaite(), nullptr);
    Horavox& f = *p->FenetreFaite();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Folder()->currentIndex(), 0);
    EXPECT_FALSE(f.Folder()->isTabEnabled(1));
    EXPECT_FALSE(f.Folder()->isTabEnabled(2));
    EXPECT_FALSE(f.Modifie());
    EXPECT_EQ(f.Options().HReste()->text(), FormatDuree(p->Comptage().HReste));
    EXPECT_NE(FormatDuree(p->Comptage().HReste), "06:00:00");
    EXPECT_EQ(f.Options().DValide()->text(), "vendredi 31 mars 2000");

    Secondes(1, false); // the window now follows the program
    EXPECT_TRUE(f.Folder()->isTabEnabled(1));
    EXPECT_EQ(f.Options().HReste()->text(), FormatDuree(p->Comptage().HReste));
}

TEST_F(Banc, InfobulleDeConnexionPuisRetourEnAttente) {
    Secondes(1, true);
    EXPECT_TRUE(p->Entree().Infobulle().startsWith("Connection : 00:00:30 *** "))
        << p->Entree().Infobulle().toStdString();
    EXPECT_LE(p->Entree().Infobulle().size(), 63);
    Secondes(1, false);
    EXPECT_EQ(p->Entree().Infobulle(), "En attente de connection");
    EXPECT_EQ(Historique().size(), 72);
}

TEST_F(Banc, QuitterPendantUneConnexionLEnregistreEtPrevient) {
    Secondes(120, true);
    QSignalSpy fin(p.get(), &Programme::termine);
    p->Quitter();
    EXPECT_EQ(fin.count(), 1);
    EXPECT_EQ(Historique().size(), 72);
    EXPECT_TRUE(dialogues.Textes("Avertissement", true)
                    .contains("Horavox|Une connection en court à été enregistré comme terminée !"))
        << dialogues.Tout().toStdString();
    ASSERT_FALSE(dialogues.appels.empty());
    EXPECT_EQ(dialogues.appels.front().quoi, "Question");
    EXPECT_EQ(dialogues.appels.front().texte, "Etes vous sur de vouloir quitter Horavox ?");
    EXPECT_FALSE(p->Entree().Presente());
}

TEST_F(Banc, RepondreNonNeChangeRien) {
    Secondes(5, true);
    dialogues.oui = false;
    QSignalSpy fin(p.get(), &Programme::termine);
    p->Quitter();
    EXPECT_EQ(fin.count(), 0);
    EXPECT_TRUE(p->Entree().Presente());
    EXPECT_TRUE(Historique().isEmpty());
    Secondes(1, true);
    EXPECT_TRUE(p->Etat().EnConnexion);
}

// SIGTERM, SIGINT, SIGHUP and the end of the session: recorded, no box at all.
TEST_F(Banc, ArretSilencieuxEnregistreSansRienDemander) {
    Secondes(60, true);
    p->Fenetre().MarqueModifie(true);
    p->Arrete(true);
    EXPECT_EQ(Historique().size(), 72);
    EXPECT_TRUE(dialogues.appels.empty()) << dialogues.Tout().toStdString();
    p->Arrete(true);
    EXPECT_EQ(Historique().size(), 72);
}

// The link dropped less than a tick before the quit: the connection is still recorded.
TEST_F(Banc, QuitterJusteApresLaChuteEnregistreQuandMeme) {
    Secondes(60, true);
    sonde.r.connecte = false;
    p->Arrete(false);
    EXPECT_EQ(Historique().size(), 72);
    EXPECT_TRUE(dialogues.Vus().contains(
        "!Horavox:Une connection en court à été enregistré comme terminée !"));
}

// The link drops, and time goes by, while "Voulez-vous enregistrer…" is open: whatever the
// answer, the connection is recorded as ended when the quit was confirmed.
TEST_F(Banc, LaQuestionDEnregistrementNeFaitPasPerdreLaConnexion) {
    for (bool reponse : {true, false}) {
        SCOPED_TRACE(reponse);
        p.reset(); // a fresh program on fresh files for each answer
        QFile::remove(dossier.filePath("data/Horavox/Horavox.dat"));
        dialogues.appels.clear();
        dialogues.pendantQuestion = {};
        SetUp();
        Secondes(90, true);
        p->Fenetre().MarqueModifie(true);
        const QDateTime quitte = horloge.t;
        dialogues.pendantQuestion = [&](const QString& q) {
            if (!q.startsWith("Voulez-vous enregistrer")) return;
            sonde.r.connecte = false;
            horloge.t = horloge.t.addSecs(45);
        };
        dialogues.oui = reponse;
        p->Arrete(false);
        const QByteArray h = Historique();
        ASSERT_EQ(h.size(), 72);
        EXPECT_EQ(h.mid(42, 8), quitte.toString("hh:mm:ss").toLatin1());
        EXPECT_EQ(h.mid(52, 8), "00:01:59"); // 30 s dated back, then 89 ticks
        EXPECT_TRUE(dialogues.Vus().contains(
            "!Horavox:Une connection en court à été enregistré comme terminée !"));
    }
}

TEST_F(Banc, SondeEnEchecAvertitEtFermeLaConnexion) {
    Secondes(10, true);
    sonde.r = ResultatSonde{true, 19, "No such device"};
    p->TickConnexion();
    EXPECT_TRUE(dialogues.Textes("Avertissement", true).contains("ERREUR|19 : No such device"));
    EXPECT_FALSE(p->Etat().EnConnexion);
    EXPECT_EQ(Historique().size(), 72);
}

// A history that cannot be written: the user is told once, nothing is lost, and the
// records are written, in order, once the folder can be used again.
struct BancHistoriqueBloque : Banc {
    bool bloque = true;
    QString DossierHistorique() override {
        QFile obstacle(dossier.filePath("bloque")); // a file where the folder should be
        if (bloque) {
            EXPECT_TRUE(obstacle.open(QIODevice::WriteOnly));
        }
        return dossier.filePath("bloque/Horavox");
    }
    // The program is killed, the folder freed and the program started again: the size of
    // the history it then holds, -1 when there is none.
    qint64 RelanceDebloque() {
        Tue();
        EXPECT_TRUE(QFile::remove(dossier.filePath("bloque")));
        bloque = false;
        Relance();
        const QFileInfo h(dossier.filePath("bloque/Horavox/Horavox.dat"));
        return h.exists() ? h.size() : -1;
    }
};

// Quitting while the history cannot be written: the connection goes to the side file, the
// message says where, and the next start puts it into the history.
TEST_F(BancHistoriqueBloque, QuitterGardeLaConnexionDansLeFichierDAttente) {
    Secondes(40, true);
    Secondes(1, false); // an earlier connection, waiting in memory
    Secondes(40, true);
    p->Arrete(false);
    const QString attente = Etat("Horavox.attente");
    EXPECT_EQ(QFileInfo(attente).size(), 144);
    const QStringList fin = dialogues.Vus().filter("prochain démarrage");
    ASSERT_EQ(fin.size(), 1) << dialogues.Vus().join('|').toStdString();
    EXPECT_TRUE(fin[0].contains(attente)) << fin[0].toStdString();
    EXPECT_FALSE(dialogues.Vus().contains(
        "!Horavox:Une connection en court à été enregistré comme terminée !"));
    EXPECT_FALSE(QFile::exists(Etat("Horavox.journal")));

    EXPECT_EQ(RelanceDebloque(), 144);
    EXPECT_FALSE(QFile::exists(attente));
}

// The history's warning, the probe's error title and the closing message on the connections
// that wait, in either language: whole sentences translated around the paths, the French ones
// as they always were.
struct MessagesBloques : BancHistoriqueBloque, ::testing::WithParamInterface<Langue> {};

TEST_P(MessagesBloques, PhrasesEntieresAutourDesChemins) {
    const LangueDuTest langue(GetParam());
    ASSERT_TRUE(langue.Installee());
    Secondes(40, true);
    Secondes(1, false); // a first record waits: the history's warning
    Secondes(10, true);
    sonde.r = ResultatSonde{true, 19, "No such device"}; // closed by the probe's failure
    p->TickConnexion();
    sonde.r = ResultatSonde{};
    Secondes(40, true);
    p->Arrete(false); // the connection and the two earlier ones wait
    const QString historique = dossier.filePath("bloque/Horavox/");
    const QString attente = Etat("Horavox.attente");
    struct Cas {
        QString debut, milieu, fin;
    };
    const std::vector<Cas> anglais = {
        {"!Horavox:The history " + historique, " cannot be written for the moment",
         ". The connection is kept and will be recorded as soon as possible."},
        {"!ERROR:19: No such device", "", ""},
        {"!Horavox:The current connection and 2 connections finished earlier could not be "
         "written to the history " +
             historique,
         "",
         ". They are kept in " + attente + " and will be added to the history at the next start."},
    };
    const std::vector<Cas> francais = {
        {"!Horavox:L'historique " + historique, " ne peut pas être écrit pour le moment",
         ". La connexion est gardée et sera enregistrée dès que possible."},
        {"!ERREUR:19 : No such device", "", ""},
        {"!Horavox:La connexion en cours et 2 connexions terminées plus tôt n'ont pas pu être "
         "écrites dans l'historique " +
             historique,
         "",
         ". Elles sont gardées dans " + attente +
             " et seront ajoutées à l'historique au prochain démarrage."},
    };
    for (const Cas& c : GetParam() == Langue::Anglais ? anglais : francais) {
        const QStringList vus = dialogues.Vus().filter(c.debut);
        ASSERT_EQ(vus.size(), 1) << c.debut.toStdString() << "\n"
                                 << dialogues.Vus().join('\n').toStdString();
        EXPECT_TRUE(vus[0].startsWith(c.debut) && vus[0].contains(c.milieu) &&
                    vus[0].endsWith(c.fin))
            << vus[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Langues, MessagesBloques,
                         ::testing::Values(Langue::Francais, Langue::Anglais));

TEST_F(BancHistoriqueBloque, EnregistrementGardeEtEcritPlusTard) {
    for (int c = 0; c < 2; ++c) {
        Secondes(40, true);
        Secondes(1, false);
    }
    EXPECT_EQ(dialogues.Tout().count("ne peut pas être écrit"), 1)
        << dialogues.Tout().toStdString();
    ASSERT_TRUE(QFile::remove(dossier.filePath("bloque")));
    Secondes(1, false);
    QFile f(dossier.filePath("bloque/Horavox/Horavox.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 144);
}

// The clock counter is one value: loaded with the options at the opening, counted in the
// options in force and saved at once; the save at the connection's end keeps it.
TEST_F(Banc, CompteurDeMiseALHeureDansLesReglages) {
    magasin->Ecrit("Sons", "CkHeure", "1");
    magasin->Ecrit("Sons", "NbConnect", "3");
    magasin->Ecrit("Sons", "ComptNbConnect", "1");
    Secondes(1, true);
    EXPECT_EQ(p->Comptage().ComptNbConnect, 2);
    EXPECT_EQ(magasin->Lit("Sons", "ComptNbConnect"), "2");
    Secondes(1, false);
    EXPECT_EQ(magasin->Lit("Sons", "ComptNbConnect"), "2");
    Secondes(1, true); // the third: the clock is set
    EXPECT_EQ(p->Comptage().ComptNbConnect, 0);
    EXPECT_EQ(magasin->Lit("Sons", "ComptNbConnect"), "0");
}

// The price is said in the money unit loaded at the connection's start, like the prices.
TEST_F(Banc, PrixDitDansLUniteDuDebutDeConnexion) {
    magasin->Ecrit("Options", "Unite", " euros ");
    Secondes(1, true);
    magasin->Ecrit("Options", "Unite", "F"); // not read during the connection
    emit p->Menu().ditSomme();
    const QStringList euros = p->Sons().Entrees();
    EXPECT_TRUE(euros.contains("*EUROS")) << euros.join(' ').toStdString();
    EXPECT_FALSE(euros.contains("*FRANCS"));

    Secondes(1, false);
    magasin->Ecrit("Options", "Unite", "F");
    Secondes(1, true);
    emit p->Menu().ditSomme();
    EXPECT_TRUE(p->Sons().Entrees().mid(euros.size()).contains("*FRANCS"));
}

// A program killed during a connection: the next start records the connection up to the
// last second its journal saw, at the journaled price, gives the allowance back its
// journaled value and says so once.
TEST_F(Banc, JournalDUnProgrammeTueDevientUnEnregistrement) {
    Tue();
    magasin->Ecrit("Options", "OptTarif", "1");
    magasin->Ecrit("Options", "HReste1", "06:00:00");
    magasin->Ecrit("Options", "DateValide", "vendredi 31 mars 2000");
    Relance();
    horloge.t = QDateTime(QDate(2000, 3, 15), QTime(20, 0, 0)); // outside the full rate
    Secondes(100, true); // D = 30 … 129; journaled at 30 and 90
    ASSERT_TRUE(QFile::exists(Etat("Horavox.journal")));
    Tue();
    EXPECT_TRUE(Historique().isEmpty());
    EXPECT_EQ(magasin->Lit("Options", "HReste1"), "06:00:00"); // never saved

    Relance();
    const QByteArray h = Historique();
    ASSERT_EQ(h.size(), 72);
    EXPECT_EQ(h.mid(0, 32).trimmed(), "mercredi 15 mars 2000");
    EXPECT_EQ(h.mid(32, 8), "19:59:31");
    EXPECT_EQ(h.mid(42, 8), "20:01:01");
    EXPECT_EQ(h.mid(52, 8), "00:01:30");
    EXPECT_EQ(h.mid(62, 10).trimmed(), "0.00");                // all of it from the allowance
    EXPECT_EQ(magasin->Lit("Options", "HReste1"), "05:58:29"); // 30 + 61 s used
    EXPECT_EQ(FormatDuree(p->Comptage().HReste), "05:58:29");
    EXPECT_EQ(dialogues.Vus().filter("ne s'est pas arrêté normalement").size(), 1)
        << dialogues.Vus().join('|').toStdString();
    EXPECT_EQ(dialogues.Vus().size(), 1);
    EXPECT_FALSE(QFile::exists(Etat("Horavox.journal")));

    Tue(); // a second start finds nothing more to recover
    Relance();
    EXPECT_EQ(Historique().size(), 72);
    EXPECT_TRUE(dialogues.Vus().isEmpty());
}

// The machine about to sleep: the journal says the last second first; woken an hour later
// without its link, the connection ended at that second, with the allowance it had used.
TEST_F(Banc, MiseEnVeilleJournalPuisFinAvantLeTrou) {
    Tue();
    magasin->Ecrit("Options", "OptTarif", "1");
    magasin->Ecrit("Options", "HReste1", "06:00:00");
    magasin->Ecrit("Options", "DateValide", "vendredi 31 mars 2000");
    Relance();
    horloge.t = QDateTime(QDate(2000, 3, 15), QTime(20, 0, 0)); // outside the full rate
    Secondes(100, true); // D = 30 … 129; journaled at 30 and 90
    veille.Endort();
    const auto j = LitFichierJournal(Etat("")).journal;
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Dernier - j->Debut, 129);
    EXPECT_EQ(FormatDuree(j->HReste), "05:57:50"); // 30 + 100 s used

    horloge.t = horloge.t.addSecs(3600);
    sonde.r.connecte = false;
    veille.Reveille();
    const QByteArray h = Historique();
    ASSERT_EQ(h.size(), 72);
    EXPECT_EQ(h.mid(32, 8), "19:59:31");
    EXPECT_EQ(h.mid(42, 8), "20:01:40");
    EXPECT_EQ(h.mid(52, 8), "00:02:09");
    EXPECT_EQ(magasin->Lit("Options", "HReste1"), "05:57:50");
    EXPECT_FALSE(QFile::exists(Etat("Horavox.journal")));
}

// A connection running across the hour repeated when summer time ends (29 October 2000,
// Paris: 02:00 to 02:59 twice), killed in the second 02:30: recovered with its real length
// and the price of every second up to the last one journaled.
TEST_F(Banc, JournalAcrossTheRepeatedHour) {
    FuseauHoraire paris("Europe/Paris");
    Tue();
    magasin->Ecrit("Options", "OptTarif", "0");
    magasin->Ecrit("Options", "TarifBase0", "0,74");
    magasin->Ecrit("Options", "TarifReduit0", "0,14");
    Relance();
    horloge.t = QDateTime::fromSecsSinceEpoch(972779400); // 02:30 summer time, a Sunday
    Secondes(3630, true); // to 02:30:30 winter time: D = 30 … 3659, last journaled at 3630
    Tue();
    Relance();
    const QByteArray h = Historique();
    ASSERT_EQ(h.size(), 72);
    EXPECT_EQ(h.mid(0, 32).trimmed(), "dimanche 29 octobre 2000");
    EXPECT_EQ(h.mid(32, 8), "02:29:31"); // summer time
    EXPECT_EQ(h.mid(42, 8), "02:30:01"); // winter time: an hour and 30 s later
    EXPECT_EQ(h.mid(52, 8), "01:00:30");
    // 0,74 F, then 3 630 - 179 seconds at 0,14 F a minute: 8,7923 F.
    EXPECT_EQ(h.mid(62, 10).trimmed(), "8.79");
}

// Stopped again between writing the journal's record and removing the journal: the next
// start does not write the connection twice.
TEST_F(Banc, JournalDejaEnregistreNEstPasRecopie) {
    Secondes(100, true);
    Tue();
    QFile::copy(Etat("Horavox.journal"), Etat("copie"));
    Relance();
    ASSERT_EQ(Historique().size(), 72);
    Tue();
    ASSERT_TRUE(QFile::rename(Etat("copie"), Etat("Horavox.journal")));
    Relance();
    EXPECT_EQ(Historique().size(), 72);
    EXPECT_FALSE(QFile::exists(Etat("Horavox.journal")));
}

TEST_F(Banc, JournalIllisibleMisDeCote) {
    Tue();
    QFile f(Etat("Horavox.journal"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Horavox journal 1\nDebut=15/03/2000 09:00:00\nDernier=n'importe quoi\n");
    f.close();
    Relance();
    EXPECT_FALSE(QFile::exists(Etat("Horavox.journal")));
    EXPECT_TRUE(QFile::exists(Etat("Horavox.journal.illisible")));
    EXPECT_EQ(dialogues.Vus().filter("illisible").size(), 1);
    EXPECT_TRUE(Historique().isEmpty());
    Secondes(40, true); // the program meters as usual
    Secondes(1, false);
    EXPECT_EQ(Historique().size(), 72);
}

// A failed save of the settings at the end of a connection is told the way "&Enregistrer"
// tells it, and the options stay marked as unsaved.
TEST_F(Banc, SauvegardeEnEchecALaFinDUneConnexion) {
    const QString config = dossier.filePath("config/Horavox");
    ASSERT_TRUE(QDir(config).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(dossier.filePath("config")));
    QFile obstacle(config); // a file where the settings folder should be
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    Secondes(40, true);
    Secondes(1, false);
    EXPECT_EQ(Historique().size(), 72);
    const QStringList avertis = dialogues.Vus().filter("!Enregistrer:");
    ASSERT_EQ(avertis.size(), 1) << dialogues.Vus().join('|').toStdString();
    EXPECT_EQ(avertis[0], "!Enregistrer:" + magasin->DerniereErreur());
    EXPECT_FALSE(magasin->DerniereErreur().isEmpty());
    EXPECT_TRUE(p->Fenetre().Modifie());
}

// A full disk under the history and the journal (a real 64 KB tmpfs): the journal that
// cannot be rewritten stays whole at its last good state, the history never gets half a
// record, and once space comes back the connection reaches the history.
TEST_F(Banc, DisquePleinLaisseHistoriqueEtJournalEntiers) {
    PetitDisque disque;
    if (!disque.Monte()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    p.reset();
    const QString etat = disque.Chemin() + "/etat", donnees = disque.Chemin() + "/donnees";
    Lance(*magasin, donnees, etat);
    Secondes(40, true); // journaled at D = 30
    const auto premier = LitFichierJournal(etat).journal;
    ASSERT_TRUE(premier);
    disque.Remplit();
    Secondes(100, true); // D = 70 … 169: the journal cannot be rewritten
    EXPECT_EQ(dialogues.Vus().filter("journal de la connexion en cours").size(), 1)
        << dialogues.Vus().join('|').toStdString();
    EXPECT_EQ(LitFichierJournal(etat).journal, premier);
    EXPECT_FALSE(QFile::exists(CheminJournal(etat) + ".tmp"));

    Secondes(1, false); // the end: the history cannot be written either
    EXPECT_EQ(QFileInfo(donnees + "/Horavox.dat").size() % 72, 0);
    const auto garde = LitFichierJournal(etat).journal;
    ASSERT_TRUE(garde); // still there, whole, for the next start
    EXPECT_EQ(garde->Debut, premier->Debut);

    disque.Vide();
    Secondes(1, false);
    EXPECT_EQ(QFileInfo(donnees + "/Horavox.dat").size(), 72);
    EXPECT_FALSE(LitFichierJournal(etat).present);
    EXPECT_FALSE(QFile::exists(etat + "/Horavox.attente"));
    p.reset();
}

// Waiting records are on disk as soon as they wait: a program killed before it could write
// them leaves them for the next start, which writes them first.
TEST_F(BancHistoriqueBloque, EnregistrementEnAttenteSurvitAUnArretBrutal) {
    Secondes(40, true);
    Secondes(1, false);
    EXPECT_EQ(QFileInfo(Etat("Horavox.attente")).size(), 72);
    EXPECT_FALSE(QFile::exists(Etat("Horavox.journal")));
    EXPECT_EQ(RelanceDebloque(), 72);
    EXPECT_FALSE(QFile::exists(Etat("Horavox.attente")));
}

// The allowance renewed while idle is the one the next connection opens on: the opening
// reloads the saved options, whose validity date has passed too, and renews them before
// it charges anything.
TEST_F(Banc, ForfaitRenouveleAvantLOuverture) {
    Tue();
    magasin->Ecrit("Options", "OptTarif", "1");
    magasin->Ecrit("Options", "HReste1", "00:00:10");
    magasin->Ecrit("Options", "DateValide", "vendredi 31 mars 2000");
    Relance();
    horloge.t = QDateTime(QDate(2000, 4, 1), QTime(20, 0, 0)); // a Saturday
    Secondes(5, false);
    EXPECT_EQ(FormatDuree(p->Comptage().HReste), "06:00:00");
    Secondes(1, true);
    EXPECT_EQ(p->Etat().PrixConnexion(), Montant()); // the 30 s come from the new month
    EXPECT_EQ(FormatDuree(p->Comptage().HReste), "05:59:29");
    EXPECT_EQ(DateLongue(p->Comptage().DValide), "dimanche 30 avril 2000");
}

// The clock setting's question stays open while the connection goes on: every second is
// priced, shown and journaled; the answer, minutes later, sets the clock to the service's
// time of that moment.
TEST_F(Banc, QuestionDeMiseAHeureNArretePasLeCompteur) {
    Tue();
    magasin->Ecrit("Sons", "CkHeure", "1");
    magasin->Ecrit("Sons", "NbConnect", "1");
    magasin->Ecrit("Options", "ServeurHeure", "http://192.0.2.1:13/");
    Relance();
    // The service says 15 February 2000, 14:05:09 UTC; the computer is 10 minutes behind.
    requete.reponse = "\n51589 00-02-15 14:05:09 00 0 0  50.0 UTC(NIST) * \n";
    const QDateTime service(QDate(2000, 2, 15), QTime(14, 5, 9), Qt::UTC);
    horloge.t = service.addSecs(-600).toLocalTime();
    regleur.accepte = true;
    dialogues.retientQuestions = true;

    Secondes(1, true); // the opening asks for the time
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogues.ouvertes.empty(); }, 30000));
    EXPECT_EQ(dialogues.Compte("QuestionSansAttente"), 1);
    EXPECT_TRUE(dialogues.Textes("QuestionSansAttente")[0].startsWith(
        "L'horloge de l'ordinateur indique le "))
        << qPrintable(dialogues.Tout());
    const QDateTime question = horloge.t;

    Secondes(150, true);
    EXPECT_TRUE(p->Entree().Infobulle().startsWith("Connection : 00:03:0"))
        << qPrintable(p->Entree().Infobulle());
    const JournalTrouve j = LitFichierJournal(dossier.filePath("etat/Horavox"));
    ASSERT_TRUE(j.journal.has_value());
    EXPECT_GE(j.journal->Dernier - j.journal->Debut, 150);
    EXPECT_TRUE(regleur.instants.empty());

    ASSERT_TRUE(dialogues.Repond(true));
    ASSERT_EQ(regleur.instants.size(), 1u);
    EXPECT_EQ(regleur.instants[0], service.addSecs(question.secsTo(horloge.t)));
    Secondes(2, false);
    EXPECT_EQ(Historique().size(), 72);
}

namespace {

// `n` connected seconds whose link receives `octets` bytes each.
void SecondesAvecOctets(BancProgramme& b, int n, quint64 octets) {
    if (!b.sonde.compteurs) b.sonde.compteurs = CompteursLien{4, {}};
    for (int i = 0; i < n; ++i) {
        b.sonde.compteurs->octets.Recus += octets;
        b.Secondes(1, true);
    }
}

} // namespace

// The data allowance left is saved at each connection's end and read back at the next
// start, with the warnings already given: a restart neither refills nor warns again.
TEST_F(Banc, ForfaitDeDonneesGardeApresUnRedemarrage) {
    Tue();
    magasin->Ecrit("Options", "ForfaitDonnees", "0,001"); // 1 000 000 bytes
    magasin->Ecrit("Options", "RenouvellementDonnees", "samedi 1 avril 2000");
    Relance();
    EXPECT_EQ(p->Comptage().ResteDonnees, 1'000'000u);
    SecondesAvecOctets(*this, 1, 0); // the first reading is the base
    SecondesAvecOctets(*this, 85, 10'000);
    Secondes(1, false);
    EXPECT_EQ(magasin->Lit("Options", "ResteDonnees"), "150000");
    EXPECT_EQ(magasin->Lit("Options", "AlerteDonnees"), "80");

    Tue();
    Relance();
    EXPECT_EQ(p->Comptage().ResteDonnees, 150'000u);
    EXPECT_EQ(p->Comptage().AlerteDonnees, 80);
    EXPECT_EQ(p->Comptage().RenouvellementDonnees, QDate(2000, 4, 1));
    SecondesAvecOctets(*this, 1, 0);
    SecondesAvecOctets(*this, 10, 10'000);
    Secondes(1, false);
    EXPECT_EQ(magasin->Lit("Options", "ResteDonnees"), "50000");
    EXPECT_EQ(magasin->Lit("Options", "AlerteDonnees"), "80");
}

// Killed during a connection, the program loses none of the allowance the journal saw:
// the next start writes it back to the options.
TEST_F(Banc, ForfaitDeDonneesDuJournalRemisApresUnArretBrutal) {
    Tue();
    magasin->Ecrit("Options", "ForfaitDonnees", "1");
    magasin->Ecrit("Options", "PrixMoDonnees", "0,10");
    Relance();
    SecondesAvecOctets(*this, 1, 0);
    SecondesAvecOctets(*this, 100, 5'000'000); // journaled at the opening and at D = 90
    Tue();
    EXPECT_EQ(magasin->Lit("Options", "ResteDonnees"), ""); // never saved

    Relance();
    EXPECT_EQ(magasin->Lit("Options", "ResteDonnees"), "700000000"); // 60 × 5 Mo
    EXPECT_EQ(p->Comptage().ResteDonnees, 700'000'000u);
    EXPECT_TRUE(p->Comptage().RenouvellementDonnees.isValid());
}

// The bytes of a connection go with its record: counted on its connected ticks only, never
// down nor by an interface's whole past when the counters go back (a driver reset, the
// interface made again under the same name), kept by the journal when the program is killed.
TEST_F(Banc, VolumeDUneConnexionAvecSonEnregistrement) {
    horloge.t = QDateTime(QDate(2000, 3, 15), QTime(20, 0, 0));
    Secondes(5, false);
    EXPECT_EQ(sonde.lectures, 0); // idle: the counters are not read

    // 10 s at 1000 bytes in and 100 out a second, from an interface that counted before.
    const auto lien = [&](unsigned index, quint64 recus, quint64 envoyes) {
        sonde.compteurs = CompteursLien{index, Volumes{recus, envoyes}};
    };
    lien(7, 9'000'000, 800'000);
    Secondes(1, true);
    for (int i = 1; i <= 10; ++i) {
        lien(7, 9'000'000 + 1000 * i, 800'000 + 100 * i);
        Secondes(1, true);
    }
    lien(7, 500, 50); // reset: counts nothing, the new base
    Secondes(1, true);
    lien(8, 0, 0); // made again: another index
    Secondes(1, true);
    lien(8, 2000, 300);
    Secondes(1, true);
    sonde.compteurs.reset(); // a reading that failed
    Secondes(1, true);
    EXPECT_EQ(p->Etat().VolumeConnexion, (Volumes{12'000, 1'300}));
    EXPECT_TRUE(p->Entree().Infobulle().startsWith("Connection : "));
    const int lectures = sonde.lectures;
    Secondes(3, false);
    EXPECT_EQ(sonde.lectures, lectures);
    EXPECT_EQ(VolumesListes(DossierHistorique()), (ListeVolumes{Volumes{12'000, 1'300}}));

    // Killed after 70 s of a second connection: its journal's volume is recorded at start.
    lien(8, 10'000, 1'000);
    Secondes(1, true);
    lien(8, 10'000 + 70'000, 1'000 + 7'000);
    Secondes(70, true);
    Tue();
    Relance();
    EXPECT_EQ(VolumesListes(DossierHistorique()),
              (ListeVolumes{Volumes{12'000, 1'300}, Volumes{70'000, 7'000}}));
}

// The volume of the connection, once its counters have been read: in the tooltip always,
// in the announcements only when the "&Sons" page asks for it.
struct BancVolume : Banc {
    // What was said and what waits to be said, by clip name.
    QStringList Dit() {
        QStringList l = audio.joues;
        for (const QString& e : p->Sons().Entrees())
            l << (e.startsWith('*') ? e.mid(1) : e);
        return l;
    }
    // The queue heard to its end, as its timer would.
    void Ecoute() {
        while (p->Sons().EnAttente())
            p->Sons().Tick();
    }
    // A connection of `secondes` whose link receives 120 Mo and sends 1 Mo in its first second.
    void Connexion(int secondes) {
        sonde.compteurs = CompteursLien{3, {5'000, 7'000}};
        Secondes(1, true);
        sonde.compteurs = CompteursLien{3, {120'005'000, 1'007'000}};
        Secondes(secondes - 1, true);
    }
};

TEST_F(BancVolume, InfobulleAvecLeVolumeLuSeulement) {
    Secondes(2, true); // counters never read: no volume
    EXPECT_EQ(p->Entree().Infobulle().count("***"), 1) << qPrintable(p->Entree().Infobulle());
    Secondes(1, false);

    Connexion(2);
    const QString infobulle = p->Entree().Infobulle();
    EXPECT_TRUE(infobulle.startsWith("Connection : 00:00:31 *** ")) << qPrintable(infobulle);
    EXPECT_TRUE(infobulle.endsWith(" *** 121 Mo")) << qPrintable(infobulle);
    Secondes(1, false);
    EXPECT_EQ(p->Entree().Infobulle(), "En attente de connection");
}

TEST_F(BancVolume, AnnoncesAvecOuSansLeVolume) {
    magasin->Ecrit("Sons", "CkDitNbre", "1");
    magasin->Ecrit("Sons", "NbMinute", "1");
    const QStringList volume{"100", "20", "ET1", "MEGAOCTETS"}; // cent vingt et un mégaoctets
    for (const bool dit : {false, true}) {
        magasin->Ecrit("Sons", "CkDitVolume", dit ? "1" : "0");
        Ecoute();
        audio.joues.clear();
        Connexion(100); // a periodic announcement at least
        ASSERT_TRUE(Dit().contains("MINUTE")) << Dit().join(' ').toStdString();
        EXPECT_EQ(Dit().contains("MEGAOCTETS"), dit) << Dit().join(' ').toStdString();

        emit p->Menu().ditSomme();
        const QStringList l = Dit();
        EXPECT_EQ(l.count("MEGAOCTETS"), dit ? 2 : 0) << l.join(' ').toStdString();
        if (dit) {
            EXPECT_EQ(l.mid(l.size() - 4), volume) << l.join(' ').toStdString();
        }
        Secondes(1, false);
    }
}

// The bilan opened from the page stacks what the present pace still adds, by the program's
// clock, on today's bar per day (45,20 F more in the 20 days left, 2,26 F of them today) and
// on the month's bar per month.
TEST_F(Banc, BilanAvecLaPartPrevueDuMois) {
    Tue();
    Ecrit(DossierHistorique(), {{QDate(2026, 4, 2), QTime(10, 0), 60, 12.3f},
                                {QDate(2026, 4, 9), QTime(10, 0), 60, 10.3f}});
    Relance();
    horloge.t = QDateTime(QDate(2026, 4, 11), QTime(0, 0));
    Secondes(1, false);
    p->Menu().ChoisitEntree(p->Menu().mnuAfficher(0));
    ASSERT_NE(p->FenetreFaite(), nullptr);
    PageConnexions& page = p->FenetreFaite()->Connexions();
    const struct {
        QDate du;
        std::vector<double> prix, prevu;
    } cas[] = {
        {QDate(2026, 4, 1), {0, 12.3, 0, 0, 0, 0, 0, 0, 10.3, 0, 0}, {}},
        {QDate(2026, 1, 1), {22.6}, {45.2}},
    };
    for (const auto& c : cas) {
        page.DateDeb()->setText(DateLongue(c.du));
        page.DateFin()->setText(DateLongue(QDate(2026, 4, 11)));
        page.Lister();
        page.MnuBilan();
        const auto fenetres = page.findChildren<QDialog*>("FenetreBilan");
        ASSERT_FALSE(fenetres.isEmpty());
        std::vector<std::vector<double>> barres;
        for (QAbstractSeries* serie : fenetres.back()->findChild<QChartView*>()->chart()->series())
            if (auto* b = qobject_cast<QStackedBarSeries*>(serie))
                for (QBarSet* e : b->barSets()) {
                    barres.emplace_back();
                    for (int i = 0; i < e->count(); ++i)
                        barres.back().push_back(e->at(i));
                }
        std::vector<double> prevu = c.prevu;
        if (prevu.empty()) { // per day: today's bar only
            prevu.assign(c.prix.size(), 0.0);
            prevu.back() = 2.26;
        }
        ASSERT_EQ(barres.size(), 2u);
        EXPECT_EQ(barres[0], c.prix);
        EXPECT_EQ(barres[1], prevu);
        fenetres.back()->close();
        delete fenetres.back();
    }
}

// The menu's sum adds « prévu ce mois » and the month's estimate to the whole franc when
// "Dire le prévu du mois" is checked: 22,60 F in the 10 days and 101 seconds of April before it
// (the connection costs nothing here) make 67,79 F, said 68 francs. Never in the periodic
// announcements, nor before three days of the month have elapsed.
TEST_F(BancVolume, SommeDiteAvecLePrevuDuMois) {
    Tue();
    Ecrit(DossierHistorique(), {{QDate(2026, 4, 2), QTime(10, 0), 60, 12.3f},
                                {QDate(2026, 4, 9), QTime(10, 0), 60, 10.3f}});
    for (const char* cle : {"TarifPlein0", "TarifReduit0", "TarifBase0"})
        magasin->Ecrit("Options", cle, "0,00");
    magasin->Ecrit("Sons", "CkDitNbre", "1");
    magasin->Ecrit("Sons", "NbMinute", "1");
    const QStringList prevu{"PREVU_CE_MOIS", "60", "08", "FRANCS"};
    const struct Cas {
        const char* nom;
        bool coche;
        QDateTime debut;
        bool dit;
    } cas[] = {
        {"case décochée", false, QDateTime(QDate(2026, 4, 11), QTime(0, 0)), false},
        {"case cochée", true, QDateTime(QDate(2026, 4, 11), QTime(0, 0)), true},
        {"avant trois jours", true, QDateTime(QDate(2026, 4, 3), QTime(23, 0)), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        magasin->Ecrit("Sons", "CkDitPrevu", c.coche ? "1" : "0");
        Relance();
        horloge.t = c.debut;
        Secondes(1, false);
        Connexion(100); // a periodic announcement at least
        Ecoute();
        ASSERT_TRUE(Dit().contains("MINUTE")) << Dit().join(' ').toStdString();
        EXPECT_FALSE(Dit().contains("PREVU_CE_MOIS")) << Dit().join(' ').toStdString();
        audio.joues.clear();

        emit p->Menu().ditSomme();
        const QStringList l = Dit();
        ASSERT_TRUE(l.contains("FRANCS")) << l.join(' ').toStdString(); // the sum itself
        EXPECT_EQ(l.count("PREVU_CE_MOIS"), c.dit ? 1 : 0) << l.join(' ').toStdString();
        if (c.dit) {
            EXPECT_EQ(l.mid(l.size() - 4), prevu) << l.join(' ').toStdString();
        }
        Secondes(1, false);
        Ecoute();
        audio.joues.clear();
        Tue();
    }
}

// The idle tooltip's lines under « En attente de connection »: the month's price and, with a
// data allowance, its bytes, with their estimates once three days have elapsed. April has 30
// days: at the 11th, 10 days and a second in, the month's 22,60 F make 67,7999… (68 F) and
// the allowance's 2 Go make 5,99999 Go (6 Go); March's record is left out.
TEST_F(Banc, InfobulleDAttenteAvecLeMoisEtLeForfait) {
    Tue();
    Ecrit(DossierHistorique(),
          {{QDate(2026, 3, 31), QTime(10, 0), 60, 40.0f, Volumes{7, 7}},
           {QDate(2026, 4, 2), QTime(10, 0), 60, 12.3f, Volumes{1'000'000'000, 0}},
           {QDate(2026, 4, 9), QTime(10, 0), 60, 10.3f, Volumes{500'000'000, 500'000'000}}});
    const struct Cas {
        QDateTime maintenant;
        const char* forfait; // the allowance in Go, none when empty
        QString detail;
    } cas[] = {
        {QDateTime(QDate(2026, 4, 11), QTime(0, 0)), "", "Ce mois : 22,60 F (prévu 68 F)"},
        {QDateTime(QDate(2026, 4, 11), QTime(0, 0)), "5",
         "Ce mois : 22,60 F (prévu 68 F)\nForfait de données : 2 Go sur 5 Go (prévu 6 Go)"},
        {QDateTime(QDate(2026, 4, 3), QTime(23, 59, 58)), "5",
         "Ce mois : 12,30 F\nForfait de données : 1 Go sur 5 Go"},
        {QDateTime(QDate(2026, 5, 20), QTime(12, 0)), "", "Ce mois : 0,00 F (prévu 0 F)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.detail.toStdString());
        const QString detail = QString(c.detail).replace(',', SepDecimal());
        magasin->Ecrit("Options", "ForfaitDonnees", c.forfait);
        Relance();
        horloge.t = c.maintenant;
        Secondes(1, false);
        EXPECT_EQ(p->Entree().Infobulle(), "En attente de connection");
        EXPECT_EQ(p->Entree().Detail(), detail);
        EXPECT_EQ(p->Entree().TexteComplet(), "En attente de connection\n" + detail);
        EXPECT_EQ(p->Entree().Element().Infobulle().texte, detail);
        if (&c == &cas[1]) CaptureInfobulle(p->Entree().TexteComplet(), "infobulle_attente_mois");
        Tue();
    }
}

// A connection's tooltip has no such lines; the record it leaves counts at once in the idle one.
TEST_F(Banc, InfobulleDAttenteCompteLaConnexionQuiSeFerme) {
    const QString rien = "Ce mois : 0" + SepDecimal() + "00 F (";
    horloge.t = QDateTime(QDate(2026, 4, 11), QTime(20, 0));
    Secondes(1, false);
    EXPECT_EQ(p->Entree().Detail().left(18), rien);
    Secondes(120, true);
    EXPECT_TRUE(p->Entree().Detail().isEmpty());
    Secondes(1, false);
    EXPECT_TRUE(p->Entree().Detail().startsWith("Ce mois : "));
    EXPECT_NE(p->Entree().Detail().left(18), rien) << qPrintable(p->Entree().Detail());
}

// The page "&Connections" shows the month's price and its estimate under its totals when it
// is shown and at each listing: 22,60 F 10 days into April make 67,80 F (68 F), and the
// record of a connection closed since counts at the next listing.
TEST_F(Banc, PageDesConnexionsAvecLEstimationDuMois) {
    Tue();
    Ecrit(DossierHistorique(), {{QDate(2026, 4, 2), QTime(10, 0), 60, 12.3f},
                                {QDate(2026, 4, 9), QTime(10, 0), 60, 10.3f}});
    Relance();
    horloge.t = QDateTime(QDate(2026, 4, 11), QTime(0, 0));
    Secondes(1, false);
    p->Menu().ChoisitEntree(p->Menu().mnuAfficher(0));
    ASSERT_NE(p->FenetreFaite(), nullptr);
    const QLabel* prevu = p->FenetreFaite()->Connexions().LabPrevu();
    EXPECT_EQ(prevu->objectName(), "LabPrevu");
    EXPECT_EQ(prevu->accessibleName(), "Estimation du mois");
    EXPECT_TRUE(prevu->isVisible());
    EXPECT_EQ(prevu->text(), "Ce mois : 22" + SepDecimal() + "60 F (prévu 68 F)");
    Capture(*p->FenetreFaite(), "connexions_estimation_du_mois");
    p->FenetreFaite()->hide();
    Secondes(120, true);
    Secondes(1, false);
    p->FenetreFaite()->Connexions().Lister();
    EXPECT_FALSE(prevu->text().startsWith("Ce mois : 22" + SepDecimal() + "60 F"))
        << qPrintable(prevu->text());
}
