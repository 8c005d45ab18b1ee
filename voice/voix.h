// What the program says: the connection sounds, numbers and the duration and price.
#pragma once

#include "core/etat.h"
#include "voice/file_sons.h"

#include <QString>
#include <QStringList>

struct Reglages;

// The entries of both lists of connection sounds, in list order.
const QStringList& ListeSonsConnexion();

// The choice of the options in force (OptSonAlb, ListSounds, FileSound): the program's
// clip, the user's file or nothing, at the start and at the end of a connection.
void DitSonDeb(const Reglages& r, FileSons& sons);
void DitSonFin(const Reglages& r, FileSons& sons);

// Queues the clips of a number followed by its unit (see Dit_Chiffre).
void Dit_Chiffre(FileSons& sons, const QString& ChaineChiffre, const QString& Genre);

// Queues the duration and the price, said in the money unit `Unite` (the one loaded at the
// connection's start). A periodic announcement is skipped while the previous periodic one
// has not started yet, so that a busy queue never grows. `DitVolume` (the option
// CkDitVolume): the connection's volume follows the price, when its counters were read;
// `suite`, clips said after them in the same announcement.
void AnnonceDureePrix(bool Periodique, const EtatConnexion& etat, const QString& Unite,
                      FileSons& sons, bool DitVolume = false, const QStringList& suite = {});
