// The current time, injectable so that tests drive the monitor second by second. Two
// clocks: the wall clock, which anyone may set, dates things and says which tariff period
// a second falls in; the monotonic clock, which nobody sets and which keeps counting
// through a suspend, measures how long a connection lasts.
#pragma once

#include <QDateTime>
#include <time.h>

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds of CLOCK_BOOTTIME: only differences between two readings mean anything.
    virtual qint64 monotonicMs() const = 0;
};

class SystemClock : public Clock {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override {
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
    }
};
