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
    Montant PrixTemps;           // the price of its time so far, exact
    Montant PrixDonnees;         // the price of its bytes beyond the data allowance, exact
    bool DepasseAnnonce = false; // the allowance ran out during this connection
    // Bytes received and sent since the opening; empty until the link's counters are read.
    std::optional<Volumes> VolumeConnexion;

    // The running price: what is shown, said, journaled and recorded.
    Montant PrixConnexion() const { return PrixTemps + PrixDonnees; }
};
