// The number speaker: a number said in French as a list of word clips.
#pragma once

#include <QString>
#include <QStringList>

// The clips that say `ChaineChiffre` followed by the unit clip `Genre` ("FRANCS", "EUROS",
// "HEURE", "ZHEURE", "MINUTE", "VIRGULE", "OCTET", "MEGAOCTETS"…), in speaking order. The text
// holds digits, blanks and at most one decimal separator ("," or "."); the decimals are said after
// the unit as a whole number (12,50: douze francs cinquante). The money units, « virgule » and the
// octets are masculine, the others feminine (une heure, vingt et une minutes). Up to seven digits
// on each side of the separator; a text that cannot be said (other characters, more digits) gives
// an empty list.
QStringList Dit_Chiffre(QString ChaineChiffre, const QString& Genre);

// The unit clip of a price in the money unit `Unite` (the option "Unité monetaire"):
// "EUROS" for "€", "EUR", "E", "euro" or "euros", "LIVRES" for "£", "GBP", "livre(s)" or
// "pound(s)", "DOLLARS" for "$", "USD" or "dollar(s)" (blanks around and case aside),
// "FRANCS" for any other unit.
QString GenreMonnaie(const QString& Unite);
