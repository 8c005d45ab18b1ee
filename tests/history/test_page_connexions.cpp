/*
 * Tests for the page that lists connection records from a history file over a chosen period, with
 * their totals, sorting, deletion, export and English texts. The fixture builds the page from a
 * settings object `r`, fake dialogues `d`, a fake clock and a data folder inside a temporary
 * directory. Each test writes a history with `Ecrit` or raw bytes, opens the page with `Ouvre`,
 * and usually calls `Lister` before reading the list back through the column and selection
 * helpers. The fake dialogues hold the answers the page will get (calendar dates, yes or no, CSV
 * file name) and record every question, warning and calendar call for the tests to check.
 */
#include "fixtures.h"
#include "mock/capture.h"
#include "mock/dialogues.h"
#include "mock/horloge.h"

#include "base/langue.h"
#include "history/imprime_connexions.h"
#include "history/modele_connexions.h"
#include "history/page_connexions.h"
#include "history/suppression.h"
#include "history/supprime_connexions.h"
#include "settings/reglages.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <unistd.h>

namespace {
// Every test gets its own temporary directory, settings, fake dialogues and clock. Any change to
// `r` must be made before `Ouvre`, or followed by a call such as `AfficheUnite`, because the page
// is built from `r`.
class PageConnexionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssureApplication();
        DefinitSepDecimal(",");
        // XDG_DATA_HOME is pointed at the temporary directory, so anything found through that
        // variable is kept inside it.
        qputenv("XDG_DATA_HOME", tmp.path().toUtf8());
        // The folder ends with a slash, so tests add the history file name straight after it.
        dossier = tmp.path() + "/Horavox/";
        // The period is kept as French long dates, one day long by default: only records on that
        // day are listed.
        r.DateDeb = "samedi 2 décembre 2000";
        r.DateFin = "samedi 2 décembre 2000";
        r.Unite = "F";
    }
    // Each call replaces any earlier page. The fixed size keeps the compared label positions and
    // the captures the same from run to run, and showing the page is what lets `isVisible` return
    // true for its labels.
    PageConnexions& Ouvre() {
        page = std::make_unique<PageConnexions>(r, d, horloge, dossier);
        page->resize(430, 330);
        page->show();
        return *page;
    }
    // The texts the list shows in column c, top to bottom.
    QStringList Colonne(int c) const {
        // Rows are read in the order the view's model gives them, so after a header click they
        // follow the sort.
        const QAbstractItemModel* m = page->Liste()->model();
        QStringList t;
        for (int i = 0; i < m->rowCount(); ++i)
            t << m->index(i, c).data().toString();
        return t;
    }
    int Lignes() const { return page->Liste()->model()->rowCount(); }
    // Select combined with Rows adds a whole row to the selection without clearing it, so
    // successive calls build a selection of several rows.
    void Selectionne(int rang) {
        page->Liste()->selectionModel()->select(page->Liste()->model()->index(rang, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    }
    QModelIndexList Selection() const { return page->Liste()->selectionModel()->selectedRows(); }
    void Periode(const QString& du, const QString& au) {
        page->DateDeb()->setText(du);
        page->DateFin()->setText(au);
    }
    // A real mouse click 5 pixels inside the section's left edge, halfway down the header, so the
    // header handles the sort just as it would for a user.
    void ClicEntete(int colonne) {
        QHeaderView* h = page->Liste()->header();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(colonne) + 5, h->height() / 2));
    }

    QTemporaryDir tmp;
    QString dossier;
    Reglages r;
    FauxDialogues d;
    // The fake clock's day stands in for today when the period cannot be read.
    HorlogeFausse horloge{QDateTime(QDate(2000, 12, 10), QTime(12, 0))};
    std::unique_ptr<PageConnexions> page;
};

// Three days in a row: only the middle one falls within the fixture's default period.
const QDate kDec1(2000, 12, 1), kDec2(2000, 12, 2), kDec3(2000, 12, 3);

// The records on the first and third days fall outside the period. Time is 3600 + 1815 = 5415 s,
// shown as 01:30:15. Price is 12,50 + 0,25 = 12,75. Column 5 holds file order padded to five
// digits (records 2 and 3), and it stays hidden.
TEST_F(PageConnexionsTest, ListsThePeriodWithItsTotals) {
    Ecrit(dossier, {{kDec1, QTime(8, 0)},
                    {kDec2, QTime(8, 0), 3600, 12.5f},
                    {kDec2, QTime(10, 0), 1815, 0.25f},
                    {kDec3, QTime(8, 0)}});
    Ouvre().Lister();
    EXPECT_EQ(Colonne(0), QStringList({"samedi 2 décembre 2000", "samedi 2 décembre 2000"}));
    EXPECT_EQ(Colonne(1), QStringList({"08:00:00", "10:00:00"}));
    EXPECT_EQ(Colonne(4), QStringList({"12,50", "0,25"}));
    EXPECT_EQ(Colonne(5), QStringList({"00002", "00003"}));
    EXPECT_EQ(page->LabTemps()->text(), "01:30:15");
    EXPECT_EQ(page->Total()->text(), "12,75");
    EXPECT_EQ(page->LabUnite()->text(), "F");
    // Total 100 twips after LabTemps, LabUnite 20 twips after Total
    EXPECT_EQ(page->Total()->x(), page->LabTemps()->x() + page->LabTemps()->width() + 7);
    EXPECT_EQ(page->LabUnite()->x(), page->Total()->x() + page->Total()->width() + 1);
    // the first row is the current one and nothing is selected
    EXPECT_EQ(page->Liste()->currentIndex().row(), 0);
    EXPECT_TRUE(Selection().isEmpty());
    EXPECT_TRUE(page->Liste()->isColumnHidden(5));
    EXPECT_FALSE(page->LabLecture()->isVisible()); // the history read whole
    EXPECT_FALSE(page->LabVolumes()->isVisible()); // no volumes known
    // With no volumes in the history, the received column is blank on every row.
    EXPECT_EQ(Colonne(kColRecus), QStringList({"", ""}));
    Capture(*page, "page_connexions");

    // Enabled states are checked after `PrepareMenu`. With rows listed, every entry is enabled.
    page->PrepareMenu();
    for (QAction* a : {page->mnuImprimer(0), page->mnuImprimer(1), page->mnuSupprime(0),
                       page->mnuSupprime(1), page->mnuExporter(), page->mnuBilan()})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

// The only record is on the first day, outside the period, so the totals are zero. Printer setup
// needs no rows and stays enabled. The Delete submenu stays enabled even though both of its
// entries are disabled.
TEST_F(PageConnexionsTest, EmptyPeriodDisablesTheEntriesThatNeedRows) {
    Ecrit(dossier, {{kDec1, QTime(8, 0), 60, 3.0f}});
    Ouvre().Lister();
    EXPECT_EQ(Lignes(), 0);
    EXPECT_EQ(page->Total()->text(), "0,00");
    EXPECT_EQ(page->LabTemps()->text(), "00:00:00");
    page->PrepareMenu();
    EXPECT_TRUE(page->mnuImprimer(0)->isEnabled());
    for (QAction* a : {page->mnuImprimer(1), page->mnuSupprime(0), page->mnuSupprime(1),
                       page->mnuExporter(), page->mnuBilan()})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(page->MnuListe()->findChild<QMenu*>("mnuSupprimer")->isEnabled());
}

TEST_F(PageConnexionsTest, RightButtonOpensTheListMenu) {
    Ouvre();
    // A right press in the list's viewport opens the list menu, even before anything has been
    // listed.
    QTest::mousePress(page->Liste()->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    QMenu* menu = page->MnuListe();
    EXPECT_TRUE(menu->isVisible());
    QStringList entrees;
    for (QAction* a : menu->actions())
        entrees << a->text();
    // The empty text is the separator placed before the Delete submenu.
    EXPECT_EQ(entrees, QStringList({"&Configurer l'imprimante...", "I&mprimer...", "E&xporter...",
                                    "&Bilan...", "", "&Supprimer"}));
    EXPECT_FALSE(page->mnuImprimer(1)->isEnabled()); // nothing listed yet
    menu->hide();
}

// Three records with distinct durations, prices and start times, all in file order 1, 2, 3.
TEST_F(PageConnexionsTest, HeadingClicksSortByValues) {
    Ecrit(dossier, {{kDec2, QTime(8, 0), 600, 12.5f},
                    {kDec2, QTime(9, 0), 3600, 5.0f},
                    {kDec2, QTime(7, 0), 60, 0.25f}});
    Ouvre().Lister();
    ClicEntete(3); // "Temps": descending first, the listing sorted ascending
    EXPECT_EQ(Colonne(3), QStringList({"01:00:00", "00:10:00", "00:01:00"}));
    ClicEntete(3);
    EXPECT_EQ(Colonne(3), QStringList({"00:01:00", "00:10:00", "01:00:00"}));
    // Compared as text, "5,00" would sort above "12,50". The expected order shows the prices are
    // compared as amounts.
    ClicEntete(4); // "Prix" as amounts: 5,00 before 12,50
    EXPECT_EQ(Colonne(4), QStringList({"12,50", "5,00", "0,25"}));
    ClicEntete(4);
    EXPECT_EQ(Colonne(4), QStringList({"0,25", "5,00", "12,50"}));
    ClicEntete(1);
    EXPECT_EQ(Colonne(1), QStringList({"09:00:00", "08:00:00", "07:00:00"}));
    // Two clicks on Date give file order and then its reverse, seen through the hidden order
    // column.
    ClicEntete(0); // "Date" sorts by file order
    EXPECT_EQ(Colonne(5), QStringList({"00001", "00002", "00003"}));
    ClicEntete(0);
    EXPECT_EQ(Colonne(5), QStringList({"00003", "00002", "00001"}));
}

// With volumes: the two columns, a line of their totals under "Totaux :" that the list makes
// room for, and the column headings sort by bytes, blanks first going up.
TEST_F(PageConnexionsTest, VolumesColumnsTotalsAndSort) {
    // The period starts one day earlier before the page is opened. `place` records the list's
    // geometry before any volume line has been shown.
    Ecrit(dossier, ConnexionsAvecVolumes());
    r.DateDeb = "vendredi 1 décembre 2000";
    Ouvre();
    const QRect place = page->Liste()->geometry();
    page->Lister();
    EXPECT_EQ(Colonne(kColRecus), QStringList({"120 Mo", "", "1,25 Go", "0 octet", "4,5 ko"}));
    EXPECT_EQ(Colonne(kColEnvoyes), QStringList({"15 Mo", "", "999 octets", "0 octet", "2 Mo"}));
    EXPECT_FALSE(page->Liste()->isColumnHidden(kColRecus));
    EXPECT_FALSE(page->Liste()->isColumnHidden(kColEnvoyes));
    EXPECT_TRUE(page->LabVolumes()->isVisible());
    // Sent: 15 Mo + 999 bytes + 0 + 2 Mo shows as 17 Mo. The blank second row adds nothing to
    // either total.
    EXPECT_EQ(page->LabVolumes()->text(), "Reçus 1,37 Go · Envoyés 17 Mo");
    EXPECT_EQ(page->Total()->text(), "15,00");
    // The volumes line sits between the totals and the list. The list's top moves down while its
    // bottom stays where it was.
    EXPECT_GT(page->Liste()->geometry().top(), page->LabVolumes()->geometry().bottom());
    EXPECT_GT(page->LabVolumes()->y(), page->LabTemps()->geometry().bottom());
    EXPECT_EQ(page->Liste()->geometry().bottom(), place.bottom());
    // Scrolled so that the volume columns appear in the capture.
    page->Liste()->scrollTo(page->Liste()->model()->index(0, kColEnvoyes));
    Capture(*page, "page_connexions_volumes");

    ClicEntete(kColRecus); // descending first
    // Descending by bytes: record 3 (1,25 Go), 1 (120 Mo), 5 (4,5 ko), 4 (0 octet), then record 2
    // with no volume last. The second click reverses this, putting the blank first.
    EXPECT_EQ(Colonne(kColOrdre), QStringList({"00003", "00001", "00005", "00004", "00002"}));
    ClicEntete(kColRecus);
    EXPECT_EQ(Colonne(kColOrdre), QStringList({"00002", "00004", "00005", "00001", "00003"}));

    // a period without volumes gives the list its place back
    Ecrit(dossier, {{QDate(2001, 1, 4), QTime(8, 0)}});
    // The new history has one record without volumes, and the period is moved to its day.
    Periode("jeudi 4 janvier 2001", "jeudi 4 janvier 2001");
    page->Lister();
    EXPECT_FALSE(page->LabVolumes()->isVisible());
    EXPECT_EQ(page->Liste()->geometry(), place);
}

// 99998 records on one day plus three on the next, so the listed records are numbers 99999 to
// 100001. Their start offsets of 180, 120 and 60 s run against file order.
TEST_F(PageConnexionsTest, FileOrderHoldsBeyond99999Records) {
    QByteArray f = OctetsDirects("vendredi 1 décembre 2000", 0, 60, 1).repeated(99998);
    for (int s : {3, 2, 1})
        f += OctetsDirects("samedi 2 décembre 2000", s * 60, 60, 1);
    // No `Ecrit` call has made the folder yet, so it is created before the raw bytes are written.
    QDir().mkpath(dossier);
    Remplace(dossier + "Horavox.dat", f);
    Ouvre().Lister();
    // Order numbers go on past five digits, and they stay in file order after two clicks on Date.
    EXPECT_EQ(Colonne(5), QStringList({"99999", "100000", "100001"}));
    ClicEntete(0);
    ClicEntete(0);
    EXPECT_EQ(Colonne(5), QStringList({"99999", "100000", "100001"}));
}

// The period is an option like the others: the options in force take it, and the change
// is marked for "&Enregistrer" or "&Annuler"; nothing is written meanwhile.
TEST_F(PageConnexionsTest, PeriodIsNeverReversedAndMarksAChange) {
    // A one-day period on the clock's day, so the calendar opens on that day.
    r.DateDeb = "dimanche 10 décembre 2000";
    r.DateFin = "dimanche 10 décembre 2000";
    Ouvre();
    QSignalSpy modifie(page.get(), &PageConnexions::modifie);
    // The fake calendar answers in dd/MM/yyyy. Picking an end before the start pulls the start
    // back to the same day, so the period is never reversed.
    d.reponses = {"05/12/2000"}; // an end before the start
    page->EditeDateFin();
    EXPECT_EQ(d.Textes("Calendrier"), QStringList({"10/12/2000"}));
    EXPECT_EQ(page->DateFin()->text(), "mardi 5 décembre 2000");
    EXPECT_EQ(page->DateDeb()->text(), "mardi 5 décembre 2000");
    EXPECT_EQ(r.DateDeb, "mardi 5 décembre 2000");
    EXPECT_EQ(r.DateFin, "mardi 5 décembre 2000");
    // Every accepted edit writes both dates to `r` at once and emits `modifie` once. Three edits
    // give three signals.
    EXPECT_EQ(modifie.count(), 1);

    d.reponses = {"20/12/2000"}; // a start after the end
    page->EditeDateDeb();
    EXPECT_EQ(page->DateDeb()->text(), "mercredi 20 décembre 2000");
    EXPECT_EQ(page->DateFin()->text(), "mercredi 20 décembre 2000");

    d.reponses = {"25/12/2000"}; // a later end: the start stays
    page->EditeDateFin();
    EXPECT_EQ(page->DateDeb()->text(), "mercredi 20 décembre 2000");
    EXPECT_EQ(r.DateDeb, "mercredi 20 décembre 2000");
    EXPECT_EQ(r.DateFin, "lundi 25 décembre 2000");
    EXPECT_EQ(modifie.count(), 3);
    // Reversed periods are corrected without any warning.
    EXPECT_EQ(d.Compte("Avertissement"), 0);
}

TEST_F(PageConnexionsTest, CancelledCalendarChangesNothing) {
    Ouvre();
    QSignalSpy modifie(page.get(), &PageConnexions::modifie);
    // With no answer queued, the fake calendar acts as cancelled.
    d.reponses.clear();
    // A double-click on the start field opens the calendar on the start date.
    QTest::mouseDClick(page->DateDeb(), Qt::LeftButton);
    EXPECT_EQ(d.Textes("Calendrier"), QStringList({"02/12/2000"}));
    EXPECT_EQ(page->DateDeb()->text(), "samedi 2 décembre 2000");
    EXPECT_EQ(r.DateDeb, "samedi 2 décembre 2000");
    EXPECT_EQ(modifie.count(), 0);
}

// A start that cannot be read and an empty end both fall back to the clock's day. Only record 2,
// written on that day, is listed.
TEST_F(PageConnexionsTest, UnreadablePeriodStandsForToday) {
    r.DateDeb = "bientôt";
    r.DateFin.clear();
    Ecrit(dossier, {{QDate(2000, 12, 9), QTime(8, 0)}, {QDate(2000, 12, 10), QTime(8, 0)}});
    Ouvre();
    EXPECT_EQ(page->DateFin()->text(), "dimanche 10 décembre 2000");
    page->Lister();
    EXPECT_EQ(Colonne(5), QStringList({"00002"}));
}

// Five records of 86400 s each, on every other day across the period.
TEST_F(PageConnexionsTest, LongConnectionsTotalEveryHour) {
    // five connections of 24 hours: 120 hours, not 20
    std::vector<Connexion> c;
    for (int i = 0; i < 5; ++i)
        c.push_back({QDate(2000, 12, 1 + 2 * i), QTime(6, 0), 86400, 25.0f});
    Ecrit(dossier, c);
    r.DateDeb = "vendredi 1 décembre 2000";
    r.DateFin = "dimanche 10 décembre 2000";
    Ouvre().Lister();
    EXPECT_EQ(Colonne(3), QStringList(5, "24:00:00"));
    // 5 × 86400 = 432000 s. Hours do not wrap at 24, so this shows as 120:00:00. The price is 5 ×
    // 25,00 = 125,00.
    EXPECT_EQ(page->LabTemps()->text(), "120:00:00");
    EXPECT_EQ(page->Total()->text(), "125,00");
    // The gap after the time label stays 7 pixels even when the time text is wider.
    EXPECT_EQ(page->Total()->x(), page->LabTemps()->x() + page->LabTemps()->width() + 7);
}

TEST_F(PageConnexionsTest, ListsAndDeletesInTheFolderItIsGiven) {
    // the default data folder holds another history, which the page never touches
    Ecrit(RepProgramme(), {{kDec2, QTime(8, 0)}, {kDec2, QTime(9, 0)}});
    const QByteArray ailleurs = Contenu(RepProgramme() + "Horavox.dat");
    // This folder has no trailing slash, hence the "/Horavox.dat" paths below.
    dossier = tmp.path() + "/donnees";
    Ecrit(dossier, {{kDec2, QTime(10, 0), 60, 7.0f}});
    Ouvre().Lister();
    EXPECT_EQ(Colonne(1), QStringList({"10:00:00"}));
    // The confirmation is answered yes by default, so the one listed record is deleted and the
    // file is left empty.
    page->MnuSupprime(0);
    EXPECT_EQ(Contenu(dossier + "/Horavox.dat"), QByteArray());
    EXPECT_EQ(Contenu(RepProgramme() + "Horavox.dat"), ailleurs);
}

// What does not read is said under the list; what reads is listed all the same, and the
// list takes back its whole place once the history reads again.
TEST_F(PageConnexionsTest, HistoryThatDoesNotReadWholeIsSaid) {
    Ecrit(dossier, {{kDec2, QTime(8, 0), 60, 2.0f}, {kDec2, QTime(9, 0), 60, 3.0f}});
    const QString chemin = dossier + "Horavox.dat";
    const QByteArray bon = Contenu(chemin);
    Ouvre().Lister();
    const QRect place = page->Liste()->geometry();
    const QString debut = "L'historique « " + chemin + " » ";
    // Each case breaks the file, lists, checks the rows still shown and the message, then puts the
    // good bytes back and checks that the message goes away.
    struct Cas {
        const char* nom;
        std::function<void()> pose;
        QString message;
        QStringList debuts; // the rows still listed
    };
    const std::vector<Cas> cas = {
        {"partial record",
         [&] { Remplace(chemin, bon + "samedi 2 d"); },
         debut + "se termine par un enregistrement incomplet de 10 octets ; il n'est pas affiché.",
         {"08:00:00", "09:00:00"}},
        {"a folder in its place",
         [&] {
             // A folder at the file's path can't be read at all, so no rows are listed.
             QFile::remove(chemin);
             QDir().mkpath(chemin);
         },
         debut + "ne peut pas être lu (ce n'est pas un fichier ordinaire).",
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.pose();
        page->Lister();
        EXPECT_EQ(Colonne(1), c.debuts);
        EXPECT_TRUE(page->LabLecture()->isVisible());
        EXPECT_EQ(page->LabLecture()->text(), c.message);
        // under the list, inside the list's own place
        const QRect message = page->LabLecture()->geometry();
        // The message sits below the list, within the place the list had, and the list's top does
        // not move.
        EXPECT_GT(message.top(), page->Liste()->geometry().bottom());
        EXPECT_LE(message.bottom(), place.bottom());
        EXPECT_EQ(page->Liste()->geometry().top(), place.top());
        // The case's position in `cas` (0 or 1) names its capture.
        Capture(*page, QString("page_connexions_lecture_%1").arg(&c - cas.data()));

        // The folder left by the second case is removed before the good bytes are written back.
        QDir(chemin).removeRecursively();
        Remplace(chemin, bon);
        page->Lister();
        EXPECT_EQ(Colonne(1), QStringList({"08:00:00", "09:00:00"}));
        EXPECT_FALSE(page->LabLecture()->isVisible());
        EXPECT_EQ(page->Liste()->geometry(), place);
    }
}

// With only the owner's write permission, a user other than root cannot read the file. The page
// lists nothing and says why.
TEST_F(PageConnexionsTest, HistoryWithoutReadPermissionIsSaid) {
    // ctest runs it as an ordinary user (hv_add_test's ORDINAIRE): root reads every file.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file: run by ctest";
    Ecrit(dossier, {{kDec2, QTime(8, 0)}});
    const QString chemin = dossier + "Horavox.dat";
    ASSERT_TRUE(QFile::setPermissions(chemin, QFileDevice::WriteOwner));
    Ouvre().Lister();
    EXPECT_EQ(Lignes(), 0);
    EXPECT_TRUE(page->LabLecture()->isVisible());
    EXPECT_TRUE(page->LabLecture()->text().startsWith("L'historique « " + chemin +
                                                      " » ne peut pas être lu ("))
        << page->LabLecture()->text().toStdString();
}

// The selection is read by the places rows are shown at, and the selected rows that keep
// their record are given back by their new places, whatever the list's order.
TEST_F(PageConnexionsTest, DeletionFollowsTheOrderShown) {
    // This test drives the model and the deletion function directly, without the page.
    Ecrit(dossier, {{kDec2, QTime(8, 0), 60, 5.0f},
                    {kDec2, QTime(9, 0), 60, 12.5f},
                    {kDec2, QTime(10, 0), 60, 0.25f},
                    {kDec2, QTime(11, 0), 60, 7.0f}});
    const QByteArray avant = Contenu(dossier + "Horavox.dat");
    ModeleConnexions modele;
    modele.Remplit(ListeConnexions(dossier, kDec2, kDec2));
    // By price descending, 12,5 / 7 / 5 / 0,25 gives records 2, 4, 1, 3 on rows 0 to 3.
    modele.sort(kColPrix, Qt::DescendingOrder); // records 2, 4, 1, 3
    // record 4 went meanwhile: its row, selected, stays
    ASSERT_TRUE(SupprimeHistorique(dossier, {{"samedi 2 décembre 2000", "11:00:00", true}}).Ok);
    const SuppressionConnexions s =
        SupprimeConnexions(dossier, modele, {true, true, false, true}, false);
    EXPECT_TRUE(s.Erreur.isEmpty());
    EXPECT_EQ(Contenu(dossier + "Horavox.dat"), Enregistrement(avant, 1));
    ASSERT_EQ(modele.Lignes(), 2);
    // Record 4's row stays, since it matched no record, and keeps its old number. It comes before
    // record 1, as the sort placed it.
    EXPECT_EQ(modele.Texte(0, kColOrdre), "00004");
    EXPECT_EQ(modele.Texte(1, kColOrdre), "00001");
    // `Choisies` gives the still-selected row by its new place: record 4, now row 0.
    EXPECT_EQ(s.Choisies, std::vector<int>({0}));
}

// Ten records, one per day from the first of the month, starting at 08:00 to 08:09. The period
// from the 4th to the 7th lists records 4 to 7. Each record takes 72 bytes in the file.
class SuppressionsPageConnexions : public PageConnexionsTest {
  protected:
    void SetUp() override {
        PageConnexionsTest::SetUp();
        std::vector<Connexion> c;
        for (int i = 0; i < 10; ++i)
            c.push_back({QDate(2000, 12, 1 + i), QTime(8, i)});
        Ecrit(dossier, c);
        avant = Contenu(dossier + "Horavox.dat");
        Ouvre();
        Periode("lundi 4 décembre 2000", "jeudi 7 décembre 2000");
        page->Lister();
        ASSERT_EQ(Lignes(), 4);
    }
    QByteArray Fichier() const { return Contenu(dossier + "Horavox.dat"); }
    QByteArray avant;
};

TEST_F(SuppressionsPageConnexions, NoLeavesEverythingAsItWas) {
    // The confirmation is answered no.
    d.oui = false;
    page->MnuSupprime(0);
    EXPECT_EQ(d.Textes("Question", true),
              QStringList({"Supprimer|Confirmez la suppression de la liste à l'écran"}));
    EXPECT_EQ(Fichier(), avant);
    EXPECT_EQ(Lignes(), 4);
}

TEST_F(SuppressionsPageConnexions, AllRowsLeaveTheListAndTheFile) {
    page->MnuSupprime(0);
    EXPECT_EQ(Lignes(), 0);
    // The file keeps records 1 to 3 (its first 216 bytes) and 8 to 10 (from byte 504 on).
    EXPECT_EQ(Fichier(), avant.left(3 * 72) + avant.mid(7 * 72));
    // Four listed records at 1,00 each. The total is not recomputed until the next listing.
    EXPECT_EQ(page->Total()->text(), "4,00"); // the totals wait for the next listing
    EXPECT_TRUE(page->Cde_Lister()->isEnabled());
    // After the deletion the Lister button is enabled again and no wait cursor is left on.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(d.Textes("Avertissement", true).isEmpty());
}

TEST_F(SuppressionsPageConnexions, TheSelectionOnly) {
    // Rows 0 and 2 hold records 4 and 6. Deleting them leaves records 5 and 7 listed, the
    // selection cleared, and 8 records of 72 bytes in the file.
    Selectionne(0); // record 4
    Selectionne(2); // record 6
    page->MnuSupprime(1);
    EXPECT_EQ(d.Textes("Question", true),
              QStringList({"Supprimer|Confirmez la suppression de la sélection à l'écran"}));
    EXPECT_EQ(Colonne(5), QStringList({"00005", "00007"}));
    EXPECT_TRUE(Selection().isEmpty());
    EXPECT_EQ(Fichier().size(), 8 * 72);
    EXPECT_EQ(Fichier(), avant.left(3 * 72) + Enregistrement(avant, 5) + avant.mid(6 * 72));
}

TEST_F(SuppressionsPageConnexions, SelectedRowWithoutRecordStaysSelected) {
    // record 6 is deleted by another action; its row, still selected, matches nothing
    ASSERT_TRUE(SupprimeHistorique(dossier, {{"mercredi 6 décembre 2000", "08:05:00", true}}).Ok);
    const QByteArray neuf = Fichier();
    Selectionne(2); // record 6
    Selectionne(3); // record 7
    page->MnuSupprime(1);
    EXPECT_EQ(Colonne(5), QStringList({"00004", "00005", "00006"}));
    ASSERT_EQ(Selection().size(), 1);
    EXPECT_EQ(Selection()[0].siblingAtColumn(5).data().toString(), "00006");
    EXPECT_EQ(Fichier(), neuf.left(5 * 72) + neuf.mid(6 * 72)); // record 7, now the 6th
}

// A folder named like the temporary file makes the write fail. The warning is reported and the
// file and list stay unchanged.
TEST_F(SuppressionsPageConnexions, FailureIsToldAndChangesNothing) {
    ASSERT_TRUE(QDir().mkpath(dossier + "Horavox.tmp"));
    page->MnuSupprime(0);
    // Dialogue texts are read as title|text.
    ASSERT_EQ(d.Textes("Avertissement", true).size(), 1);
    EXPECT_TRUE(d.Textes("Avertissement", true)[0].startsWith("Supprimer|Impossible"));
    EXPECT_EQ(Fichier(), avant);
    EXPECT_EQ(Lignes(), 4);
    EXPECT_TRUE(page->Cde_Lister()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Only indexes 0 and 1 delete anything. Index 2 asks no question and leaves the file as it was.
TEST_F(SuppressionsPageConnexions, OtherIndexDoesNothing) {
    page->MnuSupprime(2);
    EXPECT_TRUE(d.Textes("Question", true).isEmpty());
    EXPECT_EQ(Fichier(), avant);
}

TEST_F(SuppressionsPageConnexions, ExportWritesTheRowsInTheirOrder) {
    // The CSV rows follow the order shown, with ';' between fields, CRLF line ends and empty
    // volume fields.
    ClicEntete(0); // newest first
    d.fichierCsv = tmp.path() + "/export.csv";
    page->MnuExporter();
    EXPECT_EQ(Contenu(d.fichierCsv),
              QString("Date;Début;Fin;Temps;Prix;Reçus (octets);Envoyés (octets)\r\n"
                      "jeudi 7 décembre 2000;08:06:00;08:07:00;00:01:00;1,00;;\r\n"
                      "mercredi 6 décembre 2000;08:05:00;08:06:00;00:01:00;1,00;;\r\n"
                      "mardi 5 décembre 2000;08:04:00;08:05:00;00:01:00;1,00;;\r\n"
                      "lundi 4 décembre 2000;08:03:00;08:04:00;00:01:00;1,00;;\r\n")
                  .toUtf8());
    // A path inside a folder that does not exist cannot be written, which gives one warning.
    d.fichierCsv = tmp.path() + "/absent/export.csv";
    page->MnuExporter();
    ASSERT_EQ(d.Textes("Avertissement", true).size(), 1);
    EXPECT_TRUE(
        d.Textes("Avertissement", true)[0].startsWith("Exporter|Impossible d'écrire le fichier"));
    // An empty file name counts as cancelled and adds no warning.
    d.fichierCsv.clear(); // cancelled
    page->MnuExporter();
    EXPECT_EQ(d.Textes("Avertissement", true).size(), 1);
}

// In English: the page's texts, the list's headings and dates, the names a screen reader
// gives; the period is kept in the settings as French long dates, and the history is read
// the same.
class PageConnexionsAnglais : public PageConnexionsTest {
  protected:
    void SetUp() override {
        PageConnexionsTest::SetUp();
        ASSERT_TRUE(InstalleLangue(Langue::Anglais));
    }
    void TearDown() override {
        page.reset();
        InstalleLangue(Langue::Francais);
    }
    // The horizontal header text of each of the `kColonnes` columns.
    QStringList Entetes() const {
        QStringList t;
        for (int c = 0; c < kColonnes; ++c)
            t << page->Liste()->model()->headerData(c, Qt::Horizontal).toString();
        return t;
    }
};

TEST_F(PageConnexionsAnglais, TextsHeadingsAndDates) {
    Ecrit(dossier, {{kDec1, QTime(8, 0)},
                    {kDec2, QTime(8, 0), 3600, 12.5f},
                    {kDec2, QTime(10, 0), 1815, 0.25f}});
    Ouvre();
    EXPECT_EQ(page->findChild<QLabel*>("Label7")->text(), "From");
    EXPECT_EQ(page->findChild<QLabel*>("Label8")->text(), "to");
    EXPECT_EQ(page->findChild<QLabel*>("Label9")->text(), "Totals:");
    EXPECT_EQ(page->Cde_Lister()->text(), "&List");
    EXPECT_EQ(page->DateDeb()->toolTip(), "Double-click to change");
    EXPECT_EQ(page->LabPrevu()->accessibleName(), "Month's estimate");
    EXPECT_EQ(Entetes(), QStringList({"Date", "Start", "End", "Duration", "Price", "No.",
                                      "Received", "Sent"}));
    QStringList menu;
    for (QAction* a : {page->mnuImprimer(0), page->mnuImprimer(1), page->mnuExporter(),
                       page->mnuBilan(), page->mnuSupprime(0), page->mnuSupprime(1)})
        menu << a->text();
    EXPECT_EQ(menu, QStringList({"&Printer Setup...", "Pr&int...", "E&xport...", "&Summary...",
                                 "&All...", "The &Selection..."}));
    EXPECT_EQ(page->MnuListe()->findChild<QMenu*>("mnuSupprimer")->title(), "&Delete");

    // The period the settings keep in French shows in English, and reads back.
    EXPECT_EQ(page->DateDeb()->text(), "Saturday 2 December 2000");
    EXPECT_EQ(page->DateFin()->text(), "Saturday 2 December 2000");
    page->Lister();
    // The settings' French dates are shown in English, while the model keeps the text as the file
    // has it.
    EXPECT_EQ(Colonne(kColDate),
              QStringList({"Saturday 2 December 2000", "Saturday 2 December 2000"}));
    EXPECT_EQ(page->Liste()->model()->index(0, kColDate).data(Qt::ToolTipRole).toString(),
              "Saturday 2 December 2000");
    EXPECT_EQ(page->Modele().Texte(0, kColDate), "samedi 2 décembre 2000"); // as the file has it
    EXPECT_EQ(Colonne(kColPrix), QStringList({"12,50", "0,25"}));
    EXPECT_EQ(page->Total()->text(), "12,75");
    // The printout's narrow column takes them short.
    const std::vector<LigneImprimee> imprimees = LignesImprimees(page->Modele(), {}, false);
    ASSERT_EQ(imprimees.size(), 2u);
    EXPECT_EQ(imprimees[0][0], "Sat 2 Dec 2000");
    // The page is widened to its preferred width before the capture.
    page->resize(page->sizeHint().width(), 330);
    Capture(*page, "page_connexions_anglais");

    // A day chosen on the calendar: English on screen, French in the settings.
    d.reponses = {"01/12/2000"};
    page->EditeDateDeb();
    EXPECT_EQ(d.Textes("Calendrier"), QStringList({"02/12/2000"}));
    EXPECT_EQ(page->DateDeb()->text(), "Friday 1 December 2000");
    EXPECT_EQ(r.DateDeb, "vendredi 1 décembre 2000");
    EXPECT_EQ(r.DateFin, "samedi 2 décembre 2000");
    page->Lister();
    // The period now covers the first two days, so all three records are listed.
    EXPECT_EQ(Colonne(kColOrdre), QStringList({"00001", "00002", "00003"}));
}

// In English the pound, dollar and euro signs go before the total, as English writes them;
// the franc stays after it. The figure is the same whatever the money.
TEST_F(PageConnexionsAnglais, TotalsWithTheSignBeforeTheFigure) {
    // With £ the unit comes first, 7 pixels after the time label, and the total follows 1 pixel
    // after it.
    Ecrit(dossier, {{kDec2, QTime(8, 0), 3600, 12.5f}, {kDec2, QTime(10, 0), 1815, 0.25f}});
    r.Unite = "£";
    Ouvre().Lister();
    EXPECT_EQ(page->Total()->text(), "12,75");
    EXPECT_EQ(page->LabUnite()->text(), "£");
    EXPECT_EQ(page->LabUnite()->x(), page->LabTemps()->x() + page->LabTemps()->width() + 7);
    EXPECT_EQ(page->Total()->x(), page->LabUnite()->x() + page->LabUnite()->width() + 1);
    page->resize(page->sizeHint().width(), 330);
    Capture(*page, "page_connexions_livres_anglais");

    // € and $ go before the figure like £. F and FF stay after it. The total's text never changes.
    for (const char* unite : {"F", "€", "FF", "$"}) {
        r.Unite = unite;
        // After the unit changes, events are processed and the layout activated so the labels' x
        // positions are up to date before they are compared.
        page->AfficheUnite();
        QCoreApplication::processEvents();
        page->layout()->activate();
        const bool devant = QString(unite) == "€" || QString(unite) == "$";
        QLabel* premier = devant ? page->LabUnite() : page->Total();
        QLabel* second = devant ? page->Total() : page->LabUnite();
        EXPECT_EQ(page->LabUnite()->text(), unite);
        EXPECT_EQ(second->x(), premier->x() + premier->width() + 1) << unite;
        EXPECT_EQ(premier->x(), page->LabTemps()->x() + page->LabTemps()->width() + 7) << unite;
    }
    EXPECT_EQ(page->Total()->text(), "12,75");
}

// The exported file is the user's document: its headers in English, its rows as always;
// the questions and warnings in English.
TEST_F(PageConnexionsAnglais, ExportHeadersAndDeletionQuestion) {
    // The export's headers are in English, but the row's date stays French, as the file has it.
    // The warning title and the deletion question are in English as well.
    Ecrit(dossier, {{kDec2, QTime(8, 0), 60, 1.0f}});
    Ouvre().Lister();
    d.fichierCsv = tmp.path() + "/export.csv";
    page->MnuExporter();
    EXPECT_EQ(Contenu(d.fichierCsv),
              QString("Date;Start;End;Duration;Price;Received (bytes);Sent (bytes)\r\n"
                      "samedi 2 décembre 2000;08:00:00;08:01:00;00:01:00;1,00;;\r\n")
                  .toUtf8());
    d.fichierCsv = tmp.path() + "/absent/export.csv";
    page->MnuExporter();
    ASSERT_EQ(d.Textes("Avertissement", true).size(), 1);
    EXPECT_TRUE(d.Textes("Avertissement", true)[0].startsWith("Export|Cannot write the file"))
        << d.Textes("Avertissement", true)[0].toStdString();
    d.oui = false;
    page->MnuSupprime(0);
    EXPECT_EQ(d.Textes("Question", true),
              QStringList({"Delete|Confirm the deletion of the list on screen"}));
}
} // namespace
