/*
 * Builds the CSV export and writes it to disk: TexteCsv quotes text fields only when they need it,
 * writes the price with a decimal comma and the volumes in whole bytes, and EcritFichier hands the
 * text to a whole-or-nothing write.
 */
#include "history/export_csv.h"

#include "base/fichier_sur.h"
#include "base/generale.h"

#include <QCoreApplication>

namespace {
// A field is quoted only when it holds a separator, a quote or a line break; inner quotes are
// doubled, so ab"c becomes "ab""c".
QString Champ(const QString& t) {
    if (!t.contains(u';') && !t.contains(u'"') && !t.contains(u'\n') && !t.contains(u'\r'))
        return t;
    QString q = t;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}
} // namespace

QByteArray TexteCsv(const std::vector<LigneExportee>& lignes, bool entetesTraduites) {
    // QT_TRANSLATE_NOOP only marks the header for translation; the French text itself stays in
    // kEntetes for the untranslated form.
    static const char* const kEntetes =
        QT_TRANSLATE_NOOP("ExportCsv", "Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)");
    QString t = entetesTraduites ? QCoreApplication::translate("ExportCsv", kEntetes)
                                 : QString::fromUtf8(kEntetes);
    t += QStringLiteral("\r\n");
    for (const LigneExportee& l : lignes) {
        t += Champ(l.Date) + u';' + Champ(l.Debut) + u';' + Champ(l.Fin) + u';' + Champ(l.Temps) +
             u';' + FormatPrix(l.Prix, QStringLiteral(",")) + u';';
        // Without volumes the row still gets its two empty fields, the ';' after the price plus
        // this one, so every row has seven fields.
        if (l.V)
            t += QString::number(l.V->Recus) + u';' + QString::number(l.V->Envoyes);
        else
            t += u';';
        t += QStringLiteral("\r\n");
    }
    return t.toUtf8();
}

QString EcritFichier(const QString& chemin, const QByteArray& contenu) {
    // The user chose the path: the temporary file takes a name nothing else has.
    return EcritFichierSur(chemin, contenu, 0666, FichierSur::Temporaire::Unique);
}
