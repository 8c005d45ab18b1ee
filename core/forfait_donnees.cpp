#include "core/forfait_donnees.h"

#include "base/dates.h"

#include <algorithm>

quint64 OctetsDecomptes(const Volumes& pas, bool recuesSeules) {
    return recuesSeules ? pas.Recus : pas.Total();
}

namespace {

// The renewal in the month `decalage` months from that of `jour`: on day `jourMois`, or on
// the month's last day when it is shorter.
QDate RenouvellementDuMois(const QDate& jour, int jourMois, int decalage) {
    const QDate mois = QDate(jour.year(), jour.month(), 1).addMonths(decalage);
    return QDate(mois.year(), mois.month(),
                 std::min(std::clamp(jourMois, 1, 31), mois.daysInMonth()));
}

} // namespace

QDate ProchainRenouvellement(const QDate& jour, int jourMois) {
    if (!jour.isValid()) return {};
    // This month's renewal, or else next month's.
    for (int decalage = 0; decalage < 2; ++decalage)
        if (const QDate d = RenouvellementDuMois(jour, jourMois, decalage); d > jour) return d;
    return {};
}

QDate DernierRenouvellement(const QDate& jour, int jourMois) {
    if (!jour.isValid()) return {};
    // This month's renewal, or else last month's.
    for (int decalage = 0; decalage > -2; --decalage)
        if (const QDate d = RenouvellementDuMois(jour, jourMois, decalage); d <= jour) return d;
    return {};
}

bool DonneesEpuisees(const Reglages& r, const EtatComptage& c) {
    return r.TailleDonnees && *r.TailleDonnees > 0 && c.ResteDonnees == 0;
}

bool RenouvelleDonnees(const QDate& jour, const Reglages& r, EtatComptage& c) {
    if (!r.TailleDonnees || !jour.isValid()) return false;
    const QDate date = c.RenouvellementDonnees;
    if (date.isValid() && date > jour) return false;
    const QDate suivante = ProchainRenouvellement(jour, r.JourDonnees);
    if (!suivante.isValid()) return false;
    if (date.isValid()) {
        c.ResteDonnees = *r.TailleDonnees;
        c.AlerteDonnees = 0;
    }
    c.RenouvellementDonnees = suivante;
    return true;
}

quint64 ConsommeDonnees(const Reglages& r, EtatComptage& c, quint64 octets) {
    if (!r.TailleDonnees) return 0;
    const quint64 pris = std::min(octets, c.ResteDonnees);
    c.ResteDonnees -= pris;
    return octets - pris;
}

std::vector<int> AlertesDonneesDues(const Reglages& r, EtatComptage& c) {
    std::vector<int> dues;
    if (!r.TailleDonnees || *r.TailleDonnees == 0) return dues;
    const quint64 taille = *r.TailleDonnees;
    const quint64 utilise = taille - std::min(c.ResteDonnees, taille);
    // The size is at most 10^15 bytes (kGoMax): the products stay well inside 64 bits.
    const bool atteint80 = utilise * 5 >= taille * 4;
    if (atteint80 && c.AlerteDonnees < 80) dues.push_back(80);
    if (c.ResteDonnees == 0 && c.AlerteDonnees < 100) dues.push_back(100);
    if (!dues.empty()) c.AlerteDonnees = dues.back();
    return dues;
}

Montant PrixHorsForfait(quint64 octets, const Montant& prixMo) {
    constexpr __int128 kMo = 1'000'000;
    const __int128 p = prixMo.Unites();
    // Whole Mo, then the rest of a Mo rounded to the nearest unit: at most 2^64 bytes times
    // 2^63 units, well inside 128 bits; beyond the largest amount, that amount.
    const __int128 prix = __int128(octets / kMo) * p + (__int128(octets % kMo) * p + kMo / 2) / kMo;
    if (prix > Montant::Max().Unites()) return Montant::Max();
    if (prix < Montant::Min().Unites()) return Montant::Min();
    return Montant::Brut(qint64(prix));
}
