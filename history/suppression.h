// Deleting listed rows from the history: a rewritten copy put in place in one step.
#pragma once

#include <QString>
#include <vector>

// A list row as the deletion sees it: its "Date" and "Début" cells, and whether it may
// be deleted (every row for "Tout", the selected ones for "La sélection").
struct LigneASupprimer {
    QString Date;
    QString Debut;
    bool Choisie = true;
};

struct Suppression {
    bool Ok = true;
    QString Erreur;             // in French, when the history could not be rewritten
    std::vector<bool> Retirees; // one per row: its record was deleted
    qint64 Supprimes = 0;       // records deleted
    qint64 Gardes = 0;          // records kept
    // In French, when the side file of volumes could not follow: the history is rewritten
    // all the same, and the side file is put back in step by the next record written.
    QString ErreurVolumes;
};

// Deletes from the history of `dossier`, in file order, each record whose trimmed date
// and start equal those of a chosen row; each row deletes at most one record, the first
// that matches it, and rows are tried in their order. The kept records are written in
// their order to "Horavox.tmp", flushed to disk and renamed over "Horavox.dat": a stop at
// any moment leaves the old history or the new one, whole. On failure the history is
// untouched, no row is marked and Erreur says why. When nothing matches the file is left
// as it is. The side file of volumes loses the deleted records' entries the same way,
// after the history.
Suppression SupprimeHistorique(const QString& dossier, const std::vector<LigneASupprimer>& lignes);
