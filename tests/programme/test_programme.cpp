// The whole program with fakes for the platform: start-up, the tick, quitting.
#include "mock/dialogues.h"
#include "mock/horloge.h"
#include "mock/sonde.h"
#include "mock/sortie_audio.h"
#include "mock/temps_internet.h"
#include "settings/magasin.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"
#include "ui/programme.h"
#include "voice/file_sons.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Banc : ::testing::Test {
    QTemporaryDir dossier;
    HorlogeFausse horloge;
    SondeFausse sonde;
    FausseSortie audio{true};
    RequeteFausse requete;
    RegleurFaux regleur;
    FauxDialogues dialogues;
    std::unique_ptr<Magasin> magasin;
    std::unique_ptr<Programme> p;

    Banc() { regleur.accepte = false; }

    virtual QString DossierHistorique() { return dossier.filePath("data/Horavox"); }

    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dossier.filePath("data").toUtf8());
        magasin = std::make_unique<Magasin>(Magasin::CheminParDefaut());
        p = std::make_unique<Programme>(
            Parties{horloge, sonde, audio, requete, regleur, &dialogues}, *magasin,
            DossierHistorique());
        p->Demarre();
    }
    void Secondes(int n, bool lien) {
        sonde.r.connecte = lien;
        for (int i = 0; i < n; ++i) {
            horloge.t = horloge.t.addSecs(1);
            p->TickConnexion();
        }
    }
    QByteArray Historique() {
        QFile f(dossier.filePath("data/Horavox/Horavox.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(Banc, DemarrageCacheEtEnAttente) {
    EXPECT_TRUE(p->Entree().Presente());
    EXPECT_EQ(p->Entree().Infobulle(), "En attente de connection");
    EXPECT_FALSE(p->Fenetre().isVisible());
    EXPECT_FALSE(p->Fenetre().Modifie());
    EXPECT_TRUE(p->Minuterie().isActive());
    EXPECT_EQ(p->Minuterie().interval(), 1000);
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

TEST_F(Banc, QuitterJusteApresLaChuteNEnregistreRien) {
    Secondes(60, true);
    sonde.r.connecte = false; // the link dropped less than a tick ago
    p->Arrete(false);
    EXPECT_TRUE(Historique().isEmpty());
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
    QString DossierHistorique() override {
        QFile obstacle(dossier.filePath("bloque")); // a file where the folder should be
        EXPECT_TRUE(obstacle.open(QIODevice::WriteOnly));
        return dossier.filePath("bloque/Horavox");
    }
};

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
