// The state of the connection being metered, owned by the monitor and read by the others.
#pragma once

#include "base/montant.h"
#include "core/volume.h"

#include <QString>
#include <optional>

struct EtatConnexion {
    bool Connecte = false;       // result of the latest link probe
    bool EnConnexion = false;    // a connection is open
    bool FinTraitee = true;      // no open connection waits to be closed
    QString DebutConnexion;      // "dd/mm/yyyy hh:nn:ss", empty when none is open
    qint32 DureeConnexion = 0;   // seconds since DebutConnexion
    Montant PrixConnexion;       // running price, exact
    bool DepasseAnnonce = false; // the allowance ran out during this connection
    // Bytes received and sent since the opening; empty until the link's counters are read.
    std::optional<Volumes> VolumeConnexion;
};
