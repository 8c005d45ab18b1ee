// The link probe, answering what the test sets.
#pragma once

#include "core/sonde.h"

class SondeFausse : public LinkProbe {
  public:
    ResultatSonde r;
    int appels = 0;
    ResultatSonde ModemConnecte() override {
        ++appels;
        return r;
    }
};
