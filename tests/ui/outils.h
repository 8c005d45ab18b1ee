// What the window tests share: the fakes of the seams, and the helper that acts on a modal
// window from inside its loop.
#pragma once

#include "mock/capture.h"
#include "mock/dialogues.h"
#include "mock/horloge.h"
#include "mock/sonde.h"
#include "mock/sortie_audio.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs `action` on the next modal window (or pop-up menu) to open, from inside its loop.
inline void SurModal(std::function<void(QWidget*)> action) {
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, action] {
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        action(w);
    });
    t->start();
}
