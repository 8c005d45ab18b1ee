// NetworkManager as the tests set it: python3-dbusmock's networkmanager template on a bus
// of its own (dbus-daemon), with devices added, changed and removed, its calls made to fail,
// and the service stopped and started again.
#pragma once

#include "core/lien_mesure.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const EtatLienMesure& e, std::ostream* os) {
    static const char* const quoi[] = {"Inconnu", "Absent", "Connu"};
    *os << quoi[e.quoi] << " \"" << e.interface.toStdString() << '"';
}

class NetworkManagerFaux {
  public:
    static constexpr int kDelai = 30000;
    inline static const QString kNM = QStringLiteral("org.freedesktop.NetworkManager");
    inline static const QString kManager = QStringLiteral("/org/freedesktop/NetworkManager");
    inline static const QString kAppareil = QStringLiteral("org.freedesktop.NetworkManager.Device");
    inline static const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

    NetworkManagerFaux() = default;
    NetworkManagerFaux(const NetworkManagerFaux&) = delete;
    NetworkManagerFaux& operator=(const NetworkManagerFaux&) = delete;
    ~NetworkManagerFaux() {
        Arrete();
        if (m_connecte) QDBusConnection::disconnectFromBus(kConnexion);
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }

    static bool Installe() { return QProcess::execute(kPython, {"-c", "import dbusmock"}) == 0; }
    // Starts the bus; empty, or what failed.
    QString OuvreBus() {
        // A socket in the file system: the same for every network namespace.
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1",
                                       "--address=unix:path=" + m_dossier.filePath("bus")});
        if (!m_daemon.waitForStarted(10000)) return "dbus-daemon is not installed";
        if (!m_daemon.waitForReadyRead(kDelai)) return "dbus-daemon gave no address";
        adresse = QString::fromUtf8(m_daemon.readLine()).trimmed();
        bus = QDBusConnection::connectToBus(adresse, kConnexion);
        m_connecte = true;
        return bus.isConnected() ? QString() : "the test's bus cannot be reached";
    }

    // NetworkManager comes on the bus, with no device.
    void Lance() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SYSTEM_BUS_ADDRESS", adresse);
        m_mock.setProcessEnvironment(env);
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_mock.setStandardOutputFile(QProcess::nullDevice());
        m_mock.start(kPython, {"-m", "dbusmock", "--system", "--template", "networkmanager"});
        ASSERT_TRUE(m_mock.waitForStarted(10000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bus.interface()->isServiceRegistered(kNM).value(); }, 60000))
            << "the networkmanager template never came on the bus";
    }
    void Arrete() {
        if (m_mock.state() == QProcess::NotRunning) return;
        m_mock.terminate();
        m_mock.waitForFinished(10000);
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

    // The device stays listed, but asking for its properties fails.
    void ProprietesEnPanne(const QString& chemin) {
        Mock(kManager, "RemoveObject", {chemin});
        Mock(kManager, "AddObject",
             {chemin, "org.freedesktop.NetworkManager.Panne", QVariantMap(), QVariantList()});
    }
    // Asking for the devices fails, as a NetworkManager that is starting or stopping answers.
    void ListeEnPanne() {
        Mock(kManager, "AddMethod",
             {QString(), "GetDevices", QString(), "ao",
              "raise dbus.exceptions.DBusException('en panne', "
              "name='org.freedesktop.NetworkManager.Failed')"});
    }
    // The devices listed again, without a signal.
    void ListeRetablie() {
        Mock(kManager, "AddMethod",
             {QString(), "GetDevices", QString(), "ao",
              "ret = [k for k in objects.keys() if '/Devices' in k]"});
    }
    // Any device's signal: NetworkManager's client reads the devices again.
    void Signale() {
        Mock(kManager, "EmitSignal",
             {kNM, "DeviceAdded", "o",
              QVariantList{QVariant::fromValue(QDBusObjectPath(kManager + "/Devices/aucun"))}});
    }
    // How many times the devices were asked for.
    int Listes() {
        QDBusMessage m =
            QDBusMessage::createMethodCall(kNM, kManager, kMock, QStringLiteral("GetMethodCalls"));
        m << QStringLiteral("GetDevices");
        const QDBusMessage r = bus.call(m, QDBus::Block, kDelai);
        if (r.type() == QDBusMessage::ErrorMessage || r.arguments().isEmpty()) return -1;
        return Compte(r.arguments().first().value<QDBusArgument>());
    }

    QString adresse;
    QDBusConnection bus{QString()};

  private:
    // The calls of a(tav): their time and arguments.
    static int Compte(const QDBusArgument& a) {
        int n = 0;
        a.beginArray();
        while (!a.atEnd()) {
            a.beginStructure();
            qulonglong quand = 0;
            QVariantList args;
            a >> quand >> args;
            a.endStructure();
            ++n;
        }
        a.endArray();
        return n;
    }

    inline static const QString kPython = QStringLiteral("/usr/bin/python3");
    inline static const QString kConnexion = QStringLiteral("nm-banc");
    QTemporaryDir m_dossier;
    QProcess m_daemon, m_mock;
    bool m_connecte = false;
};
