// Placeholder until the allowance rules land.
#include "core/forfait.h"
qint32 LitReste(const Reglages&) { return 0; }
void Consomme(Reglages&, int) {}
void AnnonceEpuisement(EtatConnexion&, ActionsMoniteur&) {}
bool VerifieRenouvellement(const QDate&, int, Reglages&) { return false; }
QString RemplissageForfait(int, const Reglages&) { return "00:00:00"; }
