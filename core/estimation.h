// The month ahead: what the calendar month has cost and used so far and what it will at
// its end, and the data allowance's bytes so far, at the renewal and the day they run out,
// all at the present pace: what was used divided by the seconds elapsed in the period.
#pragma once

#include "base/montant.h"
#include "core/etat.h"
#include "core/volume.h"
#include "history/bilan.h"
#include "history/table_connexions.h"
#include "settings/reglages.h"

#include <QDate>
#include <QDateTime>
#include <optional>

// No estimate before this much of a period has elapsed: the pace of a day or two says little.
inline constexpr qint64 kSecondesAvantEstimation = 3 * 24 * 3600;

// The connection being metered, counted with the records of the day it began (its record
// will be filed under that day).
struct ConnexionEnCours {
    QDate Jour;
    Montant Prix; // its running price, exact
    Volumes Volume;
};

// The calendar month of the present instant.
struct EstimationMois {
    QDate Debut;    // its first day
    Montant Prix;   // so far: each record to the centime, the connection in progress exact
    Volumes Volume; // so far, of the records that have volumes and the connection in progress
    // At the month's end; empty before kSecondesAvantEstimation of it have elapsed. The price
    // to the centime (half away from zero), the bytes (received plus sent) to the byte.
    std::optional<Montant> PrixPrevu;
    std::optional<quint64> OctetsPrevus;
};

// The data allowance's period: from the renewal on or before today, at 00:00, to the next.
struct EstimationForfait {
    QDate Debut;
    QDate Renouvellement;
    quint64 Utilise = 0;          // the bytes it counts (OctetsDecomptes) so far
    std::optional<quint64> Prevu; // at the renewal, as PrixPrevu
    // When Prevu exceeds the allowance and it is not all used yet: the day it runs out at
    // this pace, always before the renewal.
    std::optional<QDate> Epuisement;
};

struct Estimations {
    EstimationMois Mois;
    std::optional<EstimationForfait> Forfait; // none without an allowance
};

// The first day whose records Estime needs at `maintenant`.
QDate DebutEstimations(const QDateTime& maintenant, const Reglages& r);

// The estimates at `maintenant` (local time: a change of summer time counts its real
// seconds) from the records of `historique` (by the day they began, as the bilan files
// them; those outside a period are left out) and the connection in progress, with the data
// allowance of `r` (TailleDonnees, JourDonnees, DonneesRecuesSeules).
Estimations Estime(const TableConnexions& historique,
                   const std::optional<ConnexionEnCours>& enCours, const QDateTime& maintenant,
                   const Reglages& r);

// What the month's estimate adds from `maintenant` on, for the bilan's chart: to the month,
// its expected price less its price so far (to the centime, never below zero); to today, the
// same spread evenly over the month's seconds left, today's share of it (today's price at
// the month's pace). None before there is an estimate.
std::optional<ResteAttendu> ResteDuMois(const EstimationMois& m, const QDateTime& maintenant);

// The connection in progress as Estime counts it, from the connection state; none when no
// connection is open or its start does not read.
std::optional<ConnexionEnCours> ConnexionEnCoursDe(const EtatConnexion& e);

// The month's estimate to the whole unit, halfway away from zero, as it is shown and said.
std::optional<qint64> PrixPrevuArrondi(const EstimationMois& m);

// « Ce mois : 45,20 F (prévu 98 F) », the estimate to the whole unit and left out before
// there is one.
QString TexteMois(const EstimationMois& m, const QString& unite);
// « Forfait de données : 3,1 Go sur 5 Go (prévu 6,2 Go) », as TexteMois.
QString TexteForfait(const EstimationForfait& f, quint64 taille);
// « À ce rythme, le forfait sera épuisé le 23 décembre. », empty when it will last.
QString TexteEpuisement(const EstimationForfait& f);
