// A StatusNotifierWatcher for the tests: stands for a desktop's notification area on
// the session bus, prints "inscrit SERVICE" for every item that registers, and ends on
// SIGTERM. Usage: veilleur_sni
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <csignal>
#include <cstdio>

class Veilleur : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ Hote)
    Q_PROPERTY(int ProtocolVersion READ Version)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ Elements)
  public:
    bool Hote() const { return true; }
    int Version() const { return 0; }
    QStringList Elements() const { return m_elements; }

  public slots:
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& m) {
        // An item may give its bus name or only an object path.
        const QString nom = service.startsWith('/') ? m.service() : service;
        m_elements << nom;
        std::printf("inscrit %s\n", qPrintable(nom));
        std::fflush(stdout);
    }
    void RegisterStatusNotifierHost(const QString&) {}

  private:
    QStringList m_elements;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    Veilleur v;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject("/StatusNotifierWatcher", &v,
                            QDBusConnection::ExportAllSlots |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerService("org.kde.StatusNotifierWatcher")) {
        std::fputs("veilleur_sni : le bus de session ne répond pas\n", stderr);
        return 1;
    }
    std::puts("pret");
    std::fflush(stdout);
    return app.exec();
}

#include "veilleur_sni.moc"
