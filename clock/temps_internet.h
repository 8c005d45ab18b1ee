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

// The instant of an HTTP "Date" field in the one form a sender may use (IMF-fixdate):
// "Sun, 06 Nov 1994 08:49:37 GMT", names in that case, the day's name that of the date.
// Empty for anything else.
std::optional<QDateTime> LitDateHttp(const QByteArray& valeur);

struct ReponseHeure;

// The UTC instant a service's reply gives when its first byte arrives. From an https
// service: its one Date field, plus half a second (the field is cut to the second) and half
// the round trip (a reply with none, two or a malformed one gives nothing). From any other
// service: the daytime line of its body.
std::optional<QDateTime> InstantDeReponse(const QString& url, const ReponseHeure& reponse);
