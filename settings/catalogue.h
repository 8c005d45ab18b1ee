// The options as they move between the settings store and the working record: the
// catalogue of keys with their defaults, the load and the save.
#pragma once

#include "core/etat_comptage.h"
#include "settings/cles.h"
#include "settings/reglages.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Magasin;

// The sections, under the names the tests and older code use.
inline const QString& kOptions = Cle::Options;
inline const QString& kConnections = Cle::Connections;
inline const QString& kSons = Cle::Sons;

// The per-option key of `base` ("HDebut", "TarifPlein"…) for option `indice`: "HDebut3".
QString ClePerOption(const QString& base, int indice);

// A price with the decimal separator of the user's locale: "0,28".
QString PrixDefaut(const char* chiffres);

// Readers of one stored value. Each returns the text the field shows, or `defaut`
// when the stored text is absent or is not a value the program could have written.
QString LitHeureMinute(const Magasin& m, const QString& section, const QString& cle,
                       const QString& defaut); // "hh:mm", hours 00-23
QString LitDureeStockee(const Magasin& m, const QString& section, const QString& cle,
                        const QString& defaut); // "hh:mm:ss", hours 00-99
// A price as the field shows it (0 to 99,99, two decimals, regional separator) and its
// value, read once.
struct Prix {
    QString texte;
    double valeur = 0.0;
};
Prix LitPrix(const Magasin& m, const QString& section, const QString& cle, const QString& defaut);
QString LitDateStockee(const Magasin& m, const QString& section, const QString& cle,
                       const QDate& defaut); // long date text
int LitEntier(const Magasin& m, const QString& section, const QString& cle, int defaut, int min,
              int max);
QString LitCompte(const Magasin& m, const QString& section, const QString& cle,
                  const QString& defaut, int chiffresMax); // whole number, no leading zeros
// A whole number of bytes; empty when absent or not one.
std::optional<quint64> LitOctets(const Magasin& m, const QString& section, const QString& cle);
bool LitCase(const Magasin& m, const QString& section, const QString& cle, bool defaut);

// The value of the key Lien; an absent or unknown one follows `interface` (the key
// Interface): named when it names one, else the first PPP.
LienSurveille LitLien(const QString& valeur, const QString& interface);

// True when the time service `url` proves who answers: an https:// address. An empty one
// stands for the default service, or for no second service, and counts as such.
bool ServiceHeureAuthentifie(const QString& url);

// The data allowance's size: a number of Go ("2,5", the regional separator or a full stop)
// from 0 to kGoMax, in bytes (1 Go = 10^9 bytes). Empty for an empty text or one that does
// not read: no allowance.
inline constexpr double kGoMax = 1'000'000;
std::optional<quint64> TailleForfaitDonnees(const QString& go);

// The allowance's size typed anew: ForfaitDonnees and TailleDonnees follow it, and the
// bytes left keep what this period has used (none left once the new size is used up).
void ChangeTailleDonnees(Reglages& r, EtatComptage& c, const QString& go);

// The monthly budget typed or stored: an amount above 0 and up to a thousand million
// ("45", "45,5", the regional separator or a full stop), as the field shows it ("45,50").
// Empty for an empty text, 0, or one that does not read: no budget.
std::optional<Montant> LitBudget(const QString& texte);
QString TexteBudget(const QString& texte);

// Loads every option of the store into `r`, the metering state into `c`, and reads the
// prices (CalculeMontants). Absent keys and values the program never writes load as their
// defaults; dates default to `aujourdhui`. One table of the file's keys drives the load and
// the save.
void LitIni(const Magasin& m, Reglages& r, EtatComptage& c, const QDate& aujourdhui);

// Loads the keys of the tariff option r.OptTarif (its hours, allowance left and prices) and
// the allowance length, each with `defaut(key)` ("08:00", "0.28"; the key without its
// number) in place of the table's default. The prices are not read (CalculeMontants).
void LitTarifOption(const Magasin& m, Reglages& r, EtatComptage& c,
                    const std::function<const char*(const QString& cle)>& defaut);

// Writes every option of `r` and the metering state `c` into the store, the per-option keys
// under the selected option only, in one save of the file. False when the file could not be
// written (Magasin::DerniereErreur says why); the values are kept in memory all the same.
bool SauveIni(Magasin& m, const Reglages& r, const EtatComptage& c);

// The keys of the table, in the file's order, the per-option ones under `option`; `ecrite`:
// saved by SauveIni (Interface and Lien are only read).
struct CleIni {
    QString section, cle;
    bool ecrite = true;
};
std::vector<CleIni> ClesIni(int option);

// What the metering of an open connection works with and only the metering changes
// meanwhile: the tariff option, its hours and prices, and the data allowance.
// Copies them from `de` (the options in force) to `vers` (options reloaded from the store).
// The metering state is the caller's to keep.
void GardeTarification(const Reglages& de, Reglages& vers);
