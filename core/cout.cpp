#include "core/cout.h"

#include "base/generale.h"
#include "core/forfait.h"

#include <optional>

namespace {

const QString kRouge = QStringLiteral("TELROUGEDEC");
const QString kVert = QStringLiteral("TELVERTDEC");

// The conditions of the tariff tables, evaluated afresh on every tick.
struct Conditions {
    bool W = false;    // Monday to Friday
    bool Win = false;  // HrDeb <= T <= HrFin, as texts
    bool P = false;    // working day, not a holiday, within the full-rate hours
    bool Soir = false; // HrFin < T < "22:00:00", as texts
    qint32 D = 0;      // seconds since the start of the connection
};

Conditions Evalue(const ContexteTarif& c, const Reglages& r, const EtatConnexion& e) {
    Conditions x;
    x.W = c.w >= 2 && c.w <= 6;
    // The holiday test runs only on working days.
    const bool F = x.W && c.feries && JourFerie(*c.feries, c.jour);
    x.Win = c.T >= r.HrDeb && c.T <= r.HrFin;
    x.P = x.W && !F && x.Win;
    x.Soir = c.T < QLatin1String("22:00:00") && c.T > r.HrFin;
    x.D = e.DureeConnexion;
    return x;
}

// PrixConnexion := a price. A price that did not read leaves it as it was.
void Affecte(EtatConnexion& e, const std::optional<Montant>& prix) {
    if (prix) e.PrixConnexion = *prix;
}

void Ajoute(EtatConnexion& e, Montant montant) {
    e.PrixConnexion += montant;
}

void AjoutePrix(EtatConnexion& e, const std::optional<Montant>& prix) {
    if (prix) e.PrixConnexion += *prix;
}

Montant DemiSurDeux(const Reglages& r) {
    return r.DemiSeconde.Moitie();
}

QString TickNormal(const Conditions& x, const Reglages& r, EtatConnexion& e) {
    if (x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.P) {
        Ajoute(e, r.PleinSeconde);
        return kRouge;
    }
    Ajoute(e, r.DemiSeconde);
    return kVert;
}

QString TickForfait(const Conditions& x, Reglages& r, EtatConnexion& e) {
    if (x.P && x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.P) {
        Ajoute(e, r.PleinSeconde);
        return kRouge;
    }
    if (LitReste(r) > 0) {
        Consomme(r, 1);
        return kVert;
    }
    Ajoute(e, r.DemiSeconde);
    e.DepasseAnnonce = true;
    return kVert;
}

QString TickPrimaliste(const Conditions& x, Reglages& r, EtatConnexion& e) {
    if (x.P && x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.P) {
        Ajoute(e, r.PleinSeconde);
        return kRouge;
    }
    if (x.W && x.Soir && x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.W && x.Soir) {
        Ajoute(e, r.DemiSeconde);
        return kVert;
    }
    if (LitReste(r) > 0) {
        Ajoute(e, DemiSurDeux(r));
        Consomme(r, 1);
        return kVert;
    }
    Ajoute(e, r.DemiSeconde);
    e.DepasseAnnonce = true;
    return kVert;
}

// Every started minute is due, whatever the day.
QString TickSpecial(const Conditions& x, const Reglages& r, EtatConnexion& e) {
    const bool minute = x.D % 60 == 0;
    if (x.Win) {
        if (minute) AjoutePrix(e, r.PrixPlein);
        return kRouge;
    }
    if (minute) AjoutePrix(e, r.PrixDemi);
    return kVert;
}

} // namespace

void EtapeDebut(const ContexteTarif& c, Reglages& r, EtatConnexion& e) {
    const Conditions x = Evalue(c, r, e);
    switch (c.k) {
    case 1:
    case 4:
        if (x.P) {
            Affecte(e, r.PrixBase);
        } else if (LitReste(r) >= 30) {
            Consomme(r, 30);
        } else {
            Affecte(e, r.PrixBase);
            e.DepasseAnnonce = true;
        }
        break;
    case 2:
        if (x.P || (x.W && x.Soir)) {
            Affecte(e, r.PrixBase);
        } else if (LitReste(r) >= 30) {
            e.PrixConnexion = DemiSurDeux(r) * 30;
            Consomme(r, 30);
        } else {
            Affecte(e, r.PrixBase);
            e.DepasseAnnonce = true;
        }
        break;
    case 3:
        Affecte(e, x.Win ? r.PrixPlein : r.PrixDemi);
        break;
    default:
        break;
    }
}

QString EtapeTick(const ContexteTarif& c, Reglages& r, EtatConnexion& e) {
    const Conditions x = Evalue(c, r, e);
    switch (c.k) {
    case 1:
    case 4:
        return TickForfait(x, r, e);
    case 2:
        return TickPrimaliste(x, r, e);
    case 3:
        return TickSpecial(x, r, e);
    default:
        return TickNormal(x, r, e);
    }
}

bool EtatTarif(const ContexteTarif& c, const Reglages& r) {
    const Conditions x = Evalue(c, r, EtatConnexion{});
    // Option 3 charges its full-rate minute on any day within the hours; the others
    // charge PleinSeconde in the full-rate period.
    return c.k == 3 ? x.Win : x.P;
}
