/*
 * Builds the holiday page: two tabs, each a framed grid of eleven name labels and eleven date
 * labels. The caller fills the first tab through AfficheAnneeEnCours; the second follows the year
 * picked in the combo box. Both tabs share two arrays of 22 labels. Dates run from 0 to 10, then
 * from 11 to 21, top to bottom, while the second tab's names are stored backwards. So RemplitPage
 * needs only a page's first index.
 */
#include "holidays/page_feries.h"

#include "base/dates.h"
#include "base/fenetres.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPremiereAnnee = 1980;
constexpr int kDerniereAnnee = 2100;

QGroupBox* Cadre(const QString& titre) {
    auto* cadre = new QGroupBox(titre);
    Gras(cadre);
    return cadre;
}

QLabel* Nom(const QString& texte) {
    auto* l = new QLabel(texte);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return Normal(l);
}

// A boxed label, black on white, wide enough for a long date in the font it has when built.
QLabel* Date() {
    auto* l = new QLabel;
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    Normal(l);
    l->setMinimumWidth(LargeurDateLongue(l->fontMetrics()) + 80);
    return l;
}

} // namespace

PageFeries::PageFeries(QWidget* parent) : QWidget(parent) {
    m_tab = new QTabWidget(this);
    m_tab->setObjectName("TabFerie");

    // Holiday k sits on row k of both tabs; the second tab's names count downwards.
    auto pagePremiere = new QWidget;
    auto cadre0 = Cadre(tr("Les fériés sont recalculés à chaque changement d'année"));
    cadre0->setObjectName("Frame5_0");
    auto grille0 = new QGridLayout(cadre0);
    auto cadre1 = Cadre(QString());
    cadre1->setObjectName("Frame5_1");
    auto grille1 = new QGridLayout(cadre1);
    for (int k = 0; k < 11; ++k) {
        m_noms[k] = Nom(NomFerieAffiche(k));
        m_dates[k] = Date();
        grille0->addWidget(m_noms[k], k, 0);
        grille0->addWidget(m_dates[k], k, 1);
        // On the second tab, row k's name goes to index 21 - k, so row 0 is index 21, while its
        // date goes to 11 + k.
        m_noms[21 - k] = Nom(NomFerieAffiche(k));
        m_dates[11 + k] = Date();
        grille1->addWidget(m_noms[21 - k], k, 0);
        grille1->addWidget(m_dates[11 + k], k, 1);
    }
    // Object names follow the array index, so the second tab's top row is LabJour_21 beside
    // LabDate_11.
    for (int i = 0; i < 22; ++i) {
        m_noms[i]->setObjectName(QString("LabJour_%1").arg(i));
        m_dates[i]->setObjectName(QString("LabDate_%1").arg(i));
    }
    for (auto* g : {grille0, grille1}) {
        g->setVerticalSpacing(7);
        g->setColumnStretch(0, 1);
    }
    auto v0 = new QVBoxLayout(pagePremiere);
    v0->addWidget(cadre0);
    v0->addStretch();

    auto pageAutres = new QWidget;
    auto etiquetteAnnee = new QLabel(tr("Choix de l'année :"));
    etiquetteAnnee->setObjectName("Label15");
    CouleurTexte(etiquetteAnnee, Qt::darkBlue);
    m_an = new QComboBox;
    m_an->setObjectName("An");
    for (int a = kPremiereAnnee; a <= kDerniereAnnee; ++a)
        m_an->addItem(QString::number(a));
    // With no year selected, the second tab stays blank until the user picks one.
    m_an->setCurrentIndex(-1);
    auto ligne = new QHBoxLayout;
    ligne->addWidget(etiquetteAnnee);
    ligne->addWidget(m_an);
    ligne->addStretch();
    auto v1 = new QVBoxLayout(pageAutres);
    v1->addLayout(ligne);
    v1->addWidget(cadre1);
    v1->addStretch();

    m_tab->addTab(pagePremiere, tr("Année en cours"));
    m_tab->addTab(pageAutres, tr("Autres années"));
    auto racine = new QVBoxLayout(this);
    racine->setContentsMargins(8, 16, 8, 0);
    racine->addWidget(m_tab);

    // Clearing the selection sends -1, which leaves the shown dates as they are.
    connect(m_an, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) AfficheAnneeChoisie();
    });
}

QLabel* PageFeries::DateFerie(int i) {
    return i >= 0 && i < 22 ? m_dates[i] : nullptr;
}
QLabel* PageFeries::NomFerie(int i) {
    return i >= 0 && i < 22 ? m_noms[i] : nullptr;
}

void PageFeries::AfficheAnneeEnCours(const TableFeries& t) {
    RemplitPage(0, t);
}

void PageFeries::AfficheAnneeChoisie() {
    bool ok = false;
    // Text that is not a number gives a table of null dates. Every listed year, 1980 to 2100, lies
    // within CalculPaques's range.
    const int annee = m_an->currentText().trimmed().toInt(&ok);
    RemplitPage(11, ok ? CalculFeries(annee) : TableFeries{});
}

// numero is the page's first date index: 0 for the first tab, 11 for the second.
void PageFeries::RemplitPage(int numero, const TableFeries& t) {
    for (int k = 0; k < 11; ++k)
        m_dates[numero + k]->setText(DateAffichee(t[k]));
}
