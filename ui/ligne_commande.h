// The command line: the options that only read (version, help, the history's listing and
// monthly summary) run here, without a display and without the single-copy lock.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QIODevice;

// A day given on the command line: "02/12/2000", "2 décembre 2000" or the long date
// "samedi 2 décembre 2000" (the weekday must then be the day's). Invalid otherwise.
QDate LitDateCommande(const QString& texte);

// Where the command line writes and what it reads.
struct SortiesCommande {
    QIODevice& sortie;                        // standard output
    QIODevice& erreurs;                       // standard error
    QString dossierHistorique;                // the folder of "Horavox.dat"
    QDate aujourdhui;                         // the default period
    QString separateur = QStringLiteral(","); // the regional decimal separator, for the summary
    QDateTime maintenant; // the instant of the current month's estimate; invalid: none
};

// Runs `arguments` (the program's name first). Empty when the program itself is to start
// (no option of this command line, or only the toolkit's own such as -platform); else the
// exit status: 0 done, 1 the history cannot be read, 2 the command line is wrong.
std::optional<int> LigneCommande(const QStringList& arguments, const SortiesCommande& s);

// The version, "1.2.0".
QString VersionHoravox();
