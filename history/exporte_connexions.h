// "E&xporter..." of the list's menu: the listed rows as a CSV file the user names.
#pragma once

class Dialogues;
class ModeleConnexions;

// Asks the file through `d` and writes the rows of `modele` in the order shown; a failure
// is said, a cancelled choice writes nothing.
void ExporteConnexions(Dialogues& d, const ModeleConnexions& modele);
