/*
 * Exercises LigneCommande, the command-line entry point: each run gets its arguments and in-memory
 * output and error buffers and returns a status, or no status when the program is to start as
 * usual. The fixture writes raw history records into a temporary folder, runs the command, and
 * compares the output with what ListeHistorique and TexteCsv produce for the same period, so the
 * command and the page must agree. The cases cover the listing, the monthly bilan with its
 * forecast, badly formed command lines (status 2), an unreadable or partial history, version and
 * help, header language, and the reading of dates.
 */
#include "history/bilan.h"
#include "history/export_csv.h"
#include "history/fixtures.h"
#include "history/listage.h"
#include "mock/langue.h"
#include "ui/ligne_commande.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Result of one run: statut stays empty when LigneCommande leaves the start to the program, as
// with no option or only Qt's own options; sortie keeps the raw bytes, erreurs the error text
// decoded from UTF-8.
struct Resultat {
    std::optional<int> statut;
    QByteArray sortie;
    QString erreurs;
};

class LigneCommandeTest : public ::testing::Test {
  protected:
    // Each test gets a fresh folder; the history file is CheminHistorique of this path.
    QTemporaryDir dir;
    // A fixed today, 2 December 2000, so the default periods are known: --liste alone lists that
    // day only.
    QDate aujourdhui{2000, 12, 2};
    QDateTime maintenant; // none: the column « Prévu » stays blank

    QString Chemin() const { return CheminHistorique(dir.path()); }

    // The history as raw records: the fields as the file holds them.
    void EcritBrut(const std::vector<ChampsHistorique>& champs) {
        // WriteOnly truncates, so the file holds exactly the given records, in the given order;
        // the order matters to the backward walk tested below.
        QFile f(Chemin());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const ChampsHistorique& c : champs) {
            const HistoriqueConnexion h = FaitHistorique(c);
            // Each record goes out as the bytes of HistoriqueConnexion, sizeof h apiece, so the
            // file's layout is the structure's.
            f.write(reinterpret_cast<const char*>(&h), sizeof h);
        }
    }

    Resultat Lance(QStringList arguments, const QString& sep = ",") {
        // LigneCommande takes the first argument as the program's name, as argv[0].
        arguments.prepend("horavox");
        QBuffer sortie, erreurs;
        sortie.open(QIODevice::WriteOnly);
        erreurs.open(QIODevice::WriteOnly);
        Resultat r;
        // sep is the decimal separator of the prices: the default "," gives "12,50", "." gives
        // "25.00".
        r.statut =
            LigneCommande(arguments, {sortie, erreurs, dir.path(), aujourdhui, sep, maintenant});
        r.sortie = sortie.data();
        r.erreurs = QString::fromUtf8(erreurs.data());
        return r;
    }

    // What the "&Lister" button lists for the period, in the export's form.
    QByteArray CeQueListeLaPage(const QDate& du, const QDate& au) {
        std::vector<LigneExportee> lignes;
        for (const LigneHistorique& l : ListeHistorique(dir.path(), du, au).Lignes)
            lignes.push_back({l.Date, l.Debut, l.Fin, l.Temps, l.Prix, l.V});
        return TexteCsv(lignes);
    }
};

// Odd price texts, an unreadable date, a record out of order (the clock was set back).
const std::vector<ChampsHistorique> kHistoire = {
    {"jeudi 30 novembre 2000", "23:00:00", "23:30:00", "00:30:00", "3.00"},
    {"vendredi 1 décembre 2000", "08:00:00", "09:00:00", "01:00:00", "12.5"},
    {"vendredi 1 décembre 2000", "10:00:00", "10:00:30", "00:00:30", " 1 234.50"},
    {"pas une date", "11:00:00", "11:10:00", "00:10:00", "9.99"},
    {"samedi 2 décembre 2000", "12:00:00", "12:30:15", "00:30:15", "abc"},
    {"vendredi 1 décembre 2000", "13:00:00", "13:01:00", "00:01:00", "3,75"},
    {"samedi 2 décembre 2000", "20:00:00", "21:00:00", "25:00:00", "0.25"},
};

TEST_F(LigneCommandeTest, ListingIsWhatThePageListsInTheExportsForm) {
    EcritBrut(kHistoire);
    struct Cas {
        QStringList arguments;
        QDate du, au;
    };
    // Without --au the end is today; without --du the start is the end date, so "--au 1/12/2000"
    // alone gives 1 to 1 December. Both date forms are read, whatever the capitals.
    const std::vector<Cas> cas = {
        {{"--liste", "--du", "01/12/2000", "--au", "02/12/2000"}, {2000, 12, 1}, {2000, 12, 2}},
        {{"--liste", "--du", "vendredi 1 décembre 2000"}, {2000, 12, 1}, {2000, 12, 2}},
        {{"--liste"}, {2000, 12, 2}, {2000, 12, 2}},
        {{"--liste", "--au", "1/12/2000"}, {2000, 12, 1}, {2000, 12, 1}},
        {{"--liste", "--du", "30/11/2000", "--au", "Samedi 2 Décembre 2000"},
         {2000, 11, 30},
         {2000, 12, 2}},
        {{"--liste", "--du", "01/01/2001", "--au", "31/01/2001"}, {2001, 1, 1}, {2001, 1, 31}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Resultat r = Lance(c.arguments);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(r.sortie, CeQueListeLaPage(c.du, c.au));
    }
    // The backward walk: record 6 (1 December, written after record 5) stops the listing
    // of 2 December before records 4 to 1; the unreadable date is passed over.
    EXPECT_EQ(Lance({"--liste", "--du", "02/12/2000"}).sortie,
              QString("Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)\r\n"
                      "samedi 2 décembre 2000;20:00:00;21:00:00;25:00:00;0,25;;\r\n")
                  .toUtf8());
    // Records 2, 3 and 6 in file order; fields are separated by ";", lines end with CRLF, and the
    // two volume columns stay blank for records without volumes.
    EXPECT_EQ(Lance({"--liste", "--du", "01/12/2000", "--au", "01/12/2000"}).sortie,
              QString("Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)\r\n"
                      "vendredi 1 décembre 2000;08:00:00;09:00:00;01:00:00;12,50;;\r\n"
                      "vendredi 1 décembre 2000;10:00:00;10:00:30;00:00:30;1234,50;;\r\n"
                      "vendredi 1 décembre 2000;13:00:00;13:01:00;00:01:00;3,00;;\r\n")
                  .toUtf8());
    // A period with nothing: the header alone.
    EXPECT_EQ(Lance({"--liste", "--du", "01/01/2001", "--au", "31/01/2001"}).sortie,
              QString("Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)\r\n").toUtf8());
}

// The volumes come last, in whole bytes, blank for a record without; the listing is still
// what the page lists, and the bilan adds each month's bytes received and sent.
TEST_F(LigneCommandeTest, VolumesAreTheLastColumns) {
    // ConnexionsAvecVolumes is written through Ecrit rather than EcritBrut; a volume of 0 prints
    // as 0, not blank.
    Ecrit(dir.path(), ConnexionsAvecVolumes());
    const Resultat liste = Lance({"--liste", "--du", "02/12/2000", "--au", "31/01/2001"});
    EXPECT_EQ(liste.statut, 0);
    EXPECT_EQ(QString::fromUtf8(liste.sortie),
              "Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)\r\n"
              "samedi 2 décembre 2000;08:00:00;08:01:00;00:01:00;4,00;0;0\r\n"
              "samedi 2 décembre 2000;09:00:00;09:01:00;00:01:00;5,00;4500;2000000\r\n"
              "mercredi 3 janvier 2001;08:00:00;08:01:00;00:01:00;6,00;1000000;1000000\r\n");
    EXPECT_EQ(Lance({"--liste", "--du", "01/12/2000"}).sortie,
              CeQueListeLaPage({2000, 12, 1}, {2000, 12, 2}));
    // The 1 December record of this fixture has no volumes: its last two fields are empty.
    EXPECT_TRUE(CeQueListeLaPage({2000, 12, 1}, {2000, 12, 1}).contains(";2,00;;\r\n"));

    // November has no record yet gets its line, with a blank volume; the December volume adds the
    // received and sent bytes of all that month's records. Bilan lines end with "\n" alone, and
    // Prévu stays blank since maintenant is unset.
    const Resultat bilan = Lance({"--bilan", "--du", "01/11/2000", "--au", "31/01/2001"});
    EXPECT_EQ(bilan.statut, 0);
    EXPECT_EQ(QString::fromUtf8(bilan.sortie), "Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n"
                                               "2000-11;0;00:00:00;0,00;;\n"
                                               "2000-12;5;00:05:00;15,00;1387005499;\n"
                                               "2001-01;1;00:01:00;6,00;2000000;\n");
}

TEST_F(LigneCommandeTest, SummaryHasOneLinePerMonthWithEveryHour) {
    EcritBrut({
        {"lundi 30 octobre 2000", "10:00:00", "10:10:00", "00:10:00", "1.10"},
        {"vendredi 1 décembre 2000", "08:00:00", "09:00:00", "01:00:00", "12.5"},
        {"vendredi 1 décembre 2000", "10:00:00", "10:30:15", "00:30:15", "0.25"},
        {"samedi 2 décembre 2000", "20:00:00", "21:00:00", "25:00:00", "12.25"},
    });
    const Resultat r = Lance({"--bilan", "--du", "01/10/2000", "--au", "02/12/2000"});
    EXPECT_EQ(r.statut, 0);
    // December: 01:00:00 + 00:30:15 + 25:00:00 makes 26:30:15, hours going past 24, and 12,5 +
    // 0,25 + 12,25 makes 25,00.
    EXPECT_EQ(QString::fromUtf8(r.sortie), "Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n"
                                           "2000-10;1;00:10:00;1,10;;\n"
                                           "2000-11;0;00:00:00;0,00;;\n"
                                           "2000-12;3;26:30:15;25,00;;\n");
    // The separator is the user's.
    EXPECT_TRUE(
        Lance({"--bilan", "--du", "01/12/2000"}, ".").sortie.endsWith("26:30:15;25.00;;\n"));

    // Month by month, the same totals as the listing of the whole period.
    const TableConnexions l = ListeConnexions(dir.path(), {2000, 10, 1}, {2000, 12, 2});
    qint64 secondes = 0;
    double prix = 0;
    for (const TotalPeriode& m : BilanParMois(l, {2000, 10, 1}, {2000, 12, 2})) {
        secondes += m.Secondes;
        prix = AjouteAuTotal(prix, m.Prix);
    }
    EXPECT_EQ(secondes, l.Secondes);
    EXPECT_DOUBLE_EQ(prix, l.Total);
}

// The column « Prévu »: the current month's price at its end at the present pace, from all
// its records whatever part of it the period shows; blank for the other months, for a
// period without the current month and before three days of it. At noon on the 16th of
// December (31 days), 15,5 days in: the month's 15,75 make 31,50.
TEST_F(LigneCommandeTest, SummaryEstimatesTheCurrentMonth) {
    // December holds three records worth 12,5 + 3 + 0,25 = 15,75; the November record shows that
    // only the current month gets a forecast.
    EcritBrut({
        {"jeudi 30 novembre 2000", "10:00:00", "10:10:00", "00:10:00", "3.00"},
        {"vendredi 1 décembre 2000", "08:00:00", "09:00:00", "01:00:00", "12.5"},
        {"dimanche 10 décembre 2000", "10:00:00", "10:30:00", "00:30:00", "3"},
        {"samedi 16 décembre 2000", "10:00:00", "10:01:00", "00:01:00", "0.25"},
    });
    const QString entete = "Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n";
    const struct Cas {
        QDateTime maintenant;
        QStringList arguments;
        QString sortie;
    } cas[] = {
        {{{2000, 12, 16}, {12, 0}},
         {"--bilan", "--du", "01/11/2000"},
         entete + "2000-11;1;00:10:00;3,00;;\n2000-12;3;01:31:00;15,75;;31,50\n"},
        {{{2000, 12, 16}, {12, 0}},
         {"--bilan", "--du", "10/12/2000"},
         entete + "2000-12;2;00:31:00;3,25;;31,50\n"},
        {{{2000, 12, 16}, {12, 0}},
         {"--bilan", "--du", "01/11/2000", "--au", "30/11/2000"},
         entete + "2000-11;1;00:10:00;3,00;;\n"},
        {{{2000, 12, 3}, {23, 59, 59}},
         {"--bilan", "--du", "01/12/2000", "--au", "03/12/2000"},
         entete + "2000-12;1;01:00:00;12,50;;\n"},
        {{{2000, 12, 4}, {0, 0}},
         {"--bilan", "--du", "01/12/2000", "--au", "04/12/2000"},
         entete + "2000-12;1;01:00:00;12,50;;129,17\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Today follows the case's present, so a run without --au ends on that day, 16 December in
        // case 2.
        maintenant = c.maintenant;
        aujourdhui = c.maintenant.date();
        const Resultat r = Lance(c.arguments);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(QString::fromUtf8(r.sortie), c.sortie);
    }
}

TEST_F(LigneCommandeTest, SummaryOfAPeriodAcrossTheYear) {
    // FormatTemps does not wrap the hours: 123 h 1 min 1 s prints as 123:01:01.
    EXPECT_EQ(FormatTemps(0), "00:00:00");
    EXPECT_EQ(FormatTemps(123 * 3600 + 61), "123:01:01");
    // An empty table from 31 December to 1 February still gives three months, each touched by one
    // day or more, and TexteBilanMois prints them without the Prévu column.
    const std::vector<TotalPeriode> b =
        BilanParMois(TableConnexions{}, {2000, 12, 31}, {2001, 2, 1});
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(TexteBilanMois(b, ","),
              "Mois;Connexions;Temps;Prix;Volume (octets)\n2000-12;0;00:00:00;0,00;\n"
              "2001-01;0;00:00:00;0,00;\n2001-02;0;00:00:00;0,00;\n");
}

TEST_F(LigneCommandeTest, WrongCommandLinesGetAFrenchMessageAndStatusTwo) {
    EcritBrut(kHistoire);
    // The history bytes before the runs; compared at the end to show no failed run wrote to the
    // file.
    const QByteArray avant = [&] {
        QFile f(Chemin());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    struct Cas {
        QStringList arguments;
        const char* message;
    };
    // "31/02/2000" is no date; "lundi 2 décembre 2000" names the wrong weekday; "2 decembre" lacks
    // the accent and the year; "--bilan --du 03/12/2000" ends on today, 2 December, so it runs
    // backwards.
    const std::vector<Cas> cas = {
        {{"--nimporte"}, "option inconnue « --nimporte »"},
        {{"-x"}, "option inconnue « -x »"},
        {{"--liste", "--du", "31/02/2000"}, "la date « 31/02/2000 » de --du ne se lit pas"},
        {{"--bilan", "--au", "demain"}, "la date « demain » de --au ne se lit pas"},
        {{"--liste", "--du", "lundi 2 décembre 2000"}, "ne se lit pas"},
        {{"--liste", "--du", "2 decembre"}, "ne se lit pas"},
        {{"--liste", "--du", "05/12/2000", "--au", "01/12/2000"}, "la période est à l'envers"},
        {{"--bilan", "--du", "03/12/2000"}, "la période est à l'envers"},
        {{"--liste", "--du"}, "une option attend une valeur"},
        {{"--du", "01/12/2000"}, "ne servent qu'avec --liste ou --bilan"},
        {{"--liste", "--bilan"}, "ne vont pas ensemble"},
        {{"--liste", "decembre"}, "argument inattendu « decembre »"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Resultat r = Lance(c.arguments);
        EXPECT_EQ(r.statut, 2);
        // Every message opens with "Horavox : ", with the French space before the colon.
        EXPECT_TRUE(r.erreurs.startsWith("Horavox : ")) << r.erreurs.toStdString();
        EXPECT_TRUE(r.erreurs.contains(QString::fromUtf8(c.message))) << r.erreurs.toStdString();
        // A rejected command line prints nothing on the standard output.
        EXPECT_TRUE(r.sortie.isEmpty());
    }
    QFile f(Chemin());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), avant);
}

TEST_F(LigneCommandeTest, HistoryIsOnlyRead) {
    // No history yet: an empty listing, and no file is made.
    EXPECT_EQ(Lance({"--liste"}).sortie, CeQueListeLaPage(aujourdhui, aujourdhui));
    QFile::remove(Chemin());
    // With no file, the bilan still prints the current month with zeros, and the file is not
    // created.
    Resultat r = Lance({"--bilan"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(QString::fromUtf8(r.sortie),
              "Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n2000-12;0;00:00:00;0,00;;\n");
    EXPECT_FALSE(QFileInfo::exists(Chemin()));

    // A history that cannot be read: status 1, a French message and nothing else.
    ASSERT_TRUE(QDir().mkpath(Chemin()));
    for (const char* option : {"--liste", "--bilan"}) {
        r = Lance({option});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, "Horavox : l'historique « " + Chemin() +
                                 " » ne peut pas être lu (ce n'est pas un fichier ordinaire).\n");
        EXPECT_TRUE(r.sortie.isEmpty());
    }
}

// A partial last record (a write cut short) is said; the whole records are written as
// the page lists them, and the run succeeds.
TEST_F(LigneCommandeTest, PartialLastRecordIsSaidOnTheErrorOutput) {
    // Appends six bytes, less than one record, as a write cut short would leave.
    EcritBrut(kHistoire);
    {
        QFile f(Chemin());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("samedi");
    }
    const QString message = "Horavox : l'historique « " + Chemin() +
                            " » se termine par un enregistrement incomplet de 6 octets ; il "
                            "n'est pas affiché.\n";
    Resultat r = Lance({"--liste", "--du", "01/12/2000"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreurs, message);
    // The walk still starts from the last whole record, so record 7 leads the 2 December listing.
    EXPECT_EQ(r.sortie, CeQueListeLaPage({2000, 12, 1}, {2000, 12, 2}));
    EXPECT_TRUE(r.sortie.contains("samedi 2 décembre 2000;20:00:00"));
    r = Lance({"--bilan", "--du", "01/12/2000"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.erreurs, message);
    // Five December records count here, 2, 3, 5, 6 and 7, though the listing of 2 December stops
    // before record 5; record 4's unreadable date keeps it out.
    EXPECT_TRUE(
        r.sortie.startsWith("Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n2000-12;5;"));
}

TEST_F(LigneCommandeTest, VersionHelpAndTheProgramsOwnStart) {
    Resultat r = Lance({"--version"});
    EXPECT_EQ(r.statut, 0);
    // -v gives the same text as --version, and -h the same help as --help.
    EXPECT_EQ(r.sortie, "Horavox 1.2.0\n");
    EXPECT_EQ(Lance({"-v"}).sortie, r.sortie);
    for (const char* aide : {"--help", "-h"}) {
        r = Lance({aide});
        EXPECT_EQ(r.statut, 0);
        const QString texte = QString::fromUtf8(r.sortie);
        for (const char* attendu : {"Utilisation : horavox", "--liste", "--bilan", "--du DATE",
                                    "--au DATE", "JJ/MM/AAAA", "Codes de retour", "Prévu"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
    }
    // No option, or only the toolkit's own: the program starts.
    EXPECT_EQ(Lance({}).statut, std::nullopt);
    EXPECT_EQ(Lance({"-platform", "offscreen"}).statut, std::nullopt);
    EXPECT_EQ(Lance({"-session", "1234abcd"}).statut, std::nullopt);
}

// The headers follow the interface's language unless --entetes=fr asks for the French ones,
// which scripts read; the lines of data are the same in both languages. --entetes takes
// only "fr", and only with --liste or --bilan.
TEST_F(LigneCommandeTest, HeadersFollowTheLanguageUnlessFrenchIsAsked) {
    int argc = 1;
    char nom[] = "horavox";
    char* argv[] = {nom, nullptr};
    // The test builds its own QCoreApplication from a one-name argv; it lives until the test ends.
    QCoreApplication app(argc, argv);
    const LangueDuTest remet(Langue::Francais); // each case puts its own language in force
    Ecrit(dir.path(), ConnexionsAvecVolumes());
    const QStringList liste = {"--liste", "--du", "02/12/2000", "--au", "31/01/2001"};
    const QStringList bilan = {"--bilan", "--du", "01/11/2000", "--au", "31/12/2000"};
    const QByteArray donneesListe =
        "samedi 2 décembre 2000;08:00:00;08:01:00;00:01:00;4,00;0;0\r\n"
        "samedi 2 décembre 2000;09:00:00;09:01:00;00:01:00;5,00;4500;2000000\r\n"
        "mercredi 3 janvier 2001;08:00:00;08:01:00;00:01:00;6,00;1000000;1000000\r\n";
    const QByteArray donneesBilan =
        "2000-11;0;00:00:00;0,00;;\n2000-12;5;00:05:00;15,00;1387005499;\n";
    const QByteArray enteteListe = "Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)\r\n";
    const QByteArray enteteBilan = "Mois;Connexions;Temps;Prix;Volume (octets);Prévu\n";
    struct Cas {
        Langue langue;
        QStringList arguments;
        QByteArray sortie;
    };
    // In English the headers are translated unless --entetes asks for French, given as
    // "--entetes=fr" or as "--entetes fr"; the data lines never change.
    const std::vector<Cas> cas = {
        {Langue::Anglais, liste,
         "Date;Start;End;Duration;Price;Received (bytes);Sent (bytes)\r\n" + donneesListe},
        {Langue::Anglais, liste + QStringList{"--entetes=fr"}, enteteListe + donneesListe},
        {Langue::Anglais, bilan,
         "Month;Connections;Duration;Price;Volume (bytes);Forecast\n" + donneesBilan},
        {Langue::Anglais, bilan + QStringList{"--entetes", "fr"}, enteteBilan + donneesBilan},
        {Langue::Francais, liste, enteteListe + donneesListe},
        {Langue::Francais, liste + QStringList{"--entetes=fr"}, enteteListe + donneesListe},
        {Langue::Francais, bilan + QStringList{"--entetes=fr"}, enteteBilan + donneesBilan},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        ASSERT_TRUE(InstalleLangue(c.langue));
        const Resultat r = Lance(c.arguments);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(QString::fromUtf8(r.sortie), QString::fromUtf8(c.sortie));
    }
    // "--entetes=en" and "--entetes=fr" without --liste or --bilan are both refused with status 2,
    // in either language.
    for (const Langue langue : {Langue::Francais, Langue::Anglais}) {
        InstalleLangue(langue);
        for (const QStringList& faux :
             {liste + QStringList{"--entetes=en"}, QStringList{"--entetes=fr"}}) {
            const Resultat r = Lance(faux);
            EXPECT_EQ(r.statut, 2) << faux.join(' ').toStdString();
            EXPECT_TRUE(r.sortie.isEmpty());
            EXPECT_TRUE(r.erreurs.contains("--entetes")) << r.erreurs.toStdString();
        }
    }
}

// The help and the messages in English; the dates the user gives are still French.
TEST_F(LigneCommandeTest, HelpAndMessagesInEnglish) {
    int argc = 1;
    char nom[] = "horavox";
    char* argv[] = {nom, nullptr};
    QCoreApplication app(argc, argv);
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    // The help is English, yet it still names the French date form the user types.
    const QString aide = QString::fromUtf8(Lance({"--help"}).sortie);
    for (const char* attendu :
         {"Usage: horavox [options]\n", "  --entetes=fr    Writes the headers of --liste and",
          "Month;Connections;Duration;Price;Volume (bytes);Forecast", "DD/MM/YYYY",
          "\"samedi 2 décembre 2000\"", "Exit status: 0 success"})
        EXPECT_TRUE(aide.contains(QString::fromUtf8(attendu))) << attendu;
    EXPECT_FALSE(aide.contains("Utilisation"));
    struct Cas {
        QStringList arguments;
        const char* erreurs;
    };
    // Every English message ends with a line that points to "horavox --help"; the backwards period
    // names its days in English, while the dates typed stay French.
    const std::vector<Cas> cas = {
        {{"--nimporte"}, "Horavox: unknown option \"--nimporte\".\nTry \"horavox --help\".\n"},
        {{"--liste", "--du", "31/02/2000"},
         "Horavox: the date \"31/02/2000\" of --du does not read (DD/MM/YYYY or \"samedi 2 "
         "décembre 2000\").\nTry \"horavox --help\".\n"},
        {{"--liste", "--du", "05/12/2000", "--au", "01/12/2000"},
         "Horavox: the period is back to front: Tuesday 5 December 2000 comes after Friday 1 "
         "December 2000.\nTry \"horavox --help\".\n"},
        {{"--du", "01/12/2000"},
         "Horavox: --du and --au are only for --liste or --bilan.\nTry \"horavox --help\".\n"},
    };
    for (const Cas& c : cas) {
        const Resultat r = Lance(c.arguments);
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.erreurs, QString::fromUtf8(c.erreurs));
    }
}

TEST(LitDateCommande, DaysInEveryForm) {
    // Surrounding spaces, capitals and doubled spaces are allowed, and the weekday may be left out
    // but must match when given; 29/02/2001, a wrong weekday, a missing year, the ISO form and the
    // empty text all give a null QDate.
    const std::vector<std::pair<QString, QDate>> cas = {
        {"02/12/2000", {2000, 12, 2}},
        {"2/12/2000", {2000, 12, 2}},
        {" 29/02/2000 ", {2000, 2, 29}},
        {"samedi 2 décembre 2000", {2000, 12, 2}},
        {"SAMEDI  2 DÉCEMBRE 2000", {2000, 12, 2}},
        {"2 décembre 2000", {2000, 12, 2}},
        {"29/02/2001", {}},
        {"dimanche 2 décembre 2000", {}},
        {"samedi 2 decembre", {}},
        {"2000-12-02", {}},
        {"", {}},
    };
    for (const auto& [texte, jour] : cas)
        EXPECT_EQ(LitDateCommande(texte), jour) << texte.toStdString();
}

} // namespace
