// Reading the time service's reply (one NIST daytime line).
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

// Every character whose code is below 32 becomes a space; then the spaces at both ends
// are trimmed.
QString NettoieTexte(const QString& texte);

// The UTC instant of a daytime reply: after cleaning, characters 7 to 14 are the date
// "YY-MM-DD" (the year is 20YY) and characters 16 to 23 the time "HH:MM:SS". Empty when
// either does not read as a real date or time of day: such a reply is no reply.
std::optional<QDateTime> LitReponseHeure(const QByteArray& reponse);
