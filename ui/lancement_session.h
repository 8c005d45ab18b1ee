// Starting with the desktop session: the autostart entry
// $XDG_CONFIG_HOME/autostart/horavox.desktop, and the one question that offers it.
#pragma once

#include <QString>

class Dialogues;
class Magasin;

// $XDG_CONFIG_HOME/autostart/horavox.desktop (default ~/.config).
QString CheminLancementSession();
bool LancementSessionActif();

// The autostart entry that starts `programme` (an absolute path).
QByteArray TexteLancementSession(const QString& programme);

// Writes (or removes) the autostart entry. Returns the French reason of a failure,
// empty on success.
QString EcritLancementSession(bool actif, const QString& programme);

// Whether the program runs in a desktop session (not in a script or a test).
bool DansUnBureau();

// The first start in a desktop session asks once whether the program should start with
// the session; the answer is written to the entry and remembered in the settings.
// `programme`: the path the entry starts.
void ProposeLancementSession(Magasin& magasin, Dialogues& d, const QString& programme);
