// "I&mprimer..." of the list's menu: the printing choices, then the rows on paper.
#pragma once

#include "history/impression.h"

#include <vector>

class Dialogues;
class ModeleConnexions;
class QPrinter;

// The rows of `modele` in the order shown: every row, or those `selection` flags when
// `seulementSelection`; their volumes, one per row, into `volumes` when given.
std::vector<LigneImprimee> LignesImprimees(const ModeleConnexions& modele,
                                           const std::vector<bool>& selection,
                                           bool seulementSelection,
                                           VolumesImprimes* volumes = nullptr);

// Asks the copies and the range through `d`, prints on `imprimante`, and says so when the
// printer does not answer. Nothing is printed when the user cancels.
void ImprimeConnexions(Dialogues& d, QPrinter& imprimante, const ModeleConnexions& modele,
                       const std::vector<bool>& selection);
