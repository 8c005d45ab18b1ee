// The clock setting as its two callers use it: the menu entry and the monitor's openings.
#include "core/moniteur.h"
#include "mock/actions.h"
#include "mock/horloge.h"
#include "mock/temps_internet.h"
#include "outils.h"
#include "serveur_test.h"
#include "settings/magasin.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct MiseAHeureBanc : ::testing::Test {
    MiseAHeureBanc() { Appli(); }
    QTemporaryDir dossier;
    Magasin magasin{dossier.filePath("Horavox.ini")};
    RegleurFaux regleur;
    Annonces annonces;
};

} // namespace

TEST_F(MiseAHeureBanc, AdresseLueDansLesOptionsOuParDefaut) {
    const std::vector<std::pair<std::optional<QString>, QString>> cas = {
        {std::nullopt, "http://time.nist.gov:13/"},
        {"", "http://time.nist.gov:13/"},
        {"  http://192.0.2.1:14/ ", "http://192.0.2.1:14/"},
    };
    for (const auto& [valeur, attendue] : cas) {
        if (valeur) magasin.Ecrit("Options", "ServeurHeure", *valeur);
        RequeteFausse requete(LigneNist);
        MiseAHeureInternet m(magasin, requete, regleur, annonces.Fonction());
        m.MiseAHeure();
        ASSERT_TRUE(AttendFin(m));
        EXPECT_EQ(requete.Urls(), QStringList{attendue});
    }
}

TEST_F(MiseAHeureBanc, UnAppelPendantUnAutreEstIgnore) {
    RequeteFausse requete(LigneNist, true);
    MiseAHeureInternet m(magasin, requete, regleur, annonces.Fonction());
    m.MiseAHeure();
    EXPECT_TRUE(m.EnCours());
    m.MiseAHeure();
    m.MiseAHeure();
    QTest::qWait(50);
    requete.Libere();
    ASSERT_TRUE(AttendFin(m));
    EXPECT_EQ(requete.demandes, 1);
    EXPECT_EQ(annonces.clips, QStringList{"HORLOGEBON"});
    ASSERT_EQ(regleur.instants.size(), 1u);
    EXPECT_EQ(regleur.instants[0], InstantNist);

    m.MiseAHeure(); // once finished, a new setting starts
    ASSERT_TRUE(AttendFin(m));
    EXPECT_EQ(requete.demandes, 2);
    EXPECT_EQ(annonces.clips, QStringList({"HORLOGEBON", "HORLOGEBON"}));
}

// The clip waits for the system's answer: no success is announced before it, and a
// refusal is never announced as one.
TEST_F(MiseAHeureBanc, LeClipAttendLaReponseDuSysteme) {
    for (const bool accepte : {true, false}) {
        RequeteFausse requete(LigneNist);
        RegleurFaux differe;
        differe.differe = true;
        Annonces a;
        MiseAHeureInternet m(magasin, requete, differe, a.Fonction());
        m.MiseAHeure();
        for (int i = 0; i < 200 && !differe.fin; ++i)
            QTest::qWait(10);
        ASSERT_TRUE(differe.fin);
        EXPECT_TRUE(m.EnCours());
        m.MiseAHeure(); // still running: ignored
        EXPECT_TRUE(a.clips.isEmpty());
        differe.fin(accepte);
        EXPECT_FALSE(m.EnCours());
        EXPECT_EQ(a.clips, QStringList{accepte ? "HORLOGEBON" : "HORLOGEPASBON"});
    }
}

TEST_F(MiseAHeureBanc, DetruitePendantUneRequeteMuette) {
    ServeurTest serveur(ServeurTest::Bloque());
    magasin.Ecrit("Options", "ServeurHeure", serveur.Url());
    const auto requete = CreeRequeteHeure({30s, 60s});
    QElapsedTimer chrono;
    {
        auto m =
            std::make_unique<MiseAHeureInternet>(magasin, *requete, regleur, annonces.Fonction());
        m->MiseAHeure();
        QTest::qWait(200);
        chrono.start();
    }
    EXPECT_LT(chrono.elapsed(), 10000); // not the 60 s of the timeout
    QCoreApplication::processEvents();
    EXPECT_TRUE(annonces.clips.isEmpty());
    EXPECT_TRUE(regleur.instants.empty());
}

namespace {

// The program's side of the monitor, with the clock setting wired in as the window does.
class ActionsAvecHorloge : public ActionsFausses {
  public:
    ActionsAvecHorloge(const EtatConnexion& e, MiseAHeureInternet& m) : ActionsFausses(e), m_m(m) {}
    void MiseAHeure() override {
        ActionsFausses::MiseAHeure();
        m_m.MiseAHeure();
    }

  private:
    MiseAHeureInternet& m_m;
};

struct MoniteurBanc : MiseAHeureBanc {
    RequeteFausse requete{LigneNist};
    MiseAHeureInternet mise{magasin, requete, regleur, annonces.Fonction()};
    Reglages r;
    EtatConnexion e;
    ActionsAvecHorloge a{e, mise};
    Moniteur m{r, e, a, magasin};
    QDateTime t{QDate(2000, 2, 15), QTime(15, 0, 0)};

    void Tick(bool lien) {
        t = t.addSecs(1);
        m.Tick(t, Mono(t), lien);
    }
    // Opens and closes `n` connections; the numbers of those that set the clock.
    QList<int> Connexions(int n) {
        QList<int> reglees;
        for (int c = 1; c <= n; ++c) {
            const size_t avant = regleur.instants.size();
            Tick(true);
            EXPECT_TRUE(AttendFin(mise));
            Tick(true);
            Tick(false);
            if (regleur.instants.size() > avant) reglees << c;
        }
        return reglees;
    }
};

} // namespace

TEST_F(MoniteurBanc, HorlogeRegleeToutesLesNbConnectOuvertures) {
    r.CkHeure = true;
    r.NbConnect = "3";
    EXPECT_EQ(Connexions(9), QList<int>({3, 6, 9}));
    EXPECT_EQ(annonces.clips, QStringList({"HORLOGEBON", "HORLOGEBON", "HORLOGEBON"}));
    for (const QDateTime& i : regleur.instants)
        EXPECT_EQ(i, InstantNist);
    EXPECT_EQ(Connexions(2), QList<int>());
    EXPECT_EQ(magasin.Lit("Sons", "ComptNbConnect"), "2");

    r.NbConnect = "trois"; // not a number: every opening
    EXPECT_EQ(Connexions(3), QList<int>({1, 2, 3}));
    EXPECT_EQ(magasin.Lit("Sons", "ComptNbConnect"), "0");

    r.CkHeure = false;
    EXPECT_EQ(Connexions(3), QList<int>());
}

// A stalled request leaves the one-second tick running.
TEST_F(MoniteurBanc, LesTicksContinuentPendantUneRequeteMuette) {
    ServeurTest serveur(ServeurTest::Bloque());
    magasin.Ecrit("Options", "ServeurHeure", serveur.Url());
    const auto lente = CreeRequeteHeure({1000ms, 1500ms});
    Annonces clips;
    MiseAHeureInternet vraie(magasin, *lente, regleur, clips.Fonction());
    ActionsAvecHorloge actions(e, vraie);
    Moniteur moniteur(r, e, actions, magasin);
    r.CkHeure = true;
    r.NbConnect = "1";

    int ticks = 0, ticksPendantRequete = 0;
    QTimer minuterie;
    minuterie.setInterval(100);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        t = t.addSecs(1);
        moniteur.Tick(t, Mono(t), true);
        ++ticks;
        if (vraie.EnCours()) ++ticksPendantRequete;
    });
    QSignalSpy fin(&vraie, &MiseAHeureInternet::Terminee);
    minuterie.start();
    ASSERT_TRUE(fin.wait(10000));
    minuterie.stop();
    EXPECT_EQ(actions.Compte("MiseAHeure"), 1);
    EXPECT_GE(ticksPendantRequete, 5) << "ticks: " << ticks;
    EXPECT_EQ(e.DureeConnexion, 30 + ticks - 1);
    EXPECT_EQ(clips.clips, QStringList{"HORLOGEPASBON"});
    EXPECT_TRUE(regleur.instants.empty());
}
