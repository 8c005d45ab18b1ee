#include "ui/horavox.h"

#include "base/dates.h"
#include "base/dialogues.h"
#include "base/horloge.h"
#include "core/etat.h"
#include "history/page_connexions.h"
#include "holidays/page_feries.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"
#include "settings/reglages.h"
#include "voice/page_sons.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The window is drawn in twips, 15 to a pixel at 96 dots per inch.
constexpr int Px(int twips) {
    return (twips + 7) / 15;
}
QRect Place(int x, int y, int l, int h) {
    return QRect(Px(x), Px(y), Px(l), Px(h));
}
// Inside a page of Folder, whose tab bar takes the first 300 twips.
QRect PlacePage(int x, int y, int l, int h) {
    return Place(x, y - 300, l, h);
}

const QColor kBleu(0, 0, 255);
const QColor kRouge(255, 0, 0);
const QColor kVert(0, 235, 0);

void Couleur(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

void Gras(QWidget* w, double points = 0) {
    QFont f = w->font();
    f.setBold(true);
    if (points > 0) f.setPointSizeF(points);
    w->setFont(f);
}

QGroupBox* Cadre(const QString& titre, QWidget* parent) {
    auto* g = new QGroupBox(titre, parent);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

// Controls inside a bold frame keep the normal face.
template <class W> W* Normal(W* w) {
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
    return w;
}

} // namespace

Horavox::Horavox(Reglages& r, EtatConnexion& e, Magasin& m, Dialogues& d, FileSons& sons,
                 const Clock& horloge, const QString& dossierHistorique, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_r(r), m_e(e),
      m_m(m), m_d(d), m_horloge(horloge) {
    setObjectName("Horavox");
    setWindowTitle("Compteur Téléphonique Internet");
    QFont police = font();
    police.setPointSizeF(8.25);
    setFont(police);
    setFixedSize(Px(6435), Px(5880));

    Folder = new QTabWidget(this);
    Folder->setObjectName("Folder");
    Folder->setGeometry(Place(0, 120, 6405, 5220));
    PageConnections = new PageConnexions(r, m, d, horloge, dossierHistorique, Folder);
    PageSon = new PageSons(r, m, d, sons, Folder);
    PageFerie = new PageFeries(Folder);
    Folder->addTab(PageConnections, "&Connections");
    Folder->addTab(PageOptions(), "&Options");
    Folder->addTab(PageSon, "&Sons");
    Folder->addTab(PageFerie, "Fériés");
    connect(PageSon, &PageSons::modifie, this, [this] { MarqueModifie(true); });

    const struct {
        QPushButton** bouton;
        const char* nom;
        const char* texte;
        int gauche;
    } boutons[] = {{&Cde_Ok, "Cde_Ok", "&Enregistrer", 120},
                   {&Cde_Annuler, "Cde_Annuler", "&Annuler", 1680},
                   {&Cde_Minimise, "Cde_Minimise", "&Minimiser", 3240},
                   {&Cde_Quitter, "Cde_Quitter", "&Quitter", 4800}};
    for (const auto& b : boutons) {
        *b.bouton = new QPushButton(b.texte, this);
        (*b.bouton)->setObjectName(b.nom);
        (*b.bouton)->setGeometry(Place(b.gauche, 5400, 1485, 375));
        (*b.bouton)->setAutoDefault(false);
    }
    Cde_Minimise->setDefault(true); // Enter
    connect(Cde_Ok, &QPushButton::clicked, this, &Horavox::Cde_Ok_Click);
    connect(Cde_Annuler, &QPushButton::clicked, this, &Horavox::Cde_Annuler_Click);
    connect(Cde_Minimise, &QPushButton::clicked, this, &Horavox::Cde_Minimise_Click);
    connect(Cde_Quitter, &QPushButton::clicked, this, &Horavox::quitterDemande);
    MarqueModifie(false);
}

Horavox::~Horavox() = default;

QWidget* Horavox::PageOptions() {
    auto* page = new QWidget(Folder);
    page->setObjectName("PageOptions");
    Frame1 = Horaire(page);
    Frame1->setGeometry(PlacePage(480, 480, 5535, 1335));
    Frame2 = Tarification(page);
    Frame2->setGeometry(PlacePage(480, 1920, 5535, 3135));
    return page;
}

// The fixed picture of the tariff hours: full rate from 8 h to 19 h on working days.
QGroupBox* Horavox::Horaire(QWidget* parent) {
    auto* cadre = Cadre("Horaire", parent);
    cadre->setObjectName("Frame1");
    const struct {
        const char* texte;
        int x;
    } heures[] = {{"0h", 480}, {"8h", 1800}, {"19h", 3720}, {"24h", 4920}};
    for (const auto& h : heures) {
        auto* l = Normal(new QLabel(h.texte, cadre));
        l->move(Px(h.x), Px(240) - 2);
        l->adjustSize();
    }
    const struct {
        int x, y, l;
        QColor couleur;
    } barres[] = {{480, 480, 1455, kBleu},
                  {1920, 480, 1935, kRouge},
                  {3840, 480, 1215, kBleu},
                  {480, 840, 4575, kBleu}};
    for (int i = 0; i < 4; ++i) {
        Shape[i] = new QFrame(cadre);
        Shape[i]->setObjectName(QString("Shape%1").arg(i + 1));
        Shape[i]->setGeometry(Place(barres[i].x, barres[i].y, barres[i].l, 375));
        Shape[i]->setAutoFillBackground(true);
        Couleur(Shape[i], QPalette::Window, barres[i].couleur);
    }
    auto legende = [cadre](const char* texte, int y) {
        auto* l = new QLabel(texte, cadre);
        Gras(l, 9.75);
        Couleur(l, QPalette::WindowText, kVert);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setGeometry(Place(480, y, 4575, 375));
        return l;
    };
    LabLunSam = legende("Du Lundi au Vendredi", 480);
    Label13 = legende("Samedi, Dimanche et Fériés", 840);
    return cadre;
}

QLineEdit* Horavox::Champ(const char* nom, const QString& texte, bool infobulle) {
    auto* c = new QLineEdit(texte);
    c->setObjectName(nom);
    c->setReadOnly(true);
    c->setCursor(Qt::ArrowCursor);
    c->setAlignment(Qt::AlignCenter);
    Gras(c, 9.75);
    if (infobulle) c->setToolTip("Double-clicker pour modifier");
    c->installEventFilter(this);
    return c;
}

QGroupBox* Horavox::Tarification(QWidget* parent) {
    auto* cadre = Cadre("Tarification", parent);
    cadre->setObjectName("Frame2");
    m_groupeTarif = new QButtonGroup(this);
    auto* options = new QVBoxLayout;
    options->setSpacing(0);
    for (int i = 0; i < 5; ++i) {
        OptTarif[i] = Normal(new QRadioButton(OptionsTarif[i].Libelle, cadre));
        OptTarif[i]->setObjectName(QString("OptTarif%1").arg(i));
        OptTarif[i]->setToolTip(OptionsTarif[i].InfoBulle);
        m_groupeTarif->addButton(OptTarif[i], i);
        options->addWidget(OptTarif[i]);
    }
    options->addStretch();
    connect(m_groupeTarif, &QButtonGroup::idClicked, this, [this](int i) {
        if (i != m_optionAffichee) OptTarif_Click(i);
    });

    HrDeb = Champ("HrDeb", m_r.HrDeb);
    HrFin = Champ("HrFin", m_r.HrFin);
    Plein = Champ("Plein", m_r.Plein);
    Demi = Champ("Demi", m_r.Demi);
    HReste = Champ("HReste", m_r.HReste);
    DValide = Champ("DValide", m_r.DValide);
    HForfait = Champ("HForfait", m_r.HForfait, false);
    Base = Champ("Base", m_r.Base);
    Unite = Champ("Unite", m_r.Unite);
    const QFontMetrics fm = HrDeb->fontMetrics();
    for (QLineEdit* c : {HrDeb, HrFin, Plein, Demi, HForfait, Base, HReste, DValide, Unite})
        c->setFixedHeight(fm.height() + 6);
    for (QLineEdit* c : {HrDeb, HrFin, Plein, Demi, HForfait, Base})
        c->setFixedWidth(fm.horizontalAdvance("00:00") + 8);
    HReste->setFixedWidth(fm.horizontalAdvance("00:00:00") + 8);
    Unite->setFixedWidth(fm.horizontalAdvance("FF") + 8);

    // A row of labelled value boxes inside `boite`.
    auto ligne = [](QBoxLayout* boite, const char* etiquette, QLineEdit* champ, QWidget* p) {
        boite->addWidget(Normal(new QLabel(etiquette, p)));
        boite->addWidget(champ);
    };
    auto petitCadre = [&](const char* nom, const char* titre) {
        auto* f = Cadre(titre, cadre);
        f->setObjectName(nom);
        return f;
    };
    Frame3 = petitCadre("Frame3", "Tarif plein");
    Frame3->setToolTip("Double clicker pour changer");
    auto* l3 = new QHBoxLayout(Frame3);
    ligne(l3, "De", HrDeb, Frame3);
    ligne(l3, "à", HrFin, Frame3);
    Frame4 = petitCadre("Frame4", "Tarif à la minute");
    auto* l4 = new QHBoxLayout(Frame4);
    ligne(l4, "Plein", Plein, Frame4);
    ligne(l4, "1/2", Demi, Frame4);
    for (auto* l : {l3, l4}) {
        l->setContentsMargins(4, 0, 4, 2);
        l->setSpacing(3);
    }

    Frame7 = petitCadre("Frame7", "Ajustement du forfait");
    auto* l7 = new QGridLayout(Frame7);
    l7->setContentsMargins(4, 0, 4, 2);
    l7->setSpacing(3);
    l7->addWidget(Normal(new QLabel("Reste du forfait", Frame7)), 0, 0);
    l7->addWidget(HReste, 0, 1);
    l7->addWidget(Normal(new QLabel("Duré du forfait", Frame7)), 0, 2, Qt::AlignRight);
    l7->addWidget(HForfait, 0, 3);
    l7->addWidget(Normal(new QLabel("Valable jusqu'au", Frame7)), 1, 0);
    l7->addWidget(DValide, 1, 1, 1, 3);

    auto* bas = new QHBoxLayout;
    bas->setSpacing(1);
    ligne(bas, "Tarif de base 3 mn (Crédit temps)", Base, cadre);
    bas->addStretch();
    ligne(bas, "Unité monetaire", Unite, cadre);

    auto* droite = new QVBoxLayout;
    droite->setSpacing(2);
    droite->addWidget(Frame3);
    droite->addWidget(Frame4);
    auto* haut = new QHBoxLayout;
    haut->setSpacing(4);
    haut->addLayout(options);
    haut->addLayout(droite);
    auto* tout = new QVBoxLayout(cadre);
    tout->setContentsMargins(4, 2, 4, 4);
    tout->setSpacing(3);
    tout->addLayout(haut);
    tout->addWidget(Frame7);
    tout->addLayout(bas);
    return cadre;
}

PageFeries& Horavox::Feries() {
    return *PageFerie;
}

bool Horavox::Modifie() const {
    return Cde_Ok->isEnabled();
}

void Horavox::MarqueModifie(bool modifie) {
    Cde_Ok->setEnabled(modifie);
    Cde_Annuler->setEnabled(modifie);
}

void Horavox::VerrouillePages(bool verrou) {
    Folder->setTabEnabled(1, !verrou);
    Folder->setTabEnabled(2, !verrou);
}

void Horavox::AffichePage(int i) {
    showNormal();
    raise();
    activateWindow();
    Folder->setCurrentIndex(i);
    show();
}

void Horavox::AfficheOptions() {
    HrDeb->setText(m_r.HrDeb);
    HrFin->setText(m_r.HrFin);
    HForfait->setText(m_r.HForfait);
    HReste->setText(m_r.HReste);
    DValide->setText(m_r.DValide);
    Plein->setText(m_r.Plein);
    Demi->setText(m_r.Demi);
    Base->setText(m_r.Base);
    Unite->setText(m_r.Unite);
    DValide->setCursorPosition(0);
}

void Horavox::RafraichitForfait() {
    HReste->setText(m_r.HReste);
    DValide->setText(m_r.DValide);
    DValide->setCursorPosition(0);
}

void Horavox::AppliqueEditables(const Editables& e) {
    Base->setEnabled(e.Base);
    HForfait->setEnabled(e.HForfait);
    HReste->setEnabled(e.HReste);
    DValide->setEnabled(e.DValide);
}

void Horavox::SelectionneOption(int index) {
    OptTarif[index]->setChecked(true);
    m_optionAffichee = index;
}

void Horavox::LitIni() {
    const Reglages avant = m_r;
    ::LitIni(m_m, m_r, m_horloge.now().date());
    bool marque = false;
    // Selecting another option runs its handler, whose values the load then replaces.
    if (m_r.OptTarif != m_optionAffichee) {
        SelectionneOption(m_r.OptTarif);
        AppliqueEditables(EditablesOption(m_r.OptTarif));
        marque = true;
    }
    // The sound choices and the two check boxes mark a change when the load moves them.
    if (avant.OptSonAlb != m_r.OptSonAlb || avant.ListSounds[0] != m_r.ListSounds[0] ||
        avant.ListSounds[1] != m_r.ListSounds[1] || avant.CkDitNbre != m_r.CkDitNbre ||
        avant.CkHeure != m_r.CkHeure)
        marque = true;
    AfficheOptions();
    PageConnections->Affiche();
    PageSon->Affiche();
    if (marque) MarqueModifie(true);
}

bool Horavox::SauveIni() {
    return ::SauveIni(m_m, m_r);
}

void Horavox::OptTarif_Click(int index) {
    SelectionneOption(index);
    AppliqueEditables(::OptTarif_Click(m_m, m_r, index));
    AfficheOptions();
    MarqueModifie(true);
}

void Horavox::Cde_Ok_Click() {
    if (!SauveIni()) {
        // Nothing is lost: the options stay marked as unsaved.
        m_d.Avertissement(m_m.DerniereErreur(), "Enregistrer");
        return;
    }
    MarqueModifie(false);
}

void Horavox::Cde_Annuler_Click() {
    LitIni();
    MarqueModifie(false);
}

void Horavox::Cde_Minimise_Click() {
    LitIni();
    MarqueModifie(false);
    hide();
}

QString* Horavox::Valeur(QLineEdit* champ) {
    const std::pair<QLineEdit*, QString*> champs[] = {
        {HrDeb, &m_r.HrDeb},   {HrFin, &m_r.HrFin},    {HForfait, &m_r.HForfait},
        {HReste, &m_r.HReste}, {Plein, &m_r.Plein},    {Demi, &m_r.Demi},
        {Base, &m_r.Base},     {DValide, &m_r.DValide}};
    for (const auto& [c, v] : champs)
        if (c == champ) return v;
    return nullptr; // Unite: changed only through the settings file
}

void Horavox::EditeChamp(QLineEdit* champ) {
    QString* valeur = Valeur(champ);
    if (!valeur || !champ->isEnabled()) return;
    QString nouvelle;
    if (champ == DValide) {
        const QString retour = m_d.Calendrier(FormatDateCourte(LitDateLongue(*valeur)));
        const QDate jour = QDate::fromString(retour, "dd/MM/yyyy");
        if (!jour.isValid()) return;
        nouvelle = DateLongue(jour);
    } else if (champ == Plein || champ == Demi || champ == Base) {
        // The per-second prices keep the values loaded last: a new price counts from the
        // next load, that is the next connection.
        nouvelle = m_d.FaitNombre(*valeur);
    } else {
        nouvelle = m_d.FaitHeure(*valeur);
    }
    if (nouvelle.isEmpty()) return;
    *valeur = nouvelle;
    champ->setText(nouvelle);
    champ->setCursorPosition(0);
    MarqueModifie(true);
}

bool Horavox::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (auto* champ = qobject_cast<QLineEdit*>(objet)) {
            EditeChamp(champ);
            return true;
        }
    }
    return QDialog::eventFilter(objet, e);
}

void Horavox::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized()) hide();
        });
}

// The window has no close command: it is hidden by "&Minimiser" and left by "&Quitter".
void Horavox::closeEvent(QCloseEvent* e) {
    e->ignore();
}

void Horavox::reject() {
    if (Cde_Annuler->isEnabled()) Cde_Annuler_Click();
}
