#include "core/lien_mesure_nm.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kChemin = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kAppareil = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kProprietes = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr unsigned kActive = 100; // NM_DEVICE_STATE_ACTIVATED
constexpr int kPremierDelaiMs = 1000, kDernierDelaiMs = 60'000;

// A question that never starts NetworkManager: its absence is an answer.
QDBusMessage Question(const QString& chemin, const QString& interface, const QString& methode) {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, chemin, interface, methode);
    m.setAutoStartService(false);
    return m;
}

// A call that failed because NetworkManager is not on the bus, or the bus is gone.
bool Parti(const QDBusError& e) {
    return e.type() == QDBusError::ServiceUnknown || e.type() == QDBusError::Disconnected ||
           e.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

bool Pertinent(const QVariantMap& changees) {
    for (const char* cle : {"Metered", "IpInterface", "Interface", "State"})
        if (changees.contains(QLatin1String(cle))) return true;
    return false;
}

} // namespace

// One reading of the devices: their properties, in the manager's order, as they come back.
struct LienMesureNM::Lecture {
    unsigned tour = 0;
    int attendues = 0;
    std::vector<QVariantMap> appareils;
    std::optional<ReponseNM::Quoi> echec; // a device's properties could not be read
};

LienMesureNM::LienMesureNM(QString adresse, QObject* parent)
    : QObject(parent), m_adresse(std::move(adresse)) {}

LienMesureNM::~LienMesureNM() {
    if (!m_adresse.isEmpty() && !m_bus.name().isEmpty())
        QDBusConnection::disconnectFromBus(m_bus.name());
}

void LienMesureNM::Suit(std::function<void()> change) {
    if (m_change) return;
    m_change = change ? std::move(change) : [] {};
    Ecoute();
}

void LienMesureNM::Ecoute() {
    m_bus = m_adresse.isEmpty()
                ? QDBusConnection::systemBus()
                : QDBusConnection::connectToBus(
                      m_adresse, QStringLiteral("horavox-nm-%1").arg(quintptr(this), 0, 16));
    if (!m_bus.isConnected()) { // told from the event loop, as an answer would be
        QTimer::singleShot(0, this, [this] { Change({EtatLienMesure::Absent, {}}); });
        return;
    }
    m_reessai = new QTimer(this);
    m_reessai->setSingleShot(true);
    connect(m_reessai, &QTimer::timeout, this, &LienMesureNM::Relit);
    m_bus.connect(kService, kChemin, kService, "DeviceAdded", this, SLOT(Relit()));
    m_bus.connect(kService, kChemin, kService, "DeviceRemoved", this, SLOT(Relit()));
    m_bus.connect(kService, QString(), kAppareil, "StateChanged", this, SLOT(Relit()));
    // Only the devices' properties: an access point's strength changes every few seconds.
    m_bus.connect(kService, QString(), kProprietes, "PropertiesChanged", {kAppareil}, QString(),
                  this, SLOT(SurProprietes(QString, QVariantMap, QStringList)));
    // NetworkManager before 1.32 also sent its own signal of the same name.
    m_bus.connect(kService, QString(), kAppareil, "PropertiesChanged", this,
                  SLOT(SurProprietesAnciennes(QVariantMap)));
    m_service =
        new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_service, &QDBusServiceWatcher::serviceOwnerChanged, this, &LienMesureNM::Relit);
    Relit();
}

void LienMesureNM::SurProprietes(const QString& interface, const QVariantMap& changees,
                                 const QStringList& perimees) {
    if (interface == kAppareil && (Pertinent(changees) || !perimees.isEmpty())) Relit();
}

void LienMesureNM::SurProprietesAnciennes(const QVariantMap& changees) {
    if (Pertinent(changees)) Relit();
}

// A burst of signals makes one reading, from the event loop.
void LienMesureNM::Relit() {
    if (m_relectureDue) return;
    m_relectureDue = true;
    m_reessai->stop();
    QTimer::singleShot(0, this, [this] {
        m_relectureDue = false;
        const unsigned tour = ++m_tour;
        auto* appel = new QDBusPendingCallWatcher(
            m_bus.asyncCall(Question(kChemin, kService, "GetDevices")), this);
        connect(appel, &QDBusPendingCallWatcher::finished, this,
                [this, tour](QDBusPendingCallWatcher* a) { LitAppareils(a, tour); });
    });
}

void LienMesureNM::LitAppareils(QDBusPendingCallWatcher* appel, unsigned tour) {
    appel->deleteLater();
    if (tour != m_tour) return;
    const QDBusPendingReply<QList<QDBusObjectPath>> reponse = *appel;
    if (reponse.isError()) {
        Repond({Parti(reponse.error()) ? ReponseNM::Parti : ReponseNM::Echec, {}});
        return;
    }
    const QList<QDBusObjectPath> chemins = reponse.value();
    auto lecture = std::make_shared<Lecture>();
    lecture->tour = tour;
    lecture->attendues = int(chemins.size());
    lecture->appareils.resize(chemins.size());
    if (chemins.isEmpty()) Conclut(lecture);
    for (qsizetype i = 0; i < chemins.size(); ++i) {
        QDBusMessage q = Question(chemins[i].path(), kProprietes, "GetAll");
        q << kAppareil;
        auto* a = new QDBusPendingCallWatcher(m_bus.asyncCall(q), this);
        connect(a, &QDBusPendingCallWatcher::finished, this,
                [this, lecture, i](QDBusPendingCallWatcher* a) {
                    a->deleteLater();
                    const QDBusPendingReply<QVariantMap> r = *a;
                    if (!r.isError())
                        lecture->appareils[size_t(i)] = r.value();
                    else if (Parti(r.error()))
                        lecture->echec = ReponseNM::Parti;
                    else if (!lecture->echec)
                        lecture->echec = ReponseNM::Echec;
                    if (--lecture->attendues == 0) Conclut(lecture);
                });
    }
}

// The first metered device that is active, else the first metered one; its IP interface
// (a modem's wwan0 or ppp0), or its own when it has none yet.
void LienMesureNM::Conclut(const std::shared_ptr<Lecture>& l) {
    if (l->tour != m_tour) return;
    if (l->echec) { // a device left out might be the metered one
        Repond({*l->echec, {}});
        return;
    }
    const QVariantMap* choisi = nullptr;
    for (const QVariantMap& a : l->appareils) {
        if (!CompteMesure(a.value("Metered").toUInt())) continue;
        if (!choisi ||
            (a.value("State").toUInt() == kActive && choisi->value("State").toUInt() != kActive))
            choisi = &a;
    }
    QString nom;
    if (choisi) {
        nom = choisi->value("IpInterface").toString();
        if (nom.isEmpty()) nom = choisi->value("Interface").toString();
    }
    Repond({ReponseNM::Appareils, nom});
}

// A failed reading is made again later: NetworkManager may answer without a signal. Gone
// from the bus, it is read again when it comes back.
void LienMesureNM::Repond(const ReponseNM& r) {
    if (r.quoi == ReponseNM::Echec) {
        m_delaiMs = std::clamp(m_delaiMs * 2, kPremierDelaiMs, kDernierDelaiMs);
        m_reessai->start(m_delaiMs);
    } else {
        m_delaiMs = 0;
    }
    Change(EtatApres(m_etat, r));
}

void LienMesureNM::Change(EtatLienMesure etat) {
    if (etat == m_etat) return;
    m_etat = std::move(etat);
    if (m_change) m_change();
}
