// The number speaker in English: a number said as a British speaker says it, as a list of
// word clips (their names begin with "EN_").
#pragma once

#include <QString>
#include <QStringList>

// The clips that say `ChaineChiffre` followed by the English word of the unit `Genre`, the
// same unit names as Dit_Chiffre's ("FRANCS", "EUROS", "LIVRES", "DOLLARS", "HEURE",
// "MINUTE", "VIRGULE", "OCTET", "MEGAOCTETS"…, singular or plural alike: English picks its own).
// British usage: « and » after the hundreds and before a last group under a hundred (one
// hundred and twenty-one, two thousand and five, one million and one). The text holds
// digits, blanks and at most one decimal separator ("," or "."), up to nine digits before it.
// A price's decimals are its hundredths, said in the money's small unit after « and »
// (twelve pounds and fifty pence, five cents: no « zero pounds »); another unit's decimals
// are said digit by digit after « point » (one point two five gigabytes); the unit « VIRGULE »
// is « point » itself (one point, then the caller's decimals). The unit is singular for exactly one
// (one hour, one penny). A text that cannot be said (other characters, more digits, more than two
// decimals of a price) gives an empty list.
QStringList Dit_Chiffre_Anglais(QString ChaineChiffre, const QString& Genre);
