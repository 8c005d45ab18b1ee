/*
 * Price arithmetic and formatting for listings, and the conversion of a TableConnexions into
 * listing and export rows that keep both the shown texts and the numeric price, number and
 * volumes.
 */
#include "history/listage.h"

#include "base/fichiers.h"
#include "history/historique.h"

#include <cmath>

double AjouteAuTotal(double total, double prix) {
    // Rounding to the centime after each addition keeps binary drift out of long sums: 0.1 + 0.2
    // gives 0.3 rather than 0.30000000000000004.
    return std::round((total + prix) * 100.0) / 100.0;
}

QString FormatPrixGroupe(double valeur, const QString& sep) {
    QString t = FormatPrix(valeur, sep);
    qsizetype fin = t.indexOf(sep);
    // With no separator, the whole text is the integer part.
    if (fin < 0) fin = t.size();
    const qsizetype debut = t.startsWith('-') ? 1 : 0;
    // Working from the separator leftwards: for "1234567,50", fin = 7, so spaces go in at 4 and
    // then at 1, giving "1 234 567,50". `debut` skips a leading minus, so "-123,00" gets no space.
    for (qsizetype i = fin - 3; i > debut; i -= 3)
        t.insert(i, u' ');
    return t;
}

QString NumeroOrdre(qint64 numero) {
    // Pads to five digits, 42 giving "00042"; longer numbers are kept whole.
    return QString::number(numero).rightJustified(5, u'0');
}

Listage ListeHistorique(const QString& dossier, const QDate& premier, const QDate& dernier,
                        HistoriqueAbsent absent) {
    // The totals and read counts are copied from the table, and each line becomes its column texts
    // plus its price, number and volumes.
    const TableConnexions t = ListeConnexions(dossier, premier, dernier, absent);
    Listage r;
    r.Secondes = t.Secondes;
    r.Total = t.Total;
    r.Lus = t.Lus;
    r.Lecture = t.Lecture;
    r.Lignes.reserve(t.Lignes.size());
    for (const LigneConnexion& l : t.Lignes)
        r.Lignes.push_back({t.Texte(l, kColDate), t.Texte(l, kColDebut), t.Texte(l, kColFin),
                            t.Texte(l, kColTemps), l.Prix, l.Numero, t.VolumesDe(l)});
    return r;
}

LigneExportee LigneExporteeDe(const TableConnexions& t, const LigneConnexion& l) {
    return {t.Texte(l, kColDate),
            t.Texte(l, kColDebut),
            t.Texte(l, kColFin),
            t.Texte(l, kColTemps),
            l.Prix,
            t.VolumesDe(l)};
}

std::vector<LigneExportee> LignesExportees(const TableConnexions& t) {
    std::vector<LigneExportee> r;
    r.reserve(t.Lignes.size());
    // One exported row per table line, in table order.
    for (const LigneConnexion& l : t.Lignes)
        r.push_back(LigneExporteeDe(t, l));
    return r;
}
