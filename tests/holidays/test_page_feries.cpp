/*
 * Drives the holiday page through its accessors: TabFerie for the two tabs, NomFerie and DateFerie
 * for the name and date labels, and An for the year list. AfficheAnneeEnCours fills the first tab;
 * choosing a year in An fills the second. The tests check that neither path changes the other tab.
 * Screenshots go through Capture, and one test repeats the checks with an English translation
 * installed.
 */
#include "holidays/page_feries.h"
#include "mock/capture.h"
#include "mock/langue.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct PageFeriesTest : ::testing::Test {
    static void SetUpTestSuite() {
        // argc and argv are static because QApplication keeps references to them for its whole
        // life; one application serves every test of the run.
        static int argc = 1;
        static char nom[] = "test_page_feries";
        static char* argv[] = {nom, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    PageFeries page;

    void Capture(const QString& nom) {
        // A fixed size gives every screenshot the same dimensions.
        page.resize(430, 420);
        ::Capture(page, nom);
    }
};

QString TexteDate(PageFeries& p, int i) {
    return p.DateFerie(i)->text();
}

} // namespace

TEST_F(PageFeriesTest, Disposition) {
    QTabWidget* tab = page.TabFerie();
    ASSERT_EQ(tab->count(), 2);
    EXPECT_EQ(tab->tabText(0), "Année en cours");
    EXPECT_EQ(tab->tabText(1), "Autres années");
    auto* cadre = page.findChild<QGroupBox*>("Frame5_0");
    ASSERT_TRUE(cadre);
    EXPECT_EQ(cadre->title(), "Les fériés sont recalculés à chaque changement d'année");
    auto* label15 = page.findChild<QLabel*>("Label15");
    ASSERT_TRUE(label15);
    EXPECT_EQ(label15->text(), "Choix de l'année :");
    EXPECT_EQ(label15->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));

    // Both tabs name the holidays top to bottom; the second tab's labels count down.
    for (int k = 0; k < 11; ++k) {
        // The second tab's indexes differ for names and dates: NomFerie(11) is Christmas, while
        // DateFerie(11) to DateFerie(21) follow table order, so DateFerie(11) holds New Year's
        // Day; there is no label at index 22.
        EXPECT_EQ(page.NomFerie(k)->text(), NomsFeries[k]);
        EXPECT_EQ(page.NomFerie(21 - k)->text(), NomsFeries[k]);
        EXPECT_TRUE(page.NomFerie(k)->alignment() & Qt::AlignRight);
        EXPECT_EQ(page.DateFerie(k)->frameShape(), QFrame::Box);
    }
    EXPECT_EQ(page.NomFerie(21)->text(), "Nouvel an");
    EXPECT_EQ(page.NomFerie(11)->text(), "Noël");
    EXPECT_EQ(page.DateFerie(22), nullptr);
}

TEST_F(PageFeriesTest, ListeDesAnneesSansSelection) {
    QComboBox* an = page.An();
    // The list runs from 1980 to 2100, so a year's index is year - 1980; with nothing selected,
    // the second tab stays empty.
    ASSERT_EQ(an->count(), 121);
    EXPECT_EQ(an->itemText(0), "1980");
    EXPECT_EQ(an->itemText(120), "2100");
    EXPECT_EQ(an->currentIndex(), -1);
    for (int i = 11; i < 22; ++i)
        EXPECT_TRUE(TexteDate(page, i).isEmpty()) << i;
}

TEST_F(PageFeriesTest, AnneeEnCoursPuisAutreAnnee) {
    page.AfficheAnneeEnCours(CalculFeries(2000));
    EXPECT_EQ(TexteDate(page, 0), "samedi 1 janvier 2000");
    EXPECT_EQ(TexteDate(page, 1), "lundi 24 avril 2000");
    EXPECT_EQ(TexteDate(page, 10), "lundi 25 décembre 2000");

    // Changing the selected index alone recomputes and fills the second tab.
    page.An()->setCurrentIndex(2024 - 1980);
    EXPECT_EQ(TexteDate(page, 11), "lundi 1 janvier 2024");
    EXPECT_EQ(TexteDate(page, 12), "lundi 1 avril 2024");
    EXPECT_EQ(TexteDate(page, 15), "jeudi 9 mai 2024");
    EXPECT_EQ(TexteDate(page, 16), "lundi 20 mai 2024");
    EXPECT_EQ(TexteDate(page, 21), "mercredi 25 décembre 2024");
    // The first tab still shows the current year.
    EXPECT_EQ(TexteDate(page, 1), "lundi 24 avril 2000");
    page.TabFerie()->setCurrentIndex(1);
    Capture("page_feries_2024");

    // A new year at run time refreshes the first tab only.
    page.AfficheAnneeEnCours(CalculFeries(2001));
    EXPECT_EQ(TexteDate(page, 0), "lundi 1 janvier 2001");
    EXPECT_EQ(TexteDate(page, 12), "lundi 1 avril 2024");
    page.TabFerie()->setCurrentIndex(0);
    Capture("page_feries_2001");
}

TEST_F(PageFeriesTest, ChoixAuClavier) {
    page.An()->setFocus();
    // Down moves the selection from 2002 to 2003, and the dates follow (Easter Monday 2003 is
    // April 21).
    page.An()->setCurrentIndex(2002 - 1980);
    QTest::keyClick(page.An(), Qt::Key_Down);
    EXPECT_EQ(page.An()->currentText(), "2003");
    EXPECT_EQ(TexteDate(page, 12), "lundi 21 avril 2003");
}

// In English: the page's texts, the holidays' names and their dates.
TEST(PageFeriesAnglais, TextsNamesAndDates) {
    // A plain TEST skips the fixture's set-up, so it is called here to make sure a QApplication
    // exists.
    PageFeriesTest::SetUpTestSuite();
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    {
        // Built after `anglais`, so its texts come out translated, and in an inner block so it is
        // destroyed first.
        PageFeries page;
        EXPECT_EQ(page.TabFerie()->tabText(0), "This year");
        EXPECT_EQ(page.TabFerie()->tabText(1), "Other years");
        EXPECT_EQ(page.findChild<QGroupBox*>("Frame5_0")->title(),
                  "The holidays are worked out again each new year");
        EXPECT_EQ(page.findChild<QLabel*>("Label15")->text(), "Choose the year:");
        EXPECT_EQ(page.NomFerie(0)->text(), "New Year's Day");
        EXPECT_EQ(page.NomFerie(21)->text(), "New Year's Day");
        EXPECT_EQ(page.NomFerie(1)->text(), "Easter Monday");
        EXPECT_EQ(page.NomFerie(10)->text(), "Christmas Day");
        page.AfficheAnneeEnCours(CalculFeries(2000));
        EXPECT_EQ(TexteDate(page, 0), "Saturday 1 January 2000");
        EXPECT_EQ(TexteDate(page, 1), "Monday 24 April 2000");
        page.An()->setCurrentIndex(2024 - 1980);
        EXPECT_EQ(TexteDate(page, 21), "Wednesday 25 December 2024");
        EXPECT_EQ(NomsFeries[0], "Nouvel an"); // the names the program keeps stay French
        page.resize(430, 420);
        Capture(page, "page_feries_anglais");
    }
}
