/*
 * Estimates the calendar month's cost and volume, and the data allowance's bytes, at the end of
 * their periods by extrapolating the present pace. SommeDe adds up the records of a span of days
 * and the connection in progress. PeriodeDe measures in real seconds how much of the span has
 * elapsed. Prorata scales the sum by period ÷ elapsed with a single rounding. Estime puts together
 * the month and, when there is an allowance, the allowance's period. ResteDuMois, PrixPrevuArrondi
 * and the text functions then read the EstimationMois or EstimationForfait that Estime produced.
 */
#include "core/estimation.h"

#include "base/dates.h"
#include "base/langue.h"
#include "core/forfait_donnees.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

// Gives tr() the translation context "Estimation" for the texts below.
struct Texte {
    Q_DECLARE_TR_FUNCTIONS(Estimation)
};

// a × num / den to the nearest whole, halfway away from zero (den > 0, num ≥ 0).
__int128 Prorata(__int128 a, qint64 num, qint64 den) {
    // Division truncates toward zero, so the remainder r has the sign of p. h is den ÷ 2 rounded
    // up, and a remainder of at least h moves q one step away from zero. For example, 10 ÷ 4 gives
    // q = 2, r = 2 and h = 2, so 3; 12 ÷ 5 gives r = 2, below h = 3, so 2.
    const __int128 p = a * num, q = p / den, r = p % den, h = den - den / 2;
    return r >= h ? q + 1 : r <= -h ? q - 1 : q;
}

quint64 OctetsAuProrata(quint64 octets, qint64 num, qint64 den) {
    // A result beyond the range of quint64 is capped at its maximum.
    const __int128 v = Prorata(octets, num, den);
    return v > std::numeric_limits<quint64>::max() ? std::numeric_limits<quint64>::max()
                                                   : quint64(v);
}

// The price at that ratio, rounded once, to the centime.
Montant PrixAuProrata(Montant prix, qint64 num, qint64 den) {
    constexpr qint64 kBorne = std::numeric_limits<qint64>::max() / Montant::kParCentime;
    // Dividing by den in centimes rounds once, straight to the centime, instead of first rounding
    // in units. The bounds keep Centimes from overflowing when it scales the result back to units.
    const __int128 centimes = Prorata(prix.Unites(), num, den * Montant::kParCentime);
    if (centimes > kBorne) return Montant::Max();
    if (centimes < -kBorne) return Montant::Min();
    return Montant::Centimes(qint64(centimes));
}

// A period of local days [debut, fin) at `maintenant`: its length and what has elapsed of
// it, in real seconds.
struct Periode {
    qint64 ecoule = 0, duree = 0;
    // Less than kSecondesAvantEstimation elapsed, or an empty period, gives no estimate.
    bool Estimable() const { return ecoule >= kSecondesAvantEstimation && duree > 0; }
};

Periode PeriodeDe(const QDate& debut, const QDate& fin, const QDateTime& maintenant) {
    const QDateTime d = debut.startOfDay();
    // Measures from local midnights in real seconds, so a day with a summer-time change lasts 23
    // or 25 hours.
    return {d.secsTo(maintenant), d.secsTo(fin.startOfDay())};
}

// The range is half-open: the day fin belongs to the next period.
bool Dans(const QDate& jour, const QDate& debut, const QDate& fin) {
    return jour >= debut && jour < fin;
}

// What the records of [debut, fin) and the connection in progress used.
struct Somme {
    Montant prix;
    Volumes volume;
    quint64 decomptes = 0; // as the allowance counts them
};

Somme SommeDe(const TableConnexions& t, const std::optional<ConnexionEnCours>& enCours,
              const QDate& debut, const QDate& fin, bool recuesSeules) {
    Somme s;
    // Volumes are added in full, while the counted bytes are added as OctetsDecomptes counts them
    // under recuesSeules.
    const auto ajoute = [&](const Volumes& o) {
        s.volume += o;
        s.decomptes += OctetsDecomptes(o, recuesSeules);
    };
    for (const LigneConnexion& l : t.Lignes) {
        if (!Dans(t.DateDe(l).Jour, debut, fin)) continue;
        // A record's price is rounded to the centime, as the history shows it. A record without
        // volumes adds only its price.
        s.prix += Montant::Centimes(MontantDe(l.Prix).CentimesArrondis());
        if (const std::optional<Volumes> v = t.VolumesDe(l)) ajoute(*v);
    }
    // The open connection counts under the day it began, at its exact price.
    if (enCours && Dans(enCours->Jour, debut, fin)) {
        s.prix += enCours->Prix;
        ajoute(enCours->Volume);
    }
    return s;
}

EstimationMois EstimeMois(const TableConnexions& t, const std::optional<ConnexionEnCours>& enCours,
                          const QDateTime& maintenant) {
    const QDate aujourdhui = maintenant.date();
    EstimationMois m;
    // The month runs from its 1st to the next 1st, and its bytes are counted in both directions.
    m.Debut = QDate(aujourdhui.year(), aujourdhui.month(), 1);
    const QDate fin = m.Debut.addMonths(1);
    const Somme s = SommeDe(t, enCours, m.Debut, fin, false);
    m.Prix = s.prix;
    m.Volume = s.volume;
    const Periode p = PeriodeDe(m.Debut, fin, maintenant);
    if (p.Estimable()) {
        m.PrixPrevu = PrixAuProrata(m.Prix, p.duree, p.ecoule);
        m.OctetsPrevus = OctetsAuProrata(s.decomptes, p.duree, p.ecoule);
    }
    return m;
}

EstimationForfait EstimeForfait(const TableConnexions& t,
                                const std::optional<ConnexionEnCours>& enCours,
                                const QDateTime& maintenant, const Reglages& r) {
    const QDate aujourdhui = maintenant.date();
    EstimationForfait f;
    // The allowance's period follows the renewal day, and its bytes are counted as
    // DonneesRecuesSeules says.
    f.Debut = DernierRenouvellement(aujourdhui, r.JourDonnees);
    f.Renouvellement = ProchainRenouvellement(aujourdhui, r.JourDonnees);
    f.Utilise = SommeDe(t, enCours, f.Debut, f.Renouvellement, r.DonneesRecuesSeules).decomptes;
    const Periode p = PeriodeDe(f.Debut, f.Renouvellement, maintenant);
    if (!p.Estimable()) return f;
    f.Prevu = OctetsAuProrata(f.Utilise, p.duree, p.ecoule);
    // TailleDonnees is set here, because Estime calls this function only when it is.
    const quint64 taille = *r.TailleDonnees;
    if (*f.Prevu > taille && f.Utilise < taille) {
        // The instant the bytes used at this pace reach the allowance lies in this second,
        // before the renewal (the estimate exceeds it) and after now (it is not all used).
        const __int128 secondes = __int128(taille) * p.ecoule / f.Utilise;
        f.Epuisement = f.Debut.startOfDay().addSecs(qint64(secondes)).date();
    }
    return f;
}

} // namespace

QDate DebutEstimations(const QDateTime& maintenant, const Reglages& r) {
    const QDate jour = maintenant.date();
    const QDate mois(jour.year(), jour.month(), 1);
    // With an allowance, its period may start in the previous month: on 10 March with renewal day
    // 15 it starts on 15 February, before 1 March.
    return r.TailleDonnees ? std::min(mois, DernierRenouvellement(jour, r.JourDonnees)) : mois;
}

Estimations Estime(const TableConnexions& historique,
                   const std::optional<ConnexionEnCours>& enCours, const QDateTime& maintenant,
                   const Reglages& r) {
    Estimations e;
    // Without a valid instant, the result is a default month and no allowance.
    if (!maintenant.isValid()) return e;
    e.Mois = EstimeMois(historique, enCours, maintenant);
    if (r.TailleDonnees) e.Forfait = EstimeForfait(historique, enCours, maintenant, r);
    return e;
}

std::optional<ResteAttendu> ResteDuMois(const EstimationMois& m, const QDateTime& maintenant) {
    if (!m.PrixPrevu || !maintenant.isValid()) return std::nullopt;
    // The amount left is rounded to the centime and never below zero.
    const Montant reste =
        Montant::Centimes(std::max<qint64>(0, (*m.PrixPrevu - m.Prix).CentimesArrondis()));
    const QDate jour = maintenant.date();
    const qint64 finMois = maintenant.secsTo(m.Debut.addMonths(1).startOfDay());
    // Today's remaining seconds are never more than the month's, because on the month's last day
    // the next midnight is the month's end.
    const qint64 finJour = std::min(finMois, maintenant.secsTo(jour.addDays(1).startOfDay()));
    // At or past the month's end, nothing is left to spread over today.
    if (finMois <= 0) return ResteAttendu{jour, reste, Montant()};
    // For example, 30,00 left with 240 hours to the month's end and 12 hours to midnight gives
    // 30,00 × 12 ÷ 240 = 1,50 for today.
    return ResteAttendu{jour, reste, PrixAuProrata(reste, std::max<qint64>(0, finJour), finMois)};
}

std::optional<ConnexionEnCours> ConnexionEnCoursDe(const EtatConnexion& e) {
    if (!e.EnConnexion) return std::nullopt;
    // An unreadable start gives no connection in progress rather than one without a day.
    const QDateTime debut = LitHorodatage(e.DebutConnexion);
    if (!debut.isValid()) return std::nullopt;
    // Until the link's counters are read, the connection counts no bytes.
    return ConnexionEnCours{debut.date(), e.PrixConnexion(), e.VolumeConnexion.value_or(Volumes{})};
}

std::optional<qint64> PrixPrevuArrondi(const EstimationMois& m) {
    if (!m.PrixPrevu) return std::nullopt;
    const qint64 c = m.PrixPrevu->CentimesArrondis();
    // Rounds half away from zero, working from the centimes: 9750 gives 98, 9749 gives 97 and
    // −9750 gives −98.
    return c >= 0 ? (c + 50) / 100 : -((50 - c) / 100);
}

QString TexteMois(const EstimationMois& m, const QString& unite) {
    QString texte = Texte::tr("Ce mois : %1").arg(TexteMontant(FormatMontant(m.Prix), unite));
    if (const std::optional<qint64> unites = PrixPrevuArrondi(m))
        texte += Texte::tr(" (prévu %1)").arg(TexteMontant(QString::number(*unites), unite));
    return texte;
}

QString TexteForfait(const EstimationForfait& f, quint64 taille) {
    QString texte = Texte::tr("Forfait de données : %1 sur %2")
                        .arg(FormatVolume(f.Utilise), FormatVolume(taille));
    if (f.Prevu) texte += Texte::tr(" (prévu %1)").arg(FormatVolume(*f.Prevu));
    return texte;
}

QString TexteEpuisement(const EstimationForfait& f) {
    if (!f.Epuisement) return {};
    // French uses JourEtMois; English uses the British day-then-month order, as in "23 December".
    const QString jour =
        LangueActive() == Langue::Francais
            ? JourEtMois(*f.Epuisement)
            : QLocale(QLocale::English, QLocale::UnitedKingdom).toString(*f.Epuisement, u"d MMMM");
    return Texte::tr("À ce rythme, le forfait sera épuisé le %1.").arg(jour);
}
