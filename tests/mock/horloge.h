// The clock, set by the test.
#pragma once

#include "base/horloge.h"

class HorlogeFausse : public Clock {
  public:
    HorlogeFausse() = default;
    explicit HorlogeFausse(QDateTime depart) : t(std::move(depart)) {}
    QDateTime t{QDate(2000, 3, 15), QTime(10, 0, 0)};
    QDateTime now() const override { return t; }
};
