/*
 * Tests of the main window built over a settings store in a temporary folder, a fake clock, a fake
 * audio output and either scripted dialogs, whose queued answers in d.reponses stand for the
 * editors, or the real editors driven by mouse and keys. The fixture builds the window only when a
 * test calls Ouvre, so each test can first write keys into the store with m.Ecrit and then load
 * them as at start-up. Marque and Propre read the changed mark through the Save and Cancel
 * buttons, which are enabled and disabled together. The tests cover captions in French and
 * English, layout, tab order, accessible names, loading, editing, saving with Enregistre and
 * putting back with Annule.
 */
#include "base/dates.h"
#include "base/fenetres.h"
#include "base/horloge.h"
#include "core/etat.h"
#include "history/page_connexions.h"
#include "history/table_connexions.h"
#include "holidays/page_feries.h"
#include "mock/langue.h"
#include "outils.h"
#include "settings/catalogue.h"
#include "settings/cles.h"
#include "settings/editeurs.h"
#include "settings/magasin.h"
#include "settings/page_options.h"
#include "settings/reglages.h"
#include "ui/dialogues_qt.h"
#include "ui/horavox.h"
#include "voice/file_sons.h"
#include "voice/page_sons.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class Fenetre : public ::testing::Test {
  protected:
    // Declared before chemin and m: members are initialised in declaration order, and both need
    // dir.path().
    QTemporaryDir dir;
    // The settings file; EmptyStoreStartUpFieldByField checks that merely opening the window does
    // not create it.
    QString chemin = dir.path() + "/Horavox.ini";
    // The store the tests write into before Ouvre and read back from after a save.
    Magasin m{chemin};
    // The window edits r and c in place, so tests read them after a click or an editor to see what
    // the action changed.
    Reglages r;
    EtatComptage c;
    EtatConnexion e;
    FauxDialogues d;
    FausseSortie sortie{true};
    FileSons sons{sortie};
    HorlogeFausse horloge; // Wednesday 15 March 2000, 10:00
    // Held by pointer so Ouvre can build a fresh window, which the loops over cases do once per
    // case.
    std::unique_ptr<Horavox> f;

    // As at start-up: load, then nothing counts as changed.
    void Ouvre(Dialogues& dialogues) {
        // Recharge loads the store into the window; it may itself mark a change (see
        // LoadingAnotherSavedOptionMarksAChange), hence the mark cleared right after.
        f = std::make_unique<Horavox>(r, c, e, m, dialogues, sons, horloge, dir.path());
        f->Recharge();
        f->MarqueModifie(false);
    }
    void Ouvre() { Ouvre(d); }
    void DoubleClic(QWidget* w) { QTest::mouseDClick(w, Qt::LeftButton); }
    // The two buttons are checked together: a state with only one of them enabled satisfies
    // neither Marque nor Propre, so such a mismatch fails either way.
    bool Marque() const { return f->Cde_Ok()->isEnabled() && f->Cde_Annuler()->isEnabled(); }
    bool Propre() const { return !f->Cde_Ok()->isEnabled() && !f->Cde_Annuler()->isEnabled(); }
    // Replaces the text of `champ` as the user would: everything selected, then typed over.
    void Tape(QLineEdit* champ, const QString& texte) {
        champ->setFocus();
        champ->selectAll();
        // Delete removes the selection first, so the typed keys replace the old text instead of
        // being inserted into it; keyClicks sends each character through the field's validator,
        // which is how letters end up refused.
        QTest::keyClick(champ, Qt::Key_Delete);
        QTest::keyClicks(champ, texte);
    }
    // isVisibleTo the page rather than isVisible, so the answer does not depend on the window
    // being shown or on the Options page being the current tab.
    bool Note() const { return f->Options().NoteServeurHeure()->isVisibleTo(&f->Options()); }
};

// In English, the window's own texts and the names a screen reader gives; nothing else of
// it changes (its objects keep their names).
TEST_F(Fenetre, WindowInEnglish) {
    // Installs the English translation for the scope of this test; the ASSERT stops the test when
    // it is not available rather than failing every caption.
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    Ouvre();
    EXPECT_EQ(f->windowTitle(), "Internet Telephone Meter");
    const char* pages[] = {"&Connections", "&Options", "&Sounds", "Holidays"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f->Folder()->tabText(i), pages[i]);
    EXPECT_EQ(f->Cde_Ok()->text(), "Sa&ve");
    EXPECT_EQ(f->Cde_Annuler()->text(), "Ca&ncel");
    EXPECT_EQ(f->Cde_Minimise()->text(), "&Minimise");
    EXPECT_EQ(f->Cde_Quitter()->text(), "&Quit");
    // The date fields carry screen-reader names, read together as "From … to …".
    EXPECT_EQ(f->Connexions().DateDeb()->accessibleName(), "From");
    EXPECT_EQ(f->Connexions().DateFin()->accessibleName(), "to");
    EXPECT_EQ(f->findChild<QAbstractItemView*>("Liste")->accessibleName(), "List of connections");
    f->show();
    // grab() needs the window shown and laid out, hence show() first.
    Capture(*f, "horavox_anglais");
    // A fixture member outlives the test body and so the local anglais; resetting here destroys
    // the window while English is still installed.
    f.reset();
}

// The Options page in English: its groups, captions, tooltips and the names a screen reader
// gives; its dates on screen in English while the settings keep them in French; its refusal
// in English. No caption of the Options and Sounds pages is cut, no control leaves the window.
TEST_F(Fenetre, OptionsPageInEnglish) {
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    // The settings keep French forms: a date with French day and month names and a decimal comma;
    // the checks below show how each reads on an English screen.
    m.Ecrit(kOptions, "OptTarif", "2");
    m.Ecrit(kOptions, "DateValide", "mercredi 29 novembre 2000");
    m.Ecrit(kOptions, "ForfaitDonnees", "2,5");
    m.Ecrit(kOptions, "ResteDonnees", "1250000000");
    m.Ecrit(kOptions, "RenouvellementDonnees", "vendredi 31 mars 2000");
    m.Ecrit(kOptions, "ServeurHeure", "http://time.nist.gov:13/");
    m.Ecrit(kOptions, "Budget", "45");
    Ouvre();
    PageOptions& o = f->Options();
    QStringList titres;
    for (QGroupBox* g :
         {o.CadreHoraire(), o.CadreTarification(), o.CadreTarifPlein(), o.CadreTarifMinute(),
          o.CadreForfait(), o.CadreServeurHeure(), o.CadreDonnees(), o.CadreBudget()})
        titres << g->title();
    EXPECT_EQ(titres, QStringList({"Hours", "Pricing", "Full rate", "Rate per minute",
                                   "Allowance adjustment", "Clock setting", "Data allowance",
                                   "Monthly budget"}));
    EXPECT_EQ(o.LegendeSemaine()->text(), "Monday to Friday");
    EXPECT_EQ(o.LegendeRepos()->text(), "Saturday, Sunday and Holidays");
    QStringList options;
    for (int i = 0; i < 5; ++i)
        options << o.OptTarif(i)->text();
    EXPECT_EQ(options,
              QStringList({"Standard rate", "Local plan 6h/month", "Primaliste 50% after 22:00",
                           "Special rate (see tooltip)", "Other plan"}));
    EXPECT_EQ(o.OptTarif(4)->toolTip(),
              "CAUTION: uses the prices and hours shown outside the allowance.");
    EXPECT_EQ(o.HrDeb()->toolTip(), "Double-click to change");
    EXPECT_EQ(o.CadreTarifPlein()->toolTip(), "Double-click to change");
    const std::pair<QWidget*, const char*> noms[] = {
        {o.HrDeb(), "Full rate from"},
        {o.Demi(), "Half rate per minute"},
        {o.HReste(), "Allowance left"},
        {o.DValide(), "Valid until"},
        {o.Base(), "Base rate 3 min (time credit)"},
        {o.ServeurHeureControle(), "Check service"},
        {o.ForfaitDonnees(), "Data allowance in GB"},
        {o.JourDonnees(), "Renewal day"},
        {o.PrixMo(), "Price per MB beyond the allowance"},
        {o.Budget(), "Monthly budget"},
        {o.JourBudget(), "First day of the budget period"},
    };
    for (const auto& [w, nom] : noms)
        EXPECT_EQ(w->accessibleName(), nom) << w->objectName().toStdString();
    EXPECT_EQ(o.ServeurHeureControle()->placeholderText(), "none (optional)");
    EXPECT_EQ(o.Budget()->placeholderText(), "none");
    EXPECT_TRUE(o.NoteServeurHeure()->text().startsWith("Unauthenticated service"));
    EXPECT_EQ(o.RecuesSeules()->text(), "Received only");
    EXPECT_EQ(o.ResteDonnees()->text(), "1,25 GB"); // the system's decimal separator
    // The renewal date is written in French in the file but shown in English in the tooltip.
    EXPECT_EQ(o.ResteDonnees()->toolTip(), "Until the renewal on Friday 31 March 2000");
    EXPECT_EQ(o.DValide()->text(), "Wednesday 29 November 2000");

    // An amount of 0 is refused on Return; the second argument of Textes gives each warning as
    // "title|text", as the expected string shows.
    Tape(o.Budget(), "0");
    QTest::keyClick(o.Budget(), Qt::Key_Return);
    EXPECT_EQ(d.Textes("Avertissement", true),
              QStringList({"Options|The monthly budget “0” is not an amount above 0. Leave the "
                           "field empty for no budget."}));

    f->show();
    // Geometry and size hints are only meaningful once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    for (int page : {1, 2}) {
        f->Folder()->setCurrentIndex(page);
        // Lets the newly current page lay out before its children's positions are read.
        QCoreApplication::processEvents();
        QWidget* courante = f->Folder()->currentWidget();
        for (QWidget* w : courante->findChildren<QWidget*>()) {
            // Hidden controls (such as the note when no service needs it) take no place and are
            // skipped.
            if (!w->isVisibleTo(f.get())) continue;
            // Maps the control's rectangle into window coordinates so it can be compared with the
            // window's own rectangle.
            const QRect g(w->mapTo(f.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(f->rect().contains(g)) << w->objectName().toStdString();
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
            // A control without a width hint gives nothing to compare against.
            if (w->sizeHint().width() <= 0) continue;
            // A one-pixel tolerance; a caption narrower than its hint by more than that would be
            // cut.
            EXPECT_GE(w->width(), w->sizeHint().width() - 1)
                << w->property("text").toString().toStdString();
        }
        Capture(*f, page == 1 ? "page_options_anglais" : "horavox_sons_anglais");
    }

    // A day from the calendar: English on screen, French in the settings file.
    d.reponses = {"30/04/2000"};
    // The same editor a double click opens, called directly; the calendar's answer is given as
    // dd/MM/yyyy.
    o.EditeChamp(o.DValide());
    EXPECT_EQ(o.DValide()->text(), "Sunday 30 April 2000");
    EXPECT_EQ(c.DValide, QDate(2000, 4, 30));
    // The Magasin read back is a fresh one on the same path, so the check is of what reached the
    // file, in French.
    ASSERT_TRUE(SauveIni(m, r, c));
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "DateValide"), "dimanche 30 avril 2000");
}

TEST_F(Fenetre, WindowPagesAndButtons) {
    Ouvre();
    EXPECT_EQ(f->windowTitle(), "Compteur Téléphonique Internet");
    // No close, minimise or maximise button in the title bar: the window is left only through its
    // own four buttons.
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_EQ(f->Folder()->count(), 4);
    const char* pages[] = {"&Connections", "&Options", "&Sons", "Fériés"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f->Folder()->tabText(i), pages[i]);
    EXPECT_EQ(f->Cde_Ok()->text(), "&Enregistrer");
    EXPECT_EQ(f->Cde_Annuler()->text(), "&Annuler");
    EXPECT_EQ(f->Cde_Minimise()->text(), "&Minimiser");
    EXPECT_EQ(f->Cde_Quitter()->text(), "&Quitter");
    // The default button: Return minimises the window (see ShowPageMinimiseAndQuit).
    EXPECT_TRUE(f->Cde_Minimise()->isDefault());
    EXPECT_EQ(f->Options().CadreHoraire()->title(), "Horaire");
    EXPECT_EQ(f->Options().CadreTarification()->title(), "Tarification");
    EXPECT_EQ(f->Options().CadreTarifPlein()->toolTip(), "Double clicker pour changer");
    EXPECT_EQ(f->Options().LegendeSemaine()->text(), "Du Lundi au Vendredi");
    EXPECT_EQ(f->Options().LegendeRepos()->text(), "Samedi, Dimanche et Fériés");
    EXPECT_EQ(f->Options().Plein()->toolTip(), "Double-clicker pour modifier");
    EXPECT_EQ(f->Options().Unite()->toolTip(), "Double-clicker pour modifier");
    EXPECT_TRUE(f->Options().HForfait()->toolTip().isEmpty());
    EXPECT_EQ(f->Options().OptTarif(2)->text(), "Primaliste 50% après 22h00");
    EXPECT_EQ(f->Options().OptTarif(4)->toolTip(),
              "ATTENTION : Tiens compte des prix et heures affichés en dehors du forfait.");
    QGroupBox* heure = f->Options().CadreServeurHeure();
    EXPECT_EQ(heure->objectName(), "CadreServeurHeure");
    EXPECT_EQ(heure->title(), "Mise à l'heure");
    // The clock group's title has the same weight as the other groups'.
    EXPECT_EQ(heure->font().bold(), f->Options().CadreTarification()->font().bold());
    EXPECT_EQ(f->Options().ServeurHeure()->placeholderText(),
              "https://www.cloudflare.com/cdn-cgi/trace");
    EXPECT_EQ(f->Options().ServeurHeure()->accessibleName(), "Service d'heure");
    EXPECT_EQ(f->Options().ServeurHeureControle()->placeholderText(), "aucun (facultatif)");
    EXPECT_EQ(f->Options().ServeurHeureControle()->accessibleName(), "Service de contrôle");
    // An immediately called lambda, so the list of captions can be const.
    const QStringList etiquettes = [&] {
        QStringList t;
        for (auto* l : heure->findChildren<QLabel*>())
            t << l->text();
        return t;
    }();
    EXPECT_TRUE(etiquettes.contains("Service d'heure"));
    EXPECT_TRUE(etiquettes.contains("Service de contrôle"));
    QLabel* note = f->Options().NoteServeurHeure();
    EXPECT_EQ(note->objectName(), "NoteServeurHeure");
    EXPECT_TRUE(note->text().startsWith("Service non authentifié (daytime ou http)"));
    const QColor rouge = note->palette().color(QPalette::WindowText);
    // Hue 0 is red; 4.5 against the window's background is the usual minimum contrast ratio for
    // normal text.
    EXPECT_EQ(rouge.hsvHue(), 0); // a red that reads on the window
    EXPECT_GE(Contraste(rouge, note->palette().color(QPalette::Window)), 4.5);
}

// The window opens wide enough for every column of the list in full, shrinks to its
// minimum and grows again: the list takes the room, the buttons stay at the bottom.
TEST_F(Fenetre, ResizableWindowWithTheListGrowingWithIt) {
    Ouvre();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    PageConnexions& page = f->Connexions();
    QTreeView* liste = page.Liste();
    QHeaderView* entete = liste->header();
    // The columns together fit the viewport: no horizontal scroll at the opening size.
    EXPECT_LE(entete->length(), liste->viewport()->width());
    for (int c = 0; c < entete->count(); ++c) {
        // Hidden columns have no size to check.
        if (entete->isSectionHidden(c)) continue;
        EXPECT_GE(entete->sectionSize(c), entete->sectionSizeHint(c)) << c;
    }
    // A long date, built from the longest French day and month names, fits the date column in the
    // list's font.
    EXPECT_GE(entete->sectionSize(kColDate),
              liste->fontMetrics().horizontalAdvance("mercredi 27 septembre 2000"));

    // The window cannot be shrunk below what its layout needs.
    const QSize minimum = f->minimumSizeHint();
    EXPECT_EQ(f->minimumSize(), minimum);
    for (QSize taille : {minimum, minimum + QSize(300, 200)}) {
        f->resize(taille);
        // The window system applies a resize asynchronously; the check waits up to 2000 ms for it.
        QTRY_COMPARE_WITH_TIMEOUT(f->size(), taille, 2000);
        const QRect l = liste->geometry();
        // geometry().bottom() is top + height − 1, so page.height() − bottom − 1 is the space
        // below the list, which must equal the space on its left.
        EXPECT_EQ(page.height() - l.bottom() - 1, l.left()) << "even margins";
        for (QPushButton* b :
             {f->Cde_Ok(), f->Cde_Annuler(), f->Cde_Minimise(), f->Cde_Quitter()}) {
            // Each button lies below the tab widget and inside the window, at both sizes.
            EXPECT_GT(b->y(), f->Folder()->geometry().bottom());
            EXPECT_LE(b->geometry().bottom(), f->height());
        }
    }
    f->resize(minimum);
    QTRY_COMPARE_WITH_TIMEOUT(f->size(), minimum, 2000);
    const QSize petite = liste->size();
    f->resize(minimum + QSize(300, 200));
    // The list takes the whole of the extra 300 × 200: nothing else in the window grows.
    QTRY_COMPARE_WITH_TIMEOUT(liste->size(), petite + QSize(300, 200), 2000);
}

// The widths the user gives the columns are kept in the settings at once, and come back in
// the next window; untouched, nothing is written, and a key that does not read is left.
TEST_F(Fenetre, ColumnWidthsChangedByHandAreRemembered) {
    Ouvre();
    f->show();
    QHeaderView* entete = f->Connexions().Liste()->header();
    // The widths the list opens with when the settings hold none; the bad values below must all
    // fall back to them.
    const QString contenu = f->Connexions().LargeursColonnes();
    f->Enregistre();
    // A save with the columns untouched writes no widths key at all.
    EXPECT_EQ(m.Lit(Cle::Connections, Cle::LargeursColonnes), QString());

    entete->resizeSection(kColDate, 240);
    entete->resizeSection(kColPrix, 90);
    // The key is expected right after the mouse release over the header; the two resizeSection
    // calls alone stand for the drag.
    QTest::mouseRelease(entete->viewport(), Qt::LeftButton, {}, QPoint(240, 5));
    EXPECT_EQ(m.Lit(Cle::Connections, Cle::LargeursColonnes), f->Connexions().LargeursColonnes());
    EXPECT_TRUE(f->Connexions().LargeursColonnes().startsWith("240,"));
    // Column widths are written at once and are not options: the changed mark stays clear.
    EXPECT_FALSE(Marque()) << "no option changed";

    Magasin relu(chemin);
    // The second window reads the widths at construction, without Recharge.
    Horavox g(r, c, e, relu, d, sons, horloge, dir.path());
    EXPECT_EQ(g.Connexions().Liste()->columnWidth(kColDate), 240);
    EXPECT_EQ(g.Connexions().Liste()->columnWidth(kColPrix), 90);

    // Too few values, letters, a zero width among seven, and an empty string: each is ignored and
    // the default widths stay.
    for (const char* faux : {"240,90", "a,b,c,d,e,f,g", "0,60,60,60,60,60,60", ""}) {
        m.Ecrit(Cle::Connections, Cle::LargeursColonnes, faux);
        Horavox h(r, c, e, m, d, sons, horloge, dir.path());
        EXPECT_EQ(h.Connexions().LargeursColonnes(), contenu) << faux;
    }
}

TEST_F(Fenetre, EmptyStoreStartUpFieldByField) {
    Ouvre();
    const QString aujourdhui = DateLongue(horloge.t.date()); // the clock's day, not the system's
    EXPECT_TRUE(f->Options().OptTarif(0)->isChecked());
    // With nothing saved, option 0's hours, prices and allowance come from the program's defaults.
    EXPECT_EQ(f->Options().HrDeb()->text(), "08:00");
    EXPECT_EQ(f->Options().HrFin()->text(), "19:00");
    EXPECT_EQ(f->Options().HForfait()->text(), "06:00");
    EXPECT_EQ(f->Options().HReste()->text(), "06:00:00");
    EXPECT_EQ(f->Options().Plein()->text(), "0,28");
    EXPECT_EQ(f->Options().Demi()->text(), "0,14");
    EXPECT_EQ(f->Options().Base()->text(), "0,74");
    EXPECT_EQ(f->Options().Unite()->text(), "F");
    EXPECT_EQ(f->Options().DValide()->text(), aujourdhui);
    EXPECT_EQ(f->Connexions().LabUnite()->text(), "F");
    EXPECT_EQ(f->Connexions().DateDeb()->text(), aujourdhui);
    EXPECT_EQ(f->Connexions().DateFin()->text(), aujourdhui);
    EXPECT_TRUE(f->Sons().OptSonAlb(0)->isChecked());
    EXPECT_EQ(f->Sons().ListSounds(0)->currentText(), "CONNECTION_ETABLIE");
    EXPECT_EQ(f->Sons().ListSounds(1)->currentText(), "CONNECTION_TERMINEE");
    EXPECT_EQ(f->Sons().FileSound(0)->text(), "");
    EXPECT_EQ(f->Sons().FileSound(1)->text(), "");
    EXPECT_FALSE(f->Sons().CkDitNbre()->isChecked());
    EXPECT_FALSE(f->Sons().CkHeure()->isChecked());
    EXPECT_EQ(f->Sons().NbMinute()->text(), "10");
    EXPECT_EQ(f->Sons().NbConnect()->text(), "10");
    // Opening over an empty store marks nothing changed.
    EXPECT_TRUE(Propre());
    // Option 0, the first selected in this run: its base is editable, the allowance not.
    EXPECT_TRUE(f->Options().Base()->isEnabled());
    EXPECT_FALSE(f->Options().HForfait()->isEnabled());
    EXPECT_FALSE(f->Options().HReste()->isEnabled());
    EXPECT_FALSE(f->Options().DValide()->isEnabled());
    EXPECT_TRUE(f->Options().HrDeb()->isEnabled() && f->Options().Plein()->isEnabled());
    // Nothing was written by the opening: the file still does not exist.
    EXPECT_FALSE(QFile::exists(chemin));
}

TEST_F(Fenetre, ChoosingTariffSpecialGreysTheAllowanceAndTheBase) {
    Ouvre();
    f->show();
    f->Folder()->setCurrentIndex(1);
    // Clicked at x = 5, mid-height, on the button's left part where its indicator is, as a user
    // would.
    QTest::mouseClick(f->Options().OptTarif(3), Qt::LeftButton, {},
                      QPoint(5, f->Options().OptTarif(3)->height() / 2));
    EXPECT_TRUE(f->Options().OptTarif(3)->isChecked());
    // The option takes effect in r at the click, not at the save.
    EXPECT_EQ(r.OptTarif, 3);
    // Option 3 loads its own hours and prices; 0,22 for both rates, so the per-second prices below
    // both derive from 22 centimes.
    EXPECT_EQ(f->Options().HrDeb()->text(), "00:00");
    EXPECT_EQ(f->Options().HrFin()->text(), "00:00");
    EXPECT_EQ(f->Options().HForfait()->text(), "06:00");
    EXPECT_EQ(f->Options().HReste()->text(), "00:00:00");
    EXPECT_EQ(f->Options().Plein()->text(), "0,22");
    EXPECT_EQ(f->Options().Demi()->text(), "0,22");
    EXPECT_EQ(f->Options().Base()->text(), "0,74");
    EXPECT_EQ(r.PleinSeconde, Montant::Centimes(22).ParSeconde());
    EXPECT_EQ(r.DemiSeconde, Montant::Centimes(22).ParSeconde());
    for (QLineEdit* c : {f->Options().Base(), f->Options().HForfait(), f->Options().HReste(),
                         f->Options().DValide()})
        EXPECT_FALSE(c->isEnabled());
    // The click marks the options as changed.
    EXPECT_TRUE(Marque());

    // Coming back to option 0 makes its base editable again.
    QTest::mouseClick(f->Options().OptTarif(0), Qt::LeftButton, {},
                      QPoint(5, f->Options().OptTarif(0)->height() / 2));
    EXPECT_TRUE(f->Options().Base()->isEnabled());
    EXPECT_EQ(f->Options().HReste()->text(), "00:00:00");
    // Only "Autre forfait" makes the allowance's length editable.
    f->Options().ChoisitOption(4);
    EXPECT_TRUE(f->Options().HForfait()->isEnabled());
    // Option 4's own remaining allowance replaces the 00:00:00 of option 3.
    EXPECT_EQ(f->Options().HReste()->text(), "10:00:00");
    Capture(*f, "horavox_options_autre_forfait");
}

TEST_F(Fenetre, SaveThenCancelRestoresEverythingIncludingTheOption) {
    Ouvre();
    f->Options().ChoisitOption(1);
    d.reponses = {"17:00"};
    // The scripted editor answers 17:00; saved under HFin1, a key suffixed with the option's
    // number.
    DoubleClic(f->Options().HrFin());
    QTest::mouseClick(f->Cde_Ok(), Qt::LeftButton);
    EXPECT_TRUE(Propre());
    EXPECT_EQ(m.Lit(kOptions, "OptTarif"), "1");
    EXPECT_EQ(m.Lit(kOptions, "HFin1"), "17:00");

    // Changes on two pages, Options and Sons, so the cancel below must put back both.
    f->Options().ChoisitOption(3);
    d.reponses = {"1,50"};
    DoubleClic(f->Options().Plein());
    EXPECT_EQ(f->Options().Plein()->text(), "1,50");
    f->Sons().CkDitNbre()->click();
    EXPECT_TRUE(Marque());
    // Escape only cancels when something is marked (see EscapeDoesNothingWhenNothingChanged).
    QTest::keyClick(f.get(), Qt::Key_Escape); // "&Annuler"
    EXPECT_TRUE(Propre());
    EXPECT_TRUE(f->Options().OptTarif(1)->isChecked());
    EXPECT_EQ(r.OptTarif, 1);
    EXPECT_EQ(f->Options().HrFin()->text(), "17:00");
    // Option 1's price, never edited, is the default 0,28: the unsaved 1,50 of option 3 is gone.
    EXPECT_EQ(f->Options().Plein()->text(), "0,28");
    EXPECT_FALSE(f->Sons().CkDitNbre()->isChecked());
    EXPECT_TRUE(f->Options().HReste()->isEnabled()); // option 1's editable states came back too
    EXPECT_TRUE(f->Options().Base()->isEnabled());
}

// The listed period is an option like the others: its change is marked, saved by
// "&Enregistrer" and put back by "&Annuler".
TEST_F(Fenetre, CancelPutsBackThePeriodAndSaveKeepsIt) {
    // The period is saved as a French long date, while the editor's answer is in dd/MM/yyyy.
    m.Ecrit(kConnections, "DateDebut", "lundi 6 mars 2000");
    Ouvre();
    d.reponses = {"01/03/2000"};
    DoubleClic(f->Connexions().DateDeb());
    EXPECT_EQ(f->Connexions().DateDeb()->text(), "mercredi 1 mars 2000");
    EXPECT_EQ(r.DateDeb, "mercredi 1 mars 2000");
    EXPECT_TRUE(Marque());
    // The store still holds the old date until a save.
    EXPECT_EQ(m.Lit(kConnections, "DateDebut"), "lundi 6 mars 2000");

    f->Annule();
    EXPECT_TRUE(Propre());
    EXPECT_EQ(f->Connexions().DateDeb()->text(), "lundi 6 mars 2000");
    EXPECT_EQ(r.DateDeb, "lundi 6 mars 2000");

    d.reponses = {"01/03/2000"};
    DoubleClic(f->Connexions().DateDeb());
    f->Enregistre();
    EXPECT_TRUE(Propre());
    EXPECT_EQ(m.Lit(kConnections, "DateDebut"), "mercredi 1 mars 2000");
    // After a save, cancel puts back the saved value, which is now the edited one.
    f->Annule();
    EXPECT_EQ(f->Connexions().DateDeb()->text(), "mercredi 1 mars 2000");
}

TEST_F(Fenetre, EscapeDoesNothingWhenNothingChanged) {
    Ouvre();
    f->show();
    m.Ecrit(kOptions, "HDebut0", "09:00"); // written from elsewhere: not reloaded by Esc
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(f->Options().HrDeb()->text(), "08:00");
    // Escape neither reloads nor hides the window.
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Fenetre, UnwritableStoreKeepsTheChangesMarked) {
    // A folder where the file should be, so any write to it fails.
    QFile::remove(chemin);
    QDir().mkpath(chemin);
    Magasin bloque(chemin);
    // Built without Ouvre, over the blocked store; the option change alone is enough to mark.
    f = std::make_unique<Horavox>(r, c, e, bloque, d, sons, horloge, dir.path());
    f->Recharge();
    f->Options().ChoisitOption(2);
    f->Enregistre();
    EXPECT_TRUE(Marque());
    // Exactly one dialog, a warning naming the file, and the changes stay marked so they can still
    // be saved.
    ASSERT_EQ(d.appels.size(), 1u);
    EXPECT_EQ(d.appels[0].quoi, "Avertissement");
    EXPECT_TRUE(d.appels[0].texte.contains(chemin));
}

TEST_F(Fenetre, LoadingAnotherSavedOptionMarksAChange) {
    Ouvre();
    m.Ecrit(kOptions, "OptTarif", "2");
    f->Recharge(); // a load alone leaves the buttons as they are
    EXPECT_TRUE(f->Options().OptTarif(2)->isChecked());
    EXPECT_TRUE(Marque());
    EXPECT_TRUE(f->Options().HReste()->isEnabled());
    EXPECT_EQ(f->Options().HReste()->text(), "06:00:00"); // the load's default, not the option's
    f->MarqueModifie(false);
    f->Recharge();
    EXPECT_TRUE(Propre()); // same values: no handler ran

    // The same holds for a field of the Sons page.
    m.Ecrit(kSons, "CkHeure", "1");
    f->Recharge();
    EXPECT_TRUE(f->Sons().CkHeure()->isChecked());
    EXPECT_TRUE(Marque());
}

TEST_F(Fenetre, EditedPriceCountsFromTheNextLoad) {
    Ouvre();
    d.reponses = {"1,28"};
    DoubleClic(f->Options().Plein());
    // The edited text is in r at once, but the per-second price is still that of the loaded 0,28.
    EXPECT_EQ(r.Plein, "1,28");
    EXPECT_EQ(r.PleinSeconde, Montant::Centimes(28).ParSeconde());
    f->Enregistre();
    f->Recharge();
    // Only a load after the save turns "1,28" into 128 centimes per second.
    EXPECT_EQ(r.PleinSeconde, Montant::Centimes(128).ParSeconde());
}

TEST_F(Fenetre, UnsavedPriceIsLostWhenTheOptionChanges) {
    // Option 0's saved full rate, 0,30, differs from the default so the two can be told apart
    // below.
    m.Ecrit(kOptions, "TarifPlein0", "0,30");
    Ouvre();
    d.reponses = {"2,00"};
    DoubleClic(f->Options().Plein());
    EXPECT_EQ(f->Options().Plein()->text(), "2,00");
    // Option 2 has no saved price: it shows the default 0,28 and the unsaved 2,00 of option 0 is
    // dropped.
    f->Options().ChoisitOption(2);
    EXPECT_EQ(f->Options().Plein()->text(), "0,28");
    // Back on option 0, its saved 0,30 comes back, not the edit, in the field and in the
    // per-second price.
    f->Options().ChoisitOption(0);
    EXPECT_EQ(f->Options().Plein()->text(), "0,30");
    EXPECT_EQ(r.PleinSeconde, Montant::Centimes(30).ParSeconde());
}

TEST_F(Fenetre, GreyedFieldsAndUniteOpenNoEditor) {
    Ouvre();
    f->show();
    f->Folder()->setCurrentIndex(1);
    DoubleClic(f->Options().HForfait()); // not editable under option 0
    // Unite has no editor: the money is chosen from the Monnaie box (see
    // MoneyLoadedChosenAndSavedAsItsSign).
    DoubleClic(f->Options().Unite());
    // No editor was even called, so neither field can have changed.
    EXPECT_TRUE(d.appels.empty());
    EXPECT_TRUE(Propre());
}

TEST_F(Fenetre, CancelledEditorChangesNothing) {
    Ouvre();
    // An empty answer is a cancelled editor.
    d.reponses = {""};
    DoubleClic(f->Options().HrDeb());
    ASSERT_EQ(d.appels.size(), 1u);
    EXPECT_EQ(d.appels[0].quoi, "FaitHeure");
    // The editor is handed the field's current text.
    EXPECT_EQ(d.appels[0].texte, "08:00");
    EXPECT_EQ(f->Options().HrDeb()->text(), "08:00");
    EXPECT_TRUE(Propre());
}

TEST_F(Fenetre, DateIsHandedToTheCalendarAsDayMonthYear) {
    m.Ecrit(kOptions, "OptTarif", "1");
    m.Ecrit(kOptions, "DateValide", "mercredi 15 mars 2000");
    Ouvre();
    d.reponses = {"30/04/2000"};
    // Option 1 makes the date editable; the French long date "mercredi 15 mars 2000" reaches the
    // calendar as 15/03/2000, and the answer 30/04/2000 comes back as a long date and as
    // c.DValide.
    DoubleClic(f->Options().DValide());
    ASSERT_EQ(d.appels.size(), 1u);
    EXPECT_EQ(d.appels[0].quoi, "Calendrier");
    EXPECT_EQ(d.appels[0].texte, "15/03/2000");
    EXPECT_EQ(f->Options().DValide()->text(), "dimanche 30 avril 2000");
    EXPECT_EQ(c.DValide, QDate(2000, 4, 30));
    EXPECT_TRUE(Marque());
}

// The real editors, driven with mouse and key events as a user would.
class FenetreEditeurs : public Fenetre {
  protected:
    DialoguesQt reels;
    void SetUp() override {
        // The window is opened over the real dialogs, so each double click opens a real editor
        // that the tests reach through SurModal.
        Ouvre(reels);
        reels.setParent(f.get());
        f->show();
        // The Options page is made current so its fields can be clicked.
        f->Folder()->setCurrentIndex(1);
    }
};

// Clicks n times on one arrow of the bar, as the user would: haut picks the sub-line arrow,
// otherwise the add-line arrow.
void Fleche(BarreVerticale* b, bool haut, int n) {
    QStyleOptionSlider opt;
    opt.initFrom(b);
    opt.orientation = Qt::Vertical;
    opt.minimum = b->minimum();
    opt.maximum = b->maximum();
    // The style option is filled from the bar's own state so subControlRect gives the arrow where
    // the style draws it.
    opt.sliderPosition = opt.sliderValue = b->value();
    opt.subControls = QStyle::SC_All;
    const QRect r = b->style()->subControlRect(
        QStyle::CC_ScrollBar, &opt,
        haut ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, b);
    for (int i = 0; i < n; ++i)
        QTest::mouseClick(b, Qt::LeftButton, {}, r.center());
}

TEST_F(FenetreEditeurs, HrFinRaisedToHalfPastSeven) {
    bool vu = false;
    SurModal([&](QWidget* w) {
        auto* h = qobject_cast<FaitHeure*>(w);
        ASSERT_NE(h, nullptr);
        vu = true;
        // The editor opens on HrFin's 19:00 split into its parts.
        EXPECT_EQ(h->THeure->text(), "19");
        // HrFin holds hours and minutes only: the seconds bar is disabled.
        EXPECT_FALSE(h->RSecond->isEnabled());
        // Thirty clicks on the upper arrow take the minutes from 00 to 30, hence 19:30.
        Fleche(h->RMinute, true, 30);
        QTest::mouseClick(h->Ok(), Qt::LeftButton);
    });
    DoubleClic(f->Options().HrFin());
    // vu proves the modal opened; otherwise the checks inside the lambda would simply never have
    // run.
    EXPECT_TRUE(vu);
    EXPECT_EQ(f->Options().HrFin()->text(), "19:30");
    EXPECT_EQ(r.HrFin, "19:30");
    EXPECT_TRUE(Marque());
}

TEST_F(FenetreEditeurs, RemainingAllowanceKeptWholeAndStillMarks) {
    // Option 1 makes HReste editable; the mark that choice sets is cleared so the one checked
    // below can only come from the editor.
    f->Options().ChoisitOption(1);
    f->MarqueModifie(false);
    // Return confirms the editor without changing anything.
    SurModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    DoubleClic(f->Options().HReste());
    EXPECT_EQ(f->Options().HReste()->text(), "06:00:00");
    EXPECT_TRUE(Marque());
}

TEST_F(FenetreEditeurs, CancelInAnyEditorMarksNothing) {
    for (QLineEdit* c : {f->Options().HrDeb(), f->Options().Plein(), f->Options().Base()}) {
        const QString avant = c->text();
        // A new SurModal for each field: the timer stops after the first window it acts on.
        SurModal([](QWidget* w) {
            auto* e = qobject_cast<Editeur*>(w);
            // An ASSERT inside the lambda returns from the lambda only, not from the test.
            ASSERT_NE(e, nullptr);
            QTest::mouseClick(e->Annuler(), Qt::LeftButton);
        });
        DoubleClic(c);
        EXPECT_EQ(c->text(), avant);
    }
    EXPECT_TRUE(Propre());
}

TEST_F(FenetreEditeurs, PriceWholePartRaisedByOne) {
    SurModal([](QWidget* w) {
        auto* n = qobject_cast<FaitNombre*>(w);
        ASSERT_NE(n, nullptr);
        // 0,28 opens split into its whole part "00" and its centimes "28".
        EXPECT_EQ(n->TNbAvant->text(), "00");
        EXPECT_EQ(n->TNbApres->text(), "28");
        // One click up on the whole part: 0,28 becomes 1,28.
        Fleche(n->RNbAvant, true, 1);
        QTest::mouseClick(n->Ok(), Qt::LeftButton);
    });
    DoubleClic(f->Options().Plein());
    EXPECT_EQ(f->Options().Plein()->text(), "1,28");
    EXPECT_TRUE(Marque());
}

TEST_F(FenetreEditeurs, ValidityDateFromTheCalendar) {
    // Option 2 makes the validity date editable.
    f->Options().ChoisitOption(2);
    c.DValide = QDate(2000, 3, 15);
    // c is changed behind the window, so the field is refreshed to show it before the calendar
    // opens.
    f->RafraichitForfait();
    SurModal([](QWidget* w) {
        auto* c = qobject_cast<Calendrier*>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Calendar->selectedDate(), QDate(2000, 3, 15));
        c->Calendar->setSelectedDate(QDate(2000, 4, 30));
        QTest::mouseClick(c->Ok(), Qt::LeftButton);
    });
    DoubleClic(f->Options().DValide());
    EXPECT_EQ(f->Options().DValide()->text(), "dimanche 30 avril 2000");
}

TEST_F(FenetreEditeurs, AnnouncementPeriodTicksAndClearsItsBox) {
    // The Sons page, where NbMinute is.
    f->Folder()->setCurrentIndex(2);
    // Opens the NbMinute editor and clicks `clics` times on one arrow of its whole part, then
    // confirms.
    auto compte = [&](int clics, bool haut) {
        SurModal([=](QWidget* w) {
            auto* n = qobject_cast<FaitNombre*>(w);
            ASSERT_NE(n, nullptr);
            EXPECT_FALSE(n->RNbApres->isEnabled()); // a whole number
            Fleche(n->RNbAvant, haut, clics);
            QTest::mouseClick(n->Ok(), Qt::LeftButton);
        });
        DoubleClic(f->Sons().NbMinute());
    };
    // Ten clicks down from the default 10 give 0, which unticks the box that says the minutes.
    compte(10, false);
    EXPECT_EQ(f->Sons().NbMinute()->text(), "0");
    EXPECT_FALSE(f->Sons().CkDitNbre()->isChecked());
    EXPECT_TRUE(Marque());
    f->MarqueModifie(false);
    // Five clicks up from 0 give 5 and tick the box again.
    compte(5, true);
    EXPECT_EQ(f->Sons().NbMinute()->text(), "5");
    EXPECT_TRUE(f->Sons().CkDitNbre()->isChecked());
    EXPECT_TRUE(Marque());
    f->Enregistre();
    // The number and the box are saved together: NbMinute 5 and CkDitNbre 1.
    EXPECT_EQ(m.Lit(kSons, "NbMinute"), "5");
    EXPECT_EQ(m.Lit(kSons, "CkDitNbre"), "1");
}

TEST_F(Fenetre, LockedPagesDuringAConnection) {
    Ouvre();
    f->show();
    f->Folder()->setCurrentIndex(1);
    // Only the Options and Sons pages are locked; Connections and Fériés stay available.
    f->VerrouillePages(true);
    EXPECT_TRUE(f->Folder()->isTabEnabled(0));
    EXPECT_FALSE(f->Folder()->isTabEnabled(1));
    EXPECT_FALSE(f->Folder()->isTabEnabled(2));
    EXPECT_TRUE(f->Folder()->isTabEnabled(3));
    // The services' addresses take no typing either.
    for (QLineEdit* c : {f->Options().ServeurHeure(), f->Options().ServeurHeureControle()}) {
        EXPECT_TRUE(c->isReadOnly()) << c->objectName().toStdString();
        // The fields are read-only: the typed keys leave them empty, r keeps empty strings and
        // nothing is marked.
        QTest::keyClicks(c, "http://x/");
        EXPECT_EQ(c->text(), "");
    }
    EXPECT_EQ(r.ServeurHeure, "");
    EXPECT_EQ(r.ServeurHeureControle, "");
    EXPECT_TRUE(Propre());
    f->VerrouillePages(false);
    EXPECT_TRUE(f->Folder()->isTabEnabled(1) && f->Folder()->isTabEnabled(2));
    EXPECT_FALSE(f->Options().ServeurHeure()->isReadOnly());
    EXPECT_FALSE(f->Options().ServeurHeureControle()->isReadOnly());
    // Unlocked, typing reaches r and marks the change.
    Tape(f->Options().ServeurHeure(), "https://heure.exemple.fr/");
    EXPECT_EQ(r.ServeurHeure, "https://heure.exemple.fr/");
    EXPECT_TRUE(Marque());
}

// The note stands while one of the services typed is not an https:// one; each key typed
// is an option changed.
TEST_F(Fenetre, NoteOnAnUnauthenticatedTimeService) {
    const struct {
        const char* service;
        const char* controle;
        bool note;
    } cas[] = {
        {"https://heure.exemple.fr/", "", false},
        {"HTTPS://heure.exemple.fr/", "https://autre.exemple.fr/date", false},
        {" https://heure.exemple.fr/ ", "   ", false},
        {"http://time.nist.gov:13/", "", true},
        {"", "http://time.nist.gov:13/", true},
        {"https://heure.exemple.fr/", "time.nist.gov:13", true},
        {"http://heure.exemple.fr/", "https://autre.exemple.fr/", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.service) + " | " + c.controle);
        // r is reset and the window rebuilt so no case starts from the values the previous case
        // typed.
        r = Reglages();
        Ouvre();
        f->show();
        f->Folder()->setCurrentIndex(1);
        EXPECT_FALSE(Note());
        // Only a non-empty string is typed; an empty one leaves its field as opened.
        if (*c.service) Tape(f->Options().ServeurHeure(), c.service);
        if (*c.controle) Tape(f->Options().ServeurHeureControle(), c.controle);
        EXPECT_EQ(Note(), c.note);
        // Both services are stored trimmed of the spaces around them.
        EXPECT_EQ(r.ServeurHeure, QString(c.service).trimmed());
        EXPECT_EQ(r.ServeurHeureControle, QString(c.controle).trimmed());
        EXPECT_TRUE(Marque());
    }
}

TEST_F(Fenetre, TimeServicesSavedByEnregistrerAndPutBackByAnnuler) {
    m.Ecrit(kOptions, "ServeurHeure", "http://time.nist.gov:13/");
    Ouvre();
    f->show();
    f->Folder()->setCurrentIndex(1);
    EXPECT_EQ(f->Options().ServeurHeure()->text(), "http://time.nist.gov:13/");
    // The note follows a service loaded from the file, not only one typed.
    EXPECT_TRUE(Note()); // loaded from the file
    EXPECT_TRUE(Propre());

    Tape(f->Options().ServeurHeure(), "https://heure.exemple.fr/");
    Tape(f->Options().ServeurHeureControle(), "http://autre.exemple.fr:13/");
    EXPECT_TRUE(Marque());
    QTest::mouseClick(f->Cde_Annuler(), Qt::LeftButton);
    EXPECT_TRUE(Propre());
    EXPECT_EQ(f->Options().ServeurHeure()->text(), "http://time.nist.gov:13/");
    // The control service was never saved, so cancel empties it.
    EXPECT_EQ(f->Options().ServeurHeureControle()->text(), "");
    EXPECT_EQ(r.ServeurHeure, "http://time.nist.gov:13/");
    EXPECT_EQ(r.ServeurHeureControle, "");
    EXPECT_TRUE(Note());

    // Typing an empty string clears the field.
    Tape(f->Options().ServeurHeure(), "");
    Tape(f->Options().ServeurHeureControle(), "https://autre.exemple.fr/");
    EXPECT_FALSE(Note());
    QTest::mouseClick(f->Cde_Ok(), Qt::LeftButton);
    EXPECT_TRUE(Propre());
    Magasin relu(chemin);
    EXPECT_EQ(relu.Lit(kOptions, "ServeurHeure", "absent"), ""); // the default, not written
    EXPECT_EQ(relu.Lit(kOptions, "ServeurHeureControle"), "https://autre.exemple.fr/");
    // After the save, cancel puts back the saved pair.
    f->Annule();
    EXPECT_EQ(f->Options().ServeurHeure()->text(), "");
    EXPECT_EQ(f->Options().ServeurHeureControle()->text(), "https://autre.exemple.fr/");
}

TEST_F(Fenetre, ShowPageMinimiseAndQuit) {
    Ouvre();
    // AffichePage shows the window on the given tab.
    f->AffichePage(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    EXPECT_EQ(f->Folder()->currentIndex(), 3);

    f->Options().ChoisitOption(4);
    QTest::keyClick(f.get(), Qt::Key_Return); // "&Minimiser" is the default button
    EXPECT_FALSE(f->isVisible());
    // Minimising drops unsaved edits: option 4 is gone and the saved option 0 is checked again.
    EXPECT_TRUE(Propre());
    EXPECT_TRUE(f->Options().OptTarif(0)->isChecked());

    f->AffichePage(0);
    EXPECT_TRUE(f->isVisible());
    // close() is refused.
    EXPECT_FALSE(f->close()); // no close command
    f->showMinimized();
    // Minimised through the window system, the window ends up hidden, as with its own button.
    QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), 2000);

    int demandes = 0;
    // Counts the requests to quit; the click only emits the signal.
    QObject::connect(f.get(), &Horavox::quitterDemande, [&] { ++demandes; });
    f->AffichePage(1);
    QTest::mouseClick(f->Cde_Quitter(), Qt::LeftButton);
    EXPECT_EQ(demandes, 1);
    EXPECT_TRUE(f->isVisible()); // the program decides after its question
}

TEST_F(Fenetre, ScreenshotsOfEveryPage) {
    // Option 2 with a validity date, so the allowance fields carry values in the capture.
    m.Ecrit(kOptions, "OptTarif", "2");
    m.Ecrit(kOptions, "DateValide", "mercredi 29 novembre 2000");
    Ouvre();
    // The Fériés page lists the holidays of 2000.
    f->Feries().AfficheAnneeEnCours(CalculFeries(2000));
    const char* noms[] = {"horavox_0_connections", "horavox_1_options", "horavox_2_sons",
                          "horavox_3_feries"};
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    for (int i = 0; i < 4; ++i) {
        f->Folder()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        Capture(*f, noms[i]);
        // No caption of the options page is cut.
        if (i != 1) continue;
        for (QWidget* w : f->Folder()->currentWidget()->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
            if (!w->isVisibleTo(f.get()) || w->sizeHint().width() <= 0) continue;
            EXPECT_GE(w->width(), w->sizeHint().width() - 1)
                << noms[i] << " " << w->property("text").toString().toStdString();
        }
    }
    // Every control of the options page lies inside the window.
    for (QGroupBox* cadre : {f->Options().CadreTarification(), f->Options().CadreServeurHeure(),
                             f->Options().CadreDonnees()})
        for (QWidget* w : cadre->findChildren<QWidget*>()) {
            const QRect g(w->mapTo(f.get(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(f->rect().contains(g)) << w->objectName().toStdString();
        }
}

// The note shown, whole, inside its frame, over nothing.
TEST_F(Fenetre, ScreenshotOfTheNoteOnAnUnauthenticatedService) {
    // The http service alone brings the note, even though the control service is an https one.
    m.Ecrit(kOptions, "ServeurHeure", "http://time.nist.gov:13/");
    m.Ecrit(kOptions, "ServeurHeureControle", "https://www.cloudflare.com/cdn-cgi/trace");
    Ouvre();
    f->show();
    f->Folder()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    QCoreApplication::processEvents();
    QLabel* note = f->Options().NoteServeurHeure();
    ASSERT_TRUE(Note());
    QGroupBox* cadre = f->Options().CadreServeurHeure();
    // The label is at least as high as its wrapped text needs at its width, so the whole note
    // shows.
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    EXPECT_TRUE(cadre->rect().contains(note->geometry()));
    // The note sits below the control service's field, overlapping nothing.
    EXPECT_GT(note->y(), f->Options().ServeurHeureControle()->geometry().bottom());
    Capture(*f, "horavox_options_serveur_non_authentifie");
}

// The group "Forfait de données" shows the loaded allowance; each field edits its option
// and marks the change; the bytes left follow the monitor.
TEST_F(Fenetre, DataAllowanceGroupShowsAndEditsItsOptions) {
    m.Ecrit(kOptions, "ForfaitDonnees", "2,5");
    m.Ecrit(kOptions, "JourForfaitDonnees", "31");
    m.Ecrit(kOptions, "DonneesRecuesSeules", "1");
    m.Ecrit(kOptions, "PrixMoDonnees", "0,02");
    m.Ecrit(kOptions, "ResteDonnees", "1250000000");
    m.Ecrit(kOptions, "RenouvellementDonnees", "vendredi 31 mars 2000");
    Ouvre();
    PageOptions& o = f->Options();
    EXPECT_EQ(o.CadreDonnees()->title(), "Forfait de données");
    EXPECT_EQ(o.ForfaitDonnees()->text(), "2,5");
    EXPECT_EQ(o.JourDonnees()->value(), 31);
    EXPECT_TRUE(o.RecuesSeules()->isChecked());
    EXPECT_EQ(o.RecuesEtEnvoyees()->text(), "Reçus et envoyés");
    EXPECT_EQ(o.PrixMo()->text(), "0,02");
    // 1 250 000 000 bytes are shown as 1,25 Go, with a decimal comma.
    EXPECT_EQ(o.ResteDonnees()->text(), "1,25 Go");
    EXPECT_TRUE(o.ResteDonnees()->isReadOnly());
    EXPECT_TRUE(o.ResteDonnees()->toolTip().contains("vendredi 31 mars 2000"));
    EXPECT_TRUE(Propre());

    // A larger allowance keeps what this period used (1,25 Go).
    Tape(o.ForfaitDonnees(), "4");
    QTest::keyClick(o.ForfaitDonnees(), Qt::Key_Return);
    EXPECT_EQ(r.ForfaitDonnees, "4");
    // With 2,5 Go allowed and 1,25 Go left, 1,25 Go were used; a 4 Go allowance leaves 4 − 1,25 =
    // 2,75 Go, 2 750 000 000 bytes.
    EXPECT_EQ(c.ResteDonnees, 2'750'000'000u);
    EXPECT_EQ(o.ResteDonnees()->text(), "2,75 Go");
    EXPECT_TRUE(Marque());
    // Letters cannot be typed; an empty field is no allowance.
    Tape(o.ForfaitDonnees(), "abc");
    EXPECT_EQ(o.ForfaitDonnees()->text(), "");
    QTest::keyClick(o.ForfaitDonnees(), Qt::Key_Return);
    EXPECT_EQ(r.ForfaitDonnees, "");
    EXPECT_FALSE(r.TailleDonnees);
    EXPECT_EQ(o.ResteDonnees()->text(), "");
    Tape(o.ForfaitDonnees(), "1,5");
    QTest::keyClick(o.ForfaitDonnees(), Qt::Key_Return);
    // With no allowance in force, the new 1,5 Go one starts full: 1 500 000 000 bytes left.
    EXPECT_EQ(c.ResteDonnees, 1'500'000'000u);

    // Another day: dated anew by the monitor, without a refill.
    o.JourDonnees()->setValue(5);
    EXPECT_EQ(r.JourDonnees, 5);
    EXPECT_FALSE(c.RenouvellementDonnees.isValid());
    // Clicked on the button's left part, where its indicator is.
    QTest::mouseClick(o.RecuesEtEnvoyees(), Qt::LeftButton, {},
                      QPoint(5, o.RecuesEtEnvoyees()->height() / 2));
    EXPECT_FALSE(r.DonneesRecuesSeules);
    d.reponses = {"0,10"};
    DoubleClic(o.PrixMo());
    EXPECT_EQ(r.PrixMo, "0,10");
    EXPECT_EQ(o.PrixMo()->text(), "0,10");

    // c changed as the monitor would change it; RafraichitForfait redraws the field from c.
    c.ResteDonnees = 123'456'789;
    f->RafraichitForfait();
    // Below a Go the amount shows in Mo: 123 456 789 bytes give 123,46 Mo, rounded to two
    // decimals.
    EXPECT_EQ(o.ResteDonnees()->text(), "123,46 Mo");

    ASSERT_TRUE(SauveIni(m, r, c));
    Reglages relu;
    EtatComptage reluC;
    // The file read back into fresh objects, with 15 March 2000 as the day.
    LitIni(Magasin(chemin), relu, reluC, QDate(2000, 3, 15));
    EXPECT_EQ(relu.ForfaitDonnees, "1,5");
    EXPECT_EQ(relu.JourDonnees, 5);
    EXPECT_FALSE(relu.DonneesRecuesSeules);
    EXPECT_EQ(relu.PrixMo, "0,10");
    EXPECT_EQ(reluC.ResteDonnees, 123'456'789u);
}

// The group "Budget mensuel": the amount in the program's money, to the centime; an amount
// that is not above 0 is refused with a message and the one in force comes back; empty is
// none; a new amount gives its warnings anew.
TEST_F(Fenetre, BudgetGroupShowsAndEditsItsOptions) {
    m.Ecrit(kOptions, "Unite", "€");
    m.Ecrit(kOptions, "Budget", "45");
    m.Ecrit(kOptions, "JourBudget", "31");
    m.Ecrit(kOptions, "AlerteBudget", "80");
    Ouvre();
    PageOptions& o = f->Options();
    EXPECT_EQ(o.CadreBudget()->title(), "Budget mensuel");
    // The saved "45" is shown to the centime as 45,00.
    EXPECT_EQ(o.Budget()->text(), "45,00");
    EXPECT_EQ(o.JourBudget()->value(), 31);
    QStringList libelles;
    for (QLabel* l : o.CadreBudget()->findChildren<QLabel*>())
        libelles << l->text();
    // A caption of the group shows the money's sign.
    EXPECT_TRUE(libelles.contains("€")) << libelles.join('|').toStdString();
    EXPECT_TRUE(Propre());

    Tape(o.Budget(), "60,5");
    QTest::keyClick(o.Budget(), Qt::Key_Return);
    // 60,5 is normalised to 60,50 and held as 6050 centimes.
    EXPECT_EQ(r.Budget, "60,50");
    EXPECT_EQ(r.MontantBudget, Montant::Centimes(6050));
    EXPECT_EQ(o.Budget()->text(), "60,50");
    // The alert level saved as 80 is reset to 0: a new amount gives its warnings anew.
    EXPECT_EQ(c.AlerteBudget, 0);
    EXPECT_TRUE(Marque());
    // A valid amount opens no dialog.
    EXPECT_TRUE(d.appels.empty());

    // 0 is refused with a warning and the amount in force, 60,50, comes back in r and in the
    // field.
    Tape(o.Budget(), "0");
    QTest::keyClick(o.Budget(), Qt::Key_Return);
    ASSERT_EQ(d.Compte("Avertissement"), 1);
    EXPECT_TRUE(d.Textes("Avertissement")[0].contains("n'est pas un montant supérieur à 0"));
    EXPECT_EQ(r.Budget, "60,50");
    EXPECT_EQ(o.Budget()->text(), "60,50");
    // Letters cannot be typed; an empty field is no budget.
    Tape(o.Budget(), "abc");
    EXPECT_EQ(o.Budget()->text(), "");
    QTest::keyClick(o.Budget(), Qt::Key_Return);
    EXPECT_EQ(r.Budget, "");
    // An empty field is no budget: MontantBudget holds nothing.
    EXPECT_FALSE(r.MontantBudget);
    Tape(o.Budget(), "30");
    QTest::keyClick(o.Budget(), Qt::Key_Return);
    o.JourBudget()->setValue(5);
    EXPECT_EQ(r.JourBudget, 5);

    ASSERT_TRUE(SauveIni(m, r, c));
    Reglages relu;
    EtatComptage reluC;
    LitIni(Magasin(chemin), relu, reluC, QDate(2000, 3, 15));
    EXPECT_EQ(relu.Budget, "30,00");
    EXPECT_EQ(relu.JourBudget, 5);
    // Still exactly one warning: the one for 0.
    EXPECT_EQ(d.Compte("Avertissement"), 1);
}

// The money: each unit the settings may hold shows as its entry, one that is none of the four
// as an entry of its own that no other change rewrites; a choice from the keyboard is Unite at
// once (the box, the totals, the budget, the number test's words), saved as its sign by
// "&Enregistrer" and put back by "&Annuler". No amount is converted.
TEST_F(Fenetre, MoneyLoadedChosenAndSavedAsItsSign) {
    const struct {
        const char *unite, *texte;
        int index;
    } cas[] = {{"F", "franc (F)", 0},  {"€", "euro (€)", 1},        {"£", "livre sterling (£)", 2},
               {"$", "dollar ($)", 3}, {"FF", "autre : « FF »", 4}, {"EUR", "autre : « EUR »", 4}};
    for (const auto& k : cas) {
        m.Ecrit(kOptions, "Unite", k.unite);
        Ouvre();
        const QComboBox* monnaie = f->Options().Monnaie();
        EXPECT_EQ(monnaie->currentIndex(), k.index) << k.unite;
        EXPECT_EQ(monnaie->currentText(), k.texte);
        // The extra entry makes a fifth item; otherwise the box has four.
        EXPECT_EQ(monnaie->count(), k.index == 4 ? 5 : 4) << k.unite;
        EXPECT_EQ(monnaie->accessibleName(), "Monnaie");
        EXPECT_EQ(f->Options().Unite()->text(), k.unite);
        EXPECT_TRUE(Propre());
    }

    // Another option saved: "EUR" stays as it stands.
    m.Ecrit(kOptions, "Budget", "45");
    // The store still holds "EUR" from the last case; a change of JourBudget is saved without
    // rewriting it.
    Ouvre();
    f->Options().JourBudget()->setValue(5);
    QTest::mouseClick(f->Cde_Ok(), Qt::LeftButton);
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "Unite"), "EUR");

    QComboBox* monnaie = f->Options().Monnaie();
    const Reglages avant = r;
    // From entry 4, two presses of Up give 3, the dollar, then 2, the pound.
    monnaie->setFocus();
    QTest::keyClick(monnaie, Qt::Key_Up); // dollar
    QTest::keyClick(monnaie, Qt::Key_Up); // pound
    EXPECT_EQ(monnaie->currentText(), "livre sterling (£)");
    EXPECT_EQ(r.Unite, "£");
    EXPECT_EQ(f->Options().Unite()->text(), "£");
    EXPECT_EQ(f->Connexions().LabUnite()->text(), "£");
    QStringList libelles;
    for (QLabel* l : f->Options().CadreBudget()->findChildren<QLabel*>())
        libelles << l->text();
    EXPECT_TRUE(libelles.contains("£")) << libelles.join('|').toStdString();
    EXPECT_TRUE(Marque());
    // Each price kept as text is unchanged: the money changes its sign, no amount is converted.
    for (auto prix :
         {&Reglages::Plein, &Reglages::Demi, &Reglages::Base, &Reglages::PrixMo, &Reglages::Budget})
        EXPECT_EQ(r.*prix, avant.*prix);
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "Unite"), "EUR"); // not before "&Enregistrer"

    // The number test says the money chosen.
    f->Sons().TestChiffres()->setText("1,01");
    f->Sons().BoutonDitNombre()->click();
    EXPECT_TRUE(sons.Entrees().contains("*LIVRES")) << sons.Entrees().join(' ').toStdString();

    QTest::mouseClick(f->Cde_Ok(), Qt::LeftButton);
    EXPECT_TRUE(Propre());
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "Unite"), "£");

    // From the pound, Down gives the dollar, in r at once.
    QTest::keyClick(monnaie, Qt::Key_Down); // dollar, not saved
    EXPECT_EQ(r.Unite, "$");
    // Cancel puts back the saved pound in r, the box and the totals.
    f->Annule();
    EXPECT_EQ(r.Unite, "£");
    EXPECT_EQ(monnaie->currentText(), "livre sterling (£)");
    EXPECT_EQ(f->Connexions().LabUnite()->text(), "£");
    EXPECT_EQ(Magasin(chemin).Lit(kOptions, "Unite"), "£");
}

// In English: the moneys' names, and the pound before the figures where an amount is shown
// with it (the budget, the totals, the month's price beside them).
TEST_F(Fenetre, MoneyInEnglishWithThePoundBeforeTheFigures) {
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    m.Ecrit(kOptions, "Unite", "£");
    m.Ecrit(kOptions, "Budget", "45");
    Ouvre();
    PageOptions& o = f->Options();
    QStringList monnaies;
    for (int i = 0; i < o.Monnaie()->count(); ++i)
        monnaies << o.Monnaie()->itemText(i);
    // The pound is one of the four, so no extra entry is added.
    EXPECT_EQ(monnaies, QStringList({"franc (F)", "euro (€)", "pound sterling (£)", "dollar ($)"}));
    EXPECT_EQ(o.Monnaie()->currentIndex(), 2);
    EXPECT_EQ(o.Monnaie()->accessibleName(), "Money");
    EXPECT_EQ(o.Monnaie()->toolTip(),
              "The sign of the prices shown and the words of the prices said; amounts are not "
              "converted");
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->Folder()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QLabel* livre = nullptr;
    for (QLabel* l : o.CadreBudget()->findChildren<QLabel*>())
        if (l->text() == "£") livre = l;
    ASSERT_TRUE(livre);
    // In English the pound's caption stands to the left of the budget field.
    EXPECT_LT(livre->x(), o.Budget()->x());
    Capture(*f, "page_options_livres_anglais");

    f->Folder()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    PageConnexions& p = f->Connexions();
    // On the Connections page too, the sign comes before the total.
    EXPECT_LT(p.LabUnite()->x(), p.Total()->x());
    // The month's price reads with the sign first.
    EXPECT_TRUE(p.LabPrevu()->text().startsWith("This month: £0"))
        << p.LabPrevu()->text().toStdString();
}

TEST_F(Fenetre, ScreenshotOfTheDataAllowance) {
    m.Ecrit(kOptions, "ForfaitDonnees", "20");
    m.Ecrit(kOptions, "JourForfaitDonnees", "31");
    m.Ecrit(kOptions, "PrixMoDonnees", "0,05");
    m.Ecrit(kOptions, "ResteDonnees", "3456789012");
    m.Ecrit(kOptions, "RenouvellementDonnees", "vendredi 31 mars 2000");
    Ouvre();
    f->show();
    f->Folder()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    QCoreApplication::processEvents();
    // 3 456 789 012 bytes show as 3,46 Go.
    EXPECT_EQ(f->Options().ResteDonnees()->text(), "3,46 Go");
    QGroupBox* cadre = f->Options().CadreDonnees();
    // Direct children only: their geometry is in the group's coordinates, comparable with its
    // rect().
    for (QWidget* w : cadre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(f.get())) continue;
        EXPECT_TRUE(cadre->rect().contains(w->geometry())) << w->objectName().toStdString();
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
        EXPECT_GE(w->width(), w->sizeHint().width() - 1)
            << w->property("text").toString().toStdString();
    }
    Capture(*f, "horavox_options_forfait_donnees");
}

TEST_F(Fenetre, UnreadableValidityDateOpensTheCalendarOnTheClocksDay) {
    m.Ecrit(kOptions, "OptTarif", "1");
    Ouvre();
    // An invalid date stands for one that did not read.
    c.DValide = QDate(); // none
    f->RafraichitForfait();
    d.reponses = {""};
    DoubleClic(f->Options().DValide());
    ASSERT_EQ(d.appels.size(), 1u);
    // The calendar opens on the fake clock's day; the empty answer cancels, so nothing is marked.
    EXPECT_EQ(d.appels[0].texte, "15/03/2000");
    EXPECT_TRUE(Propre());
}

TEST_F(Fenetre, KeyboardOpensTheEditorOfTheFocusedField) {
    Ouvre();
    // The answers are taken in the order the editors open.
    d.reponses = {"09:30", "1,50"};
    QTest::keyClick(f->Options().HrDeb(), Qt::Key_F2);
    QTest::keyClick(f->Options().Plein(), Qt::Key_Space);
    // Unite has no editor, so only two calls are recorded.
    QTest::keyClick(f->Options().Unite(), Qt::Key_F2); // no editor
    ASSERT_EQ(d.appels.size(), 2u);
    EXPECT_EQ(f->Options().HrDeb()->text(), "09:30");
    EXPECT_EQ(f->Options().Plein()->text(), "1,50");
    EXPECT_TRUE(Marque());
}

// The controls the keyboard can reach that a screen reader could not name.
QStringList SansNom(QWidget* racine) {
    QStringList sansNom;
    // A std::function so the lambda can call itself; the walk goes down the whole accessibility
    // tree from racine.
    std::function<void(QAccessibleInterface*)> visite = [&](QAccessibleInterface* i) {
        if (!i) return;
        if (i->state().focusable && i->text(QAccessible::Name).trimmed().isEmpty()) {
            QObject* o = i->object();
            // Reported as "objectName className", or "?" for an interface without an object.
            sansNom << (o ? o->objectName() + " " + o->metaObject()->className() : "?");
        }
        for (int k = 0; k < i->childCount(); ++k)
            visite(i->child(k));
    };
    visite(QAccessible::queryAccessibleInterface(racine));
    return sansNom;
}

TEST_F(Fenetre, EveryControlTheKeyboardReachesHasAFrenchName) {
    // Option 4 enables every field, so none escapes the check by being disabled.
    m.Ecrit(kOptions, "OptTarif", "4"); // every field editable
    Ouvre();
    f->show();
    // One page at a time: each page is checked while it is the current tab.
    for (int i = 0; i < 4; ++i) {
        f->Folder()->setCurrentIndex(i);
        EXPECT_EQ(SansNom(f.get()).join(", ").toStdString(), "") << "page " << i;
    }
    EXPECT_EQ(f->Options().HReste()->accessibleName(), "Reste du forfait");
    EXPECT_EQ(f->Options().HrDeb()->accessibleName(), "Tarif plein de");
    EXPECT_EQ(f->Options().Unite()->accessibleName(), "Unité monétaire");

    // The three editors, built directly with a value and the window as parent, are checked the
    // same way.
    FaitHeure heure("12:00:00", f.get());
    FaitNombre nombre("0,28", f.get());
    Calendrier calendrier("15/03/2000", f.get());
    for (QWidget* e : std::initializer_list<QWidget*>{&heure, &nombre, &calendrier})
        EXPECT_EQ(SansNom(e).join(", ").toStdString(), "") << e->windowTitle().toStdString();
}

// The names of the widgets that Tab reaches from `depart`, in turn, until it comes back.
QStringList Tabulations(QWidget* depart, int max = 40) {
    // max ends the walk when Tab never comes back to depart.
    QStringList noms;
    depart->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < max; ++i) {
        QWidget* w = QApplication::focusWidget();
        if (!w) break;
        noms << w->objectName();
        QTest::keyClick(w, Qt::Key_Tab);
        // The loop stops as soon as the focus is back on the starting widget, which is therefore
        // listed only once.
        if (QApplication::focusWidget() == depart) break;
    }
    return noms;
}

TEST_F(Fenetre, TabWalksEachPageInReadingOrderThenTheButtons) {
    m.Ecrit(kOptions, "OptTarif", "4");
    Ouvre();
    // Disabled buttons take no focus: marking a change enables Save and Cancel so they appear in
    // the order.
    f->MarqueModifie(true);
    f->show();
    f->activateWindow();
    // Focus only moves inside the active window, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->Folder()->setCurrentIndex(1);
    const QStringList options = Tabulations(f->Options().OptTarif(4));
    const QStringList attendu = {"OptTarif4",
                                 "HrDeb",
                                 "HrFin",
                                 "Plein",
                                 "Demi",
                                 "HReste",
                                 "HForfait",
                                 "DValide",
                                 "Base",
                                 "Unite",
                                 "Monnaie",
                                 "ServeurHeure",
                                 "ServeurHeureControle",
                                 "ForfaitDonnees",
                                 "JourDonnees",
                                 "RecuesSeules",
                                 "PrixMo",
                                 "ResteDonnees",
                                 "Budget",
                                 "JourBudget",
                                 "Cde_Ok",
                                 "Cde_Annuler",
                                 "Cde_Minimise",
                                 "Cde_Quitter"};
    ASSERT_GE(options.size(), attendu.size()) << options.join(' ').toStdString();
    // Only the beginning is compared: past the buttons, Tab may go on to other widgets before
    // coming back.
    EXPECT_EQ(options.mid(0, attendu.size()), attendu) << options.join(' ').toStdString();

    f->Folder()->setCurrentIndex(0);
    const QStringList connexions = Tabulations(f->Connexions().DateDeb());
    EXPECT_EQ(connexions.mid(0, 4), QStringList({"DateDeb", "DateFin", "Cde_Lister", "Liste"}))
        << connexions.join(' ').toStdString();

    f->Folder()->setCurrentIndex(2);
    const QStringList sons = Tabulations(f->Sons().CkDitNbre());
    // Past the test button, Tab leaves the Sons page for the window's buttons.
    EXPECT_EQ(sons.mid(0, 10), QStringList({"CkDitNbre", "NbMinute", "CkDitVolume", "CkDitPrevu",
                                            "CkHeure", "NbConnect", "TestChiffres", "TestUnite",
                                            "Cde_Test_chiffres", "Cde_Ok"}))
        << sons.join(' ').toStdString();
}

TEST(EditeursAuClavier, ArrowsOnAFieldMoveItsValueAndTabGoesLeftToRight) {
    FaitHeure e("19:00:00");
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    // The editor opens with the focus on its confirm button.
    EXPECT_EQ(QApplication::focusWidget(), e.Ok()); // Enter confirms at once
    QTest::keyClick(e.Ok(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e.Annuler());
    QTest::keyClick(e.Annuler(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), e.THeure);
    QTest::keyClick(e.THeure, Qt::Key_Up);
    QTest::keyClick(e.THeure, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), e.TMinute);
    QTest::keyClick(e.TMinute, Qt::Key_PageUp);
    QTest::keyClick(e.TMinute, Qt::Key_Down);
    QTest::keyClick(e.TMinute, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), e.TSecond);
    QTest::keyClick(e.TSecond, Qt::Key_Down); // stops at 0
    QTest::keyClick(e.TSecond, Qt::Key_Return);
    // From 19:00:00: Up raises the hour to 20; PageUp then Down end on 9 minutes, so PageUp adds
    // 10 (0 + 10 − 1); Down on seconds stays at 0; Return confirms 20:09:00.
    EXPECT_EQ(e.Valeur(), "20:09:00");
}

TEST(Polices, GrasEtTaillesDeLaFenetre) {
    QLabel l("x");
    // The window's font sets 8.25 points.
    PoliceFenetre(&l);
    EXPECT_DOUBLE_EQ(l.font().pointSizeF(), 8.25);
    // Gras makes the font bold and sets the size it is given, here 9.75 points.
    Gras(&l, kPointsValeur);
    EXPECT_TRUE(l.font().bold());
    EXPECT_DOUBLE_EQ(l.font().pointSizeF(), 9.75);
    // Normal takes the bold away but leaves the size as it was.
    Normal(&l);
    EXPECT_FALSE(l.font().bold());
    EXPECT_DOUBLE_EQ(l.font().pointSizeF(), 9.75); // the size stays
}

} // namespace
