#include "core/cout.h"

#include "base/generale.h"
#include "core/forfait.h"

#include <algorithm>
#include <array>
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

// PrixTemps := a price. A price that did not read leaves it as it was.
void Affecte(EtatConnexion& e, const std::optional<Montant>& prix) {
    if (prix) e.PrixTemps = *prix;
}

void Ajoute(EtatConnexion& e, Montant montant) {
    e.PrixTemps += montant;
}

Montant DemiSurDeux(const Reglages& r) {
    return r.DemiSeconde.Moitie();
}

// The seconds of a run the allowance covers, taken from it; the others are beyond it.
qint64 PrisAuForfait(EtatComptage& f, qint64 n) {
    const qint64 pris = std::clamp<qint64>(LitReste(f), 0, n);
    if (pris > 0) Consomme(f, int(pris));
    return pris;
}

// The seconds of a run beyond the allowance: each at the reduced rate.
void AuDelaDuForfait(const Reglages& r, EtatConnexion& e, qint64 n) {
    if (n <= 0) return;
    Ajoute(e, r.DemiSeconde * n);
    e.DepasseAnnonce = true;
}

// Each tick step prices `n` seconds that share their conditions, x.D the first of them.
QString TickNormal(const Conditions& x, const Reglages& r, EtatConnexion& e, qint64 n) {
    if (x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.P) {
        Ajoute(e, r.PleinSeconde * n);
        return kRouge;
    }
    Ajoute(e, r.DemiSeconde * n);
    return kVert;
}

QString TickForfait(const Conditions& x, const Reglages& r, EtatComptage& f, EtatConnexion& e,
                    qint64 n) {
    if (x.P && x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.P) {
        Ajoute(e, r.PleinSeconde * n);
        return kRouge;
    }
    AuDelaDuForfait(r, e, n - PrisAuForfait(f, n));
    return kVert;
}

QString TickPrimaliste(const Conditions& x, const Reglages& r, EtatComptage& f, EtatConnexion& e,
                       qint64 n) {
    if (x.P && x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.P) {
        Ajoute(e, r.PleinSeconde * n);
        return kRouge;
    }
    if (x.W && x.Soir && x.D < 180) {
        Affecte(e, r.PrixBase);
        return kRouge;
    }
    if (x.W && x.Soir) {
        Ajoute(e, r.DemiSeconde * n);
        return kVert;
    }
    const qint64 pris = PrisAuForfait(f, n);
    Ajoute(e, DemiSurDeux(r) * pris);
    AuDelaDuForfait(r, e, n - pris);
    return kVert;
}

// Every started minute is due, whatever the day.
QString TickSpecial(const Conditions& x, const Reglages& r, EtatConnexion& e, qint64 n) {
    // The seconds d of the run with d % 60 == 0.
    const qint64 minutes = (x.D + n - 1) / 60 - (x.D - 1) / 60;
    const std::optional<Montant>& prix = x.Win ? r.PrixPlein : r.PrixDemi;
    if (prix) e.PrixTemps += *prix * minutes;
    return x.Win ? kRouge : kVert;
}

QString TexteMinute(int m) {
    return QString::asprintf("%02d:%02d", m / 60, m % 60);
}

} // namespace

void EtapeDebut(const ContexteTarif& c, const Reglages& r, EtatComptage& f, EtatConnexion& e) {
    const Conditions x = Evalue(c, r, e);
    switch (c.k) {
    case 1:
    case 4:
        if (x.P) {
            Affecte(e, r.PrixBase);
        } else if (LitReste(f) >= 30) {
            Consomme(f, 30);
        } else {
            Affecte(e, r.PrixBase);
            e.DepasseAnnonce = true;
        }
        break;
    case 2:
        if (x.P || (x.W && x.Soir)) {
            Affecte(e, r.PrixBase);
        } else if (LitReste(f) >= 30) {
            e.PrixTemps = DemiSurDeux(r) * 30;
            Consomme(f, 30);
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

QString EtapeTick(const ContexteTarif& c, const Reglages& r, EtatComptage& f, EtatConnexion& e) {
    return EtapeTicks(c, r, f, e, 1);
}

QString EtapeTicks(const ContexteTarif& c, const Reglages& r, EtatComptage& f, EtatConnexion& e,
                   qint64 n) {
    const Conditions x = Evalue(c, r, e);
    switch (c.k) {
    case 1:
    case 4:
        return TickForfait(x, r, f, e, n);
    case 2:
        return TickPrimaliste(x, r, f, e, n);
    case 3:
        return TickSpecial(x, r, e, n);
    default:
        return TickNormal(x, r, e, n);
    }
}

int MinuteChangementTarif(const Reglages& r, int minute) {
    // Each condition of the time of day changes at most once in a day, as T grows.
    const auto conditions = [&r](int m) {
        const QString T = TexteMinute(m);
        return std::array<bool, 4>{T >= r.HrDeb, T <= r.HrFin,
                                   T<QLatin1String("22:00:00"), T> r.HrFin};
    };
    const auto depart = conditions(minute), soir = conditions(1439);
    int changement = 1440;
    for (size_t i = 0; i < depart.size(); ++i) {
        if (soir[i] == depart[i]) continue;
        int bas = minute, haut = 1439; // depart[i] holds at bas, not at haut
        while (haut - bas > 1) {
            const int milieu = (bas + haut) / 2;
            (conditions(milieu)[i] == depart[i] ? bas : haut) = milieu;
        }
        changement = std::min(changement, haut);
    }
    return changement;
}

bool EtatTarif(const ContexteTarif& c, const Reglages& r) {
    const Conditions x = Evalue(c, r, EtatConnexion{});
    // Option 3 charges its full-rate minute on any day within the hours; the others
    // charge PleinSeconde in the full-rate period.
    return c.k == 3 ? x.Win : x.P;
}
