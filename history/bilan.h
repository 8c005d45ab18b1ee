// The bilan of listed connections: their count, time and price by day or by month, every
// day or month of the range present, in time order, so that the gaps show.
#pragma once

#include "base/montant.h"
#include "history/listage.h"
#include "history/table_connexions.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TotalPeriode {
    QDate Debut; // the day, or the first day of the month
    qint64 Connexions = 0;
    qint64 Secondes = 0;
    double Prix = 0.0;     // rounded to the cent after every connection, as the listing does
    Volumes Volume{};      // of the connections that have volumes
    qint64 AvecVolume = 0; // how many have
    // Received plus sent; empty when no connection of the period has volumes (nothing was
    // measured: a month without connections included).
    std::optional<quint64> Octets() const;
};

enum class PasBilan { Jour, Mois };

// A day per bar for a period of at most 62 days, a month per bar otherwise.
PasBilan PasDuBilan(const QDate& du, const QDate& au);

// One entry per day (or month) from `du` to `au`, both included; connections outside the
// range are left out. Empty when the range does not read or is reversed.
std::vector<TotalPeriode> BilanParJour(const TableConnexions& t, const QDate& du, const QDate& au);
std::vector<TotalPeriode> BilanParMois(const TableConnexions& t, const QDate& du, const QDate& au);

// The price a month is expected to reach at its end, for the bilan's column « Prévu ».
struct PrevuMois {
    QDate Mois; // its first day
    std::optional<Montant> Prix;
};

// "Mois;Connexions;Temps;Prix;Volume (octets)" then one line per month,
// "2000-12;3;26:30:15;25,00;1250000": time with every hour, price with `sep` and two
// decimals, the bytes received and sent in whole bytes (blank: Octets() empty); lines ended
// by "\n". With `prevu`, a last column "Prévu": its price on its month's line, blank on the
// others.
QString TexteBilanMois(const std::vector<TotalPeriode>& mois, const QString& sep = SepDecimal(),
                       const std::optional<PrevuMois>& prevu = std::nullopt);

// What the present pace adds by their ends to the current month and to today (Estime,
// core/estimation.h), drawn on top of their bars.
struct ResteAttendu {
    QDate Jour;      // today
    Montant Mois;    // the month's expected price less its price so far
    Montant Journee; // the part of it expected before today's end
};

// The expected part of one bar: only the current month's (per month) or today's (per day).
struct PartPrevue {
    size_t Barre = 0; // its index among the periods
    double Prix = 0;  // to the centime, more than zero
};

// The part of `reste` on the bar of `periodes` it belongs to; none when no bar is the current
// period or nothing more is expected.
std::optional<PartPrevue> PartPrevueDe(const std::vector<TotalPeriode>& periodes, PasBilan pas,
                                       const std::optional<ResteAttendu>& reste);

// What the window "Bilan" shows of the listed rows: the bars in time order, their labels
// ("01/12", or "déc. 2000"), the chart's title and the totals line under it.
struct DonneesBilan {
    PasBilan Pas = PasBilan::Jour;
    std::vector<TotalPeriode> Periodes;
    QStringList Etiquettes;
    QString Titre;
    QString Totaux;
    QString Unite;
    // Some listed row has volumes: the window offers the volume chart, with its own title
    // and totals line.
    bool AvecVolumes = false;
    QString TitreVolume;
    QString TotauxVolume;
    // The price still expected at this pace, stacked on the current period's bar.
    std::optional<PartPrevue> Prevu;
};

// The bilan of the rows listed for the period `du` … `au`; `unite`: the currency unit;
// `reste`: what the present pace still adds, when there is an estimate, shown only when the
// range holds its day.
DonneesBilan PrepareBilan(const TableConnexions& lignes, const QDate& du, const QDate& au,
                          const QString& unite,
                          const std::optional<ResteAttendu>& reste = std::nullopt);

// The text under the chart: "3 connexions   Temps : 26:30:15   Prix : 25,00 F".
QString TexteTotauxBilan(qint64 connexions, qint64 secondes, double prix, const QString& unite);
// The same under the volume chart: "3 connexions   Reçus : 1,2 Go   Envoyés : 50 Mo".
QString TexteTotauxVolume(qint64 connexions, const Volumes& v);
