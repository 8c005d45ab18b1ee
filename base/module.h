// Code loaded at its first use, so that the libraries it needs (a sound system, an HTTP
// client) are mapped only when the program needs them, not all day while it waits.
#pragma once

#include <QFunctionPointer>
#include <QString>

// The symbol `symbole` of the module file `nom`, looked for beside the program, then in the
// installed layout (../lib/horavox/), then at `construit`, where the build made it: that
// one only for a program that runs from the build folder `dossierConstruction`, so an
// installed program never loads code from a folder it does not own. Null when no module
// loads, with `erreurs` saying why. A module once loaded stays loaded.
QFunctionPointer ChargeModule(const QString& nom, const QString& construit,
                              const QString& dossierConstruction, const char* symbole,
                              QString& erreurs);
