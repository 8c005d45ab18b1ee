// The D-Bus path of the clock setter, against a stand-in org.freedesktop.timedate1 on a
// private bus started by the test. The machine's clock is never touched.
#include "mock/temps_internet.h"
#include "outils.h"
#include "settings/magasin.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

class Timedate1Factice : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
  public:
    struct Appel {
        qlonglong usec;
        bool relatif, interactif, autorisationPermise;
    };
    std::vector<Appel> appels;
    bool refuse = false;

  public slots:
    void SetTime(qlonglong usec, bool relative, bool interactive) {
        appels.push_back(
            {usec, relative, interactive, message().isInteractiveAuthorizationAllowed()});
        if (refuse)
            sendErrorReply("org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
                           "Automatic time synchronization is enabled");
    }
};

// A dbus-daemon of our own, in a temporary folder.
class BusPrive : public ::testing::Test {
  protected:
    void SetUp() override {
        Appli();
        ASSERT_TRUE(dossier.isValid());
        adresse = LanceBusPrive(daemon, dossier.path());
        ASSERT_FALSE(adresse.isEmpty());

        service = QDBusConnection::connectToBus(adresse, "service-timedate1");
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject("/org/freedesktop/timedate1", &timedate,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService("org.freedesktop.timedate1"));
    }

    void TearDown() override {
        QDBusConnection::disconnectFromBus("service-timedate1");
        daemon.terminate();
        daemon.waitForFinished(5000);
    }

    // Sets `utc` through the real setter and waits for its answer.
    std::optional<bool> Regle(RegleurHorloge& r, const QDateTime& utc) {
        std::optional<bool> resultat;
        r.Regle(utc, [&](bool ok) { resultat = ok; });
        (void)QTest::qWaitFor([&] { return resultat.has_value(); }, 30000);
        return resultat;
    }

    QTemporaryDir dossier;
    QProcess daemon;
    QString adresse;
    QDBusConnection service{QString()};
    Timedate1Factice timedate;
};

} // namespace

TEST_F(BusPrive, SetTimeReçoitLesMicrosecondesUtc) {
    const auto regleur = CreeRegleurHorloge(adresse);
    const QDateTime instants[] = {
        InstantNist,
        QDateTime(QDate(2026, 3, 29), QTime(1, 30, 0, 250), Qt::UTC),
        QDateTime(QDate(2000, 2, 15), QTime(15, 5, 9), QTimeZone("Europe/Paris")),
    };
    for (const QDateTime& t : instants) {
        timedate.appels.clear();
        EXPECT_EQ(Regle(*regleur, t), true);
        ASSERT_EQ(timedate.appels.size(), 1u);
        const auto& a = timedate.appels[0];
        EXPECT_EQ(a.usec, t.toMSecsSinceEpoch() * 1000);
        EXPECT_FALSE(a.relatif);
        EXPECT_TRUE(a.interactif);
        EXPECT_TRUE(a.autorisationPermise);
    }
    // 15 February 2000, 14:05:09 UTC, and 15:05:09 in Paris, are one and the same instant.
    EXPECT_EQ(950623509000000LL, InstantNist.toMSecsSinceEpoch() * 1000);
}

TEST_F(BusPrive, RefusOuServiceAbsentDonnePasBon) {
    timedate.refuse = true;
    const auto regleur = CreeRegleurHorloge(adresse);
    EXPECT_EQ(Regle(*regleur, InstantNist), false);
    EXPECT_EQ(timedate.appels.size(), 1u);

    ASSERT_TRUE(service.unregisterService("org.freedesktop.timedate1"));
    EXPECT_EQ(Regle(*regleur, InstantNist), false);

    const auto sansBus = CreeRegleurHorloge("unix:path=" + dossier.filePath("aucun"));
    EXPECT_EQ(Regle(*sansBus, InstantNist), false);
}

TEST_F(BusPrive, MiseAHeureAnnonceLaReponseDuSysteme) {
    const auto regleur = CreeRegleurHorloge(adresse);
    QTemporaryDir d;
    Magasin magasin(d.filePath("Horavox.ini"));
    magasin.Ecrit("Options", "ServeurHeure", ServiceDaytime);
    RequeteFausse requete(LigneNist);
    for (const bool refuse : {false, true}) {
        timedate.refuse = refuse;
        timedate.appels.clear();
        Annonces annonces;
        Entourage entourage;
        MiseAHeureInternet m(magasin, requete, *regleur, entourage.dialogues, entourage.horloge,
                             annonces.Fonction());
        m.MiseAHeure();
        ASSERT_TRUE(AttendFin(m));
        ASSERT_EQ(timedate.appels.size(), 1u);
        EXPECT_EQ(timedate.appels[0].usec, 950623509000000LL);
        EXPECT_EQ(annonces.clips, QStringList{refuse ? "HORLOGEPASBON" : "HORLOGEBON"});
    }
}

// A setter destroyed while timedated has not answered (the user is still at the
// password prompt) never calls back.
TEST_F(BusPrive, RegleurDetruitAvantLaReponseNeRappellePas) {
    bool rappele = false;
    {
        const auto regleur = CreeRegleurHorloge(adresse);
        regleur->Regle(InstantNist, [&](bool) { rappele = true; });
    }
    // The service answers in order: once a later request has its answer, the first one's
    // has come and gone.
    const auto autre = CreeRegleurHorloge(adresse);
    ASSERT_TRUE(Regle(*autre, InstantNist));
    ASSERT_EQ(timedate.appels.size(), 2u);
    EXPECT_FALSE(rappele);
}

#include "test_regleur.moc"
