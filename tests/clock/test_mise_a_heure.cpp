// The clock setting as its two callers use it: the menu entry and the monitor's openings.
#include "core/moniteur.h"
#include "mock/horloge.h"
#include "mock/langue.h"
#include "mock/rapport.h"
#include "mock/temps_internet.h"
#include "outils.h"
#include "serveur_test.h"
#include "settings/magasin.h"
#include "settings/reglages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A daytime service is named: the fake request's line is read as its reply.
struct MiseAHeureBanc : ::testing::Test {
    MiseAHeureBanc() {
        Appli();
        magasin.Ecrit("Options", "ServeurHeure", ServiceDaytime);
    }
    QTemporaryDir dossier;
    Magasin magasin{dossier.filePath("Horavox.ini")};
    RegleurFaux regleur;
    Annonces annonces;
    Entourage entourage;
};

} // namespace

TEST_F(MiseAHeureBanc, AdresseLueDansLesOptionsOuParDefaut) {
    const QString defaut = "https://www.cloudflare.com/cdn-cgi/trace";
    const std::vector<std::pair<std::optional<QString>, QString>> cas = {
        {std::nullopt, defaut},
        {"", defaut},
        {"  http://192.0.2.1:14/ ", "http://192.0.2.1:14/"},
    };
    for (const auto& [valeur, attendue] : cas) {
        QTemporaryDir d;
        Magasin magasin(d.filePath("Horavox.ini"));
        if (valeur) magasin.Ecrit("Options", "ServeurHeure", *valeur);
        RequeteFausse requete(LigneNist);
        MiseAHeureInternet m(magasin, requete, regleur, entourage.dialogues, entourage.horloge,
                             annonces.Fonction());
        m.MiseAHeure();
        ASSERT_TRUE(AttendFin(m));
        EXPECT_EQ(requete.Urls(), QStringList{attendue});
    }
}

TEST_F(MiseAHeureBanc, UnAppelPendantUnAutreEstIgnore) {
    RequeteFausse requete(LigneNist, true);
    MiseAHeureInternet m(magasin, requete, regleur, entourage.dialogues, entourage.horloge,
                         annonces.Fonction());
    m.MiseAHeure();
    EXPECT_TRUE(m.EnCours());
    m.MiseAHeure();
    m.MiseAHeure();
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
        MiseAHeureInternet m(magasin, requete, differe, entourage.dialogues, entourage.horloge,
                             a.Fonction());
        m.MiseAHeure();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(differe.fin); }, 30000));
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
            std::make_unique<MiseAHeureInternet>(magasin, *requete, regleur, entourage.dialogues,
                                                 entourage.horloge, annonces.Fonction());
        m->MiseAHeure();
        ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.Connexions() > 0; }, 30000));
        chrono.start();
    }
    EXPECT_LT(chrono.elapsed(), 30000); // not the 60 s of the timeout
    QCoreApplication::processEvents();
    EXPECT_TRUE(annonces.clips.isEmpty());
    EXPECT_TRUE(regleur.instants.empty());
}

namespace {

// The program's reaction to an opening, as far as the clock is concerned.
class RapportAvecHorloge : public RapportFaux {
  public:
    RapportAvecHorloge(Reglages& r, EtatComptage& f, Magasin& magasin, MiseAHeureInternet& m)
        : m_r(r), m_f(f), m_magasin(magasin), m_m(m) {}
    int misesAHeure = 0;
    void Ouverte() override {
        RapportFaux::Ouverte();
        if (!m_r.CkHeure || !ConnexionComptee(m_r, m_f, m_magasin)) return;
        ++misesAHeure;
        m_m.MiseAHeure();
    }

  private:
    Reglages& m_r;
    EtatComptage& m_f;
    Magasin& m_magasin;
    MiseAHeureInternet& m_m;
};

struct MoniteurBanc : MiseAHeureBanc {
    RequeteFausse requete{LigneNist};
    MiseAHeureInternet mise{
        magasin, requete, regleur, entourage.dialogues, entourage.horloge, annonces.Fonction()};
    Reglages r;
    EtatComptage f;
    EtatConnexion e;
    RapportAvecHorloge a{r, f, magasin, mise};
    Moniteur m{r, f, e, a};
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
    MiseAHeureInternet vraie(magasin, *lente, regleur, entourage.dialogues, entourage.horloge,
                             clips.Fonction());
    RapportAvecHorloge rapport(r, f, magasin, vraie);
    Moniteur moniteur(r, f, e, rapport);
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
    EXPECT_EQ(rapport.misesAHeure, 1);
    EXPECT_GE(ticksPendantRequete, 5) << "ticks: " << ticks;
    EXPECT_EQ(e.DureeConnexion, 30 + ticks - 1);
    EXPECT_EQ(clips.clips, QStringList{"HORLOGEPASBON"});
    EXPECT_TRUE(regleur.instants.empty());
}

// Every NbConnect connections the clock is set; a NbConnect that is not a number sets it at
// every connection; a damaged counter starts again; each opening saves the counter at once.
TEST_F(MiseAHeureBanc, ConnexionsCompteesToutesLesNbConnect) {
    struct Cas {
        const char* nbConnect;
        int compteur;    // before the opening
        bool miseAHeure; // this opening sets the clock
        int apres;       // the counter after it, saved
    };
    const Cas cas[] = {
        {"3", 0, false, 1},          {"3", 1, false, 2},    {"3", 2, true, 0},
        {"1", 0, true, 0},           {"trois", 0, true, 0}, {"trois", 5, true, 0},
        {"2", 2147483647, false, 1}, {"2", -4, false, 1},   {"2", 1, true, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nbConnect) + " " + std::to_string(c.compteur));
        Reglages r;
        r.NbConnect = c.nbConnect;
        EtatComptage f;
        f.ComptNbConnect = c.compteur;
        EXPECT_EQ(ConnexionComptee(r, f, magasin), c.miseAHeure);
        EXPECT_EQ(f.ComptNbConnect, c.apres);
        EXPECT_EQ(magasin.Lit("Sons", "ComptNbConnect"), QString::number(c.apres));
    }
}

namespace {

// The clock runs `decalage` seconds behind the daytime line's instant; the line comes from
// `service`, and from `controle` when one is named.
struct DecisionBanc : MiseAHeureBanc {
    RequeteFausse requete{LigneNist};
    std::unique_ptr<MiseAHeureInternet> m;

    void Prepare(qint64 decalage) {
        entourage.horloge.t = InstantNist.toLocalTime().addSecs(-decalage);
        m = std::make_unique<MiseAHeureInternet>(magasin, requete, regleur, entourage.dialogues,
                                                 entourage.horloge, annonces.Fonction());
        m_messages = std::make_unique<QSignalSpy>(m.get(), &MiseAHeureInternet::message);
    }
    QStringList Messages() const {
        QStringList t;
        for (const QList<QVariant>& a : *m_messages)
            t << a[0].toString();
        return t;
    }
    std::unique_ptr<QSignalSpy> m_messages;
};

} // namespace

// Up to 5 minutes the clock is set at once; beyond, the user is asked, with the current and
// the proposed date and time; beyond a day, it is refused and said.
TEST_F(DecisionBanc, CorrectionSelonSaTaille) {
    struct Cas {
        const char* nom;
        qint64 decalage; // seconds the clock is behind
        bool question, oui;
        bool reglee;
        const char* message; // a part of the message shown, if any
    } cas[] = {
        {"4 min 59 s", 299, false, true, true, nullptr},
        {"5 minutes d'avance", -300, false, true, true, nullptr},
        {"10 minutes acceptées", 600, true, true, true, nullptr},
        {"10 minutes refusées", 600, true, false, false, nullptr},
        {"23 heures d'avance acceptées", -23 * 3600, true, true, true, nullptr},
        {"3 jours", 3 * 86400, false, true, false, "plus de 24 heures d'écart"},
        {"3 jours d'avance", -3 * 86400, false, true, false, "plus de 24 heures d'écart"},
    };
    FuseauHoraire paris("Europe/Paris");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        regleur.instants.clear();
        annonces.clips.clear();
        entourage.dialogues.appels.clear();
        entourage.dialogues.retientQuestions = true;
        Prepare(c.decalage);
        m->MiseAHeure();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !m->EnCours() || !entourage.dialogues.ouvertes.empty(); }, 30000));
        const QStringList questions = entourage.dialogues.Textes("QuestionSansAttente");
        ASSERT_EQ(questions.size(), c.question ? 1 : 0) << qPrintable(entourage.dialogues.Tout());
        if (c.question) {
            EXPECT_TRUE(m->EnCours());
            EXPECT_TRUE(regleur.instants.empty());
            const QString attendue = "L'horloge de l'ordinateur indique le " +
                                     entourage.horloge.t.toString("dd/MM/yyyy 'à' HH:mm:ss") +
                                     ".\nLe service d'heure donne le " +
                                     InstantNist.toLocalTime().toString("dd/MM/yyyy 'à' HH:mm:ss");
            EXPECT_TRUE(questions[0].startsWith(attendue)) << qPrintable(questions[0]);
            EXPECT_TRUE(questions[0].endsWith("Mettre l'horloge de l'ordinateur à l'heure du "
                                              "service ?"));
            // The user answers 7 s later: the clock is set to the service's time then.
            entourage.horloge.t = entourage.horloge.t.addSecs(7);
            ASSERT_TRUE(entourage.dialogues.Repond(c.oui));
        }
        EXPECT_FALSE(m->EnCours());
        if (c.reglee) {
            ASSERT_EQ(regleur.instants.size(), 1u);
            EXPECT_EQ(regleur.instants[0], InstantNist.addSecs(c.question ? 7 : 0));
            EXPECT_EQ(annonces.clips, QStringList{"HORLOGEBON"});
        } else {
            EXPECT_TRUE(regleur.instants.empty());
            EXPECT_EQ(annonces.clips, QStringList{"HORLOGEPASBON"});
        }
        const QStringList vus = Messages();
        if (c.message) {
            ASSERT_EQ(vus.size(), 1);
            EXPECT_TRUE(vus[0].contains(c.message)) << qPrintable(vus[0]);
            EXPECT_TRUE(vus[0].contains(InstantNist.toLocalTime().toString("dd/MM/yyyy")));
        } else {
            EXPECT_TRUE(vus.isEmpty()) << qPrintable(vus.join('\n'));
        }
    }
}

// In English the question says the same facts, the correction with its unit, and so does
// the refusal of a correction over a day.
TEST_F(DecisionBanc, EnAnglais) {
    int argc = 1;
    char nom[] = "test_clock";
    char* argv[] = {nom, nullptr};
    std::optional<QCoreApplication> app;
    if (!QCoreApplication::instance()) app.emplace(argc, argv);
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    FuseauHoraire paris("Europe/Paris");
    const auto dit = [](const QDateTime& t) {
        return t.toLocalTime().toString("dd/MM/yyyy 'at' HH:mm:ss");
    };
    entourage.dialogues.retientQuestions = true;
    Prepare(600);
    m->MiseAHeure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !entourage.dialogues.ouvertes.empty(); }, 30000));
    EXPECT_EQ(entourage.dialogues.Textes("QuestionSansAttente", true),
              QStringList{"Setting the clock|The computer's clock says " +
                          dit(entourage.horloge.t) + ".\nThe time service gives " +
                          dit(InstantNist) +
                          ": the computer is 10 minutes slow.\n\nSet the computer's clock to "
                          "the service's time?"});
    ASSERT_TRUE(entourage.dialogues.Repond(false));

    Prepare(-3 * 86400);
    m->MiseAHeure();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m->EnCours(); }, 30000));
    EXPECT_EQ(Messages(),
              QStringList{"The time service gives " + dit(InstantNist) +
                          ", more than 24 hours away from the computer's clock (" +
                          dit(entourage.horloge.t) + "): the clock has not been changed."});
}

// A second service, when one is named, must agree within 2 s, and must answer.
TEST_F(DecisionBanc, DeuxServicesDoiventSAccorder) {
    const QString controle = "https://controle.example/";
    magasin.Ecrit("Options", "ServeurHeureControle", controle);
    struct Cas {
        const char* nom;
        std::optional<QDateTime> instantControle; // none: the second service fails
        bool reglee;
    } cas[] = {
        // The control's Date field is cut to the second: half a second is added to it.
        {"d'accord", InstantNist, true},
        {"1,5 s d'écart", InstantNist.addSecs(1), true},
        {"2,5 s d'écart", InstantNist.addSecs(2), false},
        {"3,5 s d'écart", InstantNist.addSecs(3), false},
        {"1,5 s de retard", InstantNist.addSecs(-2), true},
        {"une heure d'écart", InstantNist.addSecs(-3600), false},
        {"le second ne répond pas", std::nullopt, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        regleur.instants.clear();
        annonces.clips.clear();
        ReponseHeure r;
        if (c.instantControle)
            r.dates << QLocale::c()
                           .toString(*c.instantControle, "ddd, dd MMM yyyy HH:mm:ss 'GMT'")
                           .toLatin1();
        requete.reponses[controle] = r;
        Prepare(0);
        m->MiseAHeure();
        ASSERT_TRUE(AttendFin(*m));
        QStringList urls = requete.Urls().mid(requete.Urls().size() - 2); // asked together
        urls.sort();
        EXPECT_EQ(urls, QStringList({ServiceDaytime, controle}));
        EXPECT_EQ(regleur.instants.size(), c.reglee ? 1u : 0u);
        EXPECT_EQ(annonces.clips, QStringList{c.reglee ? "HORLOGEBON" : "HORLOGEPASBON"});
        const bool desaccord = c.instantControle && !c.reglee;
        EXPECT_EQ(Messages().size(), desaccord ? 1 : 0);
        if (desaccord) {
            EXPECT_TRUE(Messages()[0].startsWith("Les deux services d'heure ne sont pas d'accord"));
        }
    }
}

// While the system keeps the clock, nothing is set, whatever the service says; the user is
// told once a session; the setting goes on as before when the system does not keep it.
TEST_F(DecisionBanc, LaSynchronisationDuSystemePasseDAbord) {
    struct Cas {
        SynchroSysteme synchro;
        bool reglee;
        const char* clip;
    } cas[] = {
        {SynchroSysteme::Synchronisee, false, "HORLOGEBON"},
        {SynchroSysteme::Active, false, nullptr},
        {SynchroSysteme::Arretee, true, "HORLOGEBON"},
        {SynchroSysteme::Inconnue, true, "HORLOGEBON"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.synchro));
        regleur.synchro = c.synchro;
        Prepare(600); // a large correction: the system's keeping is said, no question asked
        entourage.dialogues.appels.clear();
        entourage.dialogues.retientQuestions = false;
        for (int fois = 0; fois < 2; ++fois) {
            regleur.instants.clear();
            annonces.clips.clear();
            const int demandes = requete.demandes;
            m->MiseAHeure();
            ASSERT_TRUE(AttendFin(*m));
            EXPECT_EQ(regleur.instants.size(), c.reglee ? 1u : 0u);
            EXPECT_EQ(requete.demandes - demandes, c.reglee ? 1 : 0);
            EXPECT_EQ(annonces.clips, c.clip ? QStringList{c.clip} : QStringList());
        }
        const bool tenue = !c.reglee;
        EXPECT_EQ(entourage.dialogues.Compte("QuestionSansAttente"), tenue ? 0 : 2);
        ASSERT_EQ(Messages().size(), tenue ? 1 : 0);
        if (tenue) {
            EXPECT_TRUE(Messages()[0].startsWith(
                "L'horloge de l'ordinateur est déjà tenue à l'heure par le système"));
            EXPECT_EQ(Messages()[0].contains("pas encore"), c.synchro == SynchroSysteme::Active);
        }
    }
}
