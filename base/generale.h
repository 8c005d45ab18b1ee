// Small helpers shared by the whole program: durations, prices, numbers.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

// The text without its leading and trailing spaces; only spaces go, other blanks stay.
// The second form reads the fixed-width fields of a record without copying them.
QString SansEspaces(const QString& texte);
std::string_view SansEspaces(std::string_view texte);

// Seconds to "hh:mm:ss"; each field keeps its last two characters (100 h reads 00:00:00).
QString FormatDuree(qint64 n);

// The decimal separator of the user's locale, one character ("," in French).
QString SeparateurDecimal();

// The separator chosen at start-up. Defaults to SeparateurDecimal() until set.
const QString& SepDecimal();
void DefinitSepDecimal(const QString& sep);

// A price with at least one integer digit, no grouping, `sep` and exactly two decimals:
// the one rounding of a price for every place that shows or stores it. Halfway cents go
// away from zero on the decimal value the user sees (the shortest text that reads back as
// the value, as a float when the value is one): 2.675f gives 2,68. Not a number: 0,00.
QString FormatPrix(double valeur, const QString& sep = SepDecimal());

// A volume in bytes as operators bill it, in powers of 1000: "0 octet", "1 octet",
// "512 octets", "120 Mo", "1,25 Go". At most two decimals, rounded half up, trailing zeros
// dropped, `sep` as separator; from a thousand Go on, still in Go. The units are the
// interface's ("bytes", "MB" in English).
QString FormatVolume(quint64 octets, const QString& sep = SepDecimal());

// A decimal text read with `sep` (or a full stop) as separator; surrounding blanks
// allowed. Empty when the text is not a number.
std::optional<double> LitNombreRegional(const QString& texte, const QString& sep = SepDecimal());

// A time of day "hh:mm" or "hh:mm:ss" (hours 0-23) to seconds since midnight.
// Empty when the text is not a valid time of day.
std::optional<int> LitHeure(const QString& texte);

// A duration "h:mm:ss" with any number of hours to seconds. Empty when unreadable.
std::optional<qint64> LitDuree(const QString& texte);

// The per-user data folder that holds the history, with one trailing '/':
// $XDG_DATA_HOME/Horavox/ (default ~/.local/share/Horavox/). Created when missing.
QString RepProgramme();

// The per-user folder of the files that must survive a crash (the open connection's
// journal, records waiting for the history), with one trailing '/':
// $XDG_STATE_HOME/Horavox/ (default ~/.local/state/Horavox/). Created when missing.
QString RepEtat();
