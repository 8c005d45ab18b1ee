// "&Supprimer" of the list's menu: the confirmation, then the records of the rows out of
// the history and their rows out of the list.
#pragma once

#include <QString>
#include <vector>

class Dialogues;
class ModeleConnexions;

// Asks to confirm the deletion of every listed row (`tout`) or of the selected ones.
bool ConfirmeSuppression(Dialogues& d, bool tout);

struct SuppressionConnexions {
    QString Erreur;            // in French, when the history could not be rewritten
    std::vector<int> Choisies; // selected rows whose record stayed, by their new places
};

// Deletes from the history of `dossier` the records of every row of `modele` (`tout`) or
// of those `selection` flags (by their place in the order shown), and takes out the rows
// whose record went. On failure nothing changes and Erreur says why.
SuppressionConnexions SupprimeConnexions(const QString& dossier, ModeleConnexions& modele,
                                         const std::vector<bool>& selection, bool tout);
