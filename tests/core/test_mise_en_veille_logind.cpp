// logind's notice of a suspend, from python3-dbusmock's logind template on a private system
// bus: a delay lock held while awake, the program's step run before the machine sleeps and
// the lock given back after it, the wake told and the lock taken again.
#include "core/mise_en_veille_logind.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Python = QStringLiteral("/usr/bin/python3");
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kChemin = QStringLiteral("/org/freedesktop/login1");
constexpr int kDelai = 30000;

class LogindBanc : public ::testing::Test {
  protected:
    // Skips when the dbusmock module cannot be imported. It then starts a private dbus-daemon and
    // connects to it under the name "logind-banc". It starts the logind template on that bus, and
    // waits up to 60 s for the template's name to be registered.
    void SetUp() override {
        if (QProcess::execute(Python, {"-c", "import dbusmock"}) != 0)
            GTEST_SKIP() << "python3-dbusmock is not installed";
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted(10000)) << "dbus-daemon is not installed";
        ASSERT_TRUE(daemon.waitForReadyRead(kDelai));
        // With --print-address=1 the daemon writes its address on stdout as the first line, so the
        // first readable line is the bus address.
        adresse = QString::fromUtf8(daemon.readLine()).trimmed();
        bus = QDBusConnection::connectToBus(adresse, "logind-banc");
        ASSERT_TRUE(bus.isConnected());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The mock's --system option connects to the bus named here, so logind's name is owned on
        // this private daemon.
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", adresse);
        mock.setProcessEnvironment(env);
        mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mock.start(Python, {"-m", "dbusmock", "--system", "--template", "logind"});
        ASSERT_TRUE(mock.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered(kLogind).value(); }, 60000))
            << "the logind template never came on the bus";
    }
    void TearDown() override {
        // Only a mock still running is terminated. The named connection is dropped before its
        // daemon stops.
        if (mock.state() != QProcess::NotRunning) {
            mock.terminate();
            mock.waitForFinished(10000);
        }
        QDBusConnection::disconnectFromBus("logind-banc");
        daemon.terminate();
        daemon.waitForFinished(10000);
    }
    // The "who" of each inhibitor lock logind holds.
    QStringList Verrous() {
        // Returns one "what/who/mode" entry per inhibitor, such as "sleep/Horavox/delay". It
        // returns an empty list on an error reply or a reply with no arguments.
        const QDBusMessage r =
            bus.call(QDBusMessage::createMethodCall(kLogind, kChemin, kLogind + ".Manager",
                                                    "ListInhibitors"),
                     QDBus::Block, kDelai);
        QStringList qui;
        if (r.type() == QDBusMessage::ErrorMessage || r.arguments().isEmpty()) return qui;
        const QDBusArgument a = r.arguments().first().value<QDBusArgument>();
        a.beginArray();
        while (!a.atEnd()) {
            QString quoi, nom, pourquoi, mode;
            uint uid = 0, pid = 0;
            a.beginStructure();
            // The fields are read in the order of each array element: what, who, why, mode, uid,
            // pid. Only what, who and mode are kept.
            a >> quoi >> nom >> pourquoi >> mode >> uid >> pid;
            a.endStructure();
            qui << quoi + '/' + nom + '/' + mode;
        }
        a.endArray();
        return qui;
    }
    bool AttendVerrous(const QStringList& attendus) {
        // Polls, because the lock is taken or released asynchronously after the signal.
        return QTest::qWaitFor([&] { return Verrous() == attendus; }, kDelai);
    }
    void Annonce(bool entre) {
        QDBusMessage m = QDBusMessage::createMethodCall(kLogind, kChemin,
                                                        "org.freedesktop.DBus.Mock", "EmitSignal");
        // EmitSignal takes the interface, the signal name, its signature "b" and its arguments:
        // true announces the sleep, false the wake.
        m.setArguments({kLogind + ".Manager", "PrepareForSleep", "b", QVariantList{entre}});
        const QDBusMessage r = bus.call(m, QDBus::Block, kDelai);
        ASSERT_NE(r.type(), QDBusMessage::ErrorMessage) << qPrintable(r.errorMessage());
    }

    QProcess daemon, mock;
    QString adresse;
    // Holds an unconnected placeholder until SetUp assigns the private bus connection.
    QDBusConnection bus{QString()};
};

} // namespace

TEST_F(LogindBanc, VerrouJusquALaVeillePuisRepris) {
    MiseEnVeilleLogind veille(adresse);
    int avant = 0, apres = 0;
    QStringList verrousAvant;
    veille.Suit(
        [&] {
            ++avant;
            verrousAvant = Verrous(); // the system still waits while the step runs
        },
        [&] { ++apres; });
    // One delay lock on sleep, held by the program, is expected while awake.
    const QStringList tenu{"sleep/Horavox/delay"};
    ASSERT_TRUE(AttendVerrous(tenu)) << Verrous().join(',').toStdString();

    Annonce(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return avant == 1; }, kDelai)) << "no notice of sleep";
    EXPECT_EQ(verrousAvant, tenu);
    // Once the step has run the lock must be gone, which lets the sleep go ahead.
    EXPECT_TRUE(AttendVerrous({})) << "the lock was kept through the sleep";
    // The wake step must not run before the false notice arrives.
    EXPECT_EQ(apres, 0);

    Annonce(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return apres == 1; }, kDelai)) << "no notice of the wake";
    EXPECT_TRUE(AttendVerrous(tenu)) << "the lock was not taken again";
    EXPECT_EQ(avant, 1);
}
