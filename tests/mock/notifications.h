// The desktop's notifications, seen by the test: every one is kept; with `service` false
// none is taken and the program's fallback runs, as with no notification service.
#pragma once

#include "ui/notifications.h"

#include <vector>

class NotificationsFausses : public Notifications {
  public:
    std::vector<Notification> montrees;
    bool service = true;

    void Notifie(const Notification& n, std::function<void()> sansService) override {
        if (!service) {
            sansService();
            return;
        }
        montrees.push_back(n);
    }
};
