// Placeholder until the pricing rules land.
#include "core/cout.h"
void EtapeDebut(const ContexteTarif&, Reglages&, EtatConnexion&, ActionsMoniteur&) {}
QString EtapeTick(const ContexteTarif&, Reglages&, EtatConnexion&, ActionsMoniteur&) { return "TELVERTDEC"; }
bool EtatTarif(const ContexteTarif&, const Reglages&) { return false; }
