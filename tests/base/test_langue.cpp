/*
 * Checks how the interface language is chosen and what installing it changes: the choice made from
 * a setting and from locale variables, the embedded English translation replacing the French
 * texts, long dates shown, printed and read back in either language, and volume units and file
 * messages. Each test that installs English installs French again before it ends, because the
 * active language is shared state that later tests read.
 */
#include "base/dates.h"
#include "base/fichier_sur.h"
#include "base/fichiers.h"
#include "base/generale.h"
#include "base/langue.h"

#include <QCoreApplication>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row: the raw setting text, the environment variables by name, and the language expected.
struct Cas {
    const char* reglage;
    QMap<QString, QString> env;
    Langue attendue;
};

// "fr" or "en" wins over the environment, with spaces and case ignored; "auto", an empty setting
// or an unknown one defers to it. LC_ALL comes before LC_MESSAGES, which comes before LANG. An
// "en" code, alone or followed by "_" or "@", gives English; "english", "C", another language or
// no variable at all gives French.
TEST(Langue, TheSettingElseTheEnvironmentAsGettextReadsIt) {
    const Langue F = Langue::Francais, A = Langue::Anglais;
    const Cas cas[] = {
        {"fr", {{"LANG", "en_GB.UTF-8"}}, F},
        {" EN ", {{"LANG", "fr_FR.UTF-8"}}, A},
        {"auto", {{"LANG", "en_GB.UTF-8"}}, A},
        {"", {{"LANG", "en_US.UTF-8"}}, A},
        {"de", {{"LANG", "en"}}, A}, // an unknown setting is auto
        {"auto", {{"LANG", "fr_FR.UTF-8"}}, F},
        {"auto", {{"LANG", "de_DE.UTF-8"}}, F},
        {"auto", {{"LANG", "C.UTF-8"}}, F},
        {"auto", {}, F},
        {"auto", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, A},
        {"auto", {{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, F},
        {"auto", {{"LC_ALL", "en_IE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, A},
        {"auto", {{"LC_ALL", ""}, {"LANG", "en_GB"}}, A}, // an empty variable is unset
        {"auto", {{"LANG", "english"}}, F},
        {"auto", {{"LANG", "en@quot"}}, A},
    };
    for (const Cas& c : cas) {
        // A variable missing from the row's map reads as an empty string, the same as one that is
        // set but empty.
        const auto variable = [&c](const char* nom) { return c.env.value(nom); };
        EXPECT_EQ(LangueVoulue(c.reglage, variable), c.attendue)
            << c.reglage << " " << c.env.value("LANG").toStdString();
    }
}

// The English translation is embedded and replaces the French texts; French puts them back.
TEST(Langue, EnglishIsInstalledAndRemoved) {
    const auto titre = [] {
        // The lookup happens at each call, so the text follows whichever language was installed
        // last.
        return QCoreApplication::translate("Horavox", "Compteur Téléphonique Internet");
    };
    // Only installing English is checked for success; the return value of installing French is
    // ignored.
    ASSERT_TRUE(InstalleLangue(Langue::Anglais));
    EXPECT_EQ(LangueActive(), Langue::Anglais);
    EXPECT_EQ(titre(), "Internet Telephone Meter");
    InstalleLangue(Langue::Francais);
    EXPECT_EQ(LangueActive(), Langue::Francais);
    EXPECT_EQ(titre(), "Compteur Téléphonique Internet");
}

// Screen dates in the interface's language; both forms read back, the French one as files
// keep it.
TEST(Langue, LongDatesShownInTheInterfacesLanguage) {
    const struct {
        QDate jour;
        const char* francais;
        const char* anglais;
    } cas[] = {{QDate(2000, 9, 27), "mercredi 27 septembre 2000", "Wednesday 27 September 2000"},
               {QDate(2000, 12, 2), "samedi 2 décembre 2000", "Saturday 2 December 2000"},
               {QDate(2024, 2, 29), "jeudi 29 février 2024", "Thursday 29 February 2024"},
               {QDate(1999, 8, 1), "dimanche 1 août 1999", "Sunday 1 August 1999"}};
    for (const auto& c : cas) {
        EXPECT_EQ(DateAffichee(c.jour, Langue::Francais), c.francais);
        EXPECT_EQ(DateAffichee(c.jour, Langue::Anglais), c.anglais);
        // The long date written to files stays French whichever language is asked for.
        EXPECT_EQ(DateLongue(c.jour), c.francais); // what files keep, whatever the language
        EXPECT_EQ(DateImprimee(c.jour, Langue::Francais), c.francais);
        EXPECT_EQ(LitDateAffichee(c.francais), c.jour) << c.francais;
        EXPECT_EQ(LitDateAffichee(c.anglais), c.jour) << c.anglais;
        // English month and day names are read whatever their case.
        EXPECT_EQ(LitDateAffichee(QString(c.anglais).toUpper()), c.jour) << c.anglais;
        // The file form reads only French names.
        EXPECT_FALSE(LitDateLongue(c.anglais).isValid()) << c.anglais;
    }
    EXPECT_EQ(LitDateAffichee("02/12/2000"), QDate(2000, 12, 2));
    // Refused: a day the month lacks, an unknown month, a missing year, and a day written as a
    // word.
    for (const char* faux : {"Friday 31 June 2000", "Monday 3 Brumaire 2000", "Monday 3 May",
                             "Monday three May 2000", "", "bientôt"})
        EXPECT_FALSE(LitDateAffichee(faux).isValid()) << faux;
    // An invalid date gives empty text.
    EXPECT_TRUE(DateAffichee(QDate()).isEmpty());
    // The printed English form abbreviates the weekday and the month, with "Sept" for September.
    EXPECT_EQ(DateImprimee(QDate(2000, 9, 27), Langue::Anglais), "Wed 27 Sept 2000");

    // With no language given, the active one is used.
    EXPECT_EQ(DateAffichee(QDate(2000, 9, 27)), "mercredi 27 septembre 2000");
    ASSERT_TRUE(InstalleLangue(Langue::Anglais));
    EXPECT_EQ(DateAffichee(QDate(2000, 9, 27)), "Wednesday 27 September 2000");
    InstalleLangue(Langue::Francais);
}

// The volumes' units and the messages about files in English; French puts them back.
TEST(Langue, VolumesAndFileMessagesInEnglish) {
    QTemporaryDir tmp;
    // The folder does not exist, so the write fails and returns its message; the French one is
    // captured before English is installed, for comparison afterwards.
    const QString absent = tmp.path() + "/absent/x.csv";
    const QString francais = EcritFichierSur(absent, "x");
    ASSERT_TRUE(InstalleLangue(Langue::Anglais));
    const struct {
        quint64 octets;
        const char* texte;
    } volumes[] = {{0, "0 bytes"}, {1, "1 byte"},           {512, "512 bytes"},
                   {1000, "1 kB"}, {120'000'000, "120 MB"}, {1'250'000'000, "1,25 GB"}};
    for (const auto& v : volumes)
        EXPECT_EQ(FormatVolume(v.octets, ","), v.texte);
    EXPECT_EQ(EcritFichierSur(absent, "x"), "Cannot write the file “" + absent + "”: the folder “" +
                                                tmp.path() + "/absent” does not exist.");
    // Only the prefix is compared, since the system's own text for the error follows the C
    // library.
    EXPECT_EQ(ErreurSysteme("Cannot read x", ENOENT).left(15), "Cannot read x: ");
    InstalleLangue(Langue::Francais);
    EXPECT_EQ(FormatVolume(512, ","), "512 octets");
    EXPECT_EQ(EcritFichierSur(absent, "x"), francais);
    EXPECT_EQ(francais, "Impossible d'écrire le fichier « " + absent + " » : le dossier « " +
                            tmp.path() + "/absent » n'existe pas.");
}

} // namespace
