/*
 * Checks the 72-byte history record: how HistoriqueDe and FaitHistorique fill and cut its five
 * fixed-width fields, how Windows-1252 text, long dates and full-stop numbers read back, and how
 * Historique appends records to Horavox.dat. The helpers below build the expected bytes field by
 * field, so each test compares whole records. The writing tests follow a record that cannot reach
 * the file: it waits in Historique, is reported only on the first failure of a run, and is written
 * in order once the path works again.
 */
#include "fixtures.h"

#include "history/historique.h"

#include <QDir>
#include <QFile>

namespace {
// A field as the file holds it: Latin-1 (= Windows-1252 for these texts), space-filled.
QByteArray Champ(const QString& texte, int largeur) {
    return texte.toLatin1().left(largeur).leftJustified(largeur, ' ');
}
// The five fields in file order, 32 + 4 × 10 = 72 bytes: date at 0, start at 32, end at 42,
// duration at 52, price at 62, hence the mid(62) reads below.
QByteArray Attendu(const QString& date, const QString& debut, const QString& fin,
                   const QString& duree, const QString& prix) {
    return Champ(date, 32) + Champ(debut, 10) + Champ(fin, 10) + Champ(duree, 10) + Champ(prix, 10);
}
// The record's own bytes; the tests compare them with Attendu and with the file's content, and the
// size check below holds them to exactly 72.
QByteArray OctetsEnregistrement(const HistoriqueConnexion& h) {
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

// One case of HistoriqueDe: the two timestamps and the price given, then the five texts expected
// in the record.
struct CasRecord {
    const char* debut;
    const char* fin;
    float prix;
    const char* date;
    const char* heureDebut;
    const char* heureFin;
    const char* duree;
    const char* prixTexte;
};

// Whole records are compared, so every field is checked at once; for instance 00:00 on 1 March to
// 01:00 the next day gives 25:00:00, the hours not wrapped at 24.
TEST(HistoriqueDe, BuildsTheRecordBytes) {
    const CasRecord cas[] = {
        // across midnight: filed under the Friday it started
        {"31/12/1999 23:59:50", "01/01/2000 00:00:20", 0.0f, "vendredi 31 décembre 1999",
         "23:59:50", "00:00:20", "00:00:30", "0.00"},
        {"14/12/1999 10:00:00", "14/12/1999 10:01:00", 12.5f, "mardi 14 décembre 1999", "10:00:00",
         "10:01:00", "00:01:00", "12.50"},
        {"14/12/1999 10:00:00", "14/12/1999 10:01:00", 3.456f, "mardi 14 décembre 1999", "10:00:00",
         "10:01:00", "00:01:00", "3.46"},
        {"01/03/2000 00:00:00", "02/03/2000 01:00:00", 1234.05f, "mercredi 1 mars 2000", "00:00:00",
         "01:00:00", "25:00:00", "1234.05"},
        // the decimal value the float shows is rounded, not its binary neighbour
        {"01/03/2000 08:00:00", "01/03/2000 08:00:01", 2.675f, "mercredi 1 mars 2000", "08:00:00",
         "08:00:01", "00:00:01", "2.68"},
        {"01/03/2000 08:00:00", "01/03/2000 08:00:01", 9.999f, "mercredi 1 mars 2000", "08:00:00",
         "08:00:01", "00:00:01", "10.00"},
        // timestamps that do not read are kept as given rather than lost
        {"bientôt 10:00", "plus tard", 1.0f, "bientôt", "10:00", "tard", "00:00:00", "1.00"},
        // a clock set back during the connection gives no negative duration
        {"01/03/2000 08:00:00", "01/03/2000 07:59:00", 0.1f, "mercredi 1 mars 2000", "08:00:00",
         "07:59:00", "00:00:00", "0.10"},
    };
    for (const CasRecord& c : cas) {
        SCOPED_TRACE(c.debut);
        EXPECT_EQ(OctetsEnregistrement(HistoriqueDe(c.debut, c.fin, MontantDe(c.prix))),
                  Attendu(c.date, c.heureDebut, c.heureFin, c.duree, c.prixTexte));
    }
}

TEST(HistoriqueDe, AccentsAreOneByteAndPricesKeepTheirPadding) {
    const QByteArray o = OctetsEnregistrement(
        HistoriqueDe("14/12/1999 10:00:00", "14/12/1999 10:00:05", MontantDe(0)));
    ASSERT_EQ(o.size(), 72);
    EXPECT_EQ(o.left(32), QByteArray("mardi 14 d\xE9"
                                     "cembre 1999          "));
    // The price field starts at offset 62; a zero amount still shows two decimals, space-filled to
    // ten bytes.
    EXPECT_EQ(o.mid(62), QByteArray("0.00      "));
    const QByteArray aout = OctetsEnregistrement(
        HistoriqueDe("15/08/2000 10:00:00", "15/08/2000 10:00:05", MontantDe(12.5f)));
    EXPECT_EQ(aout.left(32), QByteArray("mardi 15 ao\xFBt 2000").leftJustified(32, ' '));
    EXPECT_EQ(aout.mid(62), QByteArray("12.50     "));
}

// FaitHistorique cuts texts already made: the 14-digit price keeps its first ten, a 40-character
// date its first 32, and characters Windows-1252 has beyond Latin-1 take one byte each.
TEST(FaitHistorique, PadsAndCutsEveryField) {
    ChampsHistorique c{"mercredi 30 septembre 2000", "10:00:00", "11:00:00", "01:00:00",
                       "12345678901234"};
    QByteArray o = OctetsEnregistrement(FaitHistorique(c));
    EXPECT_EQ(o.left(32), QByteArray("mercredi 30 septembre 2000      "));
    EXPECT_EQ(o.mid(62), QByteArray("1234567890"));
    c.DateConnexion = QString(40, u'x');
    c.HeureDebut = "€œ";
    o = OctetsEnregistrement(FaitHistorique(c));
    EXPECT_EQ(o.left(32), QByteArray(32, 'x'));
    EXPECT_EQ(o.mid(32, 10), QByteArray("\x80\x9C        "));
    // and back
    const ChampsHistorique lu = LitChamps(FaitHistorique(c));
    EXPECT_EQ(lu.DateConnexion, QString(32, u'x'));
    EXPECT_EQ(lu.HeureDebut, "€œ");
    EXPECT_EQ(lu.Prix, "1234567890");
}

// All 256 byte values survive DeCp1252 then VersCp1252, so a read and rewrite loses no byte; a
// character with no Windows-1252 byte is written as '?'.
TEST(Cp1252, EveryByteReadsBackToItself) {
    QByteArray tous(256, 0);
    for (int i = 0; i < 256; ++i)
        tous[i] = char(i);
    EXPECT_EQ(VersCp1252(DeCp1252(tous.constData(), tous.size())), tous);
    EXPECT_EQ(VersCp1252("日"), QByteArray("?"));
}

// LitDateLongue takes the long French form, dd/MM/yyyy and extra spaces; a missing part, a day
// past the month's end or an unknown month name gives an invalid date.
TEST(DateDesEnregistrements, ReadsLongAndShortDates) {
    const QDate d(1999, 12, 14);
    EXPECT_EQ(LitDateLongue("mardi 14 décembre 1999"), d);
    EXPECT_EQ(LitDateLongue("14/12/1999"), d);
    EXPECT_EQ(LitDateLongue("  mardi   14 décembre 1999 "), d);
    EXPECT_EQ(LitDateLongue("samedi 1 janvier 2000"), QDate(2000, 1, 1));
    EXPECT_EQ(LitDateLongue("mardi 15 août 2000"), QDate(2000, 8, 15));
    for (const char* faux :
         {"", "mardi", "mardi 32 décembre 1999", "mardi 14 brumaire 1999", "n'importe quoi"})
        EXPECT_FALSE(LitDateLongue(faux).isValid()) << faux;
}

// Whitespace inside a number is dropped ("\t1\n2.0" gives 12), a comma or second full stop ends it
// ("12,50" gives 12, "1.2.3" gives 1.2), an exponent needs digits ("2e" gives 2), and text with no
// number gives 0.
TEST(LireNombre, ReadsWithAFullStopWhateverTheLocale) {
    const std::pair<const char*, double> cas[] = {
        {"12.50", 12.5}, {"012", 12},         {" .5", 0.5}, {"1 234.5", 1234.5},
        {"12,50", 12},   {" 7.25 ", 7.25},    {"abc", 0},   {"", 0},
        {"-3.5", -3.5},  {"+2", 2},           {"1e2", 100}, {"1.5E-1x", 0.15},
        {"2e", 2},       {"\t1\n2.0", 12},    {".", 0},     {"1.2.3", 1.2},
        {"0.00", 0},     {"1234.05", 1234.05}};
    for (const auto& [texte, valeur] : cas)
        EXPECT_DOUBLE_EQ(LireNombre(texte), valeur) << texte;
}

class EcritureHistorique : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    QString Dat() const { return tmp.path() + "/Horavox.dat"; }
};

TEST_F(EcritureHistorique, FirstRecordCreatesTheFileAndStrayBytesAreOverwritten) {
    Historique h(tmp.path());
    EXPECT_TRUE(
        h.Ecris(HistoriqueDe("14/12/1999 10:00:00", "14/12/1999 10:30:00", MontantDe(1.5f))));
    const QByteArray un = Contenu(Dat());
    ASSERT_EQ(un.size(), 72);
    EXPECT_EQ(un, OctetsEnregistrement(
                      HistoriqueDe("14/12/1999 10:00:00", "14/12/1999 10:30:00", MontantDe(1.5f))));

    // two records and 6 stray bytes: the next one is record 3 at offset 144
    Remplace(Dat(), un + un + "XXXXXX");
    // The record goes after the last whole record: 150 bytes round down to 144, the stray bytes
    // are overwritten, and the file ends at 216.
    EXPECT_TRUE(
        h.Ecris(HistoriqueDe("15/12/1999 10:00:00", "15/12/1999 10:00:10", MontantDe(0.0f))));
    const QByteArray trois = Contenu(Dat());
    ASSERT_EQ(trois.size(), 216);
    EXPECT_EQ(trois.left(144), un + un);
    EXPECT_EQ(trois.mid(144), OctetsEnregistrement(HistoriqueDe(
                                  "15/12/1999 10:00:00", "15/12/1999 10:00:10", MontantDe(0.0f))));
}

// A folder removed between two writes is made again by the second one, which then holds only that
// record.
TEST_F(EcritureHistorique, RemovedFolderIsMadeAgain) {
    const QString dossier = tmp.path() + "/donnees";
    Historique h(dossier);
    EXPECT_TRUE(
        h.Ecris(HistoriqueDe("14/12/1999 10:00:00", "14/12/1999 10:30:00", MontantDe(1.5f))));
    ASSERT_TRUE(QDir(dossier).removeRecursively());
    EXPECT_TRUE(
        h.Ecris(HistoriqueDe("14/12/1999 11:00:00", "14/12/1999 11:30:00", MontantDe(1.5f))));
    EXPECT_EQ(Contenu(dossier + "/Horavox.dat").size(), 72);
}

TEST_F(EcritureHistorique, FailedRecordsAreKeptAndWrittenInOrder) {
    // A plain file where the folder should be: nothing can be written below it.
    const QString bloque = tmp.path() + "/bloque";
    Remplace(bloque, "pas un dossier");
    const QString dossier = bloque + "/Horavox";
    Historique h(dossier);
    EXPECT_FALSE(h.Ecris(
        HistoriqueDe("01/12/2000 10:00:00", "01/12/2000 10:01:00", MontantDe(1.0f)))); // told once
    EXPECT_FALSE(h.DerniereErreur().isEmpty());
    // True here means the failure is not reported again, not that the record was written: both
    // wait, as EnAttente shows.
    EXPECT_TRUE(h.Ecris(HistoriqueDe("02/12/2000 10:00:00", "02/12/2000 10:01:00",
                                     MontantDe(2.0f)))); // already told
    EXPECT_FALSE(h.Reessaie());
    EXPECT_EQ(h.EnAttente(), 2);

    ASSERT_TRUE(QFile::remove(bloque));
    // With the blocking file gone, Reessaie writes the two waiting records in the order they came.
    EXPECT_TRUE(h.Reessaie());
    EXPECT_EQ(h.EnAttente(), 0);
    EXPECT_TRUE(h.Reessaie()); // nothing waits: nothing to do
    EXPECT_TRUE(
        h.Ecris(HistoriqueDe("03/12/2000 10:00:00", "03/12/2000 10:01:00", MontantDe(3.0f))));
    const QByteArray f = Contenu(dossier + "/Horavox.dat");
    ASSERT_EQ(f.size(), 3 * 72);
    EXPECT_EQ(Enregistrement(f, 1),
              OctetsEnregistrement(
                  HistoriqueDe("01/12/2000 10:00:00", "01/12/2000 10:01:00", MontantDe(1.0f))));
    EXPECT_EQ(Enregistrement(f, 2),
              OctetsEnregistrement(
                  HistoriqueDe("02/12/2000 10:00:00", "02/12/2000 10:01:00", MontantDe(2.0f))));
    EXPECT_EQ(Enregistrement(f, 3),
              OctetsEnregistrement(
                  HistoriqueDe("03/12/2000 10:00:00", "03/12/2000 10:01:00", MontantDe(3.0f))));

    // A new run of failures is told again.
    const QString dat = dossier + "/Horavox.dat";
    ASSERT_TRUE(QFile::remove(dat));
    ASSERT_TRUE(QDir().mkpath(dat)); // a folder in the file's place
    // The earlier run ended with a success, so this failure is reported again by false and the
    // record waits.
    EXPECT_FALSE(
        h.Ecris(HistoriqueDe("04/12/2000 10:00:00", "04/12/2000 10:01:00", MontantDe(4.0f))));
    EXPECT_EQ(h.EnAttente(), 1);
}
// Skips unless PetitDisque can mount its tmpfs; a full disk fails the write with the French
// "Impossible d'écrire" message, and the record waits until Vide makes room.
TEST(EcritureHistoriqueDisquePlein, RecordsWaitForRoom) {
    PetitDisque disque;
    if (!disque.Monte()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    Historique h(disque.Chemin());
    disque.Remplit();
    EXPECT_FALSE(
        h.Ecris(HistoriqueDe("01/12/2000 10:00:00", "01/12/2000 10:01:00", MontantDe(1.0f))));
    EXPECT_TRUE(h.DerniereErreur().contains("Impossible d'écrire"))
        << h.DerniereErreur().toStdString();
    EXPECT_FALSE(h.Reessaie());
    disque.Vide();
    EXPECT_TRUE(h.Reessaie());
    EXPECT_EQ(Contenu(disque.Chemin() + "/Horavox.dat"),
              OctetsEnregistrement(
                  HistoriqueDe("01/12/2000 10:00:00", "01/12/2000 10:01:00", MontantDe(1.0f))));
}
} // namespace
