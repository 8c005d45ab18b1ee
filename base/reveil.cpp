#include "base/reveil.h"

#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

struct ReveilSysteme::Interne {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notificateur;
    QTimer minuterie; // where the timerfd cannot be had or armed
};

ReveilSysteme::ReveilSysteme() : m(std::make_unique<Interne>()) {
    m->minuterie.setSingleShot(true);
    m->minuterie.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m->minuterie, &QTimer::timeout, [this] { Sonne(); });
    m->fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m->fd < 0) return;
    m->notificateur = std::make_unique<QSocketNotifier>(m->fd, QSocketNotifier::Read);
    QObject::connect(m->notificateur.get(), &QSocketNotifier::activated, [this] { Lit(); });
}

ReveilSysteme::~ReveilSysteme() {
    m->notificateur.reset();
    if (m->fd >= 0) ::close(m->fd);
}

void ReveilSysteme::ArmeA(const QDateTime& instant) {
    const qint64 maintenant = QDateTime::currentMSecsSinceEpoch();
    const qint64 cible =
        std::clamp(instant.toMSecsSinceEpoch(), maintenant, maintenant + kAttenteMaxMs);
    m->minuterie.stop();
    // An absolute instant on the wall clock; cancelled, and so rung, when the clock is set.
    itimerspec quand{};
    quand.it_value.tv_sec = cible / 1000;
    quand.it_value.tv_nsec = cible % 1000 * 1'000'000 + 1; // never 0: that would disarm
    if (m->fd < 0 ||
        ::timerfd_settime(m->fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &quand, nullptr) < 0)
        m->minuterie.start(int(cible - maintenant));
}

void ReveilSysteme::Arrete() {
    m->minuterie.stop();
    const itimerspec rien{};
    if (m->fd >= 0) ::timerfd_settime(m->fd, 0, &rien, nullptr);
}

// The instant came (the read gives the count), or the clock was set (ECANCELED).
void ReveilSysteme::Lit() {
    std::uint64_t fois = 0;
    const ssize_t n = ::read(m->fd, &fois, sizeof fois);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    Sonne();
}
