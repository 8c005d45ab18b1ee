// Reading the time service's reply (one NIST daytime line) and the legal-time offset.
#pragma once

#include <QByteArray>
#include <QDate>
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

// Local legal time minus UTC in France as the program first reckoned it: 2 from the last
// Sunday of April to the last Saturday of October (both days included), 1 otherwise.
// Only informative: the system clock holds UTC and the time-zone database decides
// summer time, so the clock is never set with it.
int DecalageHoraire(const QDate& jour);
