#include "core/etat.h"
#include "fenetre_menu.h"
#include "mock/langue.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/reglages.h"
#include "ui/dialogues_qt.h"
#include "ui/entree_notification.h"
#include "ui/horavox.h"
#include "ui/lancement_session.h"
#include "ui/menu_icone.h"
#include "ui/porte_image.h"
#include "voice/file_sons.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Icone : public ::testing::Test, protected FenetreEtMenu {
  protected:
    // The keys the menu believes held: SetUp hands MenuIcone a function that reads this field, so
    // a test sets it before a gesture instead of pressing keys.
    Qt::KeyboardModifiers touches = Qt::NoModifier;

    void SetUp() override {
        menu.DefinitTouches([this] { return touches; });
        // The folder where the menu looks for the companion program "ruzu", which the tests below
        // write there.
        menu.DefinitDossier(dir.path());
    }
    // Closes any picture window left open so that no test inherits one.
    void TearDown() override { menu.FermeImage(); }

    // Opens the menu with a right-button release and runs `pendant` while it is open;
    // `choix` (or none) is then chosen.
    void OuvreMenu(std::function<void(QMenu*)> pendant, QAction* choix = nullptr) {
        // The callback runs once the popup is shown; it checks that the popup is the icon menu,
        // then picks choix with Return, or closes the menu.
        SurModal([=, this](QWidget* w) {
            auto* popup = qobject_cast<QMenu*>(w);
            ASSERT_EQ(popup, menu.mnuIcone());
            pendant(popup);
            if (choix) {
                popup->setActiveAction(choix);
                QTest::keyClick(popup, Qt::Key_Return);
            } else {
                popup->close();
            }
        });
        menu.Evenement(GesteIcone::BoutonDroitRelache);
        // Once Evenement returns, the menu has closed and the icon no longer counts as busy.
        EXPECT_FALSE(menu.IconeOccupee());
    }

    QImage Montree() const {
        // An empty QImage when no picture window exists.
        return menu.Image() ? menu.Image()->AffImage->pixmap().toImage() : QImage();
    }
};

TEST_F(Icone, MenuEntriesInOrder) {
    QStringList textes;
    for (QAction* a : menu.mnuIcone()->actions())
        textes << (a->isSeparator() ? "-" : a->text());
    // Separators appear as "-" in the list.
    EXPECT_EQ(textes,
              QStringList({"&Connections...", "&Options...", "&Sons...", "Fé&riés...",
                           "&Fermer ce menu", "-", "&Dire la somme actuelle",
                           "&Mettre à l'heure maintenant...", "Lancer à l'&ouverture de session",
                           "-", "&A propos de...", "-", "&Quitter..."}));
    EXPECT_EQ(menu.mnuIcone()->objectName(), "MenuIcone");
}

// A menu made while English is in force: its entries, with a mnemonic of their own each,
// and the about text in English.
TEST(MenuAnglais, EntriesAndAboutInEnglish) {
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    EtatConnexion e;
    FauxDialogues d;
    MenuIcone menu{[](int) {}, e, d};
    QStringList textes;
    QSet<QChar> lettres;
    for (QAction* a : menu.mnuIcone()->actions()) {
        textes << (a->isSeparator() ? "-" : a->text());
        // Entries without "&" have no mnemonic to check.
        const qsizetype i = a->text().indexOf('&');
        if (i < 0) continue;
        // The letter after "&" is lowercased, so "&Q" and "&q" clash.
        const QChar lettre = a->text()[i + 1].toLower();
        EXPECT_FALSE(lettres.contains(lettre)) << a->text().toStdString();
        lettres.insert(lettre);
    }
    EXPECT_EQ(textes, QStringList({"&Connections...", "&Options...", "&Sounds...", "&Holidays...",
                                   "Close this m&enu", "-", "Say the current &amount",
                                   "Set the clock &now...", "Start at &login", "-", "A&bout...",
                                   "-", "&Quit..."}));
    const QString apropos = TexteAPropos();
    // The about text follows the language that was in force when it was made, with the version at
    // its end after ten spaces.
    EXPECT_TRUE(apropos.startsWith("\nTo uninstall Horavox, use the package manager"))
        << apropos.toStdString();
    EXPECT_TRUE(apropos.endsWith(QString(10, ' ') + "Version: 1.2.0")) << apropos.toStdString();
}

TEST_F(Icone, SumEntryFollowsTheLinkAndPagesLockDuringAConnection) {
    // Disconnected: the sum is greyed and all four pages are open.
    OuvreMenu([&](QMenu*) {
        EXPECT_FALSE(menu.mnuDitSomme()->isEnabled());
        for (int page = 0; page < 4; ++page)
            EXPECT_TRUE(menu.mnuAfficher(page)->isEnabled()) << page;
    });

    e.Connecte = true;
    // Connected with the pages locked: the sum is enabled, pages 1 and 2 are greyed, and pages 0
    // and 3 stay open.
    menu.VerrouillePages(true);
    OuvreMenu([&](QMenu* popup) {
        EXPECT_TRUE(menu.mnuDitSomme()->isEnabled());
        EXPECT_TRUE(menu.mnuAfficher(0)->isEnabled());
        EXPECT_FALSE(menu.mnuAfficher(1)->isEnabled());
        EXPECT_FALSE(menu.mnuAfficher(2)->isEnabled());
        EXPECT_TRUE(menu.mnuAfficher(3)->isEnabled());
        Capture(*popup, "menu_icone_connecte");
    });

    // The link dropped: the sum is greyed even though a connection was metered.
    e.Connecte = false;
    e.EnConnexion = true;
    OuvreMenu([&](QMenu*) { EXPECT_FALSE(menu.mnuDitSomme()->isEnabled()); });
    // Unlocking opens pages 1 and 2 again.
    menu.VerrouillePages(false);
    EXPECT_TRUE(menu.mnuAfficher(1)->isEnabled() && menu.mnuAfficher(2)->isEnabled());
}

TEST_F(Icone, EntriesDoTheirActions) {
    int somme = 0, heure = 0, quitter = 0;
    QObject::connect(&menu, &MenuIcone::ditSomme, [&] { ++somme; });
    QObject::connect(&menu, &MenuIcone::metHeure, [&] { ++heure; });
    QObject::connect(&menu, &MenuIcone::quitter, [&] { ++quitter; });

    // Page 3 shows the window on tab 3; "&Fermer ce menu" does nothing beyond closing; the clock
    // and quit entries emit metHeure and quitter once; the sum entry, with a link, emits ditSomme.
    OuvreMenu([](QMenu*) {}, menu.mnuAfficher(3));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Folder()->currentIndex(), 3);
    f.hide();
    OuvreMenu([](QMenu*) {}, menu.mnuFermer());
    OuvreMenu([](QMenu*) {}, menu.mnuMetHeure());
    OuvreMenu([](QMenu*) {}, menu.mnuQuitter());
    e.Connecte = true;
    OuvreMenu([](QMenu*) {}, menu.mnuDitSomme());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(somme, 1);
    EXPECT_EQ(heure, 1);
    EXPECT_EQ(quitter, 1);
    // Quitting only emits the signal: the menu shows no dialog of its own.
    EXPECT_TRUE(d.appels.empty());
}

TEST_F(Icone, SecondRightClickWhileTheMenuIsOpenIsDropped) {
    int ouvertures = 0;
    QObject::connect(menu.mnuIcone(), &QMenu::aboutToShow, [&] { ++ouvertures; });
    // Both gestures arrive while the menu is open and busy; they are dropped, so the menu opens
    // once and the window stays hidden.
    OuvreMenu([&](QMenu*) {
        EXPECT_TRUE(menu.IconeOccupee());
        menu.Evenement(GesteIcone::BoutonDroitRelache);
        menu.Evenement(GesteIcone::DoubleClicGauche);
    });
    EXPECT_EQ(ouvertures, 1);
    EXPECT_FALSE(f.isVisible());
}

// Where no notification area exists, the stand-in window delivers the left double-click
// and the right-button release, and no other mouse action.
TEST_F(Icone, StandInDeliversOnlyTheTwoGestures) {
    EntreeNotification entree(QDBusConnection(QString()), nullptr); // no bus, no tray
    Relie(entree, menu);
    QSignalSpy gestes(&entree, &EntreeNotification::evenement);
    entree.Ajoute(IconeEtat("TELROUGERAC"), "En attente de connection");
    ASSERT_EQ(entree.Genre(), EntreeNotification::Zone::Remplacant);
    QWidget* w = entree.Remplacant();
    ASSERT_NE(w, nullptr);

    struct Cas {
        const char* nom;
        std::function<void()> geste;
    };
    // None of these reaches the menu: no signal, no window, no popup, no busy icon.
    const Cas autres[] = {
        {"left click", [w] { QTest::mouseClick(w, Qt::LeftButton); }},
        {"middle click", [w] { QTest::mouseClick(w, Qt::MiddleButton); }},
        {"middle double-click", [w] { QTest::mouseDClick(w, Qt::MiddleButton); }},
        {"right press", [w] { QTest::mousePress(w, Qt::RightButton); }},
    };
    for (const Cas& c : autres) {
        c.geste();
        EXPECT_EQ(gestes.count(), 0) << c.nom;
        EXPECT_FALSE(f.isVisible()) << c.nom;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << c.nom;
        EXPECT_FALSE(menu.IconeOccupee()) << c.nom;
    }

    QWidget* ouvert = nullptr;
    SurModal([&](QWidget* popup) {
        ouvert = popup;
        popup->close();
    });
    // Only the release of the right button opens the menu, and the signal carries
    // BoutonDroitRelache.
    QTest::mouseRelease(w, Qt::RightButton);
    EXPECT_EQ(ouvert, menu.mnuIcone());
    ASSERT_EQ(gestes.count(), 1);
    EXPECT_EQ(gestes.at(0).at(0).value<GesteIcone>(), GesteIcone::BoutonDroitRelache);

    // The left double-click shows the window on page 0 even though tab 2 was current.
    f.Folder()->setCurrentIndex(2);
    QTest::mouseDClick(w, Qt::LeftButton);
    ASSERT_EQ(gestes.count(), 2);
    EXPECT_EQ(gestes.at(1).at(0).value<GesteIcone>(), GesteIcone::DoubleClicGauche);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Folder()->currentIndex(), 0);
}

TEST_F(Icone, PlainDoubleClickOpensTheConnectionsPage) {
    f.Folder()->setCurrentIndex(2);
    menu.Evenement(GesteIcone::DoubleClicGauche);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Folder()->currentIndex(), 0);
}

// One double-click with keys held: what it shows, and EtatImage after it.
struct Pas {
    Qt::KeyboardModifiers touches;
    const char* image; // picture shown, "" for none, "fenetre" for the main window
    int etat;
};
struct Sequence {
    const char* nom;
    std::vector<Pas> pas;
};
// Lets gtest print a sequence by its name.
void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.nom;
}

constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Alt = Qt::AltModifier;

class Combinaisons : public Icone, public ::testing::WithParamInterface<Sequence> {};

TEST_P(Combinaisons, KeysAndPictureSequence) {
    for (const Pas& p : GetParam().pas) {
        // Each step starts afresh: window hidden, picture closed and the deferred deletion flushed
        // so that the old PorteImage is gone.
        f.hide();
        menu.FermeImage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        touches = p.touches;
        menu.Evenement(GesteIcone::DoubleClicGauche);
        const QString attendu = p.image;
        EXPECT_EQ(f.isVisible(), attendu == "fenetre") << p.image;
        // "" and "fenetre" both mean that no picture is showing.
        if (attendu.isEmpty() || attendu == "fenetre")
            EXPECT_TRUE(menu.Image() == nullptr || !menu.Image()->isVisible());
        else
            EXPECT_EQ(Montree(), ImageRessource(attendu).toImage()) << p.image;
        EXPECT_EQ(menu.EtatImage(), p.etat);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Icone, Combinaisons,
    ::testing::Values(
        Sequence{"EmailThenZeli2", {{Shift | Ctrl, "EMAIL", 1}, {Shift | Alt, "ZELI2", 2}}},
        Sequence{"ShiftAltAloneOpensTheWindow", {{Shift | Alt, "fenetre", 0}}},
        Sequence{
            "ShiftAltTwice",
            {{Shift | Ctrl, "EMAIL", 1}, {Shift | Alt, "ZELI2", 2}, {Shift | Alt, "fenetre", 0}}},
        Sequence{"PlainClickBreaksTheSequence",
                 {{Shift | Ctrl, "EMAIL", 1},
                  {Qt::NoModifier, "fenetre", 0},
                  {Shift | Alt, "fenetre", 0}}},
        Sequence{"ShiftAloneWithoutCompanion", {{Shift | Ctrl, "EMAIL", 1}, {Shift, "", 0}}},
        Sequence{"AllThreeKeysArePlain", {{Shift | Ctrl | Alt, "fenetre", 0}}},
        Sequence{"CtrlOrAltWithoutShiftArePlain",
                 {{Ctrl, "fenetre", 0}, {Alt, "fenetre", 0}, {Ctrl | Alt, "fenetre", 0}}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Icone, PictureWindowFitsItsPictureAndClosesOnAMove) {
    touches = Shift | Ctrl;
    menu.Evenement(GesteIcone::DoubleClicGauche);
    QPointer<PorteImage> porte = menu.Image();
    ASSERT_TRUE(porte);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(porte.data()));
    // The picture window is frameless, exactly the picture's size, with the label at its origin.
    EXPECT_TRUE(porte->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(porte->size(), ImageRessource("EMAIL").size());
    EXPECT_EQ(porte->AffImage->pos(), QPoint(0, 0));
    Capture(*porte, "porte_image_email");

    // A move with Shift+Ctrl shows "ZELI" and resets the sequence.
    QTest::mouseMove(porte->AffImage, QPoint(10, 10));
    EXPECT_TRUE(porte->isVisible());
    EXPECT_EQ(Montree(), ImageRessource("ZELI").toImage());
    EXPECT_EQ(porte->size(), ImageRessource("ZELI").size());
    EXPECT_EQ(menu.EtatImage(), 0);
    Capture(*porte, "porte_image_zeli");

    // Any other move closes it.
    touches = Shift;
    // A move with any other keys hides the window; the window is deleted later, so the QPointer
    // goes null only after the deferred deletions are flushed.
    QTest::mouseMove(porte->AffImage, QPoint(20, 20));
    EXPECT_FALSE(porte->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(porte.isNull());
}

TEST_F(Icone, PictureWindowClosesOnAClick) {
    touches = Shift | Ctrl;
    menu.Evenement(GesteIcone::DoubleClicGauche);
    // The second double-click replaces the picture in the same window, so menu.Image() is still
    // the window to click.
    menu.Evenement(GesteIcone::DoubleClicGauche); // a second picture replaces it in place
    PorteImage* porte = menu.Image();
    ASSERT_NE(porte, nullptr);
    // The menu has no parent object.
    EXPECT_EQ(menu.mnuIcone()->parent(), nullptr);
    QTest::mouseClick(porte->AffImage, Qt::LeftButton);
    EXPECT_FALSE(porte->isVisible());
}

TEST_F(Icone, ShiftStartsTheCompanionProgram) {
    const QString temoin = dir.path() + "/ruzu a tourné";
    QFile script(dir.path() + "/ruzu");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script leaves a witness file beside itself, which shows it really ran.
    script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/ruzu a tourné\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    touches = Shift | Ctrl;
    menu.Evenement(GesteIcone::DoubleClicGauche);
    // Shift alone after EMAIL starts ruzu from the menu's folder, resets the state and shows no
    // window.
    touches = Shift;
    menu.Evenement(GesteIcone::DoubleClicGauche);
    EXPECT_EQ(menu.EtatImage(), 0);
    EXPECT_FALSE(f.isVisible());
    // The program runs on its own, so the test waits up to 5000 ms for the witness.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(temoin), 5000);
}

TEST_F(Icone, CompanionThatCannotStartIsIgnored) {
    QFile script(dir.path() + "/ruzu");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("pas un programme");
    script.close(); // not executable
    touches = Shift;
    // A companion that cannot run is ignored: no window and no dialog.
    menu.Evenement(GesteIcone::DoubleClicGauche);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(d.appels.empty());
}

TEST_F(Icone, AboutBox) {
    OuvreMenu([](QMenu*) {}, menu.mnuApropos());
    // The fake dialogs record one Exclamation with this title and the same text TexteAPropos
    // returns.
    ASSERT_EQ(d.appels.size(), 1u);
    EXPECT_EQ(d.appels[0].quoi, "Exclamation");
    EXPECT_EQ(d.appels[0].titre, "A propos de Horavox");
    const QString texte = d.appels[0].texte;
    EXPECT_TRUE(texte.startsWith("\nPour désinstaller Horavox, passez par le gestionnaire de "
                                 "paquets, par exemple \"apt remove horavox\"\n\nHoravox est un "
                                 "compteur Internet qui parle, qui tiens compte des jours "
                                 "fériés, qui met à l'heure votre ordinateur et qui crée un "
                                 "historique de vos connections.\n\n"));
    EXPECT_TRUE(texte.endsWith(QString(10, ' ') + "Version : 1.2.0"));
    EXPECT_EQ(texte, TexteAPropos());
}

TEST_F(Icone, RealAboutBoxHasTheExclamationIconAndOneButton) {
    DialoguesQt reels(&f);
    bool vu = false;
    SurModal([&](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(boite, nullptr);
        vu = true;
        EXPECT_EQ(boite->windowTitle(), "A propos de Horavox");
        // The real box shows Exclamation with the Warning icon and one button; the click closes it
        // so the call returns.
        EXPECT_EQ(boite->icon(), QMessageBox::Warning);
        EXPECT_EQ(boite->buttons().size(), 1);
        Capture(*boite, "a_propos");
        boite->buttons().first()->click();
    });
    reels.Exclamation(TexteAPropos(), "A propos de Horavox");
    EXPECT_TRUE(vu);
}

TEST_F(Icone, RealQuestionAnswersInFrench) {
    DialoguesQt reels(&f);
    SurModal([&](QWidget* w) {
        auto* boite = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(boite, nullptr);
        EXPECT_EQ(boite->icon(), QMessageBox::Question);
        // The buttons read in French; No makes Question return false.
        EXPECT_EQ(boite->button(QMessageBox::Yes)->text(), "&Oui");
        Capture(*boite, "question_quitter");
        boite->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(reels.Question("Etes vous sur de vouloir quitter Horavox ?", "Quitter Horavox"));
    // Return takes the default button, which makes Question return true.
    SurModal([&](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_TRUE(
        reels.Question("Voulez-vous enregistrer la configuration actuelle ?", "Enregistrer"));
}

// The session entry writes the autostart entry for the program's own path, and removes it.
TEST_F(Icone, SessionStartEntryWritesAndRemovesTheAutostartEntry) {
    // Starts with no autostart entry, so the first choice of the entry writes it.
    QFile::remove(CheminLancementSession());
    std::vector<bool> choix;
    QObject::connect(&menu, &MenuIcone::lancementChoisi,
                     [&](bool actif) { choix.push_back(actif); });
    struct Cas {
        QString programme, exec;
    };
    // The second path, with a space, a quote and a dollar, goes inside double quotes, each quote
    // and dollar preceded by two backslashes in the file's text.
    for (const Cas& c : {Cas{"/usr/bin/horavox", "Exec=/usr/bin/horavox\n"},
                         Cas{"/opt/Mes programmes/ho\"ra$vox",
                             "Exec=\"/opt/Mes programmes/ho\\\\\"ra\\\\$vox\"\n"}}) {
        SCOPED_TRACE(c.programme.toStdString());
        menu.DefinitProgramme(c.programme);
        // Unchecked before the first choice, which writes the entry and emits true; checked before
        // the second, which removes the file and emits false.
        OuvreMenu([&](QMenu*) { EXPECT_FALSE(menu.mnuLancement()->isChecked()); },
                  menu.mnuLancement());
        QFile f(CheminLancementSession());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texte = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(texte.startsWith("[Desktop Entry]\nType=Application\n"));
        EXPECT_TRUE(texte.contains(c.exec)) << texte.toStdString();
        EXPECT_TRUE(texte.contains("Icon=horavox\n"));
        // English by default, French where the session is French, as the menu's entry.
        EXPECT_TRUE(texte.contains(
            "Comment=Talking Internet meter\nComment[fr]=Compteur Internet qui parle\n"));
        OuvreMenu([&](QMenu*) { EXPECT_TRUE(menu.mnuLancement()->isChecked()); },
                  menu.mnuLancement());
        EXPECT_FALSE(QFile::exists(CheminLancementSession()));
    }
    // Two toggles for each of the two paths.
    EXPECT_EQ(choix, std::vector<bool>({true, false, true, false}));
    EXPECT_TRUE(d.appels.empty());
}

TEST_F(Icone, SessionStartEntryThatCannotBeWrittenSaysSo) {
    const QString dossier = QFileInfo(CheminLancementSession()).path();
    QDir(dossier).removeRecursively();
    QDir().mkpath(QFileInfo(dossier).path());
    {
        // An empty file where the autostart folder should be makes the entry impossible to write.
        QFile bouchon(dossier); // a file where the folder should be
        ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    }
    int choix = 0;
    QObject::connect(&menu, &MenuIcone::lancementChoisi, [&] { ++choix; });
    OuvreMenu([](QMenu*) {}, menu.mnuLancement());
    QFile::remove(dossier);
    // One Avertissement naming autostart; the entry stays unchecked and lancementChoisi is not
    // emitted.
    ASSERT_EQ(d.appels.size(), 1u);
    EXPECT_EQ(d.appels[0].quoi, "Avertissement");
    EXPECT_TRUE(d.appels[0].texte.contains("autostart")) << d.appels[0].texte.toStdString();
    EXPECT_FALSE(menu.mnuLancement()->isChecked());
    EXPECT_EQ(choix, 0);
}

// The first start asks once; the answer is remembered and written.
TEST_F(Icone, FirstStartOffersTheSessionStartOnce) {
    struct Cas {
        bool oui;
        bool entreeDejaLa;
        const char* cle;
        bool question;
    };
    // A yes answer stores "1" and a no stores "0"; an entry already there means no question and
    // "1"; each case has its own settings file.
    for (const Cas& c : {Cas{true, false, "1", true}, Cas{false, false, "0", true},
                         Cas{false, true, "1", false}}) {
        SCOPED_TRACE(c.cle);
        QFile::remove(CheminLancementSession());
        if (c.entreeDejaLa) {
            ASSERT_EQ(EcritLancementSession(true, "/usr/bin/horavox"), "");
        }
        Magasin reglages(dir.path() + QString("/r%1%2.ini").arg(c.oui).arg(c.entreeDejaLa));
        d.appels.clear();
        d.oui = c.oui;
        ProposeLancementSession(reglages, d, "/usr/bin/horavox");
        // The second call asks nothing: the stored answer is enough.
        ProposeLancementSession(reglages, d, "/usr/bin/horavox");
        EXPECT_EQ(d.appels.size(), c.question ? 1u : 0u);
        if (c.question) {
            EXPECT_EQ(d.appels[0].quoi, "Question");
            EXPECT_TRUE(d.appels[0].texte.startsWith(
                "Voulez-vous que Horavox se lance à chaque ouverture de session ?"));
        }
        EXPECT_EQ(reglages.Lit(Cle::Options, Cle::LancementSession), c.cle);
        EXPECT_EQ(LancementSessionActif(), c.oui || c.entreeDejaLa);
    }
    // Removes the entry and sets the fake dialogs back to answering yes.
    QFile::remove(CheminLancementSession());
    d.oui = true;
}

} // namespace
