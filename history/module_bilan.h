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
