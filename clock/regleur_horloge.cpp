/*
 * Sets the system clock and asks whether the system keeps it. The setter made without an address
 * first tries clock_settime and falls back to timedated's SetTime on the system bus. The setter
 * made with an address talks only to timedated on that bus. Every D-Bus call is asynchronous and
 * its watcher is a child of m_parent, so a call still pending when the setter is destroyed is
 * deleted with it and its `fin` never runs.
 */
#include "clock/regleur_horloge.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QUuid>
#include <ctime>

namespace {

// An authorisation typed by the user takes time; timedated itself allows for it.
constexpr int DelaiDBusMs = 120000;
// timedated is started by the bus at the first call.
constexpr int DelaiSynchroMs = 10000;

const QString kTimedate1 = QStringLiteral("org.freedesktop.timedate1");
const QString kCheminTimedate1 = QStringLiteral("/org/freedesktop/timedate1");

// An error reply, an empty reply, or an NTP property that is missing or not boolean gives
// Inconnue. NTP false gives Arretee. Otherwise NTPSynchronized, read as false when missing,
// chooses between Synchronisee and Active.
SynchroSysteme LitSynchro(const QDBusMessage& reponse) {
    if (reponse.type() != QDBusMessage::ReplyMessage || reponse.arguments().isEmpty())
        return SynchroSysteme::Inconnue;
    const QVariantMap p = qdbus_cast<QVariantMap>(reponse.arguments().constFirst());
    const QVariant ntp = p.value("NTP"), synchro = p.value("NTPSynchronized");
    if (ntp.metaType().id() != QMetaType::Bool) return SynchroSysteme::Inconnue;
    if (!ntp.toBool()) return SynchroSysteme::Arretee;
    return synchro.toBool() ? SynchroSysteme::Synchronisee : SynchroSysteme::Active;
}

bool RegleNoyau(const QDateTime& utc) {
    const qint64 ms = utc.toMSecsSinceEpoch();
    // Epoch milliseconds are split into seconds and nanoseconds: 1700000000123 gives 1700000000 s
    // and 123000000 ns.
    const timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

class RegleurSysteme : public RegleurHorloge {
  public:
    RegleurSysteme(bool noyau, QString adresseBus)
        : m_noyau(noyau), m_adresseBus(std::move(adresseBus)) {}

    ~RegleurSysteme() override {
        if (!m_nomConnexion.isEmpty()) QDBusConnection::disconnectFromBus(m_nomConnexion);
    }

    void Synchro(std::function<void(SynchroSysteme)> fin) override {
        const QDBusConnection bus = Bus();
        // Without a bus, `fin` is called at once, before Synchro returns.
        if (!bus.isConnected()) return fin(SynchroSysteme::Inconnue);
        QDBusMessage appel = QDBusMessage::createMethodCall(
            kTimedate1, kCheminTimedate1, "org.freedesktop.DBus.Properties", "GetAll");
        appel << kTimedate1;
        auto* attente =
            new QDBusPendingCallWatcher(bus.asyncCall(appel, DelaiSynchroMs), &m_parent);
        QObject::connect(attente, &QDBusPendingCallWatcher::finished, &m_parent,
                         [fin = std::move(fin)](QDBusPendingCallWatcher* w) {
                             // deleteLater, not delete: the watcher is still emitting its own
                             // signal.
                             w->deleteLater();
                             fin(LitSynchro(w->reply()));
                         });
    }

    void Regle(const QDateTime& utc, std::function<void(bool)> fin) override {
        if (!utc.isValid()) return fin(false);
        // A failed clock_settime falls through to timedated instead of reporting a refusal.
        if (m_noyau && RegleNoyau(utc)) return fin(true);
        const QDBusConnection bus = Bus();
        if (!bus.isConnected()) return fin(false);
        QDBusMessage appel =
            QDBusMessage::createMethodCall(kTimedate1, kCheminTimedate1, kTimedate1, "SetTime");
        // SetTime takes microseconds since the epoch, then relative (false means an absolute
        // time), then whether the user may be asked.
        appel << qint64(utc.toMSecsSinceEpoch()) * 1000 << false << true;
        appel.setInteractiveAuthorizationAllowed(true);
        auto* attente = new QDBusPendingCallWatcher(bus.asyncCall(appel, DelaiDBusMs), &m_parent);
        QObject::connect(attente, &QDBusPendingCallWatcher::finished, &m_parent,
                         [fin = std::move(fin)](QDBusPendingCallWatcher* w) {
                             w->deleteLater();
                             // Any D-Bus error counts as a refusal, whether it is a refused
                             // authorisation or the DelaiDBusMs timeout.
                             fin(!w->isError());
                         });
    }

  private:
    QDBusConnection Bus() {
        if (m_adresseBus.isEmpty()) return QDBusConnection::systemBus();
        // The name is made once, so later calls reuse one named connection, which the destructor
        // closes.
        if (m_nomConnexion.isEmpty())
            m_nomConnexion = "horavox-horloge-" + QUuid::createUuid().toString(QUuid::Id128);
        return QDBusConnection::connectToBus(m_adresseBus, m_nomConnexion);
    }

    bool m_noyau;
    QString m_adresseBus;
    QString m_nomConnexion;
    QObject m_parent; // owns the calls still waiting: none answers after destruction
};

} // namespace

std::unique_ptr<RegleurHorloge> CreeRegleurHorloge() {
    return std::make_unique<RegleurSysteme>(true, QString());
}

std::unique_ptr<RegleurHorloge> CreeRegleurHorloge(const QString& adresseBus) {
    return std::make_unique<RegleurSysteme>(false, adresseBus);
}
