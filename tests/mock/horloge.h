// The two clocks, set by the test. The monotonic clock moves with the wall clock unless the
// test sets the wall clock (`Regle`), as the system or the user would.
#pragma once

#include "base/horloge.h"

#include <ctime>

class HorlogeFausse : public Clock {
  public:
    HorlogeFausse() = default;
    explicit HorlogeFausse(QDateTime depart) : t(std::move(depart)) {}
    QDateTime t{QDate(2000, 3, 15), QTime(10, 0, 0)};
    qint64 ecart = 0; // monotonic - wall, in ms

    QDateTime now() const override { return t; }
    qint64 monotonicMs() const override { return t.toMSecsSinceEpoch() + ecart; }
    // The wall clock set by `secondes`; the monotonic clock does not move.
    void Regle(qint64 secondes) {
        t = t.addSecs(secondes);
        ecart -= secondes * 1000;
    }
};

// A monotonic reading that moves with the wall clock, for tests that never set it.
inline qint64 Mono(const QDateTime& t) {
    return t.toMSecsSinceEpoch();
}

// The test runs under the time zone given, put back afterwards.
struct FuseauHoraire {
    QByteArray avant = qgetenv("TZ");
    explicit FuseauHoraire(const char* tz) {
        qputenv("TZ", tz);
        tzset();
    }
    ~FuseauHoraire() {
        if (avant.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", avant);
        tzset();
    }
};
