// The desktop's notifications (the bubbles of the freedesktop notification service).
// Injectable, so that tests see what the program shows without a desktop.
#pragma once

#include <QString>
#include <functional>

struct Notification {
    QString titre;
    QString texte;
    QString icone;        // the state icon shown in the bubble ("TELEPUISE"…)
    bool urgente = false; // stays until read, where the service allows it
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    // Shows `n` without waiting for the desktop. When no notification service takes it (no
    // session bus, no service, an error or no answer in time), `sansService` runs later,
    // once, on the user-interface thread: the program shows its own message instead.
    virtual void Notifie(const Notification& n, std::function<void()> sansService) = 0;
};
