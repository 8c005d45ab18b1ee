/*
 * Sends each notification as an asynchronous Notify call on the given bus, and turns a failed call
 * or a missing bus into the caller's fallback. Each call gets a sequence number and an entry in
 * m_envois. A reply marks its entry done, and Fini releases fallbacks only from the front of the
 * map, so they run in the order the notifications were given. ArgumentsNotify builds the call's
 * eight arguments and attaches the state icon as pixels.
 */
#include "ui/notifications_bureau.h"

#include "ui/entree_notification.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QTimer>

namespace {

constexpr int kTailleImage = 64;

// The hint "image-data" (iiibiiay): straight RGBA, 8 bits a channel.
QDBusArgument ImageDBus(const QIcon& icone) {
    const QImage i =
        icone.pixmap(kTailleImage, kTailleImage).toImage().convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument a;
    a.beginStructure();
    // Width, height, rowstride, has-alpha, 8 bits a sample and 4 channels, then the pixels; a
    // 64×64 pixmap gives a rowstride of 256 and 16384 bytes.
    a << i.width() << i.height() << int(i.bytesPerLine()) << true << 8 << 4
      << QByteArray(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
    a.endStructure();
    return a;
}

} // namespace

QVariantList ArgumentsNotify(const Notification& n) {
    QVariantMap indications{{"desktop-entry", QStringLiteral("horavox")},
                            {"urgency", QVariant::fromValue(uchar(n.urgente ? 2 : 1))}};
    if (const QIcon icone = IconeEtat(n.icone); !icone.isNull())
        indications.insert("image-data", QVariant::fromValue(ImageDBus(icone)));
    // replaces_id 0 asks for a new bubble; expire_timeout -1 leaves the duration to the server.
    return {QStringLiteral("Horavox"),
            0u,
            QStringLiteral("horavox"),
            n.titre,
            n.texte,
            QStringList(),
            indications,
            -1};
}

NotificationsBureau::NotificationsBureau(QDBusConnection bus, int attenteMs, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_attenteMs(attenteMs) {}

void NotificationsBureau::Notifie(const Notification& n, std::function<void()> sansService) {
    QDBusMessage appel = QDBusMessage::createMethodCall("org.freedesktop.Notifications",
                                                        "/org/freedesktop/Notifications",
                                                        "org.freedesktop.Notifications", "Notify");
    appel.setArguments(ArgumentsNotify(n));
    const quint64 numero = m_prochain++;
    // The entry exists, not done, before any reply, so a quicker later call cannot release its
    // fallback ahead of this one.
    m_envois[numero];
    if (!m_bus.isConnected()) { // no session bus: no call is even made
        // Queued, so that the fallback runs later as the interface promises, never inside Notifie.
        QTimer::singleShot(0, this, [this, numero, repli = std::move(sansService)]() mutable {
            Fini(numero, std::move(repli));
        });
        return;
    }
    auto* attente = new QDBusPendingCallWatcher(m_bus.asyncCall(appel, m_attenteMs), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this,
            [this, numero, repli = std::move(sansService)](QDBusPendingCallWatcher* w) mutable {
                w->deleteLater();
                // A timeout also comes back as an error reply and gives the fallback; a success
                // passes nullptr, so the entry drains doing nothing.
                const bool echec = QDBusPendingReply<uint>(*w).isError();
                Fini(numero, echec ? std::move(repli) : nullptr);
            });
}

void NotificationsBureau::Fini(quint64 numero, std::function<void()> repli) {
    const auto e = m_envois.find(numero);
    if (e == m_envois.end()) return; // already answered
    e->second = {true, std::move(repli)};
    // Example: calls 0 and 1 are pending and 1 fails first; its fallback waits until 0 answers,
    // then both run, 0's before 1's.
    while (!m_envois.empty() && m_envois.begin()->second.fini) {
        // Moved out and erased before the call, so the map is consistent if the fallback reaches
        // this object again.
        const std::function<void()> suivant = std::move(m_envois.begin()->second.repli);
        m_envois.erase(m_envois.begin());
        if (suivant) suivant();
    }
}
