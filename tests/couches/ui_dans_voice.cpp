// Must not build: a file of the sound library including the user interface.
#include "ui/horavox.h"
#include "voice/voix.h"
