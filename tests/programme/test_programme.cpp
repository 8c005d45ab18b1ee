// The whole program with fakes for the platform: start-up, the tick, quitting.
#include "base/dialogues.h"
#include "base/horloge.h"
#include "clock/regleur_horloge.h"
#include "clock/requete_heure.h"
#include "core/sonde.h"
#include "settings/magasin.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/programme.h"
#include "voice/audio_output.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct HorlogeFausse : Clock {
    QDateTime t{QDate(2000, 3, 15), QTime(10, 0, 0)};
    QDateTime now() const override { return t; }
};

struct SondeFausse : LinkProbe {
    ResultatSonde r;
    int appels = 0;
    ResultatSonde ModemConnecte() override {
        ++appels;
        return r;
    }
};

struct AudioMuet : AudioOutput {
    QStringList joues;
    bool Occupe() const override { return false; }
    bool JoueMemoire(const QByteArray&) override { return true; }
    bool JoueFichier(const QString& c) override {
        joues << c;
        return true;
    }
};

struct RequeteMuette : RequeteHeure {
    QByteArray Demande(const QString&, std::stop_token) override { return {}; }
};

struct RegleurFaux : RegleurHorloge {
    void Regle(const QDateTime&, std::function<void(bool)> fin) override { fin(false); }
};

struct DialoguesFaux : Dialogues {
    QStringList vus;
    bool reponse = true;
    std::function<void(const QString&)> pendantQuestion; // what happens while it is open
    bool Question(const QString& t, const QString&) override {
        vus << "?" + t;
        if (pendantQuestion) pendantQuestion(t);
        return reponse;
    }
    void Avertissement(const QString& t, const QString& titre) override {
        vus << "!" + titre + ":" + t;
    }
    void Message(const QString& t, const QString&) override { vus << t; }
    void Exclamation(const QString& t, const QString&) override { vus << t; }
    QString FaitHeure(const QString&) override { return {}; }
    QString FaitNombre(const QString&) override { return {}; }
    QString Calendrier(const QString&) override { return {}; }
    QString OuvreFichierSon(const QString&) override { return {}; }
    QString EnregistreFichierCsv(const QString&) override { return {}; }
    bool ConfigureImprimante(QPrinter&) override { return false; }
    std::optional<ChoixImpression> Imprime(QPrinter&, bool) override { return std::nullopt; }
};

struct Banc : ::testing::Test {
    QTemporaryDir dossier;
    HorlogeFausse horloge;
    SondeFausse sonde;
    AudioMuet audio;
    RequeteMuette requete;
    RegleurFaux regleur;
    DialoguesFaux dialogues;
    std::unique_ptr<Magasin> magasin;
    std::unique_ptr<Programme> p;

    virtual QString DossierHistorique() { return dossier.filePath("data/Horavox"); }

    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", dossier.filePath("data").toUtf8());
        qputenv("XDG_STATE_HOME", dossier.filePath("etat").toUtf8());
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
    EXPECT_TRUE(dialogues.vus.contains(
        "!Horavox:Une connection en court à été enregistré comme terminée !"))
        << dialogues.vus.join('|').toStdString();
    EXPECT_EQ(dialogues.vus.first(), "?Etes vous sur de vouloir quitter Horavox ?");
    EXPECT_FALSE(p->Entree().Presente());
}

TEST_F(Banc, RepondreNonNeChangeRien) {
    Secondes(5, true);
    dialogues.reponse = false;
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
    EXPECT_TRUE(dialogues.vus.isEmpty()) << dialogues.vus.join('|').toStdString();
    p->Arrete(true);
    EXPECT_EQ(Historique().size(), 72);
}

// The link dropped less than a tick before the quit: the connection is still recorded.
TEST_F(Banc, QuitterJusteApresLaChuteEnregistreQuandMeme) {
    Secondes(60, true);
    sonde.r.connecte = false;
    p->Arrete(false);
    EXPECT_EQ(Historique().size(), 72);
    EXPECT_TRUE(dialogues.vus.contains(
        "!Horavox:Une connection en court à été enregistré comme terminée !"));
}

// The link drops, and time goes by, while "Voulez-vous enregistrer…" is open: whatever the
// answer, the connection is recorded as ended when the quit was confirmed.
TEST_F(Banc, LaQuestionDEnregistrementNeFaitPasPerdreLaConnexion) {
    for (bool reponse : {true, false}) {
        SCOPED_TRACE(reponse);
        p.reset(); // a fresh program on fresh files for each answer
        QFile::remove(dossier.filePath("data/Horavox/Horavox.dat"));
        dialogues.vus.clear();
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
        dialogues.reponse = reponse;
        p->Arrete(false);
        const QByteArray h = Historique();
        ASSERT_EQ(h.size(), 72);
        EXPECT_EQ(h.mid(42, 8), quitte.toString("hh:mm:ss").toLatin1());
        EXPECT_EQ(h.mid(52, 8), "00:01:59"); // 30 s dated back, then 89 ticks
        EXPECT_TRUE(dialogues.vus.contains(
            "!Horavox:Une connection en court à été enregistré comme terminée !"));
    }
}

TEST_F(Banc, SondeEnEchecAvertitEtFermeLaConnexion) {
    Secondes(10, true);
    sonde.r = ResultatSonde{true, 19, "No such device"};
    p->TickConnexion();
    EXPECT_TRUE(dialogues.vus.contains("!ERREUR:19 : No such device"));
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
    EXPECT_EQ(dialogues.vus.filter("ne peut pas être écrit").size(), 1)
        << dialogues.vus.join('|').toStdString();
    ASSERT_TRUE(QFile::remove(dossier.filePath("bloque")));
    Secondes(1, false);
    QFile f(dossier.filePath("bloque/Horavox/Horavox.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 144);
}
