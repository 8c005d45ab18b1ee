// Must not build: a file of the core library including a library above it.
#include "core/moniteur.h"
#include "voice/voix.h"
