/*
 * Drives PageSons, the sound tab of the options: its texts and layout, how the three sound options
 * show, hide and grey out widgets, the choice of a sound file and its refusals, the double-click
 * number dialogs, and the number test box with its input rule and spoken output. The fixture wires
 * one Reglages, a Magasin on a temporary ini file, fake dialogs and a FileSons over a fake output
 * into the page. A user change writes Reglages and emits modifie, counted by a spy, while Affiche
 * only shows Reglages. What the page says is read from FileSons::Entrees, where a clip appears
 * with a leading star and a file as its path.
 */
#include "impression.h"
#include "mock/capture.h"
#include "mock/dialogues.h"
#include "mock/langue.h"
#include "mock/sortie_audio.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"
#include "settings/reglages.h"
#include "voice/file_sons.h"
#include "voice/page_sons.h"
#include "voice/test_chiffres.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Members are built in declaration order: the folder before the Magasin that uses its path, the
// page after everything it takes, and the spy after the page.
struct OngletSons : ::testing::Test {
    QTemporaryDir dossier;
    Reglages r;
    Magasin magasin{dossier.filePath("Horavox.ini")};
    FauxDialogues dialogues;
    FausseSortie sortie;
    FileSons sons{sortie};
    PageSons page{r, magasin, dialogues, sons};
    QSignalSpy modifie{&page, &PageSons::modifie};

    OngletSons() {
        // A fixed size and a shown page, so key, mouse and focus events reach the widgets and
        // Capture gets the same frame each run.
        page.resize(420, 400);
        page.show();
    }
    QString Fichier(const QString& nom) {
        // Creates an empty file and returns its path; an existing regular file is all these tests
        // need as a chosen sound.
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        return chemin;
    }
};

TEST_F(OngletSons, DispositionEtTextes) {
    EXPECT_EQ(page.CadreSons()->title(), "Sélection des sons");
    EXPECT_EQ(page.CadreTestChiffres()->title(), "Test chiffres");
    EXPECT_EQ(page.OptSonAlb(0)->text(), "Sons par défaut");
    EXPECT_EQ(page.OptSonAlb(1)->text(), "Son personel");
    EXPECT_EQ(page.OptSonAlb(2)->text(), "Pas de son");
    EXPECT_EQ(page.EtiquetteSonConnexion()->text(), "Son à la connection");
    EXPECT_EQ(page.EtiquetteSonDeconnexion()->text(), "Son à la déconnection");
    EXPECT_EQ(page.CkDitNbre()->text(), "Dire prix et temps de la connection toutes les ");
    EXPECT_EQ(page.CkDitNbre()->toolTip(),
              "Dit à haute voix le prix de la connection si supérieur à 0");
    EXPECT_EQ(page.CkHeure()->text(), "Mise à l'heure (horloge atomique) toutes les");
    EXPECT_EQ(page.CkHeure()->toolTip(), "Règle l'heure de votre système");
    EXPECT_EQ(page.NbMinute()->toolTip(), "Double-clicker pour modifier");
    // The minutes field takes 3 characters and the connections field 2.
    EXPECT_EQ(page.NbMinute()->maxLength(), 3);
    EXPECT_EQ(page.NbConnect()->maxLength(), 2);
    EXPECT_TRUE(page.findChild<QLabel*>("Label11"));
    EXPECT_EQ(page.findChild<QLabel*>("Label12")->text(), "connections");
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(page.ListSounds(i)->count(), 2);
        EXPECT_EQ(page.ListSounds(i)->itemText(0), "CONNECTION_ETABLIE");
        EXPECT_EQ(page.ListSounds(i)->itemText(1), "CONNECTION_TERMINEE");
        EXPECT_TRUE(page.FileSound(i)->isReadOnly());
        EXPECT_EQ(page.BoutonFichier(i)->text(), "...");
        EXPECT_FALSE(page.BoutonEcoute(i)->icon().isNull());
    }
    // By default the connection plays CONNECTION_ETABLIE and the disconnection
    // CONNECTION_TERMINEE.
    EXPECT_EQ(page.ListSounds(0)->currentIndex(), 0);
    EXPECT_EQ(page.ListSounds(1)->currentIndex(), 1);
    EXPECT_EQ(page.TestChiffres()->text(), "0");
    EXPECT_EQ(page.TestChiffres()->alignment() & Qt::AlignRight, Qt::AlignRight);
    // Building the page is no change.
    EXPECT_EQ(modifie.count(), 0);
    Capture(page, "page_sons");
}

// What each sound option shows, enables and greys out.
TEST_F(OngletSons, EtatsDesOptions) {
    // The field and the setting are set by hand, without the dialog, so only the first sound has a
    // file.
    page.FileSound(0)->setText(Fichier("a.wav"));
    r.FileSound[0] = page.FileSound(0)->text();

    // One click both stores option 1 and emits modifie once.
    page.OptSonAlb(1)->click();
    EXPECT_EQ(r.OptSonAlb, 1);
    EXPECT_EQ(modifie.count(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(page.ListSounds(i)->isHidden());
        EXPECT_FALSE(page.FileSound(i)->isHidden());
        EXPECT_FALSE(page.BoutonFichier(i)->isHidden());
        EXPECT_TRUE(page.BoutonFichier(i)->isEnabled());
    }
    EXPECT_TRUE(page.BoutonEcoute(0)->isEnabled());
    // In the personal option, listening needs a file in that slot.
    EXPECT_FALSE(page.BoutonEcoute(1)->isEnabled()); // no file chosen
    Capture(page, "page_sons_personnel");

    page.OptSonAlb(2)->click(); // greyed out, left in view
    EXPECT_FALSE(page.EtiquetteSonConnexion()->isEnabled());
    EXPECT_FALSE(page.EtiquetteSonDeconnexion()->isEnabled());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(page.FileSound(i)->isHidden());
        EXPECT_FALSE(page.FileSound(i)->isEnabled());
        EXPECT_FALSE(page.BoutonFichier(i)->isEnabled());
        EXPECT_FALSE(page.BoutonEcoute(i)->isEnabled());
    }
    Capture(page, "page_sons_pas_de_son");

    // Back to default sounds: lists shown and usable, file fields and their buttons hidden.
    page.OptSonAlb(0)->click();
    EXPECT_TRUE(page.EtiquetteSonConnexion()->isEnabled());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(page.ListSounds(i)->isHidden());
        EXPECT_TRUE(page.ListSounds(i)->isEnabled());
        EXPECT_TRUE(page.FileSound(i)->isHidden());
        EXPECT_TRUE(page.BoutonFichier(i)->isHidden());
        EXPECT_TRUE(page.BoutonEcoute(i)->isEnabled());
    }
    // Three option clicks, three signals.
    EXPECT_EQ(modifie.count(), 3);
}

TEST_F(OngletSons, AfficheReglagesSansMarquerDeChangement) {
    r.OptSonAlb = 2;
    r.ListSounds[0] = 1;
    // -1 leaves the list with no selection, as checked below.
    r.ListSounds[1] = -1;
    r.FileSound[1] = "/x/fin.wav";
    r.CkDitNbre = true;
    r.NbMinute = "5";
    r.NbConnect = "12";
    page.Affiche();
    EXPECT_TRUE(page.OptSonAlb(2)->isChecked());
    EXPECT_EQ(page.ListSounds(0)->currentText(), "CONNECTION_TERMINEE");
    EXPECT_EQ(page.ListSounds(1)->currentIndex(), -1);
    EXPECT_EQ(page.FileSound(1)->text(), "/x/fin.wav");
    EXPECT_FALSE(page.BoutonEcoute(1)->isEnabled()); // no sound: nothing to test
    EXPECT_TRUE(page.CkDitNbre()->isChecked());
    // A setting left false leaves its box unchecked.
    EXPECT_FALSE(page.CkHeure()->isChecked());
    EXPECT_EQ(page.NbMinute()->text(), "5");
    EXPECT_EQ(page.NbConnect()->text(), "12");
    EXPECT_EQ(modifie.count(), 0);
}

TEST_F(OngletSons, ListeEtBoutonsDEcoute) {
    page.ListSounds(0)->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which only a user choice sends, so it is emitted by
    // hand.
    emit page.ListSounds(0)->activated(1);
    EXPECT_EQ(r.ListSounds[0], 1);
    EXPECT_EQ(modifie.count(), 1);

    page.BoutonEcoute(0)->click(); // the unsaved choice is what the test plays
    EXPECT_EQ(sons.Entrees(), QStringList{"*CONNECTION_TERMINEE"});

    page.OptSonAlb(1)->click();
    // In the personal option the chosen file is queued by its path, not as a clip name.
    const QString f = Fichier("debut.wav");
    dialogues.fichierSon = f;
    page.BoutonFichier(0)->click();
    page.BoutonEcoute(0)->click();
    EXPECT_EQ(sons.Entrees().last(), f);
}

TEST_F(OngletSons, ChoixDuFichier) {
    page.OptSonAlb(1)->click();
    modifie.clear();
    // The folder the dialog opens in comes from Sons/OldRep in the store.
    magasin.Ecrit("Sons", "OldRep", "/anciens/sons");
    const QString f = Fichier("fin.wav");
    dialogues.fichierSon = f;
    page.BoutonFichier(1)->click();
    EXPECT_EQ(dialogues.Textes("OuvreFichierSon").last(), "/anciens/sons");
    EXPECT_EQ(page.FileSound(1)->text(), f);
    EXPECT_EQ(r.FileSound[1], f);
    EXPECT_TRUE(page.BoutonEcoute(1)->isEnabled());
    EXPECT_EQ(modifie.count(), 1);
    // The new folder is written to the store at once, without SauveIni, as an absolute path.
    EXPECT_EQ(magasin.Lit("Sons", "OldRep"), QDir(dossier.path()).absolutePath()); // at once

    // Cancelled: nothing changes, except a file that has gone since.
    dialogues.fichierSon.clear();
    page.BoutonFichier(1)->click();
    EXPECT_EQ(page.FileSound(1)->text(), f);
    // Once the file is gone, a cancelled choice clears the field and the setting and disables
    // listening.
    QFile::remove(f);
    page.BoutonFichier(1)->click();
    EXPECT_EQ(page.FileSound(1)->text(), "");
    EXPECT_EQ(r.FileSound[1], "");
    EXPECT_FALSE(page.BoutonEcoute(1)->isEnabled());
    // A cancel leaves the stored folder as it was.
    EXPECT_EQ(magasin.Lit("Sons", "OldRep"), QDir(dossier.path()).absolutePath());
}

// A FIFO or a folder chosen as a sound would never be heard: refused with a French warning,
// the sound chosen before stays.
TEST_F(OngletSons, ChoixDUnFichierQuiNEnEstPasUn) {
    page.OptSonAlb(1)->click();
    // A good file is chosen first, so there is something the refusals must keep.
    const QString bon = Fichier("debut.wav");
    dialogues.fichierSon = bon;
    page.BoutonFichier(0)->click();
    const QString fifo = dossier.filePath("tube.wav");
    // mkfifo returns 0 on success; otherwise there is nothing to test and the test stops.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // A FIFO and the temporary folder itself.
    for (const QString& mauvais : {fifo, dossier.path()}) {
        SCOPED_TRACE(mauvais.toStdString());
        // Calls and signals are cleared each round, so exactly one warning and no change are
        // counted for each refusal.
        dialogues.appels.clear();
        modifie.clear();
        dialogues.fichierSon = mauvais;
        page.BoutonFichier(0)->click();
        ASSERT_EQ(dialogues.Compte("Avertissement"), 1);
        EXPECT_TRUE(dialogues.Textes("Avertissement")[0].contains("n'est pas un fichier son"));
        EXPECT_EQ(page.FileSound(0)->text(), bon);
        EXPECT_EQ(r.FileSound[0], bon);
        EXPECT_EQ(modifie.count(), 0);
    }
}

TEST_F(OngletSons, DossierParDefautDuChoix) {
    // With no stored folder, the dialog starts in Horavox under XDG_DATA_HOME; the variable is put
    // back right after the click.
    const QByteArray avant = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dossier.path().toUtf8());
    page.BoutonFichier(0)->click();
    qputenv("XDG_DATA_HOME", avant);
    EXPECT_EQ(dialogues.Textes("OuvreFichierSon").last(), dossier.filePath("Horavox"));
}

TEST_F(OngletSons, NombresParDoubleClic) {
    r.NbMinute = "10";
    page.Affiche();
    // No answer means the dialog was cancelled: field, setting and signal count stay as they were.
    dialogues.reponses = {}; // cancelled
    QTest::mouseDClick(page.NbMinute(), Qt::LeftButton);
    // The dialog is offered the field's current text.
    EXPECT_EQ(dialogues.Textes("FaitNombre"), QStringList{"10"});
    EXPECT_EQ(page.NbMinute()->text(), "10");
    EXPECT_EQ(modifie.count(), 0);

    dialogues.reponses = {"5"};
    QTest::mouseDClick(page.NbMinute(), Qt::LeftButton);
    EXPECT_EQ(r.NbMinute, "5");
    // A number above zero checks the announcement box; "0" unchecks it.
    EXPECT_TRUE(r.CkDitNbre);
    EXPECT_TRUE(page.CkDitNbre()->isChecked());
    dialogues.reponses = {"0"};
    QTest::mouseDClick(page.NbMinute(), Qt::LeftButton);
    EXPECT_EQ(page.NbMinute()->text(), "0");
    EXPECT_FALSE(r.CkDitNbre);

    dialogues.reponses = {"3"};
    QTest::mouseDClick(page.NbConnect(), Qt::LeftButton);
    EXPECT_EQ(r.NbConnect, "3");
    // A connections count checks the clock box in the same way.
    EXPECT_TRUE(r.CkHeure);
    // Only a lower bound is checked on the signal count here.
    EXPECT_GE(modifie.count(), 3);

    modifie.clear();
    page.CkHeure()->click();
    EXPECT_FALSE(r.CkHeure);
    EXPECT_EQ(modifie.count(), 1);
}

TEST_F(OngletSons, SaisieDuTestChiffres) {
    page.TestChiffres()->setFocus();
    // The cursor goes after the leading 0, so the 7 typed replaces it.
    page.TestChiffres()->setCursorPosition(1);
    QTest::keyClicks(page.TestChiffres(), "7");
    EXPECT_EQ(page.TestChiffres()->text(), "7"); // 0 then 7 gives 7
    QTest::keyClicks(page.TestChiffres(), "a234567890");
    // The letter is refused, and the digits stop at seven.
    EXPECT_EQ(page.TestChiffres()->text(), "7234567"); // letters and an eighth digit refused
    QTest::keyClicks(page.TestChiffres(), ".509");
    // The dot is taken as the comma; 5 and 0 go in and the 9 is refused as a third decimal.
    EXPECT_EQ(page.TestChiffres()->text(), "7234567,50");
    QTest::keyClick(page.TestChiffres(), Qt::Key_Backspace);
    EXPECT_EQ(page.TestChiffres()->text(), "7234567,5");

    page.TestChiffres()->selectAll();
    QTest::keyClicks(page.TestChiffres(), "0");
    QTest::keyClicks(page.TestChiffres(), "0");
    // With everything selected, 0 replaces the text and a second 0 after it is refused, so no
    // "00".
    EXPECT_EQ(page.TestChiffres()->text(), "0");
    QTest::keyClicks(page.TestChiffres(), ",");
    EXPECT_EQ(page.TestChiffres()->text(), "0,");

    QApplication::clipboard()->setText("123");
    QTest::keyClick(page.TestChiffres(), Qt::Key_V, Qt::ControlModifier);
    // The paste would give "0,123", three decimals, so it is refused whole.
    EXPECT_EQ(page.TestChiffres()->text(), "0,");
}

// What the middle button does on a desktop that keeps a selection: the selection's text
// goes in at the pointer. Where the platform keeps none, QLineEdit's own insert() is what
// that click calls.
void CollageBoutonDuMilieu(QLineEdit* champ, const QString& texte) {
    QClipboard* presse = QApplication::clipboard();
    // Only a platform with a selection clipboard has the middle-button paste to reproduce.
    if (presse->supportsSelection()) {
        presse->setText(texte, QClipboard::Selection);
        // The text goes in where the click lands, at the middle of the field.
        QTest::mouseClick(champ, Qt::MiddleButton, {}, champ->rect().center());
    } else {
        champ->insert(texte);
    }
}

// TexteTestChiffresValide with ',' as separator: at most 7 integer digits, one comma, at most 2
// decimals. Empty, ",5" and "12," are valid; a dot, a sign, a space and non-ASCII digits are not.
TEST(RegleTestChiffres, SeptChiffresUneVirguleDeuxDecimales) {
    const struct {
        const char* texte;
        bool valide;
    } cas[] = {{"", true},           {"0", true},          {"1234567", true},
               {"1234567,89", true}, {",5", true},         {"12,", true},
               {"12345678", false},  {"123456789", false}, {"1234567,891", false},
               {"1,2,3", false},     {"12.5", false},      {"-1", false},
               {"1 234", false},     {"١٢", false}};
    // fromUtf8 for the non-ASCII digits.
    for (const auto& c : cas)
        EXPECT_EQ(TexteTestChiffresValide(QString::fromUtf8(c.texte), ','), c.valide) << c.texte;
}

// Every route by which a text could reach the box; none leaves more than 7 integer
// digits or 2 decimals, and a refused change leaves the box as it was.
TEST_F(OngletSons, TestChiffresRefuseUnTexteTropLongParToutChemin) {
    // Each route starts from "1234567,89", the most the rule allows, so any gesture that adds a
    // digit or removes the comma would break the rule.
    QLineEdit* t = page.TestChiffres();
    t->setFocus();
    const struct {
        const char* route;
        std::function<void()> geste;
    } routes[] = {
        {"retour arrière derrière la virgule",
         [&] {
             // Just after the comma: backspace would join the groups into nine integer digits.
             t->setCursorPosition(8);
             QTest::keyClick(t, Qt::Key_Backspace);
         }},
        {"suppression devant la virgule",
         [&] {
             // Just before the comma: Delete would join them the same way.
             t->setCursorPosition(7);
             QTest::keyClick(t, Qt::Key_Delete);
         }},
        {"virgule sélectionnée puis effacée",
         [&] {
             t->setSelection(7, 1);
             QTest::keyClick(t, Qt::Key_Backspace);
         }},
        {"virgule coupée",
         [&] {
             t->setSelection(7, 1);
             // Ctrl+X cuts the selected comma, another way of removing it.
             QTest::keyClick(t, Qt::Key_X, Qt::ControlModifier);
         }},
        {"huitième chiffre tapé",
         [&] {
             // A digit in front would make eight integer digits.
             t->setCursorPosition(0);
             QTest::keyClicks(t, "9");
         }},
        {"troisième décimale tapée",
         [&] {
             // end(false) moves to the end without selecting, so the 9 would be a third decimal.
             t->end(false);
             QTest::keyClicks(t, "9");
         }},
        {"collage du bouton du milieu",
         [&] {
             t->setCursorPosition(0);
             CollageBoutonDuMilieu(t, "12");
         }},
        {"texte posé d'un collage", [&] { t->setText("123456789"); }},
        {"texte posé avec un point", [&] { t->setText("12.5"); }},
    };
    for (const auto& r : routes) {
        // Reset before each route, so no route depends on the one before.
        t->setText("1234567,89");
        r.geste();
        EXPECT_EQ(t->text(), "1234567,89") << r.route;
    }

    // What fits still goes in by the middle button, and the leading zero still goes.
    t->setText("0");
    // "0" then "45" gives "45", the leading zero replaced; "678" gives five digits; "999" would
    // give eight and is refused.
    t->end(false);
    CollageBoutonDuMilieu(t, "45");
    EXPECT_EQ(t->text(), "45");
    CollageBoutonDuMilieu(t, "678");
    EXPECT_EQ(t->text(), "45678");
    CollageBoutonDuMilieu(t, "999");
    EXPECT_EQ(t->text(), "45678");
}

TEST_F(OngletSons, BoutonDuTestChiffres) {
    page.TestChiffres()->setText("12,5");
    // The press rewrites the box as a price with two decimals, selects it and speaks it in francs
    // by default.
    page.BoutonDitNombre()->click();
    EXPECT_EQ(page.TestChiffres()->text(), "12,50");
    EXPECT_EQ(page.TestChiffres()->selectedText(), "12,50");
    EXPECT_EQ(sons.Entrees(), (QStringList{"*12", "*FRANCS", "*50"}));

    page.TestChiffres()->setText("");
    page.BoutonDitNombre()->click();
    EXPECT_EQ(page.TestChiffres()->text(), "0,00");
    // mid(3) skips the three clips of the first press; the empty box is said as 0,00.
    EXPECT_EQ(sons.Entrees().mid(3), (QStringList{"*00", "*FRANCS"}));
}

// The box says what the meter will say: the unit of the working options, read at each test.
TEST_F(OngletSons, TestChiffresDansLUniteMonetaire) {
    // The unit is read from Reglages at each press; " EUR " with its spaces still gives euros:
    // 2000000 is said as 02 1000000 DEUROS.
    r.Unite = " EUR ";
    page.TestChiffres()->setText("2000000");
    page.BoutonDitNombre()->click();
    EXPECT_EQ(sons.Entrees(), (QStringList{"*02", "*1000000", "*DEUROS"}));
    page.TestChiffres()->setText("1,5");
    page.BoutonDitNombre()->click();
    EXPECT_EQ(sons.Entrees().mid(3), (QStringList{"*01", "*EUROS", "*50"}));
    r.Unite = "FF";
    // No retyping: the box still holds "1,50" from the press before, now said in francs.
    page.BoutonDitNombre()->click();
    EXPECT_EQ(sons.Entrees().mid(6), (QStringList{"*01", "*FRANCS", "*50"}));
}

// "Dire aussi le volume" and "Dire le prévu du mois": off by default, written to their keys
// of [Sons] and read back.
TEST_F(OngletSons, CasesDesAnnoncesEnregistreesEtRelues) {
    const struct {
        // Member pointers to the page's box getter and the Reglages field, so one loop checks both
        // boxes.
        QCheckBox* (PageSons::*cases)() const;
        bool Reglages::*reglage;
        const char* texte;
        const char* cle;
    } cas[] = {
        {&PageSons::CkDitVolume, &Reglages::CkDitVolume, "Dire aussi le volume", "CkDitVolume"},
        {&PageSons::CkDitPrevu, &Reglages::CkDitPrevu, "Dire le prévu du mois", "CkDitPrevu"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cle);
        QCheckBox* boite = (page.*c.cases)();
        modifie.clear();
        EXPECT_EQ(boite->text(), c.texte);
        EXPECT_EQ(boite->objectName(), c.cle);
        EXPECT_FALSE(boite->isChecked());
        boite->click();
        EXPECT_TRUE(r.*c.reglage);
        EXPECT_EQ(modifie.count(), 1);
        // SauveIni writes the ini file, and a second Magasin on the same path reads back "1" from
        // it.
        ASSERT_TRUE(SauveIni(magasin, r, EtatComptage{}));
        EXPECT_EQ(Magasin(dossier.filePath("Horavox.ini")).Lit("Sons", c.cle), "1");

        for (const bool coche : {true, false}) {
            magasin.Ecrit("Sons", c.cle, coche ? "1" : "0");
            Reglages relu;
            EtatComptage comptage;
            // LitIni reads the key into a fresh Reglages, given a fixed date.
            LitIni(Magasin(dossier.filePath("Horavox.ini")), relu, comptage, QDate(2000, 3, 15));
            EXPECT_EQ(relu.*c.reglage, coche);
            // The read settings go into r so Affiche shows them and the box follows the key.
            r = relu;
            page.Affiche();
            EXPECT_EQ(boite->isChecked(), coche);
        }
        EXPECT_EQ(modifie.count(), 1); // showing the options is no change
    }
}

// The box says the number typed as a volume in the unit chosen, as the meter says one.
TEST_F(OngletSons, TestChiffresEnVolume) {
    QComboBox* unite = page.UniteTestChiffres();
    // Five units, with the price first and selected.
    ASSERT_EQ(unite->count(), 5);
    EXPECT_EQ(unite->currentText(), "prix");
    struct Cas {
        const char* texte;
        const char* unite;
        QStringList clips;
    };
    // 1500 Mo is said as 1,5 Go, and decimals are said one digit after VIRGULE; 1,2 and 1,5 Go
    // take GIGAOCTET, and an empty box in ko is said as zero OCTET.
    const Cas cas[] = {
        {"120", "Mo", {"*100", "*20", "*MEGAOCTETS"}},
        {"1,2", "Go", {"*01", "*VIRGULE", "*02", "*GIGAOCTET"}},
        {"1500", "Mo", {"*01", "*VIRGULE", "*05", "*GIGAOCTET"}}, // shown as 1,5 Go
        {"21", "octets", {"*20", "*ET1", "*OCTETS"}},
        {"", "ko", {"*00", "*OCTET"}},
    };
    for (const Cas& c : cas) {
        page.TestChiffres()->setText(c.texte);
        unite->setCurrentText(c.unite);
        // The count before the press, so only this press's clips are compared.
        const qsizetype avant = sons.Entrees().size();
        page.BoutonDitNombre()->click();
        EXPECT_EQ(sons.Entrees().mid(avant), c.clips) << c.texte << " " << c.unite;
        EXPECT_EQ(page.TestChiffres()->text(), c.texte); // not rewritten as a price
    }
    unite->setCurrentText("prix");
    page.TestChiffres()->setText("3");
    page.BoutonDitNombre()->click();
    // Back to a price: 3 is said in francs, the last two entries.
    EXPECT_EQ(sons.Entrees().mid(sons.Entrees().size() - 2), (QStringList{"*03", "*FRANCS"}));
    EXPECT_EQ(modifie.count(), 0); // a test changes no option
}

// In English: the page's texts, tooltips and the names a screen reader gives; the number test
// speaks English, as a price in the money of the options and as a volume.
struct OngletSonsAnglais : OngletSons {
    // Declared before anglaise, so English is installed when that page is built; the base
    // fixture's page was built earlier in French.
    const LangueDuTest anglais; // before the page is built
    PageSons anglaise{r, magasin, dialogues, sons};
};

TEST_F(OngletSonsAnglais, TextesNomsAccessiblesEtTestDesChiffres) {
    // If English cannot be installed, the rest is meaningless and the test stops.
    ASSERT_TRUE(anglais.Installee());
    PageSons& p = anglaise;
    p.resize(420, 400);
    p.show();
    EXPECT_EQ(p.CadreSons()->title(), "Sound selection");
    EXPECT_EQ(p.CadreTestChiffres()->title(), "Number test");
    EXPECT_EQ(QStringList({p.OptSonAlb(0)->text(), p.OptSonAlb(1)->text(), p.OptSonAlb(2)->text()}),
              QStringList({"Default sounds", "Own sound", "No sound"}));
    EXPECT_EQ(p.EtiquetteSonConnexion()->text(), "Sound on connecting");
    EXPECT_EQ(p.EtiquetteSonDeconnexion()->text(), "Sound on disconnecting");
    EXPECT_EQ(p.CkDitNbre()->text(), "Say the connection's price and time every ");
    EXPECT_EQ(p.CkDitNbre()->toolTip(), "Says the connection's price aloud when above 0");
    EXPECT_EQ(p.CkDitVolume()->text(), "Say the volume too");
    EXPECT_EQ(p.CkDitPrevu()->text(), "Say the month's estimate");
    EXPECT_EQ(p.CkHeure()->text(), "Set the clock (atomic clock) every");
    EXPECT_EQ(p.CkHeure()->toolTip(), "Sets your system's clock");
    EXPECT_EQ(p.NbMinute()->toolTip(), "Double-click to change");
    EXPECT_EQ(p.findChild<QLabel*>("Label11")->text(), "minutes");
    EXPECT_EQ(p.findChild<QLabel*>("Label12")->text(), "connections");
    EXPECT_EQ(p.UniteTestChiffres()->toolTip(), "Say the number as a price or as a volume");
    QStringList unites;
    for (int i = 0; i < p.UniteTestChiffres()->count(); ++i)
        unites << p.UniteTestChiffres()->itemText(i);
    EXPECT_EQ(unites, QStringList({"price", "bytes", "kB", "MB", "GB"}));
    // Clip names are not translated.
    EXPECT_EQ(p.ListSounds(0)->itemText(0), "CONNECTION_ETABLIE"); // clip names stay
    // Each widget with the name a screen reader must give; for the second list, its popup view
    // carries the name.
    const std::pair<QWidget*, const char*> noms[] = {
        {p.ListSounds(0), "Sound on connecting"},
        {p.ListSounds(1)->view(), "Sound on disconnecting"},
        {p.FileSound(0), "File of the sound on connecting"},
        {p.BoutonFichier(1), "Choose the file of the sound on disconnecting"},
        {p.BoutonEcoute(0), "Listen to the sound on connecting"},
        {p.NbMinute(), "Minutes between two announcements"},
        {p.NbConnect(), "Connections between two clock settings"},
        {p.TestChiffres(), "Number test"},
        {p.BoutonDitNombre(), "Say the number"},
        {p.UniteTestChiffres(), "Unit of the number said"},
    };
    for (const auto& [w, nom] : noms)
        EXPECT_EQ(w->accessibleName(), nom) << w->objectName().toStdString();
    Capture(p, "page_sons_anglais");

    // The number test, as a price of the options' money then as a volume: English clips.
    r.Unite = "FF";
    // Francs in English: 12,5 is rewritten as 12,50 and said with AND and CENTIMES.
    p.TestChiffres()->setText("12,5");
    p.BoutonDitNombre()->click();
    EXPECT_EQ(p.TestChiffres()->text(), "12,50");
    EXPECT_EQ(sons.Entrees(),
              (QStringList{"*EN_12", "*EN_FRANCS", "*EN_AND", "*EN_50", "*EN_CENTIMES"}));
    r.Unite = "£";
    // With pounds, one of each unit is singular: POUND and PENNY.
    p.TestChiffres()->setText("1,01");
    p.BoutonDitNombre()->click();
    EXPECT_EQ(sons.Entrees().mid(5),
              (QStringList{"*EN_1", "*EN_POUND", "*EN_AND", "*EN_1", "*EN_PENNY"}));
    p.TestChiffres()->setText("120");
    // Index 3 is MB; 120 is said with the British AND after the hundred.
    p.UniteTestChiffres()->setCurrentIndex(3); // MB
    p.BoutonDitNombre()->click();
    EXPECT_EQ(sons.Entrees().mid(10),
              (QStringList{"*EN_1", "*EN_HUNDRED", "*EN_AND", "*EN_20", "*EN_MEGABYTES"}));

    // A folder chosen as a sound: refused in English.
    p.OptSonAlb(1)->click();
    // The folder itself chosen as a sound, to be refused with the English warning.
    dialogues.fichierSon = dossier.path();
    p.BoutonFichier(0)->click();
    EXPECT_EQ(
        dialogues.Textes("Avertissement", true),
        QStringList({"Sounds|“" + dossier.path() + "” is not a sound file: choose a .wav file."}));
}

} // namespace
