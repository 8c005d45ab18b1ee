// The built-in clips: complete WAV files embedded in the program, found by name without
// regard to case ("et1" is "ET1").
#pragma once

#include "base/langue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The bytes of the clip, read afresh; empty when no clip has that name.
std::optional<QByteArray> ChargeClip(const QString& nom);

// The clip `nom` says in `langue`: in English the clip "EN_" + nom when there is one (the
// sentences: "CONNECTION_ETABLIE" is "EN_CONNECTION_ETABLIE"), else `nom` itself.
QString ClipDansLaLangue(const QString& nom, Langue langue);

// The names of every built-in clip.
QStringList NomsClips();

// The short sound played in place of a user's sound file that has gone missing.
inline const QString ClipDefaut = QStringLiteral("defaut");
