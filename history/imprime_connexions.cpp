/*
 * Builds the printed rows from the list model and sends them to the printer after the print
 * dialog. ImprimeConnexions asks Dialogues for the copies and the range, collects the rows with
 * LignesImprimees, then calls ImprimeListe with the locale's decimal separator. It warns the user
 * only when the printer could not be opened.
 */
#include "history/imprime_connexions.h"

#include "base/dates.h"
#include "base/dialogues.h"
#include "base/generale.h"
#include "history/modele_connexions.h"
#include "history/sablier.h"

#include <QCoreApplication>

std::vector<LigneImprimee> LignesImprimees(const ModeleConnexions& modele,
                                           const std::vector<bool>& selection,
                                           bool seulementSelection, VolumesImprimes* volumes) {
    std::vector<LigneImprimee> lignes;
    for (int i = 0; i < modele.Lignes(); ++i) {
        // Rows beyond the end of `selection` count as not selected.
        if (seulementSelection && (size_t(i) >= selection.size() || !selection[size_t(i)]))
            continue;
        const DateConnexion& date = modele.Table().DateDe(modele.Ligne(i));
        // The date is printed from the parsed day when it is valid, else from the text as it was
        // read.
        lignes.push_back({date.Jour.isValid() ? DateImprimee(date.Jour) : date.Texte,
                          modele.Texte(i, kColDebut), modele.Texte(i, kColFin),
                          modele.Texte(i, kColTemps), modele.Texte(i, kColPrix)});
        // One entry is pushed for every row kept, so the volumes stay index-aligned with `lignes`.
        if (volumes) volumes->push_back(modele.Table().VolumesDe(modele.Ligne(i)));
    }
    return lignes;
}

void ImprimeConnexions(Dialogues& d, QPrinter& imprimante, const ModeleConnexions& modele,
                       const std::vector<bool>& selection) {
    const std::optional<ChoixImpression> choix = d.Imprime(imprimante, true);
    if (!choix) return;
    bool ok = true;
    {
        // The hourglass lasts only while the rows are built and printed, and is gone before any
        // warning dialog appears.
        Sablier sablier;
        VolumesImprimes volumes;
        const std::vector<LigneImprimee> lignes =
            LignesImprimees(modele, selection, choix->selection, &volumes);
        ok = ImprimeListe(imprimante, lignes, choix->copies, SepDecimal(), volumes);
    }
    if (!ok)
        d.Avertissement(QCoreApplication::translate("Impression",
                                                    "L'impression n'a pas pu commencer : "
                                                    "l'imprimante choisie ne répond pas."),
                        QCoreApplication::translate("Impression", "Imprimer"));
}
