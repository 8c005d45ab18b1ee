#include "core/moniteur.h"

#include "base/dates.h"
#include "base/generale.h"
#include "core/cout.h"
#include "core/forfait.h"
#include "core/forfait_donnees.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

int IndiceTarif(const Reglages& r) {
    return r.OptTarif >= 1 && r.OptTarif <= 4 ? r.OptTarif : 0;
}

// The period of the announcement in seconds. A period that does not read as a positive
// number makes the test fail, and a failing test lets its step run: empty, every tick.
std::optional<qint64> PeriodeAnnonce(const Reglages& r) {
    const auto minutes = LitNombreRegional(r.NbMinute);
    if (!minutes || !std::isfinite(*minutes) || std::abs(*minutes) > 1e12) return std::nullopt;
    const qint64 p = std::llround(*minutes * 60.0);
    if (p == 0) return std::nullopt;
    return std::abs(p);
}

// 1 January 1970 as seconds counted from Julian day 0.
constexpr qint64 kEpoqueJulienne = 2440588LL * 86400;

qint64 CivilDe(const QDate& jour, const QTime& heure) {
    return jour.toJulianDay() * 86400 + heure.msecsSinceStartOfDay() / 1000;
}

} // namespace

HeureLocale::Instant HeureLocale::Lit(const QDateTime& t) {
    const qint64 civil = CivilDe(t.date(), t.time());
    const qint64 avant = m_decalage;
    if (m_finMinute < 0 || civil >= m_finMinute || civil < m_dernierCivil) {
        m_decalage = t.offsetFromUtc();
        m_finMinute = (civil / 60 + 1) * 60;
        if (m_dernierCivil == 0)
            m_decalagePrecedent = m_decalage;
        else
            m_decalagePrecedent = avant;
    } else {
        m_decalagePrecedent = m_decalage;
    }
    m_dernierCivil = civil;
    return {civil - m_decalage, civil};
}

qint64 HeureLocale::Civil(qint64 utc) const {
    if (m_decalage == m_decalagePrecedent) return utc + m_decalage;
    // The offset changed since the tick before (summer time): each second on its own.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(utc - kEpoqueJulienne);
    return CivilDe(t.date(), t.time());
}

// What the cost rules know of one second.
struct Moniteur::Seconde {
    QDate jour;
    int w = 1;
};

QString InfobulleConnexion(qint64 duree, const Montant& prix, std::optional<quint64> volume) {
    static const QString etoiles = QStringLiteral(" *** ");
    QString infobulle;
    infobulle.reserve(56);
    infobulle += QCoreApplication::translate("Moniteur", "Connection : ");
    infobulle += FormatDuree(duree);
    infobulle += etoiles;
    infobulle += FormatMontant(prix);
    if (volume) {
        infobulle += etoiles;
        infobulle += FormatVolume(*volume);
    }
    return infobulle;
}

QString InfobulleAttente() {
    return QCoreApplication::translate("Moniteur", "En attente de connection");
}

Moniteur::Moniteur(const Reglages& r, EtatComptage& f, EtatConnexion& e, RapportMoniteur& rapport)
    : m_r(r), m_f(f), m_e(e), m_rapport(rapport) {}

const TableFeries& Moniteur::Feries(const QDate& jour) {
    if (jour.year() != m_anneeFeries) {
        m_feries = CalculFeries(jour.year());
        m_anneeFeries = jour.year();
    }
    return m_feries;
}

// The day, weekday and "hh:mm" (in m_T) of a local time.
Moniteur::Seconde Moniteur::SecondeDe(qint64 civil) {
    const qint64 minute = civil / 60;
    if (minute != m_minuteT) {
        const int m = int(minute % 1440);
        const char t[5] = {char('0' + m / 600), char('0' + m / 60 % 10), ':',
                           char('0' + m % 60 / 10), char('0' + m % 10)};
        m_T = QString::fromLatin1(t, 5);
        m_minuteT = minute;
    }
    Seconde s;
    s.jour = QDate::fromJulianDay(civil / 86400);
    s.w = JourSemaine(s.jour);
    return s;
}

void Moniteur::Tick(const QDateTime& maintenant, qint64 monotoneMs, bool lienConnecte,
                    const std::optional<CompteursLien>& compteurs) {
    const HeureLocale::Instant i = m_heure.Lit(maintenant);
    m_e.Connecte = lienConnecte;
    const int k = IndiceTarif(m_r);
    const Seconde s = SecondeDe(i.civil);
    const EtatComptage avant = m_f;
    const bool epuiseAvant = m_e.DepasseAnnonce;

    if (m_e.Connecte) {
        const bool ouverture = !m_e.EnConnexion;
        if (ouverture) Ouvre(maintenant, monotoneMs, i, k);
        const qint64 duree = Duree(monotoneMs);
        const Volumes pas = CompteVolume(compteurs, monotoneMs);
        bool minute = false;
        // The wall clock minus the monotonic one, without a time-zone conversion.
        const qint64 ecartMs =
            (i.utc - kEpoqueJulienne) * 1000 + maintenant.time().msec() - monotoneMs;
        const qint64 dernierAvant = m_dernier;
        const bool annonce = PriceJusquA(duree, ecartMs, k, minute);
        if (m_dernier != dernierAvant) m_finPrix = i.utc - kEpoqueJulienne;
        // After the seconds' renewals: the bytes of a tick past midnight count in the new period.
        ConsommeDonnees(pas);
        m_e.DureeConnexion = static_cast<qint32>(std::min<qint64>(m_dernier, 1'000'000'000));
        if (m_e.DepasseAnnonce && !epuiseAvant) m_rapport.ForfaitEpuise();
        m_rapport.Comptee(m_dernier, m_e.PrixConnexion(), m_icone);
        if (m_r.CkDitNbre && (annonce || !PeriodeAnnonce(m_r))) m_rapport.AnnonceDue();
        if (ouverture || minute || m_dernier - m_dernierJournal >= 60) {
            m_rapport.Journal(Journal(i.utc - kEpoqueJulienne, m_dernier));
            m_dernierJournal = m_dernier;
        }
    } else {
        const ContexteTarif c{m_T, k, s.w, s.jour, &Feries(s.jour)};
        static const QString rouge = QStringLiteral("TELROUGERAC"),
                             vert = QStringLiteral("TELVERTRAC");
        m_rapport.EnAttente(EtatTarif(c, m_r) ? rouge : vert);
        if (!m_e.FinTraitee) Termine(false);
    }

    // Connected, the seconds priced have had theirs, each on its own day.
    if (!m_e.Connecte) Renouvelle(s.jour);
    if (m_f.HReste != avant.HReste || m_f.DValide != avant.DValide ||
        m_f.ResteDonnees != avant.ResteDonnees ||
        m_f.RenouvellementDonnees != avant.RenouvellementDonnees ||
        m_f.AlerteDonnees != avant.AlerteDonnees)
        m_rapport.ForfaitChange();
}

qint64 Moniteur::Duree(qint64 monotoneMs) const {
    return std::max<qint64>(0, (monotoneMs - m_debutMs) / 1000);
}

QDateTime Moniteur::Debut(const QDateTime& fin, qint64 duree) {
    const QDateTime debut = fin.addSecs(-duree);
    m_e.DebutConnexion = FormatHorodatage(debut);
    return debut;
}

qint64 Moniteur::UtcDe(qint64 d, qint64 ecartMs) const {
    const qint64 finMs = m_debutMs + d * 1000 + ecartMs;
    return finMs / 1000 - (finMs % 1000 < 0) + kEpoqueJulienne;
}

qint64 Moniteur::Plage(qint64 d, qint64 duree, qint64 civil, const QDate& jour,
                       qint64 ecartMs) const {
    if (jour != m_jourPrix) return 1; // the first second of a day, priced before its renewal
    const qint64 seconde = civil - jour.toJulianDay() * 86400;
    qint64 n = MinuteChangementTarif(m_r, int(seconde / 60)) * 60 - seconde;
    if (d < 180) n = std::min(n, 180 - d);
    n = std::max<qint64>(1, std::min(n, duree - d + 1));
    // The local time follows the seconds unless the UTC offset changed in between: then the
    // run stops before the change.
    const auto suit = [&](qint64 m) {
        return m_heure.Civil(UtcDe(d + m - 1, ecartMs)) == civil + m - 1;
    };
    if (suit(n)) return n;
    qint64 bas = 1, haut = n;
    while (haut - bas > 1) {
        const qint64 milieu = (bas + haut) / 2;
        (suit(milieu) ? bas : haut) = milieu;
    }
    return bas;
}

bool Moniteur::PriceJusquA(qint64 duree, qint64 ecartMs, int k, bool& minute) {
    const auto periode = PeriodeAnnonce(m_r);
    // Whether a multiple of p lies in [a, b], a >= 1.
    const auto multiple = [](qint64 a, qint64 b, qint64 p) { return b / p > (a - 1) / p; };
    bool annonce = false;
    // Seconds that share their tariff are priced together: a gap in the ticks (a suspend, a
    // stopped process) costs a step per change of tariff, not one per second.
    for (qint64 d = m_dernier + 1; d <= duree;) {
        // Second d ends d s after the start on the monotonic clock: on the wall clock, as it
        // stands now, at that instant.
        const qint64 civil = m_heure.Civil(UtcDe(d, ecartMs));
        const Seconde s = SecondeDe(civil);
        const qint64 fin = d + Plage(d, duree, civil, s.jour, ecartMs) - 1;
        m_e.DureeConnexion = static_cast<qint32>(std::min<qint64>(d, 1'000'000'000));
        const ContexteTarif c{m_T, k, s.w, s.jour, &Feries(s.jour)};
        m_icone = EtapeTicks(c, m_r, m_f, m_e, fin - d + 1);
        m_e.DureeConnexion = static_cast<qint32>(std::min<qint64>(fin, 1'000'000'000));
        if (k == 3 && multiple(d, fin, 60)) minute = true;
        if (periode && multiple(d, fin, *periode)) annonce = true;
        // Each second ends as its own tick would: with the renewal check of its day.
        Renouvelle(s.jour);
        m_jourPrix = s.jour;
        d = fin + 1;
    }
    m_dernier = std::max(m_dernier, duree);
    return annonce;
}

Volumes Moniteur::CompteVolume(const std::optional<CompteursLien>& compteurs, qint64 monotoneMs) {
    const Volumes avant = m_volume.Volume();
    m_volume.Releve(compteurs, monotoneMs);
    const Volumes& apres = m_volume.Volume();
    if (compteurs || m_e.VolumeConnexion) m_e.VolumeConnexion = apres;
    return {apres.Recus - avant.Recus, apres.Envoyes - avant.Envoyes};
}

void Moniteur::ConsommeDonnees(const Volumes& pas) {
    if (!m_r.TailleDonnees) return;
    m_horsForfait += ::ConsommeDonnees(m_r, m_f, OctetsDecomptes(pas, m_r.DonneesRecuesSeules));
    m_e.PrixDonnees = PrixHorsForfait(m_horsForfait, m_r.PrixMoMontant.value_or(Montant()));
    for (const int pourcent : AlertesDonneesDues(m_r, m_f))
        m_rapport.AlerteDonnees(pourcent, m_f.ResteDonnees);
}

void Moniteur::Renouvelle(const QDate& jour) {
    if (m_r.TailleDonnees) {
        const QDate& renouvellement = m_f.RenouvellementDonnees;
        if (!renouvellement.isValid() || renouvellement <= jour) RenouvelleDonnees(jour, m_r, m_f);
    }
    if (!m_f.DValide.isValid() || m_f.DValide.daysTo(jour) <= 0) return;
    VerifieRenouvellement(jour, IndiceTarif(m_r), m_r, m_f);
}

void Moniteur::Ouvre(const QDateTime& maintenant, qint64 monotoneMs, const HeureLocale::Instant& i,
                     int k) {
    // The connection is deemed to have begun 30 s before the first tick that saw the link.
    m_e.DebutConnexion = FormatHorodatage(maintenant.addSecs(-30));
    m_debutMs = monotoneMs - 30'000;
    m_dernier = 29;
    m_e.FinTraitee = false;
    m_e.EnConnexion = true;
    m_e.DepasseAnnonce = false;
    m_e.DureeConnexion = 30;
    m_e.VolumeConnexion.reset();
    m_volume.Recommence();
    m_horsForfait = 0;
    m_e.PrixDonnees = Montant();
    m_rapport.Ouverte();
    // k was taken before the report: an option selected but not saved, which the program
    // replaces with the saved one at the opening, still prices the opening tick.
    const Seconde s = SecondeDe(i.civil);
    // The options reloaded at the opening may hold an allowance past its date (a renewal
    // while idle is not saved).
    Renouvelle(s.jour);
    m_jourPrix = s.jour;
    m_finPrix = i.utc - kEpoqueJulienne;
    const ContexteTarif c{m_T, k, s.w, s.jour, &Feries(s.jour)};
    EtapeDebut(c, m_r, m_f, m_e);
}

std::optional<DonneesJournal> Moniteur::DonneesDuJournal() const {
    if (!m_r.TailleDonnees) return std::nullopt;
    return DonneesJournal{m_f.ResteDonnees, m_f.RenouvellementDonnees, m_f.AlerteDonnees};
}

JournalConnexion Moniteur::Journal(qint64 dernierUtc, qint64 duree) const {
    JournalConnexion j{dernierUtc - duree, dernierUtc,  m_e.PrixConnexion(), IndiceTarif(m_r),
                       m_f.HReste,         m_f.DValide, m_e.VolumeConnexion, DonneesDuJournal()};
    if (m_f.PeriodeBudget.isValid()) j.Budget = BudgetJournal{m_f.AlerteBudget, m_f.PeriodeBudget};
    return j;
}

void Moniteur::NoteJournal() {
    if (!m_e.EnConnexion) return;
    m_rapport.Journal(Journal(m_finPrix, m_dernier));
    m_dernierJournal = m_dernier;
}

void Moniteur::Termine(bool arret) {
    // The connection lasted what was priced: up to the last second a tick priced, at the
    // instant of that tick.
    const qint64 duree = m_dernier;
    const QDateTime fin = QDateTime::fromSecsSinceEpoch(m_finPrix);
    ConnexionFermee c;
    c.journal = Journal(m_finPrix, duree);
    c.debut = Debut(fin, duree);
    c.duree = duree;
    c.prix = m_e.PrixConnexion();
    c.arret = arret;
    m_e.FinTraitee = true;
    m_e.EnConnexion = false;
    m_e.DepasseAnnonce = false;
    m_e.DureeConnexion = 0;
    m_e.DebutConnexion.clear();
    m_e.PrixTemps = Montant();
    m_e.PrixDonnees = Montant();
    m_e.VolumeConnexion.reset();
    m_rapport.Fermee(c);
}

bool Moniteur::Arret(const QDateTime& maintenant, qint64 monotoneMs) {
    // Recorded once: a second shutdown request (a signal during the quit) finds nothing.
    if (m_e.DebutConnexion.isEmpty()) return false;
    if (m_e.Connecte) { // the link still up: its seconds up to the quit are priced
        const HeureLocale::Instant i = m_heure.Lit(maintenant);
        const qint64 ecartMs =
            (i.utc - kEpoqueJulienne) * 1000 + maintenant.time().msec() - monotoneMs;
        const qint64 avant = m_dernier;
        bool minute = false;
        PriceJusquA(Duree(monotoneMs), ecartMs, IndiceTarif(m_r), minute);
        if (m_dernier != avant) m_finPrix = i.utc - kEpoqueJulienne;
    }
    Termine(true);
    return true;
}
