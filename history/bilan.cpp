/*
 * Builds the per-day or per-month totals behind the report's bars and its CSV text. Regroupe lays
 * out one TotalPeriode per step from the start of the range, then adds each connection of the
 * table to the period holding its day. PrepareBilan chooses the step from the range's length,
 * narrows a month range to the days that hold rows, and adds labels, titles, totals texts and
 * today's expected share.
 */
#include "history/bilan.h"

#include "base/dates.h"
#include "base/generale.h"
#include "base/montant.h"
#include "history/historique.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>

namespace {
struct Connexion {
    QDate jour;
    qint64 secondes;
    double prix;
    std::optional<Volumes> volumes;
};

// The start of the period holding d: the day itself, or the first of its month.
QDate Debut(const QDate& d, PasBilan pas) {
    return pas == PasBilan::Jour ? d : QDate(d.year(), d.month(), 1);
}

QDate Suivant(const QDate& d, PasBilan pas) {
    return pas == PasBilan::Jour ? d.addDays(1) : d.addMonths(1);
}

// The periods of the range, then each connection added to its own.
template <class Source>
std::vector<TotalPeriode> Regroupe(const QDate& du, const QDate& au, PasBilan pas, qsizetype n,
                                   Source connexion) {
    std::vector<TotalPeriode> r;
    if (!du.isValid() || !au.isValid() || au < du) return r;
    // The first period starts at Debut(du), at or before du, so r holds at least one period
    // whenever du <= au; the loop also stops if a step leaves the valid dates.
    for (QDate d = Debut(du, pas); d.isValid() && d <= au; d = Suivant(d, pas))
        r.push_back({d});
    const QDate premiere = r.front().Debut;
    for (qsizetype i = 0; i < n; ++i) {
        const Connexion c = connexion(i);
        // Skipping rows outside du..au also keeps k inside r, since the last period starts at or
        // before au.
        if (!c.jour.isValid() || c.jour < du || c.jour > au) continue;
        // Month index worked out: periods from 2023-11-01, a connection on 2024-02-10 gives
        // (2024-2023)*12 + 2 - 11 = 3, the fourth period, February.
        const qint64 k = pas == PasBilan::Jour ? premiere.daysTo(c.jour)
                                               : (c.jour.year() - premiere.year()) * 12 +
                                                     c.jour.month() - premiere.month();
        TotalPeriode& p = r[size_t(k)];
        ++p.Connexions;
        // A negative duration counts as zero rather than lowering the total.
        p.Secondes += std::max<qint64>(0, c.secondes);
        p.Prix = AjouteAuTotal(p.Prix, c.prix);
        // AvecVolume counts the connections that brought volumes, so Octets can tell an unknown
        // volume from a zero one.
        if (c.volumes) {
            ++p.AvecVolume;
            p.Volume += *c.volumes;
        }
    }
    return r;
}

std::vector<TotalPeriode> Regroupe(const TableConnexions& t, const QDate& du, const QDate& au,
                                   PasBilan pas) {
    return Regroupe(du, au, pas, t.Taille(), [&t](qsizetype i) {
        const LigneConnexion& l = t.Ligne(i);
        return Connexion{t.DateDe(l).Jour, l.Temps, l.Prix, t.VolumesDe(i)};
    });
}
} // namespace

std::optional<quint64> TotalPeriode::Octets() const {
    // No connection of the period had volumes: no number, which TexteBilanMois writes as an empty
    // cell rather than 0.
    if (AvecVolume == 0) return std::nullopt;
    return Volume.Total();
}

PasBilan PasDuBilan(const QDate& du, const QDate& au) {
    // Fewer than 62 days between the bounds gives a bar per day: 1 January to 3 March of a
    // non-leap year is 61 days, so days; an invalid bound gives months.
    return du.isValid() && au.isValid() && du.daysTo(au) < 62 ? PasBilan::Jour : PasBilan::Mois;
}

std::vector<TotalPeriode> BilanParJour(const TableConnexions& t, const QDate& du, const QDate& au) {
    return Regroupe(t, du, au, PasBilan::Jour);
}

std::vector<TotalPeriode> BilanParMois(const TableConnexions& t, const QDate& du, const QDate& au) {
    return Regroupe(t, du, au, PasBilan::Mois);
}

QString TexteBilanMois(const std::vector<TotalPeriode>& mois, const QString& sep,
                       const std::optional<PrevuMois>& prevu) {
    QString t = QStringLiteral("Mois;Connexions;Temps;Prix;Volume (octets)");
    // The Prévu column exists only when a forecast is given, and is filled only on the row of its
    // month when it has a price.
    t += prevu ? QStringLiteral(";Prévu\n") : QStringLiteral("\n");
    for (const TotalPeriode& m : mois) {
        const std::optional<quint64> octets = m.Octets();
        t += m.Debut.toString(QStringLiteral("yyyy-MM")) + u';' + QString::number(m.Connexions) +
             u';' + FormatTemps(m.Secondes) + u';' + FormatPrix(m.Prix, sep) + u';' +
             (octets ? QString::number(*octets) : QString());
        if (prevu) {
            t += u';';
            if (prevu->Prix && m.Debut.year() == prevu->Mois.year() &&
                m.Debut.month() == prevu->Mois.month())
                t += FormatMontant(*prevu->Prix, sep);
        }
        t += u'\n';
    }
    return t;
}

namespace {

// The bars' labels: "déc. 2000" in French, "Dec 2000" in English.
QString Etiquette(const QDate& d, PasBilan pas) {
    // Built on the first call and shared by every later one.
    static const QLocale francais(QLocale::French, QLocale::France);
    static const QLocale anglais(QLocale::English, QLocale::UnitedKingdom);
    if (pas == PasBilan::Jour) return d.toString(QStringLiteral("dd/MM"));
    const QLocale& l = LangueActive() == Langue::Anglais ? anglais : francais;
    return l.monthName(d.month(), QLocale::ShortFormat) + ' ' + QString::number(d.year());
}

// The days that hold listed rows, first and last.
std::pair<QDate, QDate> Etendue(const TableConnexions& t) {
    QDate premier, dernier;
    for (const LigneConnexion& l : t.Lignes) {
        const QDate& j = t.DateDe(l).Jour;
        if (!premier.isValid() || j < premier) premier = j;
        if (!dernier.isValid() || j > dernier) dernier = j;
    }
    return {premier, dernier};
}

// The totals' text for `connexions`: singular up to one, as French says it.
QString Totaux(qint64 connexions, const char* une, const char* plusieurs) {
    // Any count up to 1, zero included, takes the singular text; the callers mark both texts for
    // translation and this picks one at run time.
    return QCoreApplication::translate("Bilan", connexions > 1 ? plusieurs : une);
}

} // namespace

QString TexteTotauxBilan(qint64 connexions, qint64 secondes, double prix, const QString& unite) {
    return Totaux(connexions, QT_TRANSLATE_NOOP("Bilan", "%1 connexion   Temps : %2   Prix : %3"),
                  QT_TRANSLATE_NOOP("Bilan", "%1 connexions   Temps : %2   Prix : %3"))
        .arg(QString::number(connexions), FormatTemps(secondes),
             TexteMontant(FormatPrix(prix), unite));
}

QString TexteTotauxVolume(qint64 connexions, const Volumes& v) {
    return Totaux(connexions,
                  QT_TRANSLATE_NOOP("Bilan", "%1 connexion   Reçus : %2   Envoyés : %3"),
                  QT_TRANSLATE_NOOP("Bilan", "%1 connexions   Reçus : %2   Envoyés : %3"))
        .arg(QString::number(connexions), FormatVolume(v.Recus), FormatVolume(v.Envoyes));
}

std::optional<PartPrevue> PartPrevueDe(const std::vector<TotalPeriode>& periodes, PasBilan pas,
                                       const std::optional<ResteAttendu>& reste) {
    if (!reste || !reste->Jour.isValid()) return std::nullopt;
    const Montant prix = pas == PasBilan::Jour ? reste->Journee : reste->Mois;
    // Only a positive rounded price gives a share, returned in units with the index of the period
    // starting at Debut(reste->Jour): 1234 cents gives 12.34.
    const qint64 centimes = prix.CentimesArrondis();
    if (centimes <= 0) return std::nullopt;
    const QDate debut = Debut(reste->Jour, pas);
    for (size_t i = 0; i < periodes.size(); ++i)
        if (periodes[i].Debut == debut) return PartPrevue{i, double(centimes) / 100};
    return std::nullopt;
}

DonneesBilan PrepareBilan(const TableConnexions& lignes, const QDate& du, const QDate& au,
                          const QString& unite, const std::optional<ResteAttendu>& reste) {
    DonneesBilan b;
    b.Pas = PasDuBilan(du, au);
    if (b.Pas == PasBilan::Jour) {
        b.Periodes = BilanParJour(lignes, du, au);
    } else {
        // A long period is shown from the month of its first connection to the month of
        // its last: the months before and after hold nothing to see.
        const auto [premier, dernier] = Etendue(lignes);
        // With no rows, premier and dernier are both invalid dates, and Regroupe gives no period
        // when a bound is invalid or au precedes du.
        b.Periodes = BilanParMois(lignes, std::max(du, premier), std::min(au, dernier));
    }
    for (const TotalPeriode& p : b.Periodes)
        b.Etiquettes << Etiquette(p.Debut, b.Pas);
    // With no period, the titles are built from invalid dates.
    const QDate debut = b.Periodes.empty() ? QDate() : b.Periodes.front().Debut;
    const QDate fin = b.Periodes.empty() ? QDate() : b.Periodes.back().Debut;
    if (b.Pas == PasBilan::Jour) {
        const QString du = DateAffichee(debut), au = DateAffichee(fin);
        b.Titre = QCoreApplication::translate("Bilan", "Bilan par jour du %1 au %2").arg(du, au);
        b.TitreVolume =
            QCoreApplication::translate("Bilan", "Volume par jour du %1 au %2").arg(du, au);
    } else {
        const QString de = Etiquette(debut, b.Pas), a = Etiquette(fin, b.Pas);
        b.Titre = QCoreApplication::translate("Bilan", "Bilan par mois de %1 à %2").arg(de, a);
        b.TitreVolume =
            QCoreApplication::translate("Bilan", "Volume par mois de %1 à %2").arg(de, a);
    }
    // Taken from the table's own count and sums, not added up from the periods.
    b.Totaux = TexteTotauxBilan(lignes.Taille(), lignes.Secondes, lignes.Total, unite);
    b.Unite = unite;
    // A range that ends before today (or begins after it) shows nothing of today's bar.
    if (reste && reste->Jour >= du && reste->Jour <= au)
        b.Prevu = PartPrevueDe(b.Periodes, b.Pas, reste);
    const auto& v = lignes.VolumesLignes;
    // The volume totals text is made only when at least one row has volumes; otherwise
    // TotauxVolume stays empty.
    b.AvecVolumes = std::any_of(v.begin(), v.end(), [](const auto& l) { return l.has_value(); });
    if (b.AvecVolumes) b.TotauxVolume = TexteTotauxVolume(lignes.Taille(), lignes.TotalVolumes);
    return b;
}
