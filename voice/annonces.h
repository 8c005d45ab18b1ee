// The spoken duration and price, as clip lists (the queue plays them, see voix.h).
#pragma once

#include "base/langue.h"
#include "base/montant.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The unit clip after a number of hours: "ZHEURE" (heures with the liaison z) when the
// last word said before it ends in a z sound (deux, trois, six, dix to seize,
// quatre-vingts), "HEURE" otherwise.
QString MotHeure(int heures);

// The clips of the duration and the price: hours (unless 0), minutes (unless 0), then the
// price, to the centime, in the money unit `Unite` (see GenreMonnaie), except a price
// that shows as zero in a periodic announcement. The seconds are never said. In English, the
// words of Dit_Chiffre_Anglais (one hour two minutes twelve francs and fifty centimes).
QStringList ClipsDureePrix(bool Periodique, qint64 DureeConnexion, Montant PrixConnexion,
                           const QString& Unite, Langue langue = Langue::Francais);

// The clips of a volume as FormatVolume shows it: in octets below 1000, else in kilo-, mega-
// or gigaoctets (powers of 1000), rounded to one decimal said after « virgule » (none when
// it is 0, nor from a million gigaoctets up). The unit is singular below 2:
// « un virgule deux gigaoctet », « cent vingt mégaoctets »; in English « one point two
// gigabytes », singular for exactly one.
QStringList ClipsVolume(quint64 octets, Langue langue = Langue::Francais);

// The warning of the monthly data allowance at `pourcent` (80 or 100) of its size, `reste`
// bytes left: « attention, il reste … du forfait de données »; at 100 %, or with nothing
// left, « attention, le forfait de données est épuisé »; in English « warning, only … left of
// the data allowance », « warning, the data allowance is used up ».
QStringList ClipsAlerteDonnees(int pourcent, quint64 reste, Langue langue = Langue::Francais);

// « prévu ce mois, quatre-vingt-dix-huit francs »: the month's estimate `unites`, to the whole
// unit, in the money unit `Unite`; empty when it cannot be said (below zero).
// In English « expected this month, ninety-eight francs ».
QStringList ClipsPrevuMois(qint64 unites, const QString& Unite, Langue langue = Langue::Francais);
// The monthly budget's warnings (core/budget.h): early, « attention, à ce rythme, le budget du
// mois sera dépassé le dix-neuf » (the day said, « premier » for the 1st); at 80 %, « attention, il
// reste neuf francs du budget mensuel »; beyond it, « attention, le budget mensuel est dépassé ».
// In English « warning, at this rate, the monthly budget runs out on day nineteen »,
// « warning, only nine francs left of the monthly budget », « warning, the monthly budget is
// exceeded ».
QStringList ClipsAlerteBudget(int alerte, const Montant& depense, const Montant& budget,
                              const std::optional<QDate>& depassement, const QString& unite,
                              Langue langue = Langue::Francais);
