/*
 * Sums history rows month by month: BilanMensuel first lays out every month of the range with zero
 * totals, then adds each row to the month its date falls in. TexteBilan turns those totals into
 * semicolon-separated lines, and DureeLongue writes their time without folding hours into days.
 */
#include "history/bilan_mensuel.h"

#include "base/generale.h"
#include "history/historique.h"

std::vector<BilanMois> BilanMensuel(const std::vector<LigneHistorique>& lignes,
                                    const QDate& premier, const QDate& dernier) {
    std::vector<BilanMois> r;
    if (!premier.isValid() || !dernier.isValid() || dernier < premier) return r;
    // Months are counted as year × 12 + month − 1, so consecutive months differ by one across
    // years: December 2000 is 24011 and January 2001 is 24012.
    const int debut = premier.year() * 12 + premier.month() - 1;
    const int fin = dernier.year() * 12 + dernier.month() - 1;
    // Entry m − debut of r is month m; m / 12 and m % 12 + 1 give back its year and month.
    for (int m = debut; m <= fin; ++m)
        r.push_back({m / 12, m % 12 + 1, 0, 0, 0.0});
    for (const LigneHistorique& l : lignes) {
        const QDate jour = JourDeDate(l.Date);
        if (!jour.isValid()) continue;
        const int m = jour.year() * 12 + jour.month() - 1;
        // Index m − debut is used only after this check, so it stays inside r.
        if (m < debut || m > fin) continue;
        BilanMois& b = r[size_t(m - debut)];
        ++b.Connexions;
        // A duration that does not read adds zero seconds, but the row still counts as a
        // connection.
        b.Secondes += LitDuree(l.Temps).value_or(0);
        b.Prix = AjouteAuTotal(b.Prix, l.Prix);
    }
    return r;
}

QString DureeLongue(qint64 secondes) {
    auto deux = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
    // Hours are never taken modulo 24: 95415 seconds gives 26:30:15.
    return deux(secondes / 3600) + u':' + deux(secondes / 60 % 60) + u':' + deux(secondes % 60);
}

QString TexteBilan(const std::vector<BilanMois>& mois, const QString& sep) {
    QString t = QStringLiteral("Mois;Connexions;Temps;Prix\n");
    for (const BilanMois& b : mois)
        t += QString::number(b.Annee) + u'-' + QString::number(b.Mois).rightJustified(2, u'0') +
             u';' + QString::number(b.Connexions) + u';' + DureeLongue(b.Secondes) + u';' +
             FormatPrix(b.Prix, sep) + u'\n';
    return t;
}
