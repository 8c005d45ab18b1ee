/*
 * Builds the Options page of the settings window from five group boxes: a fixed picture of the
 * tariff hours, the tariff, the time services, the data allowance and the monthly budget. Their
 * widgets stay in step with Reglages (m_r) and EtatComptage (m_f). Read-only value boxes made by
 * Champ open a modal editor from Dialogues through eventFilter and EditeChamp. Typed fields act on
 * textEdited or editingFinished. Most changes first ask m_verrou, which can refuse them, and each
 * accepted change emits modifie. Affiche and the other Affiche methods repaint the widgets from
 * the settings, and the handlers compare with the stored values, so repainting emits nothing.
 */
#include "settings/page_options.h"

#include "base/dates.h"
#include "base/dialogues.h"
#include "base/fenetres.h"
#include "base/generale.h"
#include "base/horloge.h"
#include "base/montant.h"
#include "core/etat_comptage.h"
#include "settings/catalogue.h"
#include "settings/reglages.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// In the hours picture blue marks the hours outside the full rate and green the captions; red is
// the colour of the note about unauthenticated time services.
const QColor kBleu(0, 0, 255);
const QColor kRouge(255, 0, 0);
const QColor kVert(0, 235, 0);
// The full rate's bar, dark enough for the green captions to read on it.
const QColor kRougeBarre(170, 0, 0);

// The title given to every refusal and warning this page shows.
QString Titre() {
    return QCoreApplication::translate("PageOptions", "Options");
}

// The palette is copied, one role changed and the palette set back, so the widget's other colours
// are kept.
void Couleur(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

// The moneys offered: the sign Unite holds, and the name shown.
const struct {
    const char* signe;
    const char* nom;
} kMonnaies[] = {{"F", QT_TRANSLATE_NOOP("PageOptions", "franc (F)")},
                 {"€", QT_TRANSLATE_NOOP("PageOptions", "euro (€)")},
                 {"£", QT_TRANSLATE_NOOP("PageOptions", "livre sterling (£)")},
                 {"$", QT_TRANSLATE_NOOP("PageOptions", "dollar ($)")}};

// A group box with a bold title and the object name given.
QGroupBox* Cadre(const char* nom, const QString& titre, QWidget* parent) {
    auto* g = new QGroupBox(titre, parent);
    g->setObjectName(nom);
    Gras(g);
    return g;
}

} // namespace

// m_verrou exists before any handler can run. OrdreTabulation comes last because it links widgets
// from all five boxes.
PageOptions::PageOptions(Reglages& r, EtatComptage& f, Magasin& m, Dialogues& d,
                         const Clock& horloge, QWidget* parent)
    : QWidget(parent), m_r(r), m_f(f), m_m(m), m_d(d), m_horloge(horloge) {
    setObjectName("PageOptions");
    m_verrou = new VerrouPage(this);
    m_cadreHoraire = ConstruitHoraire();
    m_cadreTarification = ConstruitTarification();
    m_cadreServeurHeure = ConstruitServeurHeure();
    m_cadreDonnees = ConstruitDonnees();
    m_cadreBudget = ConstruitBudget();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 4, 24, 4);
    page->setSpacing(6);
    for (QGroupBox* cadre :
         {m_cadreHoraire, m_cadreTarification, m_cadreServeurHeure, m_cadreDonnees, m_cadreBudget})
        page->addWidget(cadre);
    page->addStretch();
    OrdreTabulation();
}

// The fixed picture of the tariff hours: full rate from 8 h to 19 h on working days. The
// bars' columns are as wide as their hours; each caption lies over its row of bars.
QGroupBox* PageOptions::ConstruitHoraire() {
    auto* cadre = Cadre("Frame1", tr("Horaire"), this);
    auto* grille = new QGridLayout(cadre);
    grille->setContentsMargins(20, 0, 20, 6);
    grille->setHorizontalSpacing(0);
    grille->setVerticalSpacing(0);
    // The stretches 8, 11 and 5 are the hours 0–8, 8–19 and 19–24, so the three columns split the
    // width in proportion to a 24-hour day.
    const int heures[] = {8, 11, 5};
    for (int c = 0; c < 3; ++c)
        grille->setColumnStretch(c, heures[c]);
    const struct {
        const char* texte;
        int colonne;
        Qt::Alignment cote;
    } reperes[] = {{QT_TR_NOOP("0h"), 0, Qt::AlignLeft},
                   {QT_TR_NOOP("8h"), 1, Qt::AlignLeft},
                   {QT_TR_NOOP("19h"), 2, Qt::AlignLeft},
                   {QT_TR_NOOP("24h"), 2, Qt::AlignRight}};
    // The hour labels sit in row 0 at the bottom of their cells. "24h" shares column 2 with "19h"
    // but is aligned right, so it marks the end of the day.
    for (const auto& r : reperes)
        grille->addWidget(Normal(new QLabel(tr(r.texte), cadre)), 0, r.colonne,
                          r.cote | Qt::AlignBottom);
    // A caption spans all three columns of its row. It lets mouse events through to what lies
    // beneath.
    auto legende = [cadre, grille](const char* texte, int ligne) {
        auto* l = new QLabel(tr(texte), cadre);
        Gras(l, kPointsValeur);
        Couleur(l, QPalette::WindowText, kVert);
        l->setAlignment(Qt::AlignCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        grille->addWidget(l, ligne, 0, 1, 3);
        return l;
    };
    // Row 1 is the working days: blue, full-rate red, blue. Row 2 is a single blue bar across the
    // three columns for rest days.
    const struct {
        int ligne, colonne, largeur;
        QColor couleur;
    } barres[] = {{1, 0, 1, kBleu}, {1, 1, 1, kRougeBarre}, {1, 2, 1, kBleu}, {2, 0, 3, kBleu}};
    for (int i = 0; i < 4; ++i) {
        m_barres[i] = new QFrame(cadre);
        m_barres[i]->setObjectName(QString("Shape%1").arg(i + 1));
        m_barres[i]->setAutoFillBackground(true);
        Couleur(m_barres[i], QPalette::Window, barres[i].couleur);
        grille->addWidget(m_barres[i], barres[i].ligne, barres[i].colonne, 1, barres[i].largeur);
    }
    m_legendeSemaine = legende(QT_TR_NOOP("Du Lundi au Vendredi"), 1);
    m_legendeRepos = legende(QT_TR_NOOP("Samedi, Dimanche et Fériés"), 2);
    // The captions sit on top of their bars, with some room above and below.
    for (QLabel* l : {m_legendeSemaine, m_legendeRepos})
        l->raise();
    // The minimum height is the caption's height plus 8 pixels, which keeps the bar row taller
    // than the centred caption.
    for (QFrame* b : m_barres)
        b->setMinimumHeight(m_legendeSemaine->sizeHint().height() + 8);
    return cadre;
}

// A read-only value box; a screen reader names it after its label.
QLineEdit* PageOptions::Champ(const char* nom, const QString& texte, const char* nomAccessible,
                              bool infobulle) {
    // The box is created without a parent and is reparented when a layout takes it. It is
    // read-only with an arrow cursor because values change only through the editors opened from
    // eventFilter.
    auto* c = new QLineEdit(texte);
    c->setObjectName(nom);
    c->setReadOnly(true);
    c->setCursor(Qt::ArrowCursor);
    c->setAlignment(Qt::AlignCenter);
    Gras(c, kPointsValeur);
    if (infobulle) c->setToolTip(tr("Double-clicker pour modifier"));
    // The text was only marked with QT_TR_NOOP, so it is translated here, at run time.
    c->setAccessibleName(tr(nomAccessible));
    c->installEventFilter(this);
    return c;
}

QGroupBox* PageOptions::ConstruitTarification() {
    auto* cadre = Cadre("Frame2", tr("Tarification"), this);
    m_groupeTarif = new QButtonGroup(this);
    auto* options = new QVBoxLayout;
    options->setSpacing(0);
    // Each button's id is its index in OptionsTarif; idClicked hands that id back.
    for (int i = 0; i < 5; ++i) {
        m_optTarif[i] = Normal(new QRadioButton(tr(OptionsTarif[i].Libelle.toUtf8()), cadre));
        m_optTarif[i]->setObjectName(QString("OptTarif%1").arg(i));
        m_optTarif[i]->setToolTip(tr(OptionsTarif[i].InfoBulle.toUtf8()));
        m_groupeTarif->addButton(m_optTarif[i], i);
        options->addWidget(m_optTarif[i]);
    }
    options->addStretch();
    // idClicked fires only on a user click, so clicking the option already shown reloads nothing.
    connect(m_groupeTarif, &QButtonGroup::idClicked, this, [this](int i) {
        if (i != m_optionAffichee) ChoisitOption(i);
    });

    m_hrDeb = Champ("HrDeb", m_r.HrDeb, QT_TR_NOOP("Tarif plein de"));
    m_hrFin = Champ("HrFin", m_r.HrFin, QT_TR_NOOP("Tarif plein à"));
    m_plein = Champ("Plein", m_r.Plein, QT_TR_NOOP("Tarif plein à la minute"));
    m_demi = Champ("Demi", m_r.Demi, QT_TR_NOOP("Demi-tarif à la minute"));
    // The remaining allowance and its end date come from the counting state m_f; the other boxes
    // come from m_r.
    m_hReste = Champ("HReste", FormatDuree(m_f.HReste), QT_TR_NOOP("Reste du forfait"));
    m_dValide = Champ("DValide", DateAffichee(m_f.DValide), QT_TR_NOOP("Valable jusqu'au"));
    m_hForfait = Champ("HForfait", m_r.HForfait, QT_TR_NOOP("Durée du forfait"), false);
    m_base = Champ("Base", m_r.Base, QT_TR_NOOP("Tarif de base 3 mn (Crédit temps)"));
    m_unite = Champ("Unite", m_r.Unite, QT_TR_NOOP("Unité monétaire"));
    // The heights follow the font. The widths fit the widest text each box shows plus a margin:
    // seconds make the remaining allowance "00:00:00".
    const QFontMetrics fm = m_hrDeb->fontMetrics();
    for (QLineEdit* c :
         {m_hrDeb, m_hrFin, m_plein, m_demi, m_hForfait, m_base, m_hReste, m_dValide, m_unite})
        c->setFixedHeight(fm.height() + 6);
    for (QLineEdit* c : {m_hrDeb, m_hrFin, m_plein, m_demi, m_hForfait, m_base})
        c->setFixedWidth(fm.horizontalAdvance("00:00") + 8);
    m_hReste->setFixedWidth(fm.horizontalAdvance("00:00:00") + 8);
    m_unite->setFixedWidth(fm.horizontalAdvance("FF") + 8);
    m_monnaie = Normal(new QComboBox(cadre));
    m_monnaie->setObjectName("Monnaie");
    // Each item's data is the sign, which AfficheMonnaie finds with findData.
    for (const auto& monnaie : kMonnaies)
        m_monnaie->addItem(tr(monnaie.nom), QString::fromUtf8(monnaie.signe));
    m_monnaie->setToolTip(tr("Le signe des prix affichés et les mots des prix dits ; les montants "
                             "ne sont pas convertis"));
    m_monnaie->setAccessibleName(tr("Monnaie"));
    m_monnaie->view()->setAccessibleName(tr("Monnaie"));
    // activated fires only on a user choice, so the setCurrentIndex in AfficheMonnaie does not
    // call ChoisitMonnaie again.
    connect(m_monnaie, &QComboBox::activated, this, &PageOptions::ChoisitMonnaie);
    AfficheMonnaie();

    // A row of labelled value boxes inside `boite`.
    auto ligne = [](QBoxLayout* boite, const char* etiquette, QLineEdit* champ, QWidget* p) {
        boite->addWidget(Normal(new QLabel(tr(etiquette), p)));
        boite->addWidget(champ);
    };
    m_cadreTarifPlein = Cadre("Frame3", tr("Tarif plein"), cadre);
    m_cadreTarifPlein->setToolTip(tr("Double clicker pour changer"));
    auto* lignePlein = new QHBoxLayout(m_cadreTarifPlein);
    ligne(lignePlein, QT_TR_NOOP("De"), m_hrDeb, m_cadreTarifPlein);
    ligne(lignePlein, QT_TR_NOOP("à"), m_hrFin, m_cadreTarifPlein);
    m_cadreTarifMinute = Cadre("Frame4", tr("Tarif à la minute"), cadre);
    auto* ligneMinute = new QHBoxLayout(m_cadreTarifMinute);
    ligne(ligneMinute, QT_TR_NOOP("Plein"), m_plein, m_cadreTarifMinute);
    ligne(ligneMinute, QT_TR_NOOP("1/2"), m_demi, m_cadreTarifMinute);
    for (auto* l : {lignePlein, ligneMinute}) {
        l->setContentsMargins(4, 0, 4, 2);
        l->setSpacing(3);
        l->addStretch();
    }

    // The remaining time and its duration share row 0, and the end date spans columns 1 to 3 of
    // row 1. The stretch on column 2 pushes the duration label right.
    m_cadreForfait = Cadre("Frame7", tr("Ajustement du forfait"), cadre);
    auto* grilleForfait = new QGridLayout(m_cadreForfait);
    grilleForfait->setContentsMargins(4, 0, 4, 2);
    grilleForfait->setSpacing(3);
    grilleForfait->addWidget(Normal(new QLabel(tr("Reste du forfait"), m_cadreForfait)), 0, 0);
    grilleForfait->addWidget(m_hReste, 0, 1);
    grilleForfait->addWidget(Normal(new QLabel(tr("Duré du forfait"), m_cadreForfait)), 0, 2,
                             Qt::AlignRight);
    grilleForfait->addWidget(m_hForfait, 0, 3);
    grilleForfait->addWidget(Normal(new QLabel(tr("Valable jusqu'au"), m_cadreForfait)), 1, 0);
    grilleForfait->addWidget(m_dValide, 1, 1, 1, 3);
    grilleForfait->setColumnStretch(2, 1);

    auto* bas = new QHBoxLayout;
    bas->setSpacing(1);
    ligne(bas, QT_TR_NOOP("Tarif de base 3 mn (Crédit temps)"), m_base, cadre);
    bas->addStretch();
    ligne(bas, QT_TR_NOOP("Unité monetaire"), m_unite, cadre);
    bas->addSpacing(3);
    bas->addWidget(m_monnaie);

    // The tariff options sit on the left, with the full-rate hours and the per-minute prices on
    // the right. The allowance box and the base-price and money row go below.
    auto* droite = new QVBoxLayout;
    droite->setSpacing(2);
    droite->addWidget(m_cadreTarifPlein);
    droite->addWidget(m_cadreTarifMinute);
    auto* haut = new QHBoxLayout;
    haut->setSpacing(4);
    haut->addLayout(options);
    haut->addLayout(droite);
    auto* tout = new QVBoxLayout(cadre);
    tout->setContentsMargins(4, 2, 4, 4);
    tout->setSpacing(3);
    tout->addLayout(haut);
    tout->addWidget(m_cadreForfait);
    tout->addLayout(bas);
    return cadre;
}

// A time service's address, typed in; each key pressed is an option changed.
QLineEdit* PageOptions::ChampService(const char* nom, const QString& nomAccessible,
                                     QString& valeur) {
    // The lambda holds a reference to `valeur`, a field of m_r, and writes the trimmed text into
    // it on every key. There is no lock check here: changeEvent makes these boxes read-only
    // instead.
    auto* c = Normal(new QLineEdit(valeur));
    c->setObjectName(nom);
    c->setAccessibleName(nomAccessible);
    connect(c, &QLineEdit::textEdited, this, [this, &valeur](const QString& texte) {
        valeur = texte.trimmed();
        MontreNoteServeurHeure();
        emit modifie();
    });
    return c;
}

QGroupBox* PageOptions::ConstruitServeurHeure() {
    auto* cadre = Cadre("CadreServeurHeure", tr("Mise à l'heure"), this);
    m_serveurHeure = ChampService("ServeurHeure", tr("Service d'heure"), m_r.ServeurHeure);
    // An empty box shows the default service address as its placeholder.
    m_serveurHeure->setPlaceholderText(Cle::ServeurHeureParDefaut);
    m_serveurHeure->setToolTip(tr("Adresse https:// (l'heure lue dans sa réponse), http:// ou d'un "
                                  "service daytime ; vide : le service par défaut"));
    m_serveurHeureControle =
        ChampService("ServeurHeureControle", tr("Service de contrôle"), m_r.ServeurHeureControle);
    m_serveurHeureControle->setPlaceholderText(tr("aucun (facultatif)"));
    m_serveurHeureControle->setToolTip(tr("Un second service, interrogé lui aussi : si les deux "
                                          "heures diffèrent de plus de 2 secondes, l'horloge "
                                          "n'est pas réglée"));

    m_noteServeurHeure = Normal(new QLabel(
        tr("Service non authentifié (daytime ou http) : une réponse falsifiée en chemin pourrait "
           "dérégler l'horloge. Préférez https://"),
        cadre));
    m_noteServeurHeure->setObjectName("NoteServeurHeure");
    m_noteServeurHeure->setWordWrap(true);
    CouleurTexte(m_noteServeurHeure, kRouge);
    // Never narrower than this, and as high as its lines need there: the window's minimum
    // holds it whole.
    const int largeur = m_noteServeurHeure->fontMetrics().averageCharWidth() * 45;
    // With word wrap on, heightForWidth gives the height of the note at 45 average characters.
    m_noteServeurHeure->setMinimumSize(largeur, m_noteServeurHeure->heightForWidth(largeur));

    auto* grille = new QGridLayout(cadre);
    grille->setContentsMargins(4, 0, 4, 2);
    grille->setSpacing(3);
    auto* etiquette = Normal(new QLabel(tr("Service d'heure"), cadre));
    etiquette->setBuddy(m_serveurHeure);
    grille->addWidget(etiquette, 0, 0);
    grille->addWidget(m_serveurHeure, 0, 1);
    etiquette = Normal(new QLabel(tr("Service de contrôle"), cadre));
    etiquette->setBuddy(m_serveurHeureControle);
    grille->addWidget(etiquette, 1, 0);
    grille->addWidget(m_serveurHeureControle, 1, 1);
    grille->addWidget(m_noteServeurHeure, 2, 0, 1, 2);
    // The first visibility follows the stored addresses; after that each key typed updates it.
    MontreNoteServeurHeure();
    return cadre;
}

QGroupBox* PageOptions::ConstruitDonnees() {
    auto* cadre = Cadre("CadreDonnees", tr("Forfait de données"), this);
    m_forfaitDonnees = Normal(new QLineEdit(m_r.ForfaitDonnees));
    m_forfaitDonnees->setObjectName("ForfaitDonnees");
    m_forfaitDonnees->setAccessibleName(tr("Forfait de données en Go"));
    m_forfaitDonnees->setPlaceholderText(tr("aucun"));
    m_forfaitDonnees->setToolTip(tr("Volume du forfait mensuel en Go (1 Go = 1 000 Mo), décimales "
                                    "permises ; vide : pas de forfait de données"));
    m_forfaitDonnees->setAlignment(Qt::AlignRight);
    // Up to 999 999 Go, to the byte.
    m_forfaitDonnees->setValidator(new QRegularExpressionValidator(
        QRegularExpression(R"(\s*\d{0,6}([.,]\d{0,9})?\s*)"), m_forfaitDonnees));
    // textEdited only marks the page as modified. The size is applied on editingFinished, so a
    // half-typed value never reaches the settings.
    connect(m_forfaitDonnees, &QLineEdit::textEdited, this, &PageOptions::modifie);
    connect(m_forfaitDonnees, &QLineEdit::editingFinished, this,
            &PageOptions::ChangeForfaitDonnees);

    m_jourDonnees = Normal(new QSpinBox);
    m_jourDonnees->setObjectName("JourDonnees");
    m_jourDonnees->setAccessibleName(tr("Jour du renouvellement"));
    m_jourDonnees->setRange(1, 31);
    m_jourDonnees->setToolTip(tr("Le forfait est renouvelé à 0 h ce jour-là chaque mois (le "
                                 "dernier jour des mois plus courts)"));
    // AfficheDonnees sets the stored day, which triggers this too; the equality test makes that
    // call do nothing. Unlike typed values, the day is changed without asking the lock.
    connect(m_jourDonnees, &QSpinBox::valueChanged, this, [this](int jour) {
        if (jour == m_r.JourDonnees) return;
        m_r.JourDonnees = jour;
        // Dated anew from the next tick, without a refill.
        m_f.RenouvellementDonnees = QDate();
        emit modifie();
    });

    m_recuesSeules = Normal(new QRadioButton(tr("Reçus seulement"), cadre));
    m_recuesSeules->setObjectName("RecuesSeules");
    m_recuesEtEnvoyees = Normal(new QRadioButton(tr("Reçus et envoyés"), cadre));
    m_recuesEtEnvoyees->setObjectName("RecuesEtEnvoyees");
    // The group makes the two buttons exclusive. Only m_recuesSeules is watched, because the
    // other's state is always its opposite.
    auto* sens = new QButtonGroup(cadre);
    sens->addButton(m_recuesSeules);
    sens->addButton(m_recuesEtEnvoyees);
    connect(m_recuesSeules, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche == m_r.DonneesRecuesSeules) return;
        m_r.DonneesRecuesSeules = coche;
        emit modifie();
    });

    // The price opens its number editor on a double-click. The remaining volume has no editing
    // hint and no event filter, so it only shows a value.
    m_prixMo = Champ("PrixMo", m_r.PrixMo, QT_TR_NOOP("Prix du Mo au-delà du forfait"));
    m_resteDonnees =
        Champ("ResteDonnees", QString(), QT_TR_NOOP("Reste du forfait de données"), false);
    m_resteDonnees->removeEventFilter(this); // shown only
    const QFontMetrics fm = m_prixMo->fontMetrics();
    for (QLineEdit* c : {m_prixMo, m_resteDonnees})
        c->setFixedHeight(fm.height() + 6);
    m_prixMo->setFixedWidth(fm.horizontalAdvance("00,00") + 8);
    m_forfaitDonnees->setFixedWidth(fm.horizontalAdvance("000000,000") + 8);
    m_resteDonnees->setFixedWidth(fm.horizontalAdvance("999,99 Go") + 12);

    auto* grille = new QGridLayout(cadre);
    grille->setContentsMargins(4, 0, 4, 2);
    grille->setSpacing(3);
    // The label is the buddy of its field, so the label's shortcut and accessible name point to
    // the field.
    const auto etiquette = [cadre](const char* texte, QWidget* champ) {
        auto* l = Normal(new QLabel(tr(texte), cadre));
        l->setBuddy(champ);
        return l;
    };
    grille->addWidget(etiquette(QT_TR_NOOP("Forfait (Go)"), m_forfaitDonnees), 0, 0);
    grille->addWidget(m_forfaitDonnees, 0, 1);
    grille->addWidget(etiquette(QT_TR_NOOP("Renouvelé le"), m_jourDonnees), 0, 2, Qt::AlignRight);
    grille->addWidget(m_jourDonnees, 0, 3);
    grille->addWidget(m_recuesSeules, 1, 0, 1, 2);
    grille->addWidget(m_recuesEtEnvoyees, 1, 2, 1, 2);
    grille->addWidget(etiquette(QT_TR_NOOP("Au-delà, le Mo"), m_prixMo), 2, 0);
    grille->addWidget(m_prixMo, 2, 1, Qt::AlignLeft);
    grille->addWidget(etiquette(QT_TR_NOOP("Reste"), m_resteDonnees), 2, 2, Qt::AlignRight);
    grille->addWidget(m_resteDonnees, 2, 3);
    grille->setColumnStretch(1, 1);
    AfficheDonnees();
    return cadre;
}

// The size typed, once its typing is over: the bytes left keep what was used.
void PageOptions::ChangeForfaitDonnees() {
    // Trimmed text equal to the stored size means nothing changed, which covers a focus loss
    // without editing. A refusal puts back the size in force.
    const QString texte = m_forfaitDonnees->text().trimmed();
    if (texte == m_r.ForfaitDonnees) return;
    if (m_verrou->Refuse(m_d, Titre())) {
        AfficheDonnees();
        return;
    }
    ChangeTailleDonnees(m_r, m_f, texte);
    AfficheDonnees();
    emit modifie();
}

QGroupBox* PageOptions::ConstruitBudget() {
    auto* cadre = Cadre("CadreBudget", tr("Budget mensuel"), this);
    m_budget = Normal(new QLineEdit(m_r.Budget));
    m_budget->setObjectName("Budget");
    m_budget->setAccessibleName(tr("Budget mensuel"));
    m_budget->setPlaceholderText(tr("aucun"));
    m_budget->setToolTip(tr("Ce que les connexions peuvent coûter par période d'un mois ; averti à "
                            "80 %, au-delà du budget, et plus tôt quand le rythme le dépassera ; "
                            "vide : pas de budget"));
    m_budget->setAlignment(Qt::AlignRight);
    // The pattern allows up to 12 digits, then a dot or comma and up to 2 decimals, with spaces
    // around. Text it lets through can still be refused in ChangeBudget when TexteBudget gives
    // nothing for it.
    m_budget->setValidator(new QRegularExpressionValidator(
        QRegularExpression(R"(\s*\d{0,12}([.,]\d{0,2})?\s*)"), m_budget));
    connect(m_budget, &QLineEdit::textEdited, this, &PageOptions::modifie);
    connect(m_budget, &QLineEdit::editingFinished, this, &PageOptions::ChangeBudget);
    m_budget->setFixedWidth(m_budget->fontMetrics().horizontalAdvance("0000000,00") + 8);
    // The unit label's place before or after the amount is set by AfficheBudget.
    m_uniteBudget = Normal(new QLabel(m_r.Unite, cadre));

    m_jourBudget = Normal(new QSpinBox);
    m_jourBudget->setObjectName("JourBudget");
    m_jourBudget->setAccessibleName(tr("Jour du début de la période du budget"));
    m_jourBudget->setRange(1, 31);
    m_jourBudget->setToolTip(tr("La période du budget commence à 0 h ce jour-là chaque mois (le "
                                "dernier jour des mois plus courts)"));
    // Setting the stored day from AfficheBudget lands here with an equal value and does nothing.
    connect(m_jourBudget, &QSpinBox::valueChanged, this, [this](int jour) {
        if (jour == m_r.JourBudget) return;
        m_r.JourBudget = jour;
        emit modifie();
    });

    // The layout is kept so AfficheBudget can move the unit label within it.
    auto* ligne = m_ligneBudget = new QHBoxLayout(cadre);
    ligne->setContentsMargins(4, 0, 4, 2);
    ligne->setSpacing(3);
    auto* montant = Normal(new QLabel(tr("Montant"), cadre));
    montant->setBuddy(m_budget);
    auto* jour = Normal(new QLabel(tr("Renouvelé le"), cadre));
    jour->setBuddy(m_jourBudget);
    ligne->addWidget(montant);
    ligne->addWidget(m_budget);
    ligne->addWidget(m_uniteBudget);
    ligne->addStretch();
    ligne->addWidget(jour);
    ligne->addWidget(m_jourBudget);
    AfficheBudget();
    return cadre;
}

// The amount typed, once its typing is over: an amount that does not read is refused with a
// message and the one in force comes back. A new amount gives its warnings anew.
void PageOptions::ChangeBudget() {
    const QString texte = m_budget->text().trimmed();
    const QString budget = TexteBudget(texte);
    // Nothing changes when the text is the stored one, or when a non-empty text gives the stored
    // form through TexteBudget. AfficheBudget then rewrites the field in that stored form. An
    // empty text with a budget stored goes on, and clears the budget.
    if (texte == m_r.Budget || (!texte.isEmpty() && budget == m_r.Budget)) {
        AfficheBudget();
        return;
    }
    if (m_verrou->Refuse(m_d, Titre())) {
        AfficheBudget();
        return;
    }
    // The field is reset before the modal message, so the amount in force is what shows behind it.
    if (!texte.isEmpty() && budget.isEmpty()) {
        AfficheBudget();
        m_d.Avertissement(tr("Le budget mensuel « %1 » n'est pas un montant supérieur à 0. "
                             "Laissez le champ vide pour ne pas avoir de budget.")
                              .arg(texte),
                          Titre());
        return;
    }
    m_r.Budget = budget;
    m_r.MontantBudget = LitBudget(budget);
    m_f.AlerteBudget = 0;
    AfficheBudget();
    emit modifie();
}

void PageOptions::AfficheBudget() {
    m_budget->setText(m_r.Budget);
    m_uniteBudget->setText(m_r.Unite);
    // "£ 45.00" where the language writes the sign first, "45,00 F" otherwise.
    if (m_ligneBudget) {
        // The label is taken out and put back beside the amount. If the amount is at position 1,
        // index 1 puts the sign before it and index 2 after it.
        m_ligneBudget->removeWidget(m_uniteBudget);
        m_ligneBudget->insertWidget(
            m_ligneBudget->indexOf(m_budget) + (MonnaieDevant(m_r.Unite) ? 0 : 1), m_uniteBudget);
    }
    // An unchanged value emits nothing. A changed one reaches the handler, which finds it equal to
    // m_r.JourBudget and does nothing.
    m_jourBudget->setValue(m_r.JourBudget);
}

// The entry of Unite; a unit that is none of the moneys offered gets an entry of its own.
void PageOptions::AfficheMonnaie() {
    // Any item past the offered moneys is the "autre" entry left by an earlier unit, so at most
    // one extra entry remains. For example, Unite "CHF" gets a fifth item, "autre : « CHF »",
    // which is selected.
    while (m_monnaie->count() > int(std::size(kMonnaies)))
        m_monnaie->removeItem(m_monnaie->count() - 1);
    int i = m_monnaie->findData(m_r.Unite);
    if (i < 0) {
        m_monnaie->addItem(tr("autre : « %1 »").arg(m_r.Unite), m_r.Unite);
        i = m_monnaie->count() - 1;
    }
    m_monnaie->setCurrentIndex(i);
}

// The money chosen: its sign becomes Unite, shown at once and saved with the options. The
// amounts stay as they are.
void PageOptions::ChoisitMonnaie(int index) {
    const QString unite = m_monnaie->itemData(index).toString();
    // Choosing the money already in force does nothing. A refusal puts the combo box back on
    // Unite.
    if (unite == m_r.Unite) return;
    if (m_verrou->Refuse(m_d, Titre())) {
        AfficheMonnaie();
        return;
    }
    m_r.Unite = unite;
    // The unit box and the unit beside the budget change at once. monnaieChangee lets the rest of
    // the program redraw its prices.
    m_unite->setText(unite);
    AfficheBudget();
    emit monnaieChangee();
    emit modifie();
}

void PageOptions::AfficheDonnees() {
    m_forfaitDonnees->setText(m_r.ForfaitDonnees);
    m_jourDonnees->setValue(m_r.JourDonnees);
    (m_r.DonneesRecuesSeules ? m_recuesSeules : m_recuesEtEnvoyees)->setChecked(true);
    m_prixMo->setText(m_r.PrixMo);
    AfficheResteDonnees();
}

void PageOptions::AfficheResteDonnees() {
    // The volume is shown only when ForfaitDonnees reads as a size. The tooltip also needs a valid
    // renewal date.
    const bool forfait = TailleForfaitDonnees(m_r.ForfaitDonnees).has_value();
    m_resteDonnees->setText(forfait ? FormatVolume(m_f.ResteDonnees) : QString());
    const QDate& renouvellement = m_f.RenouvellementDonnees;
    m_resteDonnees->setToolTip(
        forfait && renouvellement.isValid()
            ? tr("Jusqu'au renouvellement du %1").arg(DateAffichee(renouvellement))
            : QString());
}

void PageOptions::MontreNoteServeurHeure() {
    // The note shows when either stored address is not one ServiceHeureAuthentifie accepts.
    m_noteServeurHeure->setVisible(!ServiceHeureAuthentifie(m_r.ServeurHeure) ||
                                   !ServiceHeureAuthentifie(m_r.ServeurHeureControle));
}

// Top to bottom, left to right, as the page reads.
void PageOptions::OrdreTabulation() {
    QWidget* ordre[] = {m_optTarif[0],
                        m_optTarif[1],
                        m_optTarif[2],
                        m_optTarif[3],
                        m_optTarif[4],
                        m_hrDeb,
                        m_hrFin,
                        m_plein,
                        m_demi,
                        m_hReste,
                        m_hForfait,
                        m_dValide,
                        m_base,
                        m_unite,
                        m_monnaie,
                        m_serveurHeure,
                        m_serveurHeureControle,
                        m_forfaitDonnees,
                        m_jourDonnees,
                        m_recuesSeules,
                        m_recuesEtEnvoyees,
                        m_prixMo,
                        m_resteDonnees,
                        m_budget,
                        m_jourBudget};
    // Each widget is linked to the next: 25 widgets give 24 calls.
    for (size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
}

// setText emits no textEdited, and the spin box and radio handlers find the stored values, so
// repainting never emits modifie.
void PageOptions::Affiche() {
    m_hrDeb->setText(m_r.HrDeb);
    m_hrFin->setText(m_r.HrFin);
    m_hForfait->setText(m_r.HForfait);
    m_plein->setText(m_r.Plein);
    m_demi->setText(m_r.Demi);
    m_base->setText(m_r.Base);
    m_unite->setText(m_r.Unite);
    AfficheMonnaie();
    AfficheForfait();
    for (auto [champ, valeur] : {std::pair{m_serveurHeure, &m_r.ServeurHeure},
                                 std::pair{m_serveurHeureControle, &m_r.ServeurHeureControle}}) {
        champ->setText(*valeur);
        // Cursor position 0 shows the start of a long address instead of its end.
        champ->setCursorPosition(0);
    }
    MontreNoteServeurHeure();
    AfficheDonnees();
    AfficheBudget();
}

bool PageOptions::AfficheChargement() {
    // Returns true when the shown tariff option had to move to the loaded one.
    bool deplacee = false;
    // Selecting another option runs its handler, whose values the load then replaces.
    if (m_r.OptTarif != m_optionAffichee) {
        SelectionneOption(m_r.OptTarif);
        // Only which boxes can be edited follows the option here; the values shown are those of
        // m_r, painted by Affiche.
        AppliqueEditables(EditablesOption(m_r.OptTarif));
        deplacee = true;
    }
    Affiche();
    return deplacee;
}

// Refreshes only the counters, leaving the option values as they are.
void PageOptions::RafraichitForfait() {
    AfficheResteDonnees();
    AfficheForfait();
}

void PageOptions::AfficheForfait() {
    m_hReste->setText(FormatDuree(m_f.HReste));
    m_dValide->setText(DateAffichee(m_f.DValide));
    m_dValide->setCursorPosition(0);
}

// Only these four boxes depend on the option. A disabled box is skipped by EditeChamp, so it never
// opens an editor.
void PageOptions::AppliqueEditables(const Editables& e) {
    m_base->setEnabled(e.Base);
    m_hForfait->setEnabled(e.HForfait);
    m_hReste->setEnabled(e.HReste);
    m_dValide->setEnabled(e.DValide);
}

void PageOptions::SelectionneOption(int index) {
    m_optTarif[index]->setChecked(true);
    // m_optionAffichee is what the idClicked handler and AfficheChargement compare with.
    m_optionAffichee = index;
}

void PageOptions::ChoisitOption(int index) {
    // On a refusal the new button is already checked by the click, so the shown one is checked
    // again. When none was shown (below 0), the click stays.
    if (m_verrou->Refuse(m_d, Titre())) {
        if (m_optionAffichee >= 0) SelectionneOption(m_optionAffichee);
        return;
    }
    SelectionneOption(index);
    // ChargeOptionTarif writes the option's values into m_r and m_f and returns which boxes are
    // editable; Affiche then paints those values.
    AppliqueEditables(ChargeOptionTarif(m_m, m_r, m_f, index));
    Affiche();
    emit modifie();
}

QString* PageOptions::Valeur(QLineEdit* champ) {
    // Maps a box to its field in m_r. Boxes not listed, such as the remaining time and the end
    // date held in m_f, give null.
    const std::pair<QLineEdit*, QString*> champs[] = {
        {m_hrDeb, &m_r.HrDeb},  {m_hrFin, &m_r.HrFin}, {m_hForfait, &m_r.HForfait},
        {m_plein, &m_r.Plein},  {m_demi, &m_r.Demi},   {m_base, &m_r.Base},
        {m_prixMo, &m_r.PrixMo}};
    for (const auto& [c, v] : champs)
        if (c == champ) return v;
    return nullptr; // Unite: changed only through the settings file
}

// Returns false when the editor's answer does not read; `nouvelle` receives the text to display. A
// cancelled editor hands back an empty text, which QDate::fromString turns into an invalid date.
bool PageOptions::EditeForfait(QLineEdit* champ, QString& nouvelle) {
    if (champ == m_dValide) {
        // No date opens the calendar on today.
        const QDate jour = m_f.DValide.isValid() ? m_f.DValide : m_horloge.now().date();
        const QDate choisi =
            QDate::fromString(m_d.Calendrier(FormatDateCourte(jour)), "dd/MM/yyyy");
        nouvelle = DateAffichee(choisi);
        return choisi.isValid();
    }
    const auto reste = LitDuree(m_d.FaitHeure(FormatDuree(m_f.HReste)));
    nouvelle = reste ? FormatDuree(*reste) : QString();
    return reste.has_value();
}

void PageOptions::EditeChamp(QLineEdit* champ) {
    QString* valeur = Valeur(champ);
    const bool forfait = champ == m_hReste || champ == m_dValide;
    // Boxes with no setting that are not allowance boxes, and disabled boxes, open nothing.
    if ((!valeur && !forfait) || !champ->isEnabled()) return;
    // The mark is taken before the modal editor opens, so the check after it covers the whole time
    // the editor was shown.
    const int marque = m_verrou->Marque();
    QString nouvelle;
    if (forfait) {
        if (!EditeForfait(champ, nouvelle)) return;
    } else if (champ == m_plein || champ == m_demi || champ == m_base || champ == m_prixMo) {
        // The per-second prices keep the values loaded last: a new price counts from the
        // next load, that is the next connection.
        nouvelle = m_d.FaitNombre(*valeur);
    } else {
        // The remaining boxes, HrDeb, HrFin and HForfait, are times; FaitHeure hands back the same
        // form it was given.
        nouvelle = m_d.FaitHeure(*valeur);
    }
    // A connection that began while the editor was open meters with the options it loaded,
    // and its allowance is not given back once it has ended.
    if (nouvelle.isEmpty() || m_verrou->Refuse(marque, m_d, Titre())) return;
    // `nouvelle` for the remaining time was built by EditeForfait from a duration LitDuree had
    // read, so reading it again gives a value.
    if (champ == m_dValide)
        m_f.DValide = LitDateAffichee(nouvelle);
    else if (champ == m_hReste)
        m_f.HReste = *LitDuree(nouvelle);
    else
        *valeur = nouvelle;
    // The box is written directly; emitting modifie is left to the caller.
    champ->setText(nouvelle);
    champ->setCursorPosition(0);
    emit modifie();
}

// Locked during a connection, the services' addresses cannot be typed into either.
void PageOptions::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The null test skips an EnabledChange that arrives before the service fields exist.
    if (e->type() != QEvent::EnabledChange || !m_serveurHeure) return;
    m_serveurHeure->setReadOnly(!isEnabled());
    m_serveurHeureControle->setReadOnly(!isEnabled());
    m_forfaitDonnees->setReadOnly(!isEnabled());
    m_budget->setReadOnly(!isEnabled());
}

// A value box opens its editor on a double-click, or from the keyboard on F2 or Space.
bool PageOptions::eventFilter(QObject* objet, QEvent* e) {
    // Only boxes given this filter by Champ reach here as QLineEdit. Returning true consumes the
    // event, so the box's own double-click or key handling does not run.
    auto* champ = qobject_cast<QLineEdit*>(objet);
    if (champ && e->type() == QEvent::MouseButtonDblClick) {
        EditeChamp(champ);
        return true;
    }
    if (champ && e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (touche == Qt::Key_F2 || touche == Qt::Key_Space) {
            EditeChamp(champ);
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
