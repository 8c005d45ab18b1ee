// French long dates ("mardi 14 décembre 1999") and the timestamps of a connection.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// "mardi 14 décembre 1999": weekday, day without leading zero, month, year, lower case.
QString DateLongue(const QDate& d);

// The day of a long date text: the text after its first blank (the whole text when it
// has none), read as "14 décembre 1999" or "14/12/1999". Invalid when it does not read.
QDate LitDateLongue(const QString& texte);

// "23 décembre", "1er mai": the day of the month as said in French, without the year.
QString JourEtMois(const QDate& d);

// "dd/MM/yyyy hh:mm:ss", the form of DebutConnexion and of the records' dates.
QString FormatHorodatage(const QDateTime& t);
QDateTime LitHorodatage(const QString& texte);

// "dd/MM/yyyy".
QString FormatDateCourte(const QDate& d);

// The weekday numbered 1 (Sunday) to 7 (Saturday).
int JourSemaine(const QDate& d);
