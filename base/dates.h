// French long dates ("mardi 14 décembre 1999"), the long dates shown on screen in the
// interface's language, and the timestamps of a connection.
#pragma once

#include "base/langue.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// "mardi 14 décembre 1999": weekday, day without leading zero, month, year, lower case.
QString DateLongue(const QDate& d);

// The day of a long date text: the text after its first blank (the whole text when it
// has none), read as "14 décembre 1999" or "14/12/1999". Invalid when it does not read.
QDate LitDateLongue(const QString& texte);

// The long date shown on screen: DateLongue in French, "Wednesday 27 September 2000" in
// English. Files keep DateLongue whatever the language.
QString DateAffichee(const QDate& d, Langue langue = LangueActive());

// The date of a printed row, whose column is narrow: DateLongue in French, "Wed 27 Sept 2000"
// in English.
QString DateImprimee(const QDate& d, Langue langue = LangueActive());

// The day of a long date as LitDateLongue reads it, or of an English one ("Wednesday 27
// September 2000", month names in any case): what a screen field shows in either language.
QDate LitDateAffichee(const QString& texte);

// "23 décembre", "1er mai": the day of the month as said in French, without the year.
QString JourEtMois(const QDate& d);

// "dd/MM/yyyy hh:mm:ss", the form of DebutConnexion and of the records' dates.
QString FormatHorodatage(const QDateTime& t);
QDateTime LitHorodatage(const QString& texte);

// "dd/MM/yyyy".
QString FormatDateCourte(const QDate& d);

// The weekday numbered 1 (Sunday) to 7 (Saturday).
int JourSemaine(const QDate& d);
