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
    if (!m_bus.isConnected()) { // no session bus: no call is even made
        if (sansService) QTimer::singleShot(0, this, std::move(sansService));
        return;
    }
    auto* attente = new QDBusPendingCallWatcher(m_bus.asyncCall(appel, m_attenteMs), this);
    connect(attente, &QDBusPendingCallWatcher::finished, this,
            [sansService = std::move(sansService)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                if (QDBusPendingReply<uint>(*w).isError() && sansService) sansService();
            });
}
