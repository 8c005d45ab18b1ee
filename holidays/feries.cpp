// Placeholder until the holiday rules land.
#include "holidays/feries.h"
const std::array<QString, 11> NomsFeries = {};
QDate CalculPaques(int) { return {}; }
TableFeries CalculFeries(int) { return {}; }
bool JourFerie(const TableFeries&, const QDate&) { return false; }
