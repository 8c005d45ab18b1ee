// The real notifications: org.freedesktop.Notifications on the session bus, called
// asynchronously; the reply's error, or none in time, is the fallback.
#pragma once

#include "ui/notifications.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <map>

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
    // The fallbacks run in the order the notifications were given, whatever order the bus
    // answers in: a later, graver warning is never replaced by an earlier one.
    struct Envoi {
        bool fini = false;
        std::function<void()> repli; // set once the call has failed
    };
    void Fini(quint64 numero, std::function<void()> repli);

    QDBusConnection m_bus;
    int m_attenteMs;
    quint64 m_prochain = 0;
    std::map<quint64, Envoi> m_envois; // the calls not yet answered, and those behind them
};

// The arguments of Notify (app_name … expire_timeout) for `n`: app_name "Horavox", the
// installed icon's name as app_icon, the state icon's pixels as the hint "image-data".
QVariantList ArgumentsNotify(const Notification& n);
