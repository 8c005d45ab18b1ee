// The real notifications: org.freedesktop.Notifications on the session bus, called
// asynchronously; the reply's error, or none in time, is the fallback.
#pragma once

#include "ui/notifications.h"

#include <QDBusConnection>
#include <QObject>

class NotificationsBureau : public QObject, public Notifications {
    Q_OBJECT
  public:
    static constexpr int kAttenteMs = 10000; // a service that does not answer by then is none

    // `bus`: where the service is looked for (the session bus by default); `attenteMs`: how
    // long its answer is waited for.
    explicit NotificationsBureau(QDBusConnection bus = QDBusConnection::sessionBus(),
                                 int attenteMs = kAttenteMs, QObject* parent = nullptr);
    void Notifie(const Notification& n, std::function<void()> sansService) override;

  private:
    QDBusConnection m_bus;
    int m_attenteMs;
};

// The arguments of Notify (app_name … expire_timeout) for `n`: app_name "Horavox", the
// installed icon's name as app_icon, the state icon's pixels as the hint "image-data".
QVariantList ArgumentsNotify(const Notification& n);
