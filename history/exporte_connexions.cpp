/*
 * Turns the rows the list shows into a CSV file at a path the user picks, in the model's row
 * order, and warns when the write fails.
 */
#include "history/exporte_connexions.h"

#include "base/dialogues.h"
#include "history/export_csv.h"
#include "history/listage.h"
#include "history/modele_connexions.h"

#include <QCoreApplication>
#include <QDir>

void ExporteConnexions(Dialogues& d, const ModeleConnexions& modele) {
    const QString chemin = d.EnregistreFichierCsv(QDir::homePath());
    // An empty path is a cancelled choice: nothing is written and nothing is said.
    if (chemin.isEmpty()) return;
    std::vector<LigneExportee> lignes;
    lignes.reserve(size_t(modele.Lignes()));
    for (int i = 0; i < modele.Lignes(); ++i)
        lignes.push_back(LigneExporteeDe(modele.Table(), modele.Ligne(i)));
    // The file is the user's document: its headers in the interface's language.
    const QString erreur = EcritFichier(chemin, TexteCsv(lignes, true));
    if (!erreur.isEmpty())
        d.Avertissement(erreur, QCoreApplication::translate("ExportCsv", "Exporter"));
}
