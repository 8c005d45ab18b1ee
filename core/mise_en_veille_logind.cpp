#include "core/mise_en_veille_logind.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kChemin = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kNomBus = QStringLiteral("horavox-logind");
} // namespace

MiseEnVeilleLogind::MiseEnVeilleLogind(QString adresse, QObject* parent)
    : QObject(parent), m_adresse(std::move(adresse)) {}

MiseEnVeilleLogind::~MiseEnVeilleLogind() {
    if (!m_adresse.isEmpty()) QDBusConnection::disconnectFromBus(kNomBus);
}

void MiseEnVeilleLogind::Suit(std::function<void()> avant, std::function<void()> apres) {
    m_avant = std::move(avant);
    m_apres = std::move(apres);
    if (m_suivi) return;
    m_suivi = true;
    m_bus = m_adresse.isEmpty() ? QDBusConnection::systemBus()
                                : QDBusConnection::connectToBus(m_adresse, kNomBus);
    if (!m_bus.isConnected()) return; // no system bus: no notice of a suspend
    m_bus.connect(kService, kChemin, kManager, "PrepareForSleep", this, SLOT(SurVeille(bool)));
    PrendVerrou();
}

void MiseEnVeilleLogind::PrendVerrou() {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kChemin, kManager, "Inhibit");
    m.setArguments(
        {"sleep", "Horavox", tr("Noter la connexion en cours avant la mise en veille"), "delay"});
    auto* appel = new QDBusPendingCallWatcher(m_bus.asyncCall(m), this);
    connect(appel, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> r = *w;
        // Without logind, or refused, the notice still comes when there is one: the journal
        // is then written as the machine goes to sleep, without the system waiting for it.
        if (r.isValid() && !m_endormi) m_verrou = r.value();
    });
}

void MiseEnVeilleLogind::SurVeille(bool entre) {
    m_endormi = entre;
    if (entre) {
        if (m_avant) m_avant();
        m_verrou = QDBusUnixFileDescriptor(); // done: the system may sleep
        return;
    }
    if (!m_verrou.isValid()) PrendVerrou();
    if (m_apres) m_apres();
}
