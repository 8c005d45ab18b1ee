/*
 * Checks TableConnexions, as filled by ListeConnexions, and the code built on it: the
 * ModeleConnexions table model that shows, sorts and removes rows, the CSV export, and the per-day
 * and per-month bilans. Records are written into a temporary directory and listed into a
 * TableConnexions. That table then goes to modele.Remplit or to BilanParJour, BilanParMois,
 * PrepareBilan and LignesExportees. The model tests check displayed texts, sort keys under
 * Qt::UserRole, headers, alignment and tooltips, and that a QItemSelectionModel's selected and
 * current rows stay with their rows through sorting. Volumes come from a side file found with
 * CheminVolumes, and cells stay blank where no volume matches.
 */
#include "fixtures.h"

#include "history/bilan.h"
#include "history/export_csv.h"
#include "history/listage.h"
#include "history/modele_connexions.h"

#include <QItemSelectionModel>

namespace {
const QDate kDec1(2000, 12, 1), kDec2(2000, 12, 2), kDec3(2000, 12, 3);

// Builds one stored record from five free texts, so a test can write fields the program would not
// produce itself.
QByteArray Champs(const QString& date, const QString& debut, const QString& fin,
                  const QString& temps, const QString& prix) {
    const HistoriqueConnexion h = FaitHistorique({date, debut, fin, temps, prix});
    return QByteArray(reinterpret_cast<const char*>(&h), sizeof h);
}

// SetUp makes the comma the decimal separator before each test, which the expected prices
// ("12,50") and bilan texts rely on; Colonne reads column c of every model row as displayed, top
// to bottom.
class TableEtModele : public ::testing::Test {
  protected:
    void SetUp() override { DefinitSepDecimal(","); }
    QStringList Colonne(int c) const {
        QStringList t;
        for (int i = 0; i < modele.rowCount(); ++i)
            t << modele.index(i, c).data().toString();
        return t;
    }
    QTemporaryDir tmp;
    ModeleConnexions modele;
};

// Hours are neither wrapped at 24 nor limited to two digits, and a negative count shows as zero;
// 95415 = 26 × 3600 + 30 × 60 + 15.
TEST(FormatTemps, EveryHourShown) {
    const std::pair<qint64, const char*> cas[] = {
        {0, "00:00:00"},       {59, "00:00:59"},      {3600, "01:00:00"},  {90000, "25:00:00"},
        {360000, "100:00:00"}, {432000, "120:00:00"}, {95415, "26:30:15"}, {-5, "00:00:00"}};
    for (const auto& [s, t] : cas)
        EXPECT_EQ(FormatTemps(s), t) << s;
}

TEST_F(TableEtModele, TextsShownAsWrittenWithTheirKeys) {
    // the program's own form, then texts written by another hand
    Remplace(tmp.path() + "/Horavox.dat",
             Champs("samedi 2 décembre 2000", "08:00:00", "09:00:00", "01:00:00", "12.50") +
                 Champs("  samedi 2 décembre 2000 ", "8:05:00", "32:00:00", "24:00:00", "1 234.5") +
                 Champs("samedi 2 décembre 2000", "midi", "12:00:01", "?", "abc") +
                 Champs("vendredi 32 décembre 2000", "08:00:00", "09:00:00", "01:00:00", "3"));
    const TableConnexions t = ListeConnexions(tmp.path(), kDec1, kDec3);
    // The fourth record's day 32 cannot be read, so it is skipped. The second record's padded date
    // still shows without its spaces, and every other field shows as written.
    ASSERT_EQ(t.Taille(), 3); // the unreadable date is passed over
    modele.Remplit(t);
    EXPECT_EQ(Colonne(kColDate), QStringList(3, "samedi 2 décembre 2000"));
    EXPECT_EQ(Colonne(kColDebut), QStringList({"08:00:00", "8:05:00", "midi"}));
    EXPECT_EQ(Colonne(kColFin), QStringList({"09:00:00", "32:00:00", "12:00:01"}));
    EXPECT_EQ(Colonne(kColTemps), QStringList({"01:00:00", "24:00:00", "?"}));
    EXPECT_EQ(Colonne(kColPrix), QStringList({"12,50", "1 234,50", "0,00"}));
    EXPECT_EQ(Colonne(kColOrdre), QStringList({"00001", "00002", "00003"}));
    EXPECT_EQ(t.Secondes, 25 * 3600); // "?" counts nothing
    // 12.5 + 1234.5 + 0 ("abc" reads as no price) = 1247.
    EXPECT_DOUBLE_EQ(t.Total, 1247.0);
    // keys: seconds of the texts, -1 when they do not read
    EXPECT_EQ(TableConnexions::Cle(t.Ligne(1), kColDebut), 8 * 3600 + 300);
    EXPECT_EQ(TableConnexions::Cle(t.Ligne(2), kColDebut), -1);
    EXPECT_EQ(TableConnexions::Cle(t.Ligne(2), kColTemps), -1);
    EXPECT_EQ(modele.headerData(kColOrdre, Qt::Horizontal).toString(), "N° ordre");
    EXPECT_EQ(modele.index(0, kColPrix).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // a date cut short in a narrow column reads in full in its tooltip
    EXPECT_EQ(modele.index(0, kColDate).data(Qt::ToolTipRole).toString(), "samedi 2 décembre 2000");
    // Only the date column carries a tooltip; a price cell has none.
    EXPECT_FALSE(modele.index(0, kColPrix).data(Qt::ToolTipRole).isValid());
}

TEST_F(TableEtModele, SortIsStableAndTheSelectionFollowsItsRows) {
    // prices 5, 1, 5, 1, 3 listed in file order; "Début" 08:00 to 08:04
    QByteArray f;
    const char* prix[] = {"5.00", "1.00", "5.00", "1.00", "3.00"};
    for (int i = 0; i < 5; ++i)
        f += Champs("samedi 2 décembre 2000", QTime(8, i).toString("hh:mm:ss"), "09:00:00",
                    "00:01:00", prix[i]);
    Remplace(tmp.path() + "/Horavox.dat", f);
    modele.Remplit(ListeConnexions(tmp.path(), kDec2, kDec2));
    QItemSelectionModel selection(&modele);
    // Row 2 (N° 00003) is selected and row 4 (N° 00005) made current without changing the
    // selection; every sort below must keep both on those rows.
    selection.select(modele.index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection.setCurrentIndex(modele.index(4, 0), QItemSelectionModel::NoUpdate);

    struct Cas {
        int colonne;
        Qt::SortOrder ordre;
        QStringList ordres; // "N° ordre" after the sort
    } cas[] = {
        {kColPrix, Qt::AscendingOrder, {"00002", "00004", "00005", "00001", "00003"}},
        // equal prices keep the order they had
        {kColPrix, Qt::DescendingOrder, {"00001", "00003", "00005", "00002", "00004"}},
        {kColDebut, Qt::DescendingOrder, {"00005", "00004", "00003", "00002", "00001"}},
        {kColOrdre, Qt::AscendingOrder, {"00001", "00002", "00003", "00004", "00005"}},
        {kColDate, Qt::DescendingOrder, {"00005", "00004", "00003", "00002", "00001"}},
    };
    for (const Cas& c : cas) {
        modele.sort(c.colonne, c.ordre);
        EXPECT_EQ(Colonne(kColOrdre), c.ordres) << c.colonne;
        ASSERT_EQ(selection.selectedRows().size(), 1);
        EXPECT_EQ(selection.selectedRows()[0].siblingAtColumn(kColOrdre).data().toString(),
                  "00003");
        EXPECT_EQ(selection.currentIndex().siblingAtColumn(kColOrdre).data().toString(), "00005");
    }
}

TEST_F(TableEtModele, RemovedRowsLeaveTheOthersInTheirOrder) {
    Ecrit(tmp.path(), {{kDec1, QTime(8, 0), 60, 1.0f},
                       {kDec2, QTime(8, 0), 60, 2.0f},
                       {kDec2, QTime(9, 0), 60, 3.0f},
                       {kDec3, QTime(8, 0), 60, 4.0f}});
    modele.Remplit(ListeConnexions(tmp.path(), kDec1, kDec3));
    // Prices 4, 3, 2, 1 sit at displayed positions 0 to 3. Retire takes one flag per displayed
    // row, so positions 1 and 3 (prices 3 and 1) go, and the rest keep their displayed order.
    modele.sort(kColPrix, Qt::DescendingOrder); // 4, 3, 2, 1
    modele.Retire({false, true, false, true});  // the rows of 3 and 1
    EXPECT_EQ(Colonne(kColPrix), QStringList({"4,00", "2,00"}));
    EXPECT_EQ(modele.Table().Taille(), 2);
    EXPECT_EQ(Colonne(kColDate),
              QStringList({"dimanche 3 décembre 2000", "samedi 2 décembre 2000"}));
    // The remaining rows keep their own order numbers after the removal; nothing is renumbered.
    modele.sort(kColOrdre, Qt::AscendingOrder);
    EXPECT_EQ(Colonne(kColOrdre), QStringList({"00002", "00004"}));
}

// "Reçus" and "Envoyés": FormatVolume's text, blank without volumes; sorted by bytes, blanks
// first going up and last going down, equal keys in their order.
TEST_F(TableEtModele, VolumesShownAndSortedWithBlanksFirst) {
    Ecrit(tmp.path(), ConnexionsAvecVolumes());
    modele.Remplit(ListeConnexions(tmp.path(), kDec1, kDec2));
    // Row 2 has no volumes and shows blank cells, while a volume of zero still shows as "0 octet".
    EXPECT_EQ(Colonne(kColRecus), QStringList({"120 Mo", "", "1,25 Go", "0 octet", "4,5 ko"}));
    EXPECT_EQ(Colonne(kColEnvoyes), QStringList({"15 Mo", "", "999 octets", "0 octet", "2 Mo"}));
    EXPECT_EQ(modele.headerData(kColRecus, Qt::Horizontal).toString(), "Reçus");
    EXPECT_EQ(modele.headerData(kColEnvoyes, Qt::Horizontal).toString(), "Envoyés");
    EXPECT_EQ(modele.index(0, kColEnvoyes).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // The sort key under Qt::UserRole is the byte count, or -1 for a blank. The total received is
    // 120 000 000 + 1 250 000 000 + 0 + 4 500 = 1 370 004 500.
    EXPECT_EQ(modele.index(1, kColRecus).data(Qt::UserRole).toLongLong(), -1);
    EXPECT_EQ(modele.index(2, kColRecus).data(Qt::UserRole).toLongLong(), 1'250'000'000);
    EXPECT_EQ(modele.Table().TotalVolumes, (Volumes{1'370'004'500, 17'000'999}));

    const struct {
        int colonne;
        Qt::SortOrder ordre;
        QStringList ordres;
    } cas[] = {
        {kColRecus, Qt::AscendingOrder, {"00002", "00004", "00005", "00001", "00003"}},
        {kColRecus, Qt::DescendingOrder, {"00003", "00001", "00005", "00004", "00002"}},
        {kColEnvoyes, Qt::AscendingOrder, {"00002", "00004", "00003", "00005", "00001"}},
        {kColEnvoyes, Qt::DescendingOrder, {"00001", "00005", "00003", "00004", "00002"}},
    };
    for (const auto& c : cas) {
        modele.sort(c.colonne, c.ordre);
        EXPECT_EQ(Colonne(kColOrdre), c.ordres) << c.colonne << ' ' << c.ordre;
    }
    // the volumes stay with their rows when others are taken out
    modele.sort(kColOrdre);
    // After sorting on order number, flags at positions 0 and 2 remove rows 1 and 3, leaving rows
    // 2, 4 and 5 with their own volumes.
    modele.Retire({true, false, true, false, false});
    EXPECT_EQ(Colonne(kColRecus), QStringList({"", "0 octet", "4,5 ko"}));
}

// A history without side file, and one whose side file matches none of its records, list
// every row blank and sort in file order.
TEST_F(TableEtModele, WithoutVolumesEveryRowIsBlank) {
    Ecrit(tmp.path(), {{kDec1, QTime(8, 0)}, {kDec1, QTime(9, 0)}});
    for (bool fichierEtranger : {false, true}) {
        // A side file of 80 'x' bytes, which matches none of the records.
        if (fichierEtranger) Remplace(CheminVolumes(tmp.path()), QByteArray(16 + 64, 'x'));
        modele.Remplit(ListeConnexions(tmp.path(), kDec1, kDec1));
        EXPECT_EQ(Colonne(kColRecus), QStringList({"", ""})) << fichierEtranger;
        EXPECT_EQ(Colonne(kColEnvoyes), QStringList({"", ""}));
        // With every key blank, a descending sort leaves the rows in file order.
        modele.sort(kColRecus, Qt::DescendingOrder);
        EXPECT_EQ(Colonne(kColOrdre), QStringList({"00001", "00002"}));
        EXPECT_EQ(modele.Table().TotalVolumes, Volumes{});
    }
}

// The export's last two columns: whole bytes for a spreadsheet to add up, blank when unknown.
TEST_F(TableEtModele, CsvEndsWithTheVolumesInBytes) {
    Ecrit(tmp.path(), ConnexionsAvecVolumes());
    const TableConnexions t = ListeConnexions(tmp.path(), kDec1, kDec1);
    // The export uses semicolons, CRLF line ends, the comma in prices and whole bytes for volumes;
    // the row without volumes ends with two empty fields. Only the 1 December rows are listed,
    // because the period ends that day.
    EXPECT_EQ(QString::fromUtf8(TexteCsv(LignesExportees(t))),
              "Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)\r\n"
              "vendredi 1 décembre 2000;08:00:00;08:01:00;00:01:00;1,00;120000000;15000000\r\n"
              "vendredi 1 décembre 2000;09:00:00;09:01:00;00:01:00;2,00;;\r\n"
              "vendredi 1 décembre 2000;10:00:00;10:01:00;00:01:00;3,00;1250000000;999\r\n");
}

// Per day and per month: the bytes of the connections that have volumes, blank (no value)
// where none has; the bilan's window gets its totals line and the choice.
// The price still expected stands on the current period's bar only: today's share per day,
// the month's per month; none for a range without it, nor when nothing more is expected.
TEST(PartPrevue, OnlyOnTheCurrentPeriodsBar) {
    const TableConnexions vide;
    // Ten day bars (1 to 10 December) and five month bars (March to July) from an empty table, for
    // PartPrevueDe to choose among.
    const auto jours = BilanParJour(vide, kDec1, QDate(2000, 12, 10));
    const auto mois = BilanParMois(vide, QDate(2000, 3, 1), QDate(2000, 7, 31));
    // Builds a ResteAttendu from a day and two amounts in cents, the month's and the day's.
    const auto reste = [](QDate jour, qint64 mois, qint64 journee) {
        return ResteAttendu{jour, Montant::Centimes(mois), Montant::Centimes(journee)};
    };
    const struct Cas {
        const char* nom;
        PasBilan pas;
        std::optional<ResteAttendu> reste;
        std::optional<std::pair<size_t, double>> part;
    } cas[] = {
        {"aujourd'hui", PasBilan::Jour, reste(QDate(2000, 12, 4), 4520, 226), std::pair{3, 2.26}},
        {"dernier jour", PasBilan::Jour, reste(QDate(2000, 12, 10), 38, 38), std::pair{9, 0.38}},
        {"après", PasBilan::Jour, reste(QDate(2000, 12, 11), 4520, 226), std::nullopt},
        {"avant", PasBilan::Jour, reste(QDate(2000, 11, 30), 4520, 226), std::nullopt},
        {"rien de plus aujourd'hui", PasBilan::Jour, reste(kDec2, 4520, 0), std::nullopt},
        {"sans estimation", PasBilan::Jour, std::nullopt, std::nullopt},
        {"ce mois", PasBilan::Mois, reste(QDate(2000, 6, 15), 4520, 226), std::pair{3, 45.2}},
        {"mois passé", PasBilan::Mois, reste(QDate(2000, 8, 1), 4520, 226), std::nullopt},
        {"rien de plus ce mois", PasBilan::Mois, reste(QDate(2000, 6, 15), 0, 0), std::nullopt},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto part = PartPrevueDe(c.pas == PasBilan::Jour ? jours : mois, c.pas, c.reste);
        ASSERT_EQ(part.has_value(), c.part.has_value());
        if (!part) continue;
        EXPECT_EQ(part->Barre, c.part->first);
        EXPECT_DOUBLE_EQ(part->Prix, c.part->second);
    }
}

TEST_F(TableEtModele, BilanAddsUpTheVolumes) {
    Ecrit(tmp.path(), ConnexionsAvecVolumes());
    const TableConnexions t = ListeConnexions(tmp.path(), kDec1, QDate(2001, 1, 31));
    // 1 December: 120 000 000 + 1 250 000 000 received and 15 000 000 + 999 sent from its two rows
    // with volumes. Its row without volumes is not counted in AvecVolume. 2 December counts its
    // zero-volume row. 3 December has none, so Octets() is empty.
    const auto jours = BilanParJour(t, kDec1, kDec3);
    ASSERT_EQ(jours.size(), 3u);
    const struct {
        Volumes v;
        qint64 avec;
        std::optional<quint64> octets;
    } attendus[] = {{{1'370'000'000, 15'000'999}, 2, 1'385'000'999},
                    {{4'500, 2'000'000}, 2, 2'004'500},
                    {{}, 0, std::nullopt}};
    for (size_t i = 0; i < jours.size(); ++i) {
        EXPECT_EQ(jours[i].Volume, attendus[i].v) << i;
        EXPECT_EQ(jours[i].AvecVolume, attendus[i].avec) << i;
        EXPECT_EQ(jours[i].Octets(), attendus[i].octets) << i;
    }
    // December's volume is 1 385 000 999 + 2 004 500 = 1 387 005 499; November, with no
    // connection, leaves the volume field blank.
    EXPECT_EQ(TexteBilanMois(BilanParMois(t, QDate(2000, 11, 1), QDate(2001, 1, 31)), ","),
              "Mois;Connexions;Temps;Prix;Volume (octets)\n"
              "2000-11;0;00:00:00;0,00;\n"
              "2000-12;5;00:05:00;15,00;1387005499\n"
              "2001-01;1;00:01:00;6,00;2000000\n");

    const DonneesBilan b = PrepareBilan(t, kDec1, QDate(2001, 1, 31), "€");
    EXPECT_TRUE(b.AvecVolumes);
    EXPECT_EQ(b.TitreVolume,
              "Volume par jour du vendredi 1 décembre 2000 au mercredi 31 janvier 2001");
    EXPECT_EQ(b.TotauxVolume, "6 connexions   Reçus : 1,37 Go   Envoyés : 18 Mo");
    Ecrit(tmp.path(), {{QDate(2001, 2, 1), QTime(8, 0)}});
    // A period whose only connection was written without volumes gives AvecVolumes false.
    EXPECT_FALSE(PrepareBilan(ListeConnexions(tmp.path(), QDate(2001, 2, 1), QDate(2001, 2, 1)),
                              QDate(2001, 2, 1), QDate(2001, 2, 1), "€")
                     .AvecVolumes);
}

class Bilans : public TableEtModele {
  protected:
    // The 30 November record falls before the listed period, which starts on 1 December, so it is
    // missing from every bilan. The 25-hour connection starting at 22:00 on 2 December counts
    // wholly on that day.
    void SetUp() override {
        TableEtModele::SetUp();
        // three connections in December 2000, none on 3 December, one in February 2001
        Ecrit(tmp.path(), {{QDate(2000, 11, 30), QTime(8, 0), 60, 9.0f},
                           {kDec1, QTime(8, 0), 3600, 12.5f},
                           {kDec2, QTime(22, 0), 90000, 12.25f},
                           {QDate(2000, 12, 4), QTime(8, 0), 15, 0.25f},
                           {QDate(2001, 2, 1), QTime(8, 0), 60, 1.0f}});
        table = ListeConnexions(tmp.path(), kDec1, QDate(2001, 2, 28));
    }
    TableConnexions table;
};

TEST_F(Bilans, DaysWithGapsInTimeOrder) {
    const auto jours = BilanParJour(table, kDec1, QDate(2000, 12, 5));
    ASSERT_EQ(jours.size(), 5u);
    const struct {
        QDate jour;
        qint64 connexions, secondes;
        double prix;
    } attendus[] = {{kDec1, 1, 3600, 12.5},
                    {kDec2, 1, 90000, 12.25},
                    {kDec3, 0, 0, 0.0}, // a gap
                    {QDate(2000, 12, 4), 1, 15, 0.25},
                    {QDate(2000, 12, 5), 0, 0, 0.0}};
    // Each day of the range has a bar, including days without a connection, in date order.
    for (size_t i = 0; i < jours.size(); ++i) {
        EXPECT_EQ(jours[i].Debut, attendus[i].jour) << i;
        EXPECT_EQ(jours[i].Connexions, attendus[i].connexions) << i;
        EXPECT_EQ(jours[i].Secondes, attendus[i].secondes) << i;
        EXPECT_DOUBLE_EQ(jours[i].Prix, attendus[i].prix) << i;
    }
}

TEST_F(Bilans, MonthsAsTheCommandLineWritesThem) {
    const auto mois = BilanParMois(table, QDate(2000, 11, 15), QDate(2001, 2, 28));
    // December: 3600 + 90000 + 15 = 93615 seconds, shown as 26:00:15, and 12.5 + 12.25 + 0.25 =
    // 25.00. January has its own zero line, and the volume field stays blank with no volumes.
    EXPECT_EQ(TexteBilanMois(mois, ","), "Mois;Connexions;Temps;Prix;Volume (octets)\n"
                                         "2000-11;0;00:00:00;0,00;\n"
                                         "2000-12;3;26:00:15;25,00;\n"
                                         "2001-01;0;00:00:00;0,00;\n"
                                         "2001-02;1;00:01:00;1,00;\n");
    // the months add up to the listing's totals
    qint64 secondes = 0;
    double prix = 0.0;
    for (const TotalPeriode& m : mois) {
        secondes += m.Secondes;
        // Months are added with AjouteAuTotal so the sum is rounded the same way as the table's
        // Total.
        prix = AjouteAuTotal(prix, m.Prix);
    }
    EXPECT_EQ(secondes, table.Secondes);
    EXPECT_DOUBLE_EQ(prix, table.Total);
}

TEST_F(Bilans, RangeLimitsAndStep) {
    // connections outside the range are left out
    const auto deux = BilanParJour(table, kDec2, kDec3);
    ASSERT_EQ(deux.size(), 2u);
    EXPECT_EQ(deux[0].Connexions + deux[1].Connexions, 1);
    // A range whose first day follows its last gives no bar, and so does a range starting on an
    // invalid date.
    EXPECT_TRUE(BilanParJour(table, kDec3, kDec2).empty());
    EXPECT_TRUE(BilanParMois(table, QDate(), kDec2).empty());
    // at most 62 days: a bar per day
    EXPECT_EQ(PasDuBilan(kDec1, kDec1), PasBilan::Jour);
    // addDays(61) spans 62 days counting both ends, the most that still uses day bars.
    EXPECT_EQ(PasDuBilan(kDec1, kDec1.addDays(61)), PasBilan::Jour);
    EXPECT_EQ(PasDuBilan(kDec1, kDec1.addDays(62)), PasBilan::Mois);
}
} // namespace
