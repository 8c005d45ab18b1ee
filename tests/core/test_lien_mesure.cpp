// NetworkManager's metered device, read from python3-dbusmock's networkmanager template on a
// private system bus: the metered device is chosen, its `Metered` is followed as it changes,
// devices come and go, and NetworkManager's absence is an answer of its own.
#include "core/lien_mesure_nm.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString Python = QStringLiteral("/usr/bin/python3");
const QString kNM = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManager = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kAppareil = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
constexpr int kDelai = 30000;

class NetworkManagerBanc : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QProcess::execute(Python, {"-c", "import dbusmock"}) != 0)
            GTEST_SKIP() << "python3-dbusmock is not installed";
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted(10000)) << "dbus-daemon is not installed";
        ASSERT_TRUE(daemon.waitForReadyRead(kDelai));
        adresse = QString::fromUtf8(daemon.readLine()).trimmed();
        bus = QDBusConnection::connectToBus(adresse, "nm-banc");
        ASSERT_TRUE(bus.isConnected());
    }
    void TearDown() override {
        ArreteNM();
        QDBusConnection::disconnectFromBus("nm-banc");
        daemon.terminate();
        daemon.waitForFinished(10000);
    }

    void LanceNM() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", adresse);
        mock.setProcessEnvironment(env);
        mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mock.start(Python, {"-m", "dbusmock", "--system", "--template", "networkmanager"});
        ASSERT_TRUE(mock.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered(kNM).value(); }, 60000))
            << "the networkmanager template never came on the bus";
    }
    void ArreteNM() {
        if (mock.state() == QProcess::NotRunning) return;
        mock.terminate();
        mock.waitForFinished(10000);
    }
    // A call to the template's control interface; false when it failed.
    bool Mock(const QString& chemin, const QString& methode, const QVariantList& args) {
        QDBusMessage m = QDBusMessage::createMethodCall(kNM, chemin, kMock, methode);
        m.setArguments(args);
        const QDBusMessage r = bus.call(m, QDBus::Block, kDelai);
        EXPECT_NE(r.type(), QDBusMessage::ErrorMessage) << qPrintable(r.errorMessage());
        return r.type() != QDBusMessage::ErrorMessage;
    }
    // A device of interface `interface` (and `ip` as its IP interface), its Metered set;
    // its path.
    QString Appareil(const QString& nom, const QString& interface, const QString& ip, uint metered,
                     int etat = 100) {
        QDBusMessage m = QDBusMessage::createMethodCall(kNM, kManager, kMock, "AddEthernetDevice");
        m << nom << interface << etat;
        const QDBusMessage r = bus.call(m, QDBus::Block, kDelai);
        if (r.type() == QDBusMessage::ErrorMessage || r.arguments().isEmpty()) return {};
        const QString chemin = r.arguments().first().toString();
        Mock(chemin, "AddProperty", {kAppareil, "Metered", QVariant::fromValue(QDBusVariant(0u))});
        Proprietes(chemin, {{"IpInterface", ip}, {"Metered", metered}});
        return chemin;
    }
    // Changes a device's properties, with the signal NetworkManager sends.
    void Proprietes(const QString& chemin, const QVariantMap& p) {
        Mock(chemin, "UpdateProperties", {kAppareil, p});
    }
    void Metered(const QString& chemin, uint metered) {
        Proprietes(chemin, {{"Metered", metered}});
    }
    void Retire(const QString& chemin) {
        Mock(kManager, "RemoveObject", {chemin});
        Mock(kManager, "EmitSignal",
             {kNM, "DeviceRemoved", "o",
              QVariantList{QVariant::fromValue(QDBusObjectPath(chemin))}});
    }

    QTemporaryDir dossier;
    QProcess daemon, mock;
    QString adresse;
    QDBusConnection bus{QString()};
};

// What a LienMesureNM learns, each change once.
struct Suivi {
    LienMesureNM lien;
    QList<EtatLienMesure> changes;
    explicit Suivi(const QString& adresse) : lien(adresse) {
        lien.Suit([this] { changes << lien.Etat(); });
    }
    bool Attend(const EtatLienMesure& e) {
        return QTest::qWaitFor([&] { return lien.Etat() == e; }, kDelai);
    }
};

EtatLienMesure Connu(const QString& interface) {
    return {EtatLienMesure::Connu, interface};
}
const EtatLienMesure kAbsent{EtatLienMesure::Absent, {}};

} // namespace

TEST(LienMesureNM, ValeursDeMeteredQuiComptent) {
    // NM_METERED_UNKNOWN, YES, NO, GUESS_YES, GUESS_NO
    const bool attendu[] = {false, true, false, true, false};
    for (uint v = 0; v < 5; ++v)
        EXPECT_EQ(CompteMesure(v), attendu[v]) << v;
}

// The metered device is chosen among others, by its IP interface (a modem's control
// interface is not the one that carries bytes), and followed as its Metered changes.
TEST_F(NetworkManagerBanc, AppareilMesureChoisiEtSuivi) {
    LanceNM();
    Appareil("eth0", "eth0", "eth0", 2);
    const QString modem = Appareil("modem", "cdc-wdm0", "wwan0", 1);
    ASSERT_FALSE(modem.isEmpty());
    Suivi s(adresse);
    ASSERT_TRUE(s.Attend(Connu("wwan0")));
    EXPECT_EQ(s.changes, QList{Connu("wwan0")}) << "the first answer is told once";

    Metered(modem, 2);
    ASSERT_TRUE(s.Attend(Connu("")));
    Metered(modem, 3); // guessed from the device's kind (a phone's hotspot, a modem)
    ASSERT_TRUE(s.Attend(Connu("wwan0")));

    // A second metered device, active, is preferred to one that is not.
    Metered(modem, 1);
    Proprietes(modem, {{"State", 30u}});
    const QString partage = Appareil("partage", "usb0", "usb0", 1);
    ASSERT_TRUE(s.Attend(Connu("usb0")));
    Retire(partage);
    ASSERT_TRUE(s.Attend(Connu("wwan0")));
    Retire(modem);
    ASSERT_TRUE(s.Attend(Connu("")));
    EXPECT_EQ(s.changes, (QList{Connu("wwan0"), Connu(""), Connu("wwan0"), Connu("usb0"),
                                Connu("wwan0"), Connu("")}));
}

// Without NetworkManager on the bus: absent, told once; when it comes it is followed, and
// when it goes it is absent again.
TEST_F(NetworkManagerBanc, AbsentPuisPresentPuisParti) {
    Suivi s(adresse);
    ASSERT_TRUE(s.Attend(kAbsent));
    LanceNM();
    ASSERT_TRUE(s.Attend(Connu("")));
    Appareil("modem", "ttyUSB0", "ppp0", 1);
    ASSERT_TRUE(s.Attend(Connu("ppp0")));
    ArreteNM();
    ASSERT_TRUE(s.Attend(kAbsent));
    EXPECT_EQ(s.changes, (QList{kAbsent, Connu(""), Connu("ppp0"), kAbsent}));
}

// No system bus at all: absent, from the event loop, never in the middle of Suit.
TEST_F(NetworkManagerBanc, SansBusSysteme) {
    Suivi s("unix:path=" + dossier.filePath("aucun"));
    EXPECT_TRUE(s.changes.isEmpty());
    ASSERT_TRUE(s.Attend(kAbsent));
    EXPECT_EQ(s.changes, QList{kAbsent});
}
