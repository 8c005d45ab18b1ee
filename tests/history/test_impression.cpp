/*
 * Checks the printed list of connections by printing to PDF and reading the words back with their
 * boxes through pdftotext, in millimetres, so tests can assert both the text in reading order and
 * each column's place. ImpressionHistorique prints rows straight through ImprimeListe; the
 * LignesImprimees tests pick rows and volumes from a sorted ModeleConnexions;
 * ImpressionPageConnexions goes through the page's print menu with fake dialogues. The decimal
 * separator is a comma in every test, so prices and totals read as "12,75".
 */
#include "fixtures.h"
#include "mock/dialogues.h"
#include "mock/horloge.h"
#include "mock/langue.h"

#include "history/impression.h"
#include "history/imprime_connexions.h"
#include "history/modele_connexions.h"
#include "history/page_connexions.h"
#include "settings/reglages.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeView>

namespace {
// One word of the PDF and its box; y grows downward from the top of the paper, as pdftotext gives
// it.
struct Mot {
    QString texte;
    double x0, y0, x1, y1; // millimetres from the paper's corner
};
using PagePdf = std::vector<Mot>;

// The words of each page with their boxes, as pdftotext -bbox gives them.
std::vector<PagePdf> LitPdf(const QString& pdf) {
    // Waits up to 30 s for pdftotext; a timeout fails the test, but what was read is still parsed.
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<PagePdf> pages;
    // One pattern matches both a page's start and a word, so both come in document order; each
    // page match opens an entry that the following words go into.
    static const QRegularExpression re(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
        "yMax=\"([\\d.]+)\">([^<]*)</word>");
    // pdftotext gives points, 72 to the inch: 72 pt becomes 25.4 mm.
    auto mm = [](const QString& pt) { return pt.toDouble() * 25.4 / 72.0; };
    for (auto it = re.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            pages.emplace_back();
            continue;
        }
        QString t = m.captured(5);
        // Undoes the XML escapes pdftotext puts in words, so "Rec'd" compares as plain text.
        t.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&apos;", "'");
        pages.back().push_back(
            {t, mm(m.captured(1)), mm(m.captured(2)), mm(m.captured(3)), mm(m.captured(4))});
    }
    return pages;
}

// The words in reading order: line by line from the top, left to right.
QStringList Textes(PagePdf page) {
    // Tops more than 1 mm apart are different lines, top first; closer ones count as one line,
    // left to right, so a right-aligned price comes after its row's cells.
    std::stable_sort(page.begin(), page.end(), [](const Mot& a, const Mot& b) {
        if (std::abs(a.y0 - b.y0) > 1.0) return a.y0 < b.y0;
        return a.x0 < b.x0;
    });
    QStringList t;
    for (const Mot& m : page)
        t << m.texte;
    return t;
}

// The rang-th word, counted from 0, equal to texte in pdftotext's order; rang counts down only on
// matches, so Trouve(p, "Mo", 1) is the second "Mo". Null when there are fewer.
const Mot* Trouve(const PagePdf& page, const QString& texte, int rang = 0) {
    for (const Mot& m : page)
        if (m.texte == texte && rang-- == 0) return &m;
    return nullptr;
}

class ImpressionHistorique : public ::testing::Test {
  protected:
    // Each test needs the application, a comma as decimal separator and a PDF path in its own
    // temporary folder.
    void SetUp() override {
        AssureApplication();
        DefinitSepDecimal(",");
        pdf = tmp.path() + "/sortie.pdf";
    }
    // Prints to a high-resolution PDF as if to paper, expects ImprimeListe to succeed, and returns
    // the pages read back.
    std::vector<PagePdf> Imprime(const std::vector<LigneImprimee>& lignes, int copies) {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        EXPECT_TRUE(ImprimeListe(p, lignes, copies, ","));
        return LitPdf(pdf);
    }
    QTemporaryDir tmp;
    QString pdf;
};

// Two rows of one day: totals 12,50 + 0,25 = 12,75 and 01:00:00 + 00:30:15 = 01:30:15.
const std::vector<LigneImprimee> kDeux = {
    {"samedi 2 décembre 2000", "08:00:00", "09:00:00", "01:00:00", "12,50"},
    {"samedi 2 décembre 2000", "10:00:00", "10:30:15", "00:30:15", "0,25"}};

TEST_F(ImpressionHistorique, TableInMillimetres) {
    const auto pages = Imprime(kDeux, 1);
    ASSERT_EQ(pages.size(), 1u);
    const PagePdf& p = pages[0];
    // headings 0, 60, 85, 110 and 140 mm after the origin, 20 mm from the paper's edge
    const std::pair<const char*, double> titres[] = {
        {"Date", 0}, {"Début", 60}, {"Fin", 85}, {"Temps", 110}, {"Prix", 140}};
    const Mot* date = Trouve(p, "Date");
    ASSERT_NE(date, nullptr) << Textes(p).join(' ').toStdString();
    for (const auto& [t, x] : titres) {
        const Mot* m = Trouve(p, t);
        ASSERT_NE(m, nullptr) << t;
        EXPECT_NEAR(m->x0, 20 + x, 0.3) << t;
        EXPECT_NEAR(m->y0, date->y0, 0.1) << t;
    }
    EXPECT_NEAR(date->y0, 10, 1.0);
    // rows: cells at 60, 85, 110, prices ending at 145 mm
    for (const char* t : {"12,50", "0,25"}) {
        const Mot* m = Trouve(p, t);
        ASSERT_NE(m, nullptr) << t;
        // Prices are right-aligned: both end at 20 + 145 = 165 mm.
        EXPECT_NEAR(m->x1, 165, 0.3) << t;
    }
    const Mot* debut = Trouve(p, "10:00:00");
    ASSERT_NE(debut, nullptr);
    // Start times begin under "Début", at 20 + 60 = 80 mm.
    EXPECT_NEAR(debut->x0, 80, 0.3);
    EXPECT_NEAR(Trouve(p, "10:30:15")->x0, 105, 0.3);
    EXPECT_NEAR(Trouve(p, "00:30:15")->x0, 130, 0.3);
    EXPECT_GT(debut->y0, Trouve(p, "08:00:00")->y0 + 3);
    // the total closes the table: "Total :" at 0, 12,75 with a blank after it near 145 mm
    const Mot* total = Trouve(p, "Total");
    const Mot* somme = Trouve(p, "12,75");
    ASSERT_NE(total, nullptr);
    ASSERT_NE(somme, nullptr);
    EXPECT_NEAR(total->x0, 20, 0.3);
    EXPECT_GT(total->y0, debut->y1);
    EXPECT_NEAR(somme->y0, total->y0, 0.1);
    EXPECT_GT(somme->x1, 165);
    EXPECT_LT(somme->x1, 168);
    // The full text in reading order proves nothing else is printed.
    EXPECT_EQ(Textes(p).join(' '), "Date Début Fin Temps Prix "
                                   "samedi 2 décembre 2000 08:00:00 09:00:00 01:00:00 12,50 "
                                   "samedi 2 décembre 2000 10:00:00 10:30:15 00:30:15 0,25 "
                                   "Total : 01:30:15 12,75");
    // Saves an 80 dpi PNG of the page in HV_CAPTURES for viewing; its result is not checked.
    QDir().mkpath(HV_CAPTURES);
    QProcess::execute(
        "pdftoppm", {"-r", "80", "-png", "-singlefile", pdf, HV_CAPTURES "/impression_historique"});
}

// Rows with volumes: the columns narrow to make room for "Reçus" and "Envoyés", right-aligned
// like the prices and added up in the total line; a row without volumes leaves them blank.
TEST_F(ImpressionHistorique, VolumesNarrowTheTableAndAreTotalled) {
    // The second row has no volumes; totals are 120 Mo + 1,25 Go = 1,37 Go received and 15 Mo +
    // 999 octets, shown as 15 Mo, sent.
    const std::vector<LigneImprimee> lignes = {
        {"mercredi 27 septembre 2000", "08:00:00", "08:01:00", "00:01:00", "1,00"},
        {"mercredi 27 septembre 2000", "09:00:00", "09:01:00", "00:01:00", "2,00"},
        {"jeudi 28 septembre 2000", "10:00:00", "10:01:00", "00:01:00", "3,00"}};
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    // Volumes are given one per row in the rows' order; std::nullopt leaves that row's two cells
    // blank.
    ASSERT_TRUE(ImprimeListe(
        imprimante, lignes, 1, ",",
        {Volumes{120'000'000, 15'000'000}, std::nullopt, Volumes{1'250'000'000, 999}}));
    const auto pages = LitPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const PagePdf& p = pages[0];
    EXPECT_EQ(Textes(p).join(' '),
              "Date Début Fin Temps Prix Reçus Envoyés "
              "mercredi 27 septembre 2000 08:00:00 08:01:00 00:01:00 1,00 120 Mo 15 Mo "
              "mercredi 27 septembre 2000 09:00:00 09:01:00 00:01:00 2,00 "
              "jeudi 28 septembre 2000 10:00:00 10:01:00 00:01:00 3,00 1,25 Go 999 octets "
              "Total : 00:03:00 6,00 1,37 Go 15 Mo");
    // starts at 54, 73 and 92 mm after the origin; prices end at 127, volumes at 148 and 170
    const std::pair<const char*, double> debuts[] = {
        {"Début", 54}, {"Fin", 73}, {"Temps", 92}, {"08:00:00", 54}, {"08:01:00", 73}};
    // Starts are left edges, 20 mm plus the column's offset.
    for (const auto& [t, x] : debuts)
        EXPECT_NEAR(Trouve(p, t)->x0, 20 + x, 0.3) << t;
    // Ends are right edges; rang picks among equal words, so both "Go", of the third row and of
    // the total, end under "Reçus" at 148 mm.
    const std::tuple<const char*, int, double> fins[] = {
        {"Reçus", 0, 148}, {"Envoyés", 0, 170}, {"1,00", 0, 127}, {"Mo", 0, 148},
        {"Mo", 1, 170},    {"octets", 0, 170},  {"Go", 0, 148},   {"Go", 1, 148}};
    for (const auto& [t, rang, x] : fins) {
        const Mot* m = Trouve(p, t, rang);
        ASSERT_NE(m, nullptr) << t;
        EXPECT_NEAR(m->x1, 20 + x, 0.3) << t << ' ' << rang;
    }
    // the longest dates end before "Début"
    for (const Mot& m : p)
        if (m.texte == "2000") {
            EXPECT_LT(m.x1, 20 + 54 - 1);
        }
    QProcess::execute("pdftoppm", {"-r", "80", "-png", "-singlefile", pdf,
                                   HV_CAPTURES "/impression_historique_volumes"});
}

// In English: the headings, the total and the volumes' units; the rows as they are given
// (the page gives them its dates in English).
TEST_F(ImpressionHistorique, InEnglish) {
    // The English texts below appear only once the translation is installed.
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    const std::vector<LigneImprimee> lignes = {
        {"Wed 27 Sept 2000", "08:00:00", "08:01:00", "00:01:00", "1,00"},
        {"Thu 28 Sept 2000", "10:00:00", "10:01:00", "00:01:00", "3,00"}};
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(pdf);
    // 120 MB + 999 bytes stays 120 MB, 15 MB + 1 byte stays 15 MB, and a single byte is written "1
    // byte".
    const bool imprime = ImprimeListe(imprimante, lignes, 1, ",",
                                      {Volumes{120'000'000, 15'000'000}, Volumes{999, 1}});
    ASSERT_TRUE(imprime);
    const auto pages = LitPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Textes(pages[0]).join(' '),
              "Date Start End Duration Price Rec'd Sent "
              "Wed 27 Sept 2000 08:00:00 08:01:00 00:01:00 1,00 120 MB 15 MB "
              "Thu 28 Sept 2000 10:00:00 10:01:00 00:01:00 3,00 999 bytes 1 byte "
              "Total: 00:02:00 4,00 120 MB 15 MB");
    QDir().mkpath(HV_CAPTURES);
    QProcess::execute("pdftoppm",
                      {"-r", "80", "-png", "-singlefile", pdf, HV_CAPTURES "/impression_anglais"});
}

// Each copy of these two rows fills one page, so three copies give three identical pages.
TEST_F(ImpressionHistorique, ThreeCopiesAreThreePages) {
    const auto pages = Imprime(kDeux, 3);
    ASSERT_EQ(pages.size(), 3u);
    for (const PagePdf& p : pages)
        EXPECT_EQ(Textes(p), Textes(pages[0]));
    QFile::remove(pdf);
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    // With zero copies ImprimeListe reports success yet makes no PDF.
    EXPECT_TRUE(ImprimeListe(p, kDeux, 0, ",")); // no copy asked: no job
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ImpressionHistorique, NoRowsStillPrintsTheHeadingsAndAZeroTotal) {
    const auto pages = Imprime({}, 1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Textes(pages[0]).join(' '), "Date Début Fin Temps Prix Total : 00:00:00 0,00");
}

// 150 rows of one minute each, printed twice, need at least two pages per copy.
TEST_F(ImpressionHistorique, LongListContinuesUnderRepeatedHeadings) {
    std::vector<LigneImprimee> lignes;
    for (int i = 0; i < 150; ++i)
        lignes.push_back({"lundi 1 janvier 2001", QTime(0, 0).addSecs(i * 60).toString("hh:mm:ss"),
                          "23:59:59", "00:01:00", "1,00"});
    const auto pages = Imprime(lignes, 2);
    ASSERT_GE(pages.size(), 4u);
    QStringList debuts;
    int copies = 0;
    for (const PagePdf& p : pages) {
        ASSERT_FALSE(p.empty());
        // Each page starts with the five headings, repeated after every page break.
        EXPECT_EQ(Textes(p).mid(0, 5), QStringList({"Date", "Début", "Fin", "Temps", "Prix"}));
        for (const Mot& m : p) {
            // An A4 page is 297 mm high; words stay 9 mm above its bottom.
            EXPECT_LT(m.y1, 297 - 9) << m.texte.toStdString(); // nothing past the bottom
            // Only start times end with ":00" near 80 mm: end times are 23:59:59 and durations sit
            // under "Temps" at 130 mm.
            if (m.texte.endsWith(":00") && m.x0 > 79 && m.x0 < 81) debuts << m.texte;
        }
        if (Trouve(p, "Total")) {
            ++copies;
            // 150 rows at 1,00 give 150,00, the last word of the page that closes a copy.
            EXPECT_EQ(Textes(p).back(), "150,00");
        }
    }
    EXPECT_EQ(copies, 2); // the total closes the last page of each copy
    // Both copies hold the 150 starts; the first copy's are checked against the rows' order.
    ASSERT_EQ(debuts.size(), 300);
    for (int i = 0; i < 150; ++i)
        EXPECT_EQ(debuts[i], lignes[size_t(i)][1]);
}

// Two decimals with the given separator, thousands grouped by a space ("1 234,50"); 0.1 + 0.2 and
// the double 2.675 round as their decimal text, to 0,30 and 2,68.
TEST(FormatTotalImprime, TwoDecimalsLikeTheRows) {
    const std::pair<double, const char*> cas[] = {{12.75, "12,75"},    {8.0, "8,00"},
                                                  {0.0, "0,00"},       {1234.5, "1 234,50"},
                                                  {0.1 + 0.2, "0,30"}, {2.675, "2,68"}};
    for (const auto& [v, t] : cas)
        EXPECT_EQ(FormatTotalImprime(v, ","), t);
}

// The printed rows follow the list's order, sorted or not; the selection is read by the
// place a row is shown at.
TEST(LignesImprimees, InTheOrderShownAllOrTheSelection) {
    QTemporaryDir tmp;
    Ecrit(tmp.path(), {{QDate(2000, 12, 2), QTime(8, 0), 60, 5.0f},
                       {QDate(2000, 12, 2), QTime(9, 0), 60, 12.5f},
                       {QDate(2000, 12, 2), QTime(10, 0), 60, 0.25f}});
    DefinitSepDecimal(",");
    ModeleConnexions modele;
    modele.Remplit(ListeConnexions(tmp.path(), QDate(2000, 12, 2), QDate(2000, 12, 2)));
    // Sorted by price descending, the view shows 09:00 (12,50), 08:00 (5,00), then 10:00 (0,25).
    modele.sort(kColPrix, Qt::DescendingOrder);
    auto debuts = [](const std::vector<LigneImprimee>& lignes) {
        QStringList t;
        for (const LigneImprimee& l : lignes)
            t << l[1];
        return t;
    };
    // selection[i] is the row shown at place i: places 0 and 2 are 09:00 and 10:00 in the sorted
    // view.
    const std::vector<bool> selection = {true, false, true};
    // With false, every row is printed in the view's order and the selection is ignored.
    EXPECT_EQ(debuts(LignesImprimees(modele, selection, false)),
              QStringList({"09:00:00", "08:00:00", "10:00:00"}));
    EXPECT_EQ(debuts(LignesImprimees(modele, selection, true)),
              QStringList({"09:00:00", "10:00:00"}));
    // A selection shorter than the list leaves later rows unselected: only place 1, 08:00 at 5,00,
    // is printed.
    const std::vector<LigneImprimee> une = LignesImprimees(modele, {false, true}, true);
    ASSERT_EQ(une.size(), 1u);
    EXPECT_EQ(une[0], (LigneImprimee{"samedi 2 décembre 2000", "08:00:00", "08:01:00", "00:01:00",
                                     "5,00"}));
}

// The volumes go with their rows, in the order shown.
TEST(LignesImprimees, VolumesFollowTheirRows) {
    QTemporaryDir tmp;
    Ecrit(tmp.path(), ConnexionsAvecVolumes());
    DefinitSepDecimal(",");
    ModeleConnexions modele;
    modele.Remplit(ListeConnexions(tmp.path(), QDate(2000, 12, 1), QDate(2000, 12, 1)));
    modele.sort(kColPrix, Qt::DescendingOrder); // records 3, 2, 1
    VolumesImprimes volumes;
    // A VolumesImprimes passed in is filled with one entry per printed row, in the same order.
    const auto lignes = LignesImprimees(modele, {true, true, false}, true, &volumes);
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0][4], "3,00");
    // The second printed row has no volumes, so its entry is std::nullopt.
    EXPECT_EQ(volumes, (VolumesImprimes{Volumes{1'250'000'000, 999}, std::nullopt}));
}

// Durations add in hours without wrapping at 24: 50 + 70 gives 120:00:00; prices give 100,00 +
// 8,00 = 108,00.
TEST_F(ImpressionHistorique, LongConnectionsTotalEveryHour) {
    const std::vector<LigneImprimee> longues = {
        {"samedi 2 décembre 2000", "00:00:00", "02:00:00", "50:00:00", "100,00"},
        {"lundi 4 décembre 2000", "02:00:00", "00:00:00", "70:00:00", "8,00"}};
    const auto pages = Imprime(longues, 1);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList t = Textes(pages[0]);
    EXPECT_EQ(t.mid(t.indexOf("Total")).join(' '), "Total : 120:00:00 108,00");
    const Mot* temps = Trouve(pages[0], "120:00:00");
    ASSERT_NE(temps, nullptr);
    EXPECT_NEAR(temps->x0, 130, 0.3); // under "Temps"
}

// Prints through PageConnexions as its menu does: three records of 2 December 2000, at 12,50, 7,00
// and 0,25, listed with both settings dates set to that day.
class ImpressionPageConnexions : public ImpressionHistorique {
  protected:
    void SetUp() override {
        ImpressionHistorique::SetUp();
        Ecrit(tmp.path(), {{QDate(2000, 12, 2), QTime(8, 0), 3600, 12.5f},
                           {QDate(2000, 12, 2), QTime(9, 0), 60, 7.0f},
                           {QDate(2000, 12, 2), QTime(10, 0), 1815, 0.25f}});
        r.DateDeb = r.DateFin = "samedi 2 décembre 2000";
        page = std::make_unique<PageConnexions>(r, d, horloge, tmp.path());
        page->Lister();
        // The fake dialogues get the PDF path the tests read back.
        d.fichierPdf = pdf;
    }
    Reglages r;
    HorlogeFausse horloge;
    FauxDialogues d;
    std::unique_ptr<PageConnexions> page;
};

// Selects places 0 and 2, the 12,50 and 0,25 rows.
TEST_F(ImpressionPageConnexions, SelectionOrEveryRow) {
    for (int rang : {0, 2})
        page->Liste()->selectionModel()->select(page->Liste()->model()->index(rang, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    // One copy of the selection only: 7,00 is left out and the total is 12,75.
    d.choix = ChoixImpression{1, true};
    page->MnuImprimer(1);
    auto pages = LitPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Trouve(pages[0], "7,00"), nullptr);
    EXPECT_NE(Trouve(pages[0], "12,75"), nullptr);
    // No override cursor remains once printing is over.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Three copies of every row: the third page closes the last copy with 12,50 + 7,00 + 0,25 =
    // 19,75.
    d.choix = ChoixImpression{3, false};
    page->MnuImprimer(1);
    pages = LitPdf(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(Trouve(pages[2], "7,00"), nullptr);
    EXPECT_NE(Trouve(pages[2], "19,75"), nullptr);
}

TEST_F(ImpressionPageConnexions, CancelPrintsNothingAndSetUpAppliesLater) {
    // MnuImprimer(0) leaves the fake dialogues holding the printer it configured.
    page->MnuImprimer(0);
    ASSERT_NE(d.imprimanteConfiguree, nullptr);
    // No choice stands for a cancelled print dialogue.
    d.choix.reset();
    page->MnuImprimer(1);
    // The later print uses the printer configured earlier; cancelled, it writes no PDF, leaves no
    // override cursor and shows no warning.
    EXPECT_EQ(d.imprimanteUtilisee, d.imprimanteConfiguree);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(d.Textes("Avertissement", true).isEmpty());
}
} // namespace
