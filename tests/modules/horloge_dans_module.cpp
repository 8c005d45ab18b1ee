// The time request's module reaches its interface header only: a header of the clock
// library it does not link must not build.
#include "clock/requete_heure.h"
#include "clock/temps_internet.h"
