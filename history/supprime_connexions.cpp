/*
 * Turns each list row into a deletion request, has SupprimeHistorique rewrite the history, then
 * takes out of the model exactly the rows it marked, so the list and the file stay in step.
 */
#include "history/supprime_connexions.h"

#include "base/dialogues.h"
#include "history/modele_connexions.h"
#include "history/suppression.h"

#include <QCoreApplication>

bool ConfirmeSuppression(Dialogues& d, bool tout) {
    const auto texte = [](const char* t) { return QCoreApplication::translate("Suppression", t); };
    return d.Question(
        tout ? texte(QT_TRANSLATE_NOOP("Suppression",
                                       "Confirmez la suppression de la liste à l'écran"))
             : texte(QT_TRANSLATE_NOOP("Suppression",
                                       "Confirmez la suppression de la sélection à l'écran")),
        texte(QT_TRANSLATE_NOOP("Suppression", "Supprimer")));
}

SuppressionConnexions SupprimeConnexions(const QString& dossier, ModeleConnexions& modele,
                                         const std::vector<bool>& selection, bool tout) {
    std::vector<LigneASupprimer> lignes;
    lignes.reserve(size_t(modele.Lignes()));
    for (int i = 0; i < modele.Lignes(); ++i) {
        // A selection shorter than the list leaves its extra rows unchosen.
        const bool choisie = tout || (size_t(i) < selection.size() && selection[size_t(i)]);
        lignes.push_back({modele.Texte(i, kColDate), modele.Texte(i, kColDebut), choisie});
    }
    const Suppression s = SupprimeHistorique(dossier, lignes);
    SuppressionConnexions r;
    if (!s.Ok) {
        r.Erreur = s.Erreur;
        return r;
    }
    if (s.Supprimes == 0) return r;
    // n counts only the rows that stay, so a selected row kept at old place 5, with two deleted
    // rows before it, gets new place 3.
    int n = 0;
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (s.Retirees[i]) continue;
        // With tout every row was chosen, so there is no selection to restore.
        if (lignes[i].Choisie && !tout) r.Choisies.push_back(n);
        ++n;
    }
    modele.Retire(s.Retirees);
    return r;
}
