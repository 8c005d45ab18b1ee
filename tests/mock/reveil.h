// The idle timer: holds what the program armed; the test rings it when its clock gets there.
#pragma once

#include "base/reveil.h"

#include <optional>

class ReveilFaux : public Reveil {
  public:
    std::optional<QDateTime> arme; // the instant armed, none when stopped
    int armements = 0;
    void ArmeA(const QDateTime& instant) override {
        arme = instant;
        ++armements;
    }
    void Arrete() override { arme.reset(); }
    // What the system's does at the instant armed, or when the wall clock is set.
    void Declenche() {
        arme.reset();
        Sonne();
    }
};
