// "&Bilan..." of the list's menu: the window comes from the module horavox_bilan.
#pragma once

#include "history/module_bilan.h"

class Dialogues;

// The module's entry, looked for at every request so that a module that did not load is
// tried again the next time; null when it does not load, said to the user through `d`.
OuvreBilan ModuleBilan(Dialogues& d);
