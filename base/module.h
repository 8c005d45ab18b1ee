// Code loaded at its first use, so that the libraries it needs (a sound system, an HTTP
// client) are mapped only when the program needs them, not all day while it waits.
#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

// Every module exports `int hv_version_interface()`, returning the version of the interface
// header it was built with; a module of another version is not used.
inline constexpr char kVersionInterface[] = "hv_version_interface";
using VersionInterface = int (*)();

// The folders where modules are looked for, in order: beside the program, then the
// installed layout (../lib/horavox/). A build made for the tests adds the folder where it
// lays out its modules, only for a program that runs from that build folder (or for code
// without a QCoreApplication), so an installed program never loads code from a folder it
// does not own.
QStringList DossiersModules();

// Tests point the lookup at folders of their own; an empty list restores the usual one.
void RemplaceDossiersModules(const QStringList& dossiers);

// The symbol `symbole` of the module file `nom`, from the first folder of DossiersModules()
// that holds a module of version `version`. Null when none loads, with `erreurs` saying why
// in French. A module once loaded stays loaded; a failure is not remembered, so the next
// call looks again.
QFunctionPointer ChargeModule(const QString& nom, const char* symbole, int version,
                              QString& erreurs);
