/*
 * Checks how ListeHistorique turns the history file in a temporary directory into listing rows. It
 * walks from the newest record backwards and stops at the first record dated before the period,
 * then formats each row and totals its seconds and prices, passing over odd records and a partial
 * tail. Each test writes its own records with Ecrit or Remplace into a fresh QTemporaryDir before
 * listing. ListeConnexions is checked for how its Lecture field reports a missing, partial or
 * unreadable file, and the formatting helpers are checked on their own at the end.
 */
#include "fixtures.h"

#include "history/listage.h"

#include <QDir>

namespace {
// Three consecutive days shared by the tests; the expected French date texts depend on 2 December
// 2000 being a Saturday.
const QDate kDec1(2000, 12, 1), kDec2(2000, 12, 2), kDec3(2000, 12, 3);

// Collects each listed row's Numero in listing order, so a whole listing compares against one
// vector.
std::vector<qint64> Numeros(const Listage& l) {
    std::vector<qint64> n;
    for (const auto& ligne : l.Lignes)
        n.push_back(ligne.Numero);
    return n;
}

// Each test gets an empty directory that goes away with the fixture; d() is where the history file
// is written and read.
class ListageHistorique : public ::testing::Test {
  protected:
    QTemporaryDir tmp;
    QString d() const { return tmp.path(); }
};

TEST_F(ListageHistorique, WalksBackAndStopsAtTheFirstOlderRecord) {
    // records 1-3 on 1 December, 4-5 on 2 December, 6 on 3 December
    Ecrit(d(), {{kDec1, QTime(8, 0)},
                {kDec1, QTime(9, 0)},
                {kDec1, QTime(10, 0)},
                {kDec2, QTime(8, 0)},
                {kDec2, QTime(9, 0)},
                {kDec3, QTime(8, 0)}});
    const Listage l = ListeHistorique(d(), kDec2, kDec2);
    EXPECT_EQ(l.Lus, 4); // 6, 5, 4 and 3, where it stops
    // Rows come back in file order, 4 then 5, although the walk read them newest first.
    EXPECT_EQ(Numeros(l), (std::vector<qint64>{4, 5}));
    EXPECT_EQ(l.Lignes[0].Date, "samedi 2 décembre 2000");
    EXPECT_EQ(l.Lignes[0].Debut, "08:00:00");
    // Ecrit was given no duration here, and the record lasts one minute, hence Fin 08:01:00 and
    // Temps 00:01:00.
    EXPECT_EQ(l.Lignes[0].Fin, "08:01:00");
    EXPECT_EQ(l.Lignes[0].Temps, "00:01:00");

    // A period covering all three days lists every record, because the walk reaches the start of
    // the file without meeting an older record.
    EXPECT_EQ(Numeros(ListeHistorique(d(), kDec1, kDec3)), (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ListageHistorique, PeriodsThatListNothing) {
    Ecrit(d(), {{kDec1, QTime(8, 0)}, {kDec2, QTime(8, 0)}, {kDec3, QTime(8, 0)}});
    // Each case must list no row and keep both totals at zero; a period whose first day follows
    // its last counts as empty.
    struct Cas {
        const char* nom;
        QDate premier, dernier;
    } cas[] = {{"no connection that day", QDate(2000, 11, 1), QDate(2000, 11, 30)},
               {"after the last record", QDate(2001, 1, 1), QDate(2001, 1, 5)},
               {"reversed period", kDec3, kDec2}};
    for (const Cas& c : cas) {
        const Listage l = ListeHistorique(d(), c.premier, c.dernier);
        EXPECT_TRUE(l.Lignes.empty()) << c.nom;
        EXPECT_EQ(l.Secondes, 0) << c.nom;
        EXPECT_EQ(l.Total, 0.0) << c.nom;
    }
}

TEST_F(ListageHistorique, ClockSetBackStopsTheWalk) {
    // Record 3 was written after a later-dated one: it stops the walk although
    // records 1 and 2 fall inside the period.
    Ecrit(d(), {{kDec2, QTime(8, 0)}, {kDec3, QTime(8, 0)}, {kDec1, QTime(8, 0)}});
    // The walk starts at the last record, dated 1 December, so the very first record read already
    // stops it.
    EXPECT_TRUE(ListeHistorique(d(), kDec2, kDec3).Lignes.empty());
}

TEST_F(ListageHistorique, TotalsOfPricesAndDurations) {
    Ecrit(d(), {{kDec2, QTime(8, 0), 3600, 12.5f},
                {kDec2, QTime(10, 0), 30 * 60 + 15, 0.25f},
                {kDec3, QTime(0, 0), 25 * 3600, 0.0f}});
    Listage l = ListeHistorique(d(), kDec2, kDec2);
    // 3600 + 1815 = 5415 seconds, shown as 01:30:15; the 25-hour record on 3 December is outside
    // this period.
    EXPECT_EQ(l.Secondes, 3600 + 1815);
    EXPECT_EQ(FormatDuree(l.Secondes), "01:30:15");
    EXPECT_DOUBLE_EQ(l.Total, 12.75);
    EXPECT_EQ(FormatPrixGroupe(l.Lignes[0].Prix, ","), "12,50");
    EXPECT_EQ(FormatPrixGroupe(l.Lignes[1].Prix, ","), "0,25");
    l = ListeHistorique(d(), kDec3, kDec3);
    // Hours are not wrapped at 24: 90000 seconds shows as 25:00:00.
    EXPECT_EQ(l.Lignes.at(0).Temps, "25:00:00");
    EXPECT_EQ(l.Secondes, 90000);
}

TEST_F(ListageHistorique, OddRecordsNeitherStopTheWalkNorCostARow) {
    Ecrit(d(), {{kDec2, QTime(8, 0)}});
    QByteArray f = Contenu(d() + "/Horavox.dat");
    auto brut = [](const char* date, const char* prix, const char* duree) {
        return FaitHistorique({date, "09:00:00", "09:10:00", duree, prix});
    };
    // Numbers follow file position, so the dropped unreadable date (record 2) leaves a gap rather
    // than renumbering. The odd price " 1 234.5" still reads as 1234.5, "xx" and "abc" count as
    // zero, and the short and unaccented dates are still listed.
    for (const HistoriqueConnexion& h :
         {brut("n'importe quoi", "1.00", "00:10:00"),           // unreadable date
          brut("samedi 2 décembre 2000", " 1 234.5", "xx"),     // odd price, odd duration
          brut("2/12/2000", "abc", "00:00:10"),                 // short date, no price
          brut("samedi 2 decembre 2000", "0.125", "00:00:05")}) // no accent
        f += QByteArray(reinterpret_cast<const char*>(&h), 72);
    // Three stray bytes, fewer than a record, give no row: the last Numero stays 5.
    f += "abc"; // stray bytes after the last whole record
    Remplace(d() + "/Horavox.dat", f);
    const Listage l = ListeHistorique(d(), kDec2, kDec2);
    EXPECT_EQ(Numeros(l), (std::vector<qint64>{1, 3, 4, 5}));
    EXPECT_DOUBLE_EQ(l.Lignes[1].Prix, 1234.5);
    EXPECT_DOUBLE_EQ(l.Total, 1.0 + 1234.5 + 0 + 0.13); // rounded after every row
    EXPECT_EQ(l.Secondes, 60 + 0 + 10 + 5);
}

TEST_F(ListageHistorique, MissingFileListsNothingAndIsCreated) {
    const Listage l = ListeHistorique(d(), kDec1, kDec3);
    EXPECT_TRUE(l.Lignes.empty());
    // ListeHistorique creates the missing file, while the next test's reader leaves it absent.
    EXPECT_TRUE(QFile::exists(d() + "/Horavox.dat"));
}

TEST_F(ListageHistorique, MissingFileIsLeftMissingForAReader) {
    // HistoriqueAbsent::Laisse reads a missing file as an empty, whole history and does not create
    // it.
    const TableConnexions t = ListeConnexions(d(), kDec1, kDec3, HistoriqueAbsent::Laisse);
    EXPECT_EQ(t.Taille(), 0);
    EXPECT_TRUE(t.Lecture.Entiere()); // a missing history is an empty one
    EXPECT_FALSE(QFile::exists(d() + "/Horavox.dat"));
}

// A partial last record is left out and said; the whole records before it are listed.
TEST_F(ListageHistorique, PartialLastRecordIsSaid) {
    Ecrit(d(), {{kDec2, QTime(8, 0)}, {kDec2, QTime(9, 0)}});
    const QString chemin = CheminHistorique(d());
    // The bytes of the two whole records, so each case can append its tail to the same start.
    const QByteArray bon = Contenu(chemin);
    TableConnexions t = ListeConnexions(d(), kDec2, kDec2);
    EXPECT_TRUE(t.Lecture.Entiere());
    EXPECT_EQ(MessageLecture(t.Lecture), "");

    // 1 and 71 are the shortest and longest tails short of a 72-byte record; the message says
    // "octet" in the singular for 1.
    const std::pair<int, const char*> cas[] = {{1, "1 octet"}, {71, "71 octets"}};
    for (const auto& [reste, octets] : cas) {
        SCOPED_TRACE(reste);
        Remplace(chemin, bon + QByteArray(reste, 'x'));
        t = ListeConnexions(d(), kDec2, kDec2);
        EXPECT_EQ(t.Taille(), 2);
        EXPECT_EQ(t.Lus, 2);
        EXPECT_EQ(t.Lecture.Reste, reste);
        EXPECT_TRUE(t.Lecture.Raison.isEmpty());
        EXPECT_EQ(MessageLecture(t.Lecture),
                  "L'historique « " + chemin + " » se termine par un enregistrement incomplet de " +
                      octets + " ; il n'est pas affiché.");
        const Listage l = ListeHistorique(d(), kDec2, kDec2);
        EXPECT_EQ(Numeros(l), (std::vector<qint64>{1, 2}));
        EXPECT_EQ(l.Lecture.Reste, reste);
    }
}

TEST_F(ListageHistorique, UnreadableHistoryIsSaidWithItsReason) {
    // A directory at the history path makes the read fail with a reason instead of listing.
    ASSERT_TRUE(QDir().mkpath(CheminHistorique(d())));
    const TableConnexions t = ListeConnexions(d(), kDec1, kDec3);
    EXPECT_EQ(t.Taille(), 0);
    EXPECT_EQ(t.Lecture.Raison, "ce n'est pas un fichier ordinaire");
    LectureHistorique deux = t.Lecture;
    deux.Reste = 3; // both at once: one sentence a line
    // With a reason and a partial tail together, the message has two lines, the reason first.
    EXPECT_EQ(MessageLecture(deux).split('\n').size(), 2);
    EXPECT_TRUE(MessageLecture(deux).split('\n')[0].endsWith(
        " » ne peut pas être lu (ce n'est pas un fichier ordinaire)."));
}

TEST_F(ListageHistorique, LongHistoryCrossesReadBlocks) {
    // 10 000 records, 100 a day from 1 January 2000: blocks of the walk meet mid-day.
    QByteArray f;
    for (int i = 0; i < 10000; ++i)
        f += OctetsEnregistrement(
            Connexion{QDate(2000, 1, 1).addDays(i / 100), QTime(0, 0).addSecs(i % 100 * 60)});
    Remplace(d() + "/Horavox.dat", f);
    const QDate premier = QDate(2000, 1, 1).addDays(55), dernier = premier.addDays(2);
    // Record i is on day i / 100, so days 55 to 57 hold indices 5500 to 5799, numbered 5501 to
    // 5800. The walk reads 10000 down to 5500, and index 5499 on day 54 stops it: 4501 records.
    const Listage l = ListeHistorique(d(), premier, dernier);
    ASSERT_EQ(l.Lignes.size(), 300u);
    EXPECT_EQ(l.Lignes.front().Numero, 5501);
    EXPECT_EQ(l.Lignes.back().Numero, 5800);
    EXPECT_EQ(l.Lus, 10000 - 5500 + 1);
}

TEST(FormatsListeHistorique, PricesAndOrderNumbers) {
    // Thousands are grouped with spaces, two decimals follow the given separator, rounding can
    // carry (999.999 gives 1 000,00), and the minus sign leads.
    const std::pair<double, const char*> prix[] = {{12.5, "12,50"},
                                                   {0, "0,00"},
                                                   {1234.5, "1 234,50"},
                                                   {12345, "12 345,00"},
                                                   {1234567.891, "1 234 567,89"},
                                                   {999.999, "1 000,00"},
                                                   {-1234.5, "-1 234,50"}};
    for (const auto& [v, t] : prix)
        EXPECT_EQ(FormatPrixGroupe(v, ","), t);
    // Order numbers are padded to five digits; longer numbers keep every digit.
    EXPECT_EQ(NumeroOrdre(42), "00042");
    EXPECT_EQ(NumeroOrdre(99999), "99999");
    EXPECT_EQ(NumeroOrdre(100042), "100042"); // more digits rather than a wrong order
    EXPECT_DOUBLE_EQ(AjouteAuTotal(12.5, 0.25), 12.75);
    // The running total is rounded to cents after each addition: 0.125 becomes 0.13.
    EXPECT_DOUBLE_EQ(AjouteAuTotal(0.0, 0.125), 0.13);
}
} // namespace
