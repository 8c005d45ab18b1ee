// The window "Bilan" lives in a module of its own (horavox_bilan), loaded the first time a
// bilan is asked for: the idle meter never maps Qt Charts nor the OpenGL libraries.
#pragma once

#include "history/bilan.h"

class Dialogues;
class QDialog;
class QPrinter;
class QWidget;

// The module's one entry: a new window showing `bilan`, child of `parent`. It saves its
// picture and prints through `d`, on `imprimante`.
using OuvreBilan = QDialog* (*)(const DonneesBilan& bilan, Dialogues& d, QPrinter& imprimante,
                                QWidget* parent);
inline constexpr char kOuvreBilan[] = "hv_ouvre_bilan";

// The version of this interface, which the module exports as `hv_version_interface`
// (base/module.h): raise it whenever the entry or DonneesBilan changes.
inline constexpr int kVersionBilan = 3;
