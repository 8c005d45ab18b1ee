/*
 * Formats and reads the program's dates. French long dates are built from the two name tables, so
 * they never depend on the system locale. English screen and print forms come from a fixed UK
 * English QLocale, and timestamps use a day/month/year form. LitDateAffichee tries LitDateLongue
 * first and falls back to the English four-word form only when that fails.
 */
#include "base/dates.h"

#include <QLocale>
#include <QStringList>
#include <array>

namespace {
// Indexed by QDate::dayOfWeek() - 1, so Monday (1) comes first.
const std::array<QString, 7> kJours = {"lundi",    "mardi",  "mercredi", "jeudi",
                                       "vendredi", "samedi", "dimanche"};
// Indexed by month - 1.
const std::array<QString, 12> kMois = {"janvier",   "février", "mars",     "avril",
                                       "mai",       "juin",    "juillet",  "août",
                                       "septembre", "octobre", "novembre", "décembre"};

const QLocale& Anglais() {
    // Built once, on the first call; it gives English names whatever the system's locale is.
    static const QLocale l(QLocale::English, QLocale::UnitedKingdom);
    return l;
}

// Gives 1 to 12 for a French month name in any case, or 0 when none matches. For example, "Aout"
// lowers to "aout", misses kMois, then matches sansAccent at index 7 and gives 8.
int NumeroMois(const QString& nom) {
    const QString n = nom.toLower();
    for (int i = 0; i < 12; ++i)
        if (kMois[i] == n) return i + 1;
    // Texts typed without accents, or damaged by another code page, still read.
    static const std::array<QString, 12> sansAccent = {
        "janvier", "fevrier", "mars",      "avril",   "mai",      "juin",
        "juillet", "aout",    "septembre", "octobre", "novembre", "decembre"};
    for (int i = 0; i < 12; ++i)
        if (sansAccent[i] == n) return i + 1;
    return 0;
}
} // namespace

// For 14 December 1999, a Tuesday, dayOfWeek 2 gives "mardi" and month 12 gives "décembre", hence
// "mardi 14 décembre 1999". An invalid date returns empty before any table is indexed.
QString DateLongue(const QDate& d) {
    if (!d.isValid()) return {};
    return kJours[d.dayOfWeek() - 1] + ' ' + QString::number(d.day()) + ' ' + kMois[d.month() - 1] +
           ' ' + QString::number(d.year());
}

QString DateAffichee(const QDate& d, Langue langue) {
    if (langue == Langue::Francais || !d.isValid()) return DateLongue(d);
    return Anglais().toString(d, QStringLiteral("dddd d MMMM yyyy"));
}

QString DateImprimee(const QDate& d, Langue langue) {
    if (langue == Langue::Francais || !d.isValid()) return DateLongue(d);
    return Anglais().toString(d, QStringLiteral("ddd d MMM yyyy"));
}

QDate LitDateAffichee(const QString& texte) {
    const QDate d = LitDateLongue(texte);
    if (d.isValid()) return d;
    // The English form takes four words: weekday, day, month, year. The weekday word is not
    // checked.
    const QStringList p = texte.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (p.size() != 4) return {};
    int mois = 0;
    // Compares against the full month names of the UK locale only.
    for (int i = 1; i <= 12 && mois == 0; ++i)
        if (p[2].compare(Anglais().monthName(i), Qt::CaseInsensitive) == 0) mois = i;
    bool a = false, c = false;
    const int jour = p[1].toInt(&a);
    const int annee = p[3].toInt(&c);
    // QDate itself is invalid for an impossible day, such as 31 with month 2.
    return a && c && mois > 0 ? QDate(annee, mois, jour) : QDate();
}

QString JourEtMois(const QDate& d) {
    if (!d.isValid()) return {};
    // Day 1 is written "1er" and any other day as its number: "1er mai", "23 décembre".
    return (d.day() == 1 ? QStringLiteral("1er") : QString::number(d.day())) + ' ' +
           kMois[d.month() - 1];
}

QDate LitDateLongue(const QString& texte) {
    QString t = texte.trimmed();
    const qsizetype blanc = t.indexOf(' ');
    // Drops the first word as the weekday without checking it. "14 décembre 1999" loses its "14"
    // here and then fails the three-word test, while "14/12/1999", which has no blank, is kept
    // whole.
    if (blanc >= 0) t = t.mid(blanc + 1).trimmed();
    if (t.contains('/')) {
        const QStringList p = t.split('/');
        if (p.size() != 3) return {};
        bool a = false, b = false, c = false;
        // Slashes read as day/month/year: "14/12/1999" makes QDate(1999, 12, 14).
        const QDate d(p[2].trimmed().toInt(&c), p[1].trimmed().toInt(&b), p[0].trimmed().toInt(&a));
        return a && b && c ? d : QDate();
    }
    const QStringList p = t.split(' ', Qt::SkipEmptyParts);
    if (p.size() != 3) return {};
    bool a = false, c = false;
    const int jour = p[0].toInt(&a);
    const int mois = NumeroMois(p[1]);
    const int annee = p[2].toInt(&c);
    if (!a || !c || mois == 0) return {};
    return QDate(annee, mois, jour);
}

QString FormatHorodatage(const QDateTime& t) {
    return t.toString("dd/MM/yyyy hh:mm:ss");
}

QDateTime LitHorodatage(const QString& texte) {
    return QDateTime::fromString(texte.trimmed(), "dd/MM/yyyy hh:mm:ss");
}

QString FormatDateCourte(const QDate& d) {
    return d.toString("dd/MM/yyyy");
}

int JourSemaine(const QDate& d) {
    // Turns ISO numbering (Monday 1 … Sunday 7) into Sunday 1 … Saturday 7. Sunday gives 7 % 7 + 1
    // = 1, and Monday gives 1 % 7 + 1 = 2.
    return d.dayOfWeek() % 7 + 1;
}
