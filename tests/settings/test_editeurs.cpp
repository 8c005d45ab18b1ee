/*
 * Drives the time, number and date editors and CentreFenetre through real widget events. Each test
 * shows a dialog with Montre, moves its vertical bars with Fleche or sends keys, and closes it
 * with Ok, Annuler, Return or Escape. It then reads Valeur, which must keep the input's form, stop
 * at the ends of each range, and come back empty after a cancel or from an empty time. Fleche
 * rebuilds a style option from the bar's current state, so its clicks land where the active style
 * draws the arrows. The last test repeats this in English under a LangueDuTest.
 */
#include "base/dates.h"
#include "mock/capture.h"
#include "mock/langue.h"
#include "settings/editeurs.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Clicks the upper (raise) or lower (lower) arrow of a vertical scroll bar `n` times.
void Fleche(BarreVerticale* b, bool haut, int n = 1) {
    // The option copies the bar's range and value so subControlRect lays out the arrows as they
    // are painted; the orientation is set by hand because the arrow rectangles depend on it.
    QStyleOptionSlider opt;
    opt.initFrom(b);
    opt.orientation = Qt::Vertical;
    opt.minimum = b->minimum();
    opt.maximum = b->maximum();
    opt.sliderPosition = opt.sliderValue = b->value();
    opt.singleStep = opt.pageStep = 1;
    opt.subControls = QStyle::SC_All;
    // SubLine is the top arrow of a vertical bar and AddLine the bottom one; in these tests the
    // top arrow raises the shown value, e.g. 30 top clicks on RMinute take 00 to 30.
    const QRect r = b->style()->subControlRect(
        QStyle::CC_ScrollBar, &opt,
        haut ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, b);
    // The rectangle is computed once; with n at 0 no click is sent, which the parameterised cases
    // rely on when a part is left alone.
    for (int i = 0; i < n; ++i)
        QTest::mouseClick(b, Qt::LeftButton, {}, r.center());
}

// Shows the editor as the program does and leaves it with the button or key given.
void Montre(Editeur& e) {
    e.show();
    // The window must be exposed before Fleche asks for arrow rectangles and before Capture is
    // called on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
}

// The five-character form "19:00" disables the seconds bar and box; the value comes back in the
// same short form.
TEST(FaitHeure, HourAndMinutesRaisedToHalfPast) {
    FaitHeure e("19:00");
    Montre(e);
    EXPECT_EQ(e.windowTitle(), "Réglage de l'heure");
    EXPECT_EQ(e.RHeure->Valeur(), 19);
    EXPECT_EQ(e.THeure->text(), "19");
    EXPECT_EQ(e.TMinute->text(), "00");
    EXPECT_EQ(e.TSecond->text(), "00");
    EXPECT_FALSE(e.RSecond->isEnabled());
    EXPECT_FALSE(e.TSecond->isEnabled());
    Capture(e, "editeur_fait_heure");
    Fleche(e.RMinute, true, 30);
    EXPECT_EQ(e.TMinute->text(), "30");
    QTest::mouseClick(e.Ok(), Qt::LeftButton);
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(e.Valeur(), "19:30");
}

// The eight-character form keeps seconds enabled; two top clicks on seconds and one bottom click
// on hours give 06:00:00 -> 05:00:02.
TEST(FaitHeure, LongValueComesBackWholeWithSeconds) {
    FaitHeure e("06:00:00");
    Montre(e);
    EXPECT_TRUE(e.RSecond->isEnabled());
    QTest::keyClick(&e, Qt::Key_Return); // "&Ok" is the default button
    EXPECT_EQ(e.Valeur(), "06:00:00");

    FaitHeure f("06:00:00");
    Montre(f);
    Fleche(f.RSecond, true, 2);
    Fleche(f.RHeure, false, 1);
    QTest::mouseClick(f.Ok(), Qt::LeftButton);
    EXPECT_EQ(f.Valeur(), "05:00:02");
}

// Values clamp rather than wrap: extra top clicks leave 23 and 59, and 25 bottom clicks on the
// hour stop at 00, giving 00:59:59.
TEST(FaitHeure, ValuesStopAtTheEnds) {
    FaitHeure e("23:59:59");
    Montre(e);
    Fleche(e.RHeure, true, 3);
    Fleche(e.RMinute, true);
    Fleche(e.RSecond, true);
    EXPECT_EQ(e.THeure->text(), "23");
    EXPECT_EQ(e.TMinute->text(), "59");
    Fleche(e.RHeure, false, 25);
    EXPECT_EQ(e.THeure->text(), "00");
    QTest::mouseClick(e.Ok(), Qt::LeftButton);
    EXPECT_EQ(e.Valeur(), "00:59:59");
}

// An empty time opens at 00 and stays empty on Ok even after the hour was raised twice.
TEST(FaitHeure, EmptyValueComesBackEmpty) {
    FaitHeure e("");
    Montre(e);
    EXPECT_EQ(e.THeure->text(), "00");
    Fleche(e.RHeure, true, 2);
    QTest::mouseClick(e.Ok(), Qt::LeftButton);
    EXPECT_EQ(e.Valeur(), "");
}

// Whichever way the dialog is cancelled, result() is Rejected and Valeur is empty, though a value
// had been changed.
TEST(Editeurs, CancelByButtonOrEscapeHandsBackNothing) {
    FaitHeure h("08:00");
    Montre(h);
    Fleche(h.RHeure, true);
    QTest::mouseClick(h.Annuler(), Qt::LeftButton);
    EXPECT_EQ(h.result(), QDialog::Rejected);
    EXPECT_EQ(h.Valeur(), "");

    FaitNombre n("0,28");
    Montre(n);
    Fleche(n.RNbAvant, true);
    QTest::keyClick(&n, Qt::Key_Escape);
    EXPECT_EQ(n.result(), QDialog::Rejected);
    EXPECT_EQ(n.Valeur(), "");
}

// close() is refused and the title bar has no close button, so only Ok or Annuler hide the dialog.
TEST(Editeurs, WindowManagerCloseIsRefused) {
    FaitNombre n("3");
    Montre(n);
    EXPECT_FALSE(n.close());
    EXPECT_TRUE(n.isVisible());
    EXPECT_FALSE(n.windowFlags() & Qt::WindowCloseButtonHint);
    QTest::mouseClick(n.Ok(), Qt::LeftButton);
    EXPECT_FALSE(n.isVisible());
}

// "0,28" splits into a two-digit whole part 00 and decimals 28; after one top click the whole part
// comes back as 1, without the leading zero.
TEST(FaitNombre, PriceRaisedByOneWhole) {
    FaitNombre e("0,28");
    Montre(e);
    EXPECT_EQ(e.windowTitle(), "Nombre");
    EXPECT_EQ(e.TNbAvant->text(), "00");
    EXPECT_EQ(e.TNbApres->text(), "28");
    EXPECT_EQ(e.LabVirgule->text(), ",");
    Capture(e, "editeur_fait_nombre");
    Fleche(e.RNbAvant, true);
    QTest::mouseClick(e.Ok(), Qt::LeftButton);
    EXPECT_EQ(e.Valeur(), "1,28");
}

struct CasNombre {
    const char* entree;
    int avant; // arrow clicks on the whole part, negative for the lower arrow
    int apres; // same for the decimals
    const char* sortie;
    // In the cases below, this is false for inputs without a comma, except the empty one.
    bool decimalesActives;
};

// gtest calls this to name a failing case by its input and expected output.
void PrintTo(const CasNombre& c, std::ostream* os) {
    *os << '"' << c.entree << "\" -> \"" << c.sortie << '"';
}

class FaitNombreCas : public ::testing::TestWithParam<CasNombre> {};

TEST_P(FaitNombreCas, RoundTrip) {
    const CasNombre& c = GetParam();
    FaitNombre e(c.entree);
    Montre(e);
    EXPECT_EQ(e.RNbApres->isEnabled(), c.decimalesActives);
    EXPECT_EQ(e.TNbApres->isEnabled(), c.decimalesActives);
    Fleche(e.RNbAvant, c.avant > 0, std::abs(c.avant));
    // Decimal clicks are skipped when the decimals are disabled; every such case has apres at 0.
    if (c.decimalesActives) Fleche(e.RNbApres, c.apres > 0, std::abs(c.apres));
    QTest::mouseClick(e.Ok(), Qt::LeftButton);
    EXPECT_EQ(e.Valeur(), c.sortie);
}

// The whole part stops at 0 and 99 ("10" minus ten, "99,99" plus one, "150" read as 99). Decimals
// are padded to two digits ("0,5" gives 0,50). Input without a comma comes back without decimals.
// An empty input returns 0, not an empty string as the time editor does.
INSTANTIATE_TEST_SUITE_P(
    Editeurs, FaitNombreCas,
    ::testing::Values(CasNombre{"10", -10, 0, "0", false}, CasNombre{"10", -5, 0, "5", false},
                      CasNombre{"", 0, 0, "0", true}, CasNombre{"", 3, 0, "3", true},
                      CasNombre{"5,07", 0, 0, "5,07", true}, CasNombre{"0,5", 0, 0, "0,50", true},
                      CasNombre{"99,99", 1, 1, "99,99", true},
                      CasNombre{"0,00", -1, -1, "0,00", true}, CasNombre{"150", 0, 0, "99", false},
                      CasNombre{"abc", 0, 0, "0", false}));

// Dates go both ways as dd/MM/yyyy; setting the selection in code, without a click, is enough for
// Valeur to return it.
TEST(Calendrier, OpensOnTheDateAndHandsBackTheChosenOne) {
    Calendrier e("15/03/2000");
    Montre(e);
    EXPECT_EQ(e.windowTitle(), "Calendrier");
    EXPECT_EQ(e.Calendar->selectedDate(), QDate(2000, 3, 15));
    Capture(e, "editeur_calendrier");
    e.Calendar->setSelectedDate(QDate(2000, 4, 30));
    QTest::mouseClick(e.Ok(), Qt::LeftButton);
    EXPECT_EQ(e.Valeur(), "30/04/2000");
}

// Keys must go to the calendar's inner item view; two steps right from 28/02/2000 pass the leap
// day into March.
TEST(Calendrier, KeyboardMovesTheSelection) {
    Calendrier e("28/02/2000");
    Montre(e);
    QWidget* vue = e.Calendar->findChild<QAbstractItemView*>();
    ASSERT_NE(vue, nullptr);
    QTest::keyClick(vue, Qt::Key_Right); // 29 February, a leap year
    QTest::keyClick(vue, Qt::Key_Right);
    QTest::mouseClick(e.Ok(), Qt::LeftButton);
    EXPECT_EQ(e.Valeur(), "01/03/2000");
}

TEST(Calendrier, UnreadableDateOpensOnToday) {
    // 31 February can't be read, so the calendar opens on today's date, checked here before the
    // dialog is shown.
    Calendrier e("31/02/2000");
    EXPECT_EQ(e.Calendar->selectedDate(), QDate::currentDate());
    Montre(e);
    QTest::mouseClick(e.Annuler(), Qt::LeftButton);
    EXPECT_EQ(e.Valeur(), "");
}

TEST(CentreFenetre, PutsTheWindowInTheMiddleOfTheScreen) {
    QWidget w;
    w.resize(200, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    CentreFenetre(w);
    const QRect ecran = w.screen()->geometry();
    // Both centres are halved with integer division, so centres such as 400 and 401 still match;
    // the top edge gets the same one-pixel leeway.
    EXPECT_EQ(w.frameGeometry().center().x() / 2, ecran.center().x() / 2);
    EXPECT_NEAR(w.frameGeometry().top(), (ecran.height() - w.frameGeometry().height()) / 2, 1);
}

// In English: the three editors' titles, labels, buttons and the names a screen reader gives;
// the calendar names its months and days in English. The values keep their form.
TEST(Editeurs, InEnglish) {
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    {
        FaitHeure h("06:00:00");
        Montre(h);
        EXPECT_EQ(h.windowTitle(), "Time setting");
        EXPECT_EQ(h.Ok()->text(), "&OK");
        EXPECT_EQ(h.Annuler()->text(), "&Cancel");
        EXPECT_EQ(h.THeure->accessibleName(), "Hours");
        EXPECT_EQ(h.TMinute->accessibleName(), "Minutes");
        EXPECT_EQ(h.TSecond->accessibleName(), "Seconds");
        // The labels are joined into the failure message, so a failing check shows what the dialog
        // actually displays.
        QStringList titres;
        for (QLabel* l : h.findChildren<QLabel*>())
            titres << l->text();
        EXPECT_TRUE(titres.contains("Hours") && titres.contains("Seconds"))
            << titres.join('|').toStdString();
        Capture(h, "editeur_fait_heure_anglais");
        QTest::mouseClick(h.Ok(), Qt::LeftButton);
        EXPECT_EQ(h.Valeur(), "06:00:00");

        // This editor is built but never shown; its title and accessible names are already set at
        // construction.
        FaitNombre n("12,50");
        EXPECT_EQ(n.windowTitle(), "Number");
        EXPECT_EQ(n.TNbAvant->accessibleName(), "Whole part");
        EXPECT_EQ(n.TNbApres->accessibleName(), "Decimals");

        Calendrier c("15/03/2000");
        Montre(c);
        EXPECT_EQ(c.windowTitle(), "Calendar");
        EXPECT_EQ(c.Calendar->accessibleName(), "Calendar");
        // Locale and first day of the week follow the language, while Valeur below stays
        // dd/MM/yyyy.
        EXPECT_EQ(c.Calendar->locale().language(), QLocale::English);
        EXPECT_EQ(c.Calendar->firstDayOfWeek(), Qt::Monday);
        // The days view is found by its object name; if it is missing, the comparison is made with
        // an empty string, so the test fails instead of crashing.
        const auto* jours = c.Calendar->findChild<QWidget*>("qt_calendar_calendarview");
        EXPECT_EQ(jours ? jours->accessibleName() : QString(), "Days of the month");
        Capture(c, "editeur_calendrier_anglais");
        QTest::mouseClick(c.Ok(), Qt::LeftButton);
        EXPECT_EQ(c.Valeur(), "15/03/2000");
    }
}

} // namespace
