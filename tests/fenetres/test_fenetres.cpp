// Every window the user meets, at the default font and at a font half as large again (and,
// run with QT_SCALE_FACTOR=2, on a screen scaled twice): each label, button, check box,
// radio button, group title and column heading holds its whole text, and no two widgets
// side by side overlap or stand outside their parent. Screenshots of each.
#include "base/fenetres.h"
#include "core/budget.h"
#include "core/etat.h"
#include "history/bilan.h"
#include "history/fenetre_bilan.h"
#include "history/fixtures.h"
#include "history/listage.h"
#include "history/page_connexions.h"
#include "holidays/page_feries.h"
#include "mock/langue.h"
#include "settings/catalogue.h"
#include "settings/editeurs.h"
#include "settings/magasin.h"
#include "settings/page_options.h"
#include "settings/reglages.h"
#include "ui/dialogues_qt.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"
#include "ui/outils.h"
#include "voice/file_sons.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Gives a fault line its subject: the object name, or the class name when there is none, followed
// by the widget's "text" property in guillemets when that property exists and is not empty.
QString Nom(const QWidget* w) {
    QString n = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName();
    const QVariant texte = w->property("text");
    if (texte.isValid() && !texte.toString().isEmpty()) n += " « " + texte.toString() + " »";
    return n;
}

// What is wrong with the window `fenetre` as shown, one line per fault.
class Inspection {
  public:
    // Both checks run in the constructor, so Defauts is complete once the object exists. The
    // window is held by reference and must outlive the inspection.
    explicit Inspection(QWidget& fenetre) : m_fenetre(fenetre) {
        Parcourt(&fenetre);
        Contenants(&fenetre);
    }
    const QStringList& Defauts() const { return m_defauts; }

  private:
    void Parcourt(QWidget* racine) {
        for (QWidget* w : racine->findChildren<QWidget*>()) {
            // Visibility is judged against the window, so widgets on a tab page that is not shown
            // are left out, and so are widgets of zero width.
            if (!w->isVisibleTo(&m_fenetre) || w->width() <= 0) continue;
            // The casts are tried in this order and the first match wins, so a subclass of QLabel
            // is checked as a label and never as anything else.
            if (auto* l = qobject_cast<QLabel*>(w))
                Etiquette(l);
            else if (auto* b = qobject_cast<QPushButton*>(w))
                Bouton(b, QStyle::SE_PushButtonContents);
            else if (auto* c = qobject_cast<QCheckBox*>(w))
                Bouton(c, QStyle::SE_CheckBoxContents);
            else if (auto* r = qobject_cast<QRadioButton*>(w))
                Bouton(r, QStyle::SE_RadioButtonContents);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                Cadre(g);
            else if (auto* h = qobject_cast<QHeaderView*>(w))
                Entete(h);
        }
    }

    void Defaut(const QWidget* w, const QString& quoi) { m_defauts << Nom(w) + " : " + quoi; }

    void Etiquette(QLabel* l) {
        if (l->text().isEmpty()) return;
        // Wrapped or rich text may take several lines: the label keeps its width, and it is at
        // fault when the height it needs at that width is more than it has.
        if (l->wordWrap() || Qt::mightBeRichText(l->text())) {
            if (l->heightForWidth(l->width()) > l->height())
                Defaut(l, QString("%1 pixels de haut pour %2")
                              .arg(l->heightForWidth(l->width()))
                              .arg(l->height()));
            return;
        }
        const int marge = l->margin();
        // contentsRect already leaves out the frame and the contents margins; the label's own
        // margin is taken off each of the four sides as well.
        const QRect place = l->contentsRect().adjusted(marge, marge, -marge, -marge);
        // With TextShowMnemonic an ampersand marks an accelerator and is not measured as a drawn
        // character.
        const QSize texte = l->fontMetrics().size(Qt::TextShowMnemonic, l->text());
        if (texte.width() > place.width() || texte.height() > place.height())
            Defaut(l, QString("texte de %1×%2 dans %3×%4")
                          .arg(texte.width())
                          .arg(texte.height())
                          .arg(place.width())
                          .arg(place.height()));
    }

    void Bouton(QAbstractButton* b, QStyle::SubElement contenu) {
        if (b->text().isEmpty()) return;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        // The style is asked where it would draw this button's content, given an option filled
        // from the button's own state, text and icon.
        QRect place = b->style()->subElementRect(contenu, &o, b);
        // With an icon, the icon's width and 4 more pixels are taken from the content width before
        // the text is measured against it.
        if (!b->icon().isNull()) place.setWidth(place.width() - b->iconSize().width() - 4);
        const QSize texte = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
        if (texte.width() > place.width() || texte.height() > place.height())
            Defaut(b, QString("texte de %1×%2 dans %3×%4")
                          .arg(texte.width())
                          .arg(texte.height())
                          .arg(place.width())
                          .arg(place.height()));
    }

    void Cadre(QGroupBox* g) {
        if (g->title().isEmpty()) return;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect titre =
            g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const QSize texte = g->fontMetrics().size(Qt::TextShowMnemonic, g->title());
        // The title is at fault when a rectangle as large as its text, starting where the style
        // puts the label, does not fit inside the box.
        if (!g->rect().contains(QRect(titre.topLeft(), texte))) Defaut(g, "titre coupé");
    }

    void Entete(QHeaderView* h) {
        // The style's header margin counts once on each side of a heading.
        const int marge = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int s = 0; s < h->count(); ++s) {
            if (h->isSectionHidden(s)) continue;
            // Each heading's text is read from the model, in the header's own orientation.
            const QString texte = h->model()->headerData(s, h->orientation()).toString();
            const int largeur = h->fontMetrics().horizontalAdvance(texte) + marge;
            // A heading whose text plus both margins is wider than its section is reported with
            // both widths.
            if (largeur > h->sectionSize(s))
                Defaut(h, QString("colonne « %1 » : %2 pixels dans %3")
                              .arg(texte)
                              .arg(largeur)
                              .arg(h->sectionSize(s)));
        }
    }

    // The widgets laid out side by side in one parent: none over another, none outside.
    static bool Contenant(const QWidget* w) {
        const QString classe = w->metaObject()->className();
        // Only QWidget and QFrame as they are, matched by their exact class name, count as
        // containers, and so do classes whose name begins with "Page"; other subclasses count only
        // when they are dialogs or group boxes.
        return qobject_cast<const QDialog*>(w) || qobject_cast<const QGroupBox*>(w) ||
               classe == "QWidget" || classe == "QFrame" || classe.startsWith("Page");
    }

    void Contenants(QWidget* racine) {
        // The window itself heads the list, so its own direct children are checked as well.
        std::vector<QWidget*> tous{racine};
        for (QWidget* w : racine->findChildren<QWidget*>())
            tous.push_back(w);
        for (QWidget* parent : tous) {
            if (!Contenant(parent) || !parent->isVisibleTo(&m_fenetre)) continue;
            std::vector<QWidget*> enfants;
            // Only direct children are compared, because their geometries are all in the same
            // parent's coordinates. Separate windows and mouse-transparent widgets, which are
            // treated as captions laid over others, take no part.
            for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (w->isVisibleTo(&m_fenetre) && !w->isWindow() &&
                    !w->testAttribute(Qt::WA_TransparentForMouseEvents))
                    enfants.push_back(w);
            for (size_t i = 0; i < enfants.size(); ++i) {
                // The child's geometry, in the parent's coordinates, must lie wholly within the
                // parent's rectangle.
                if (!parent->rect().contains(enfants[i]->geometry()))
                    Defaut(enfants[i], "hors de " + Nom(parent));
                // Each pair is tested once, with j after i, and the fault is put on the first of
                // the two.
                for (size_t j = i + 1; j < enfants.size(); ++j)
                    if (enfants[i]->geometry().intersects(enfants[j]->geometry()))
                        Defaut(enfants[i], "sur " + Nom(enfants[j]));
            }
        }
    }

    QWidget& m_fenetre;
    QStringList m_defauts;
};

// The coloured texts of `fenetre` that do not read on what lies under them: the window's
// background, a filled parent, or the bars under a caption laid over them.
QStringList Illisibles(QWidget& fenetre, int* vus = nullptr) {
    QStringList defauts;
    // Only labels given a colour other than the application's ordinary text colour are checked.
    const QColor ordinaire = QApplication::palette().color(QPalette::WindowText);
    for (QLabel* l : fenetre.findChildren<QLabel*>()) {
        if (!l->isVisibleTo(&fenetre) || l->text().isEmpty()) continue;
        const QColor texte = l->palette().color(QPalette::WindowText);
        if (texte == ordinaire) continue;
        // The count of coloured labels lets a caller tell an empty fault list from a window where
        // no coloured text was found.
        if (vus) ++*vus;
        std::vector<QColor> fonds;
        // A mouse-transparent label is taken as a caption laid over its siblings: every sibling it
        // overlaps that fills its own background is a background it must read on.
        if (l->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            for (QWidget* s : l->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (s != l && s->autoFillBackground() && s->geometry().intersects(l->geometry()))
                    fonds.push_back(s->palette().color(s->backgroundRole()));
        } else {
            const QWidget* w = l;
            // Otherwise the first ancestor that fills its background, or failing that the window,
            // gives the colour under the text.
            while (!w->autoFillBackground() && !w->isWindow())
                w = w->parentWidget();
            fonds.push_back(w->palette().color(w->backgroundRole()));
        }
        for (const QColor& fond : fonds)
            if (Contraste(texte, fond) < 4.5)
                defauts << QString("%1 : %2 sur %3, contraste %4")
                               .arg(Nom(l), texte.name(), fond.name())
                               .arg(Contraste(texte, fond), 0, 'f', 2);
    }
    return defauts;
}

// Every part with a layout at least as large as the layout's minimum.
bool Assise(QWidget& w) {
    // The window comes first, then all of its descendants.
    std::vector<QWidget*> tous{&w};
    for (QWidget* x : w.findChildren<QWidget*>())
        tous.push_back(x);
    // Fails at the first visible widget with a layout that is narrower or lower than its minimum
    // size hint.
    for (QWidget* x : tous)
        if (x->layout() && x->isVisibleTo(&w) &&
            (x->width() < x->minimumSizeHint().width() ||
             x->height() < x->minimumSizeHint().height()))
            return false;
    return true;
}

// The dark palette of the Fusion style, as desktops with a dark theme give it.
QPalette PaletteSombre() {
    // Starts from a default palette; only the roles listed below are changed.
    QPalette p;
    const QColor gris(53, 53, 53), bleu(42, 130, 218);
    for (auto [role, couleur] : {std::pair{QPalette::Window, gris},
                                 {QPalette::WindowText, QColor(Qt::white)},
                                 {QPalette::Base, QColor(25, 25, 25)},
                                 {QPalette::AlternateBase, gris},
                                 {QPalette::ToolTipBase, QColor(Qt::white)},
                                 {QPalette::ToolTipText, QColor(Qt::white)},
                                 {QPalette::Text, QColor(Qt::white)},
                                 {QPalette::Button, gris},
                                 {QPalette::ButtonText, QColor(Qt::white)},
                                 {QPalette::BrightText, QColor(Qt::red)},
                                 {QPalette::Link, bleu},
                                 {QPalette::Highlight, bleu},
                                 {QPalette::HighlightedText, QColor(Qt::black)}})
        p.setColor(role, couleur);
    return p;
}

// One of the settings: the application's font as it is, or half as large again.
class Fenetres : public ::testing::TestWithParam<double> {
  protected:
    void SetUp() override {
        // The current font is kept so that TearDown puts it back; the parameter scales its point
        // size, 1.0 leaving it as it is and 1.5 making it half as large again.
        m_police = QApplication::font();
        QFont plus = m_police;
        plus.setPointSizeF(m_police.pointSizeF() * GetParam());
        QApplication::setFont(plus);
        // The comma is set as the decimal separator, so the numbers shown match the French texts
        // the tests expect.
        DefinitSepDecimal(",");
    }
    void TearDown() override { QApplication::setFont(m_police); }

    // "defaut", "police150", "echelle2", "echelle2_police150".
    static QString Reglage() {
        QStringList r;
        const QByteArray echelle = qgetenv("QT_SCALE_FACTOR");
        // For example, QT_SCALE_FACTOR=2 with a parameter of 1.5 gives "echelle2_police150"; a
        // factor of "1" counts as no scaling.
        if (!echelle.isEmpty() && echelle != "1") r << "echelle" + QString(echelle);
        if (GetParam() != 1.0) r << QString("police%1").arg(qRound(GetParam() * 100));
        return r.isEmpty() ? "defaut" : r.join('_');
    }

    // Shows `w` as the user sees it, checks it and keeps its picture.
    static void Verifie(QWidget& w, const QString& nom) {
        w.show();
        // A failed ASSERT here leaves only Verifie, not the whole test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w)) << nom.toStdString();
        // A change inside a hidden page reaches the window through a few posted events.
        QTRY_VERIFY2_WITH_TIMEOUT(Assise(w), qPrintable(nom + " : plus petite que son minimum"),
                                  2000);
        // The inspection runs only after the layouts have settled, so no size measured is a
        // passing one.
        const Inspection i(w);
        EXPECT_TRUE(i.Defauts().isEmpty()) << nom.toStdString() << " :\n"
                                           << i.Defauts().join('\n').toStdString();
        Capture(w, "fenetres_" + Reglage() + "_" + nom);
    }

    // A box of the program, checked while it waits for its answer.
    static void VerifieBoite(const QString& nom, const std::function<void(DialoguesQt&)>& ouvre) {
        bool vue = false;
        // The callback gets the box while it is open and waiting: it checks it, records that it
        // was seen, then closes it.
        SurModal([&](QWidget* w) {
            Verifie(*w, nom);
            vue = true;
            // done(0) ends the box's wait, so the call in ouvre returns and the test goes on.
            qobject_cast<QDialog*>(w)->done(0);
        });
        DialoguesQt d;
        ouvre(d);
        // If the box never opened, the callback never ran and vue is still false.
        EXPECT_TRUE(vue) << nom.toStdString();
    }

    QTemporaryDir dir;
    FauxDialogues d;

  private:
    QFont m_police;
};

TEST_P(Fenetres, EveryPageOfTheMainWindowAtItsFirstSizeAndAtItsMinimum) {
    // Two records, the first with volumes, so that the connections page has rows to show.
    Ecrit(dir.path(), {{QDate(2000, 9, 27), QTime(8, 0), 3725, 12.5f, Volumes{1'250'000'000, 999}},
                       {QDate(2000, 9, 27), QTime(21, 0), 60, 0.5f}});
    Magasin m(dir.path() + "/Horavox.ini");
    m.Ecrit(kOptions, "OptTarif", "2");
    m.Ecrit(kOptions, "ServeurHeure", "http://time.nist.gov:13/"); // the note shows
    m.Ecrit(kOptions, "ForfaitDonnees", "20");
    m.Ecrit(kOptions, "Budget", "45");
    m.Ecrit(kSons, "OptSon", "1"); // the sound files and their "..." buttons
    m.Ecrit(kConnections, "DateDebut", "mercredi 27 septembre 2000");
    m.Ecrit(kConnections, "DateFin", "samedi 30 septembre 2000");
    // The window is built over the store written above and filled before it is shown, so each page
    // is checked with these records and settings in place.
    Reglages r;
    EtatComptage c;
    EtatConnexion e;
    FausseSortie sortie{true};
    FileSons sons{sortie};
    HorlogeFausse horloge;
    Horavox f(r, c, e, m, d, sons, horloge, dir.path());
    f.Recharge();
    f.Connexions().Lister();
    const char* pages[] = {"connexions", "options", "sons", "feries"};
    // The names follow the order of the tabs, index i being the page checked under pages[i].
    for (int i = 0; i < 4; ++i) {
        f.Folder()->setCurrentIndex(i);
        Verifie(f, pages[i]);
    }
    // The window is shrunk to its minimum size and the test waits up to 2 seconds for the resize
    // to take effect, then checks every page again under a "_minimum" name.
    f.resize(f.minimumSize());
    QTRY_COMPARE_WITH_TIMEOUT(f.size(), f.minimumSize(), 2000);
    for (int i = 0; i < 4; ++i) {
        f.Folder()->setCurrentIndex(i);
        Verifie(f, QString(pages[i]) + "_minimum");
    }
}

TEST_P(Fenetres, TheEditors) {
    // Each editor is built with a value in the form it edits and checked on its own.
    FaitHeure heure("08:00:00");
    Verifie(heure, "editeur_heure");
    FaitNombre nombre("0,28");
    Verifie(nombre, "editeur_nombre");
    Calendrier calendrier("15/03/2000");
    Verifie(calendrier, "editeur_calendrier");
}

TEST_P(Fenetres, TheBilanWindow) {
    // Both records fall between September and December, so the report covers two connections.
    const QDate du(2000, 9, 1), au(2000, 12, 31);
    Ecrit(dir.path(), {{QDate(2000, 9, 27), QTime(8, 0), 3725, 12.5f},
                       {QDate(2000, 11, 2), QTime(21, 0), 60, 0.5f}});
    QPrinter imprimante;
    FenetreBilan f(PrepareBilan(ListeConnexions(dir.path(), du, au), du, au, "F"), d, imprimante);
    Verifie(f, "bilan");
}

TEST_P(Fenetres, TheAboutBoxAndTheMessages) {
    // The real boxes of DialoguesQt are opened; VerifieBoite closes each one after checking it.
    VerifieBoite("a_propos",
                 [](DialoguesQt& d) { d.Exclamation(TexteAPropos(), "A propos de Horavox"); });
    VerifieBoite("alerte_donnees", [](DialoguesQt& d) {
        d.Avertissement("Il reste 1,2 Go du forfait de données (80\u00a0% utilisés).",
                        "Forfait de données");
    });
    VerifieBoite("question_quitter", [](DialoguesQt& d) {
        d.Question("Etes vous sur de vouloir quitter Horavox ?", "Quitter Horavox");
    });
}

// The same boxes in English, with the texts the program makes: the notifications' own
// messages when no desktop service shows them.
TEST_P(Fenetres, TheAboutBoxAndTheMessagesInEnglish) {
    // The English translation stays installed for as long as this object lives; without it the
    // test stops here.
    const LangueDuTest anglais;
    ASSERT_TRUE(anglais.Installee());
    VerifieBoite("a_propos_anglais", [](DialoguesQt& d) {
        d.Exclamation(TexteAPropos(),
                      QCoreApplication::translate("MenuIcone", "A propos de Horavox"));
    });
    VerifieBoite("alerte_donnees_anglais", [](DialoguesQt& d) {
        // The French source text is translated first, then its %1 and %2 are filled with the
        // volume and the share.
        d.Avertissement(QCoreApplication::translate(
                            "Programme", "Il reste %1 du forfait de données (%2 % utilisés).")
                            .arg(FormatVolume(1'200'000'000), "80"),
                        QCoreApplication::translate("Programme", "Forfait de données"));
    });
    VerifieBoite("alerte_budget_anglais", [](DialoguesQt& d) {
        SituationBudget s;
        // A spending of 4520 cents against a limit of 4500 cents.
        s.Depense = Montant::Centimes(4520);
        d.Avertissement(TexteAlerteBudget(kBudget100, s, Montant::Centimes(4500), "£"),
                        QCoreApplication::translate("Programme", "Budget mensuel"));
    });
}

TEST(Lisible, ReadableColoursKeptOthersDarkenedOrLightened) {
    const QColor clair(239, 239, 239), sombre(53, 53, 53);
    // Blue and dark blue already read on the light grey, so they come back unchanged.
    EXPECT_EQ(Lisible(QColor(Qt::blue), clair), QColor(Qt::blue));
    EXPECT_EQ(Lisible(QColor(Qt::darkBlue), clair), QColor(Qt::darkBlue));
    const QColor couleurs[] = {Qt::red, Qt::blue, QColor(0, 128, 0), Qt::darkCyan, Qt::darkBlue};
    // Every colour on every one of the four backgrounds must reach a contrast of 4.5 once passed
    // through Lisible.
    for (const QColor& c : couleurs)
        for (const QColor& fond : {clair, sombre, QColor(Qt::white), QColor(Qt::black)}) {
            const QColor l = Lisible(c, fond);
            EXPECT_GE(Contraste(l, fond), 4.5)
                << c.name().toStdString() << " sur " << fond.name().toStdString();
            // the same hue, only darker or lighter
            if (l == QColor(Qt::black) || l == QColor(Qt::white)) continue;
            EXPECT_EQ(l.hsvHue(), c.hsvHue()) << c.name().toStdString();
        }
    // On the light background red is darkened; on the dark one blue is lightened.
    EXPECT_LT(Lisible(QColor(Qt::red), clair).lightness(), QColor(Qt::red).lightness());
    EXPECT_GT(Lisible(QColor(Qt::blue), sombre).lightness(), QColor(Qt::blue).lightness());
    EXPECT_NEAR(Contraste(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Contraste(Qt::red, Qt::red), 1.0, 1e-9);
}

// The totals, the tariff bar and the warnings read in the light palette and the dark one,
// including when the desktop changes its palette under an open window.
class Couleurs : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The palette is kept so that TearDown restores it; the parameter true means the dark
        // palette.
        m_palette = QApplication::palette();
        if (GetParam()) QApplication::setPalette(PaletteSombre());
        DefinitSepDecimal(",");
    }
    void TearDown() override { QApplication::setPalette(m_palette); }
    static QString Nom(const QString& quoi) {
        return QString("fenetres_%1_%2").arg(GetParam() ? "sombre" : "clair", quoi);
    }
    // `attendus`: how many coloured texts the window shows at least.
    static void Lit(QWidget& w, const QString& nom, int attendus) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(Assise(w), 2000);
        int vus = 0;
        const QStringList defauts = Illisibles(w, &vus);
        EXPECT_GE(vus, attendus) << nom.toStdString();
        EXPECT_TRUE(defauts.isEmpty()) << nom.toStdString() << " :\n"
                                       << defauts.join('\n').toStdString();
        Capture(w, Nom(nom));
    }
    QTemporaryDir dir;
    FauxDialogues d;
    QPalette m_palette;
};

TEST_P(Couleurs, ColouredTextsReadOnTheirBackground) {
    Ecrit(dir.path(), {{QDate(2000, 9, 27), QTime(8, 0), 3725, 12.5f, Volumes{1'250'000, 999}}});
    Magasin m(dir.path() + "/Horavox.ini");
    m.Ecrit(kOptions, "ServeurHeure", "http://time.nist.gov:13/");
    m.Ecrit(kConnections, "DateDebut", "mercredi 27 septembre 2000");
    m.Ecrit(kConnections, "DateFin", "samedi 30 septembre 2000");
    Reglages r;
    EtatComptage c;
    EtatConnexion e;
    FausseSortie sortie{true};
    FileSons sons{sortie};
    HorlogeFausse horloge;
    Horavox f(r, c, e, m, d, sons, horloge, dir.path());
    f.Recharge();
    f.Connexions().Lister();
    // The second tab of the holidays page is shown before that page is inspected.
    f.Feries().TabFerie()->setCurrentIndex(1);
    // Totals and volumes; the legends and the note; none; the year's caption.
    const std::pair<const char*, int> pages[] = {
        {"connexions", 5}, {"options", 3}, {"sons", 0}, {"feries", 1}};
    for (int i = 0; i < 4; ++i) {
        f.Folder()->setCurrentIndex(i);
        Lit(f, pages[i].first, pages[i].second);
    }
    // The desktop switches its theme while the window is open.
    QApplication::setPalette(GetParam() ? m_palette : PaletteSombre());
    // Only the first two pages are checked again; processEvents lets the palette change reach the
    // widgets before they are read.
    for (int i = 0; i < 2; ++i) {
        f.Folder()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QStringList defauts = Illisibles(f);
        EXPECT_TRUE(defauts.isEmpty()) << defauts.join('\n').toStdString();
    }

    const QDate du(2000, 9, 1), au(2000, 9, 30);
    QPrinter imprimante;
    FenetreBilan bilan(PrepareBilan(ListeConnexions(dir.path(), du, au), du, au, "F"), d,
                       imprimante);
    // No coloured text is required in the report window; only its faults are checked.
    Lit(bilan, "bilan", 0);
}

// The instances are named Claire and Sombre after the palette they use.
INSTANTIATE_TEST_SUITE_P(Palettes, Couleurs, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sombre" : "Claire"; });

// The instances are named Defaut and UneFoisEtDemie after the font scale they use.
INSTANTIATE_TEST_SUITE_P(Polices, Fenetres, ::testing::Values(1.0, 1.5), [](const auto& info) {
    return info.param == 1.0 ? std::string("Defaut") : std::string("UneFoisEtDemie");
});

} // namespace
