// Every section and key name of the settings file. Names compare without regard to case.
#pragma once

#include <QString>

namespace Cle {
// Sections.
inline const QString Options = QStringLiteral("Options");
inline const QString Connections = QStringLiteral("Connections");
inline const QString Sons = QStringLiteral("Sons");

// [Options]. Those marked "per option" take the option's number: "HDebut3".
inline const QString OptTarif = QStringLiteral("OptTarif");
inline const QString HDebut = QStringLiteral("HDebut");           // per option
inline const QString HFin = QStringLiteral("HFin");               // per option
inline const QString HReste = QStringLiteral("HReste");           // per option
inline const QString TarifPlein = QStringLiteral("TarifPlein");   // per option
inline const QString TarifReduit = QStringLiteral("TarifReduit"); // per option
inline const QString TarifBase = QStringLiteral("TarifBase");     // per option
inline const QString HForfait = QStringLiteral("HForfait");
inline const QString DateValide = QStringLiteral("DateValide");
inline const QString Unite = QStringLiteral("Unite");
// The time service, and a second one asked as a check; empty: the default, and no check.
inline const QString ServeurHeure = QStringLiteral("ServeurHeure");
inline const QString ServeurHeureControle = QStringLiteral("ServeurHeureControle");
inline constexpr char ServeurHeureParDefaut[] = "https://www.cloudflare.com/cdn-cgi/trace";
inline const QString Interface = QStringLiteral("Interface");
// Which link is metered: "ppp" (the first PPP interface), "interface" (the one named by
// Interface) or "mesuree" (the connection the system marks as metered). Absent: "interface"
// when Interface names one, else "ppp".
inline const QString Lien = QStringLiteral("Lien");
// The interface's language: "fr", "en" or "auto" (absent: auto, the environment's); only
// the user sets it, in the file.
inline const QString Langue = QStringLiteral("Langue");
// The monthly data allowance: its size in Go ("2,5"; empty: none), the day of the month it
// renews, "1" when it counts received bytes only, the price per Mo beyond it; then its
// state: the bytes left, the next renewal date (long form) and the last warning given this
// period (0, 80 or 100).
inline const QString ForfaitDonnees = QStringLiteral("ForfaitDonnees");
inline const QString JourForfaitDonnees = QStringLiteral("JourForfaitDonnees");
inline const QString DonneesRecuesSeules = QStringLiteral("DonneesRecuesSeules");
inline const QString PrixMoDonnees = QStringLiteral("PrixMoDonnees");
inline const QString ResteDonnees = QStringLiteral("ResteDonnees");
inline const QString RenouvellementDonnees = QStringLiteral("RenouvellementDonnees");
inline const QString AlerteDonnees = QStringLiteral("AlerteDonnees");
// The monthly budget: its amount in the money of Unite ("45,00"; empty: none), the day of
// the month its period starts; then its state: the last warning given in the period (0, 1
// for the early one, 80 or 100) and the period's first day (long form).
inline const QString Budget = QStringLiteral("Budget");
inline const QString JourBudget = QStringLiteral("JourBudget");
inline const QString AlerteBudget = QStringLiteral("AlerteBudget");
inline const QString PeriodeBudget = QStringLiteral("PeriodeBudget");
// "1" or "0": the user's answer about starting with the session; absent until asked.
inline const QString LancementSession = QStringLiteral("LancementSession");

// [Connections]: the listed period.
inline const QString DateDebut = QStringLiteral("DateDebut");
inline const QString DateFin = QStringLiteral("DateFin");
// The list's column widths in pixels, "160,60,60,60,70,75,75" from "Date" to "Envoyés";
// written only once the user resized a column, absent until then.
inline const QString LargeursColonnes = QStringLiteral("LargeursColonnes");

// [Sons].
inline const QString OptSon = QStringLiteral("OptSon");
inline const QString SonDebut = QStringLiteral("SonDebut");
inline const QString SonFin = QStringLiteral("SonFin");
inline const QString SonDebutPerso = QStringLiteral("SonDebutPerso");
inline const QString SonFinPerso = QStringLiteral("SonFinPerso");
inline const QString OldRep = QStringLiteral("OldRep");
inline const QString CkDitNbre = QStringLiteral("CkDitNbre");
inline const QString NbMinute = QStringLiteral("NbMinute");
inline const QString CkDitVolume = QStringLiteral("CkDitVolume");
inline const QString CkDitPrevu = QStringLiteral("CkDitPrevu");
inline const QString CkHeure = QStringLiteral("CkHeure");
inline const QString NbConnect = QStringLiteral("NbConnect");
inline const QString ComptNbConnect = QStringLiteral("ComptNbConnect");
} // namespace Cle
