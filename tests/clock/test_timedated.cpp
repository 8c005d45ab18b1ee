// The system's own time synchronisation, read from python3-dbusmock's timedated on a
// private system bus: while it keeps the clock nothing is set and the user is told; when
// it does not, the clock is set through it as before. The machine's clock is never touched.
#include "mock/temps_internet.h"
#include "outils.h"
#include "settings/magasin.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Absolute interpreter path; the same one is used for the module check and for launching the mock.
const QString Python = QStringLiteral("/usr/bin/python3");

// Each test gets its own private bus daemon in a temporary folder, with a timedated template from
// python3-dbusmock started on it.
class TimedatedBanc : public ::testing::Test {
  protected:
    // Skips, rather than fails, when the dbusmock module cannot be imported.
    void SetUp() override {
        Appli();
        if (QProcess::execute(Python, {"-c", "import dbusmock"}) != 0)
            GTEST_SKIP() << "python3-dbusmock is not installed";
        adresse = LanceBusPrive(daemon, dossier.path());
        ASSERT_FALSE(adresse.isEmpty());
        // A named connection, so TearDown can drop it by that name.
        bus = QDBusConnection::connectToBus(adresse, "timedated-test");
        ASSERT_TRUE(bus.isConnected());
    }
    // The mock is stopped before the connection and daemon it talks through are taken down.
    void TearDown() override {
        if (mock.state() != QProcess::NotRunning) {
            mock.terminate();
            mock.waitForFinished(10000);
        }
        QDBusConnection::disconnectFromBus("timedated-test");
        daemon.terminate();
        daemon.waitForFinished(5000);
    }

    // timedated's template, with synchronisation on or off, the calls logged.
    void LanceTimedated(bool ntp) {
        // The mock's --system bus is redirected to the private daemon, so the template never
        // reaches the real system bus.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", adresse);
        mock.setProcessEnvironment(env);
        mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // -l logs each method call to a file that Appels reads back, and -p sets the template's
        // NTP property to the value under test.
        mock.start(Python, {"-m", "dbusmock", "--system", "--template", "timedated", "-l",
                            dossier.filePath("appels.log"), "-p",
                            ntp ? R"({"NTP": true})" : R"({"NTP": false})"});
        ASSERT_TRUE(mock.waitForStarted(10000));
        // The template takes a while to register its name, so this polls the bus for up to 60 s.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return bus.interface()->isServiceRegistered("org.freedesktop.timedate1").value();
            },
            60000))
            << "timedated's template never came on the bus";
    }
    // Stops the template; true once its name has left the bus.
    bool ArreteTimedated() {
        mock.terminate();
        mock.waitForFinished(10000);
        // Waiting for the name to leave the bus lets the next loop pass register it again, and
        // lets the absent-service case find nobody.
        return QTest::qWaitFor(
            [&] {
                return !bus.interface()->isServiceRegistered("org.freedesktop.timedate1").value();
            },
            30000);
    }
    // Empty when the log does not exist yet, so a check for "SetTime" then finds nothing.
    QString Appels() {
        QFile f(dossier.filePath("appels.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dossier;
    QProcess daemon, mock;
    QString adresse;
    // Left unconnected until SetUp replaces it with the private-bus connection.
    QDBusConnection bus{QString()};
};

} // namespace

// NTP true maps to Synchronisee and false to Arretee.
TEST_F(TimedatedBanc, SynchronisationLueSurLeBus) {
    for (const bool ntp : {true, false}) {
        SCOPED_TRACE(ntp);
        LanceTimedated(ntp);
        const auto regleur = CreeRegleurHorloge(adresse);
        std::optional<SynchroSysteme> s;
        regleur->Synchro([&](SynchroSysteme r) { s = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.has_value(); }, 30000));
        EXPECT_EQ(*s, ntp ? SynchroSysteme::Synchronisee : SynchroSysteme::Arretee);
        // Stopped each pass, so the loop below finds the bus empty.
        ASSERT_TRUE(ArreteTimedated());
    }
    // Nobody on the bus, or no bus at all: unknown, and the setting goes its old way.
    for (const QString& a : {adresse, "unix:path=" + dossier.filePath("aucun")}) {
        // Runs once against the live bus with no timedated and once against a socket path that
        // does not exist; both are expected to report Inconnue.
        const auto regleur = CreeRegleurHorloge(a);
        std::optional<SynchroSysteme> s;
        regleur->Synchro([&](SynchroSysteme r) { s = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return s.has_value(); }, 30000));
        EXPECT_EQ(*s, SynchroSysteme::Inconnue);
    }
}

// With NTP on, no internet request is made and the user gets one message instead. With it off, the
// fake request is read and SetTime is called as usual. Both cases announce HORLOGEBON.
TEST_F(TimedatedBanc, MiseAHeureSelonLaSynchronisationDuSysteme) {
    for (const bool ntp : {true, false}) {
        SCOPED_TRACE(ntp);
        LanceTimedated(ntp);
        const auto regleur = CreeRegleurHorloge(adresse);
        QTemporaryDir d;
        Magasin magasin(d.filePath("Horavox.ini"));
        magasin.Ecrit("Options", "ServeurHeure", ServiceDaytime);
        RequeteFausse requete(LigneNist);
        Annonces annonces;
        Entourage entourage;
        MiseAHeureInternet m(magasin, requete, *regleur, entourage.dialogues, entourage.horloge,
                             annonces.Fonction());
        QSignalSpy messages(&m, &MiseAHeureInternet::message);
        m.MiseAHeure();
        // Allows 60 s, since the mock answers over its own process.
        ASSERT_TRUE(AttendFin(m, 60000));
        if (ntp) {
            EXPECT_EQ(requete.demandes, 0);
            EXPECT_FALSE(Appels().contains("SetTime")) << qPrintable(Appels());
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0][0].toString().contains("déjà tenue à l'heure par le système"));
            EXPECT_EQ(annonces.clips, QStringList{"HORLOGEBON"});
        } else {
            EXPECT_EQ(requete.demandes, 1);
            // The logged call shows usec 950623509000000, relative False and interactive True,
            // matching the instant read from the fake daytime line.
            EXPECT_TRUE(Appels().contains("SetTime 950623509000000 False True"))
                << qPrintable(Appels());
            EXPECT_TRUE(messages.isEmpty());
            EXPECT_EQ(annonces.clips, QStringList{"HORLOGEBON"});
        }
        ASSERT_TRUE(ArreteTimedated());
    }
}
