// Opening a file that may be anything: a FIFO, a device or a folder put in its place must
// neither block the program nor be read as if it were the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Opens `chemin` with `drapeaux` (O_RDONLY, O_WRONLY | O_CREAT...) without waiting on a
// FIFO or a device, and keeps it only when it is a regular file. Returns the descriptor
// (close-on-exec, blocking again), or -1 with `erreur` set to the French reason.
int OuvreFichierOrdinaire(const QString& chemin, int drapeaux, QString& erreur, mode_t mode = 0644);

// True when `chemin` exists and is not a regular file once its links are followed.
bool ExisteSansEtreOrdinaire(const QString& chemin);

// The whole content of `chemin` when it is a regular file of at most `tailleMax` bytes,
// opened as OuvreFichierOrdinaire does. Otherwise empty, with `erreur` set to the French
// reason, or left empty when there is no file at all.
std::optional<QByteArray> LitFichierOrdinaire(const QString& chemin, qint64 tailleMax,
                                              QString& erreur);

// Renames whatever stands at `chemin` (a file, a link, a FIFO, a folder) to `chemin` +
// `suffixe`, or `chemin` + `suffixe` + "-2", "-3"... when that name is taken: nothing that
// was set aside earlier is replaced. Returns the new path, or empty with errno set.
QString MetDeCote(const QString& chemin, const QString& suffixe);
