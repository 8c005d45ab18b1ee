// The built-in clips: complete WAV files embedded in the program, found by name without
// regard to case ("et1" is "ET1").
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The bytes of the clip, read afresh; empty when no clip has that name.
std::optional<QByteArray> ChargeClip(const QString& nom);

// The names of every built-in clip.
QStringList NomsClips();

// The short sound played in place of a user's sound file that has gone missing.
inline const QString ClipDefaut = QStringLiteral("defaut");
