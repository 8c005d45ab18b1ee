#include "history/page_connexions.h"

#include "base/dates.h"
#include "base/dialogues.h"
#include "base/fenetres.h"
#include "base/generale.h"
#include "history/demande_bilan.h"
#include "history/exporte_connexions.h"
#include "history/imprime_connexions.h"
#include "history/modele_connexions.h"
#include "history/sablier.h"
#include "history/supprime_connexions.h"
#include "history/table_connexions.h"
#include "settings/reglages.h"

#include <QDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace {
// The arrangement is given in twips; the page starts under the tab bar, 420 twips below
// the window's top.
QRect Place(int x, int y, int l = 0, int h = 0) {
    return PlaceTwips(x, y - 420, l, h);
}

QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, const QColor& couleur,
                  QRect place, double points = 0) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    Gras(l, points);
    if (couleur.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, couleur);
        l->setPalette(p);
    }
    l->move(place.topLeft());
    l->adjustSize();
    return l;
}

QLineEdit* ChampDate(QWidget* parent, const char* nom, QRect place) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(nom);
    e->setReadOnly(true);
    e->setGeometry(place);
    e->setCursor(Qt::ArrowCursor);
    e->setToolTip(QStringLiteral("Double-clicker pour modifier"));
    return e;
}

// Selects the rows (increasing numbers) in one step, runs of rows as one range.
void Selectionne(QTreeView* liste, const std::vector<int>& rangs) {
    QAbstractItemModel* m = liste->model();
    QItemSelection selection;
    for (size_t i = 0; i < rangs.size();) {
        size_t j = i;
        while (j + 1 < rangs.size() && rangs[j + 1] == rangs[j] + 1)
            ++j;
        selection.select(m->index(rangs[i], 0), m->index(rangs[j], m->columnCount() - 1));
        i = j + 1;
    }
    if (!selection.isEmpty())
        liste->selectionModel()->select(selection, QItemSelectionModel::Select);
}

// "Reçus 1,25 Go · Envoyés 120 Mo"; empty when no listed row has volumes.
QString TexteVolumes(const TableConnexions& t) {
    const auto& v = t.VolumesLignes;
    if (std::none_of(v.begin(), v.end(), [](const auto& l) { return l.has_value(); })) return {};
    return "Reçus " + FormatVolume(t.TotalVolumes.Recus) + " · Envoyés " +
           FormatVolume(t.TotalVolumes.Envoyes);
}
} // namespace

PageConnexions::PageConnexions(Reglages& r, Dialogues& d, const Clock& horloge,
                               const QString& dossier, QWidget* parent)
    : QWidget(parent), m_r(r), m_d(d), m_horloge(horloge), m_dossier(dossier) {
    setObjectName("PageConnexions");
    PoliceFenetre(this);
    CreePeriode();
    CreeTotaux();
    CreeListe();
    CreeMenu();
    setMinimumSize(Px(6405), Px(5220 - 420));
    Affiche();
}

PageConnexions::~PageConnexions() = default;

// Made at the first printing: a printer loads the print system and asks for its server.
QPrinter& PageConnexions::Imprimante() {
    if (!m_imprimante) m_imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_imprimante;
}

void PageConnexions::CreePeriode() {
    const QColor sans;
    Etiquette(this, "Label7", "Du", sans, Place(240, 540), kPointsValeur);
    m_dateDeb = ChampDate(this, "DateDeb", Place(600, 540, 2535, 285));
    Etiquette(this, "Label8", "au", sans, Place(240, 900), kPointsValeur);
    m_dateFin = ChampDate(this, "DateFin", Place(600, 900, 2535, 285));
    m_dateDeb->installEventFilter(this);
    m_dateFin->installEventFilter(this);

    m_lister = new QPushButton(QStringLiteral("&Lister"), this);
    m_lister->setObjectName("Cde_Lister");
    Gras(m_lister);
    m_lister->setGeometry(Place(3720, 540, 2055, 375));
    connect(m_lister, &QPushButton::clicked, this, [this] { Lister(); });
}

void PageConnexions::CreeTotaux() {
    Etiquette(this, "Label9", "Totaux :", QColor(0, 128, 0), Place(3240, 1020));
    m_labTemps = Etiquette(this, "LabTemps", "00:00:00", Qt::blue, Place(4080, 1020));
    m_total = Etiquette(this, "Total", "0" + SepDecimal() + "00", Qt::red, Place(5280, 1020));
    m_labUnite = Etiquette(this, "LabUnite", "F", Qt::red, Place(5760, 1020));
    m_labVolumes = Etiquette(this, "LabVolumes", {}, Qt::darkCyan, Place(3240, 1260));
    m_labVolumes->hide();
}

void PageConnexions::CreeListe() {
    m_modele = new ModeleConnexions(this);
    m_liste = new QTreeView(this);
    m_liste->setObjectName("Liste");
    m_placeListe = Place(120, 1260, 6135, 3855);
    m_liste->setGeometry(m_placeListe);
    m_liste->setModel(m_modele);
    m_liste->setRootIsDecorated(false);
    m_liste->setItemsExpandable(false);
    m_liste->setUniformRowHeights(true);
    m_liste->setAllColumnsShowFocus(true);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Widths from the twips of the layout, widened to this face's texts; "Date" takes
    // what is left beside a vertical scroll bar.
    const QFontMetrics fm = m_liste->fontMetrics();
    const int heure = std::max(Px(900), fm.horizontalAdvance(QStringLiteral("00:00:00")) + 10);
    const int prix = std::max(Px(900), fm.horizontalAdvance(QStringLiteral("00 000,00")) + 10);
    const int volume = std::max(fm.horizontalAdvance(QStringLiteral("999,99 Mo")),
                                fm.horizontalAdvance(QStringLiteral("999 octets"))) +
                       10;
    const int reste = m_liste->width() - 2 * m_liste->frameWidth() - 3 * heure - prix -
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_liste->setColumnWidth(kColDate, std::max(Px(2200), reste));
    for (int c : {kColDebut, kColFin, kColTemps})
        m_liste->setColumnWidth(c, heure);
    m_liste->setColumnWidth(kColPrix, prix);
    m_liste->setColumnWidth(kColRecus, volume);
    m_liste->setColumnWidth(kColEnvoyes, volume);
    m_liste->setColumnHidden(kColOrdre, true);
    m_liste->header()->setSectionsClickable(true);
    m_liste->header()->setSortIndicatorShown(true);
    m_liste->header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(m_liste->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { TriColonne(c); });
    m_liste->viewport()->installEventFilter(this);

    m_labLecture = new QLabel(this);
    m_labLecture->setObjectName("LabLecture");
    m_labLecture->setWordWrap(true);
    QPalette p = m_labLecture->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    m_labLecture->setPalette(p);
    m_labLecture->hide();
}

void PageConnexions::CreeMenu() {
    m_menu = new QMenu(QStringLiteral("MenuListe"), this);
    m_menu->setObjectName("MnuListe");
    m_imprimer[0] = m_menu->addAction(QStringLiteral("&Configurer l'imprimante..."));
    m_imprimer[1] = m_menu->addAction(QStringLiteral("I&mprimer..."));
    m_exporter = m_menu->addAction(QStringLiteral("E&xporter..."));
    m_bilan = m_menu->addAction(QStringLiteral("&Bilan..."));
    m_menu->addSeparator();
    m_menuSupprimer = m_menu->addMenu(QStringLiteral("&Supprimer"));
    m_menuSupprimer->setObjectName("mnuSupprimer");
    m_supprime[0] = m_menuSupprimer->addAction(QStringLiteral("&Tout..."));
    m_supprime[1] = m_menuSupprimer->addAction(QStringLiteral("&La sélection..."));
    for (int i = 0; i < 2; ++i) {
        m_imprimer[i]->setObjectName(QStringLiteral("mnuImprimer%1").arg(i));
        m_supprime[i]->setObjectName(QStringLiteral("mnuSupprime%1").arg(i));
        connect(m_imprimer[i], &QAction::triggered, this, [this, i] { MnuImprimer(i); });
        connect(m_supprime[i], &QAction::triggered, this, [this, i] { MnuSupprime(i); });
    }
    m_exporter->setObjectName("mnuExporter");
    connect(m_exporter, &QAction::triggered, this, [this] { MnuExporter(); });
    m_bilan->setObjectName("mnuBilan");
    connect(m_bilan, &QAction::triggered, this, [this] { MnuBilan(); });
    connect(m_menu, &QMenu::aboutToShow, this, [this] { PrepareMenu(); });
}

void PageConnexions::Affiche() {
    const QString aujourdhui = DateLongue(m_horloge.now().date());
    m_dateDeb->setText(m_r.DateDeb.isEmpty() ? aujourdhui : m_r.DateDeb);
    m_dateFin->setText(m_r.DateFin.isEmpty() ? aujourdhui : m_r.DateFin);
    m_labUnite->setText(m_r.Unite);
    m_labUnite->adjustSize();
    PlaceTotaux();
}

QDate PageConnexions::Jour(const QString& texte) const {
    // A period text that does not read stands for today, the default of the period keys.
    const QDate d = LitDateLongue(texte);
    return d.isValid() ? d : m_horloge.now().date();
}

void PageConnexions::PlaceTotaux() {
    m_labTemps->adjustSize();
    m_total->adjustSize();
    m_total->move(m_labTemps->x() + m_labTemps->width() + Px(100), m_total->y());
    m_labUnite->move(m_total->x() + m_total->width() + Px(20), m_labUnite->y());
}

// The list takes the page's height, down to a margin as wide as its left one.
void PageConnexions::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_placeListe.setHeight(std::max(Px(3855), height() - Px(120) - m_placeListe.y()));
    MontreLecture(m_labLecture->text());
}

// A message takes the bottom of the list's place, the volumes' line its top; the list is
// whole again without them.
void PageConnexions::MontreLecture(const QString& message) {
    QRect liste = m_placeListe;
    if (m_labVolumes->isVisibleTo(this))
        liste.setTop(m_labVolumes->y() + m_labVolumes->height() + Px(60));
    m_labLecture->setText(message);
    if (!message.isEmpty()) {
        const int hauteur = m_labLecture->heightForWidth(liste.width());
        liste.setHeight(liste.height() - hauteur - Px(60));
        m_labLecture->setGeometry(liste.x(), liste.y() + liste.height() + Px(60), liste.width(),
                                  hauteur);
    }
    m_labLecture->setVisible(!message.isEmpty());
    m_liste->setGeometry(liste);
}

void PageConnexions::Lister() {
    m_du = Jour(m_dateDeb->text());
    m_au = Jour(m_dateFin->text());
    m_modele->Remplit({}); // the old rows go first: their memory serves the new ones
    m_modele->Remplit(ListeConnexions(m_dossier, m_du, m_au));
    const QString volumes = TexteVolumes(m_modele->Table());
    m_labVolumes->setText(volumes);
    m_labVolumes->adjustSize();
    m_labVolumes->setVisible(!volumes.isEmpty());
    MontreLecture(MessageLecture(m_modele->Table().Lecture));
    m_labTemps->setText(FormatTemps(m_modele->Table().Secondes));
    m_total->setText(FormatPrix(m_modele->Table().Total));
    PlaceTotaux();
    if (m_modele->Lignes() > 0) {
        m_liste->selectionModel()->setCurrentIndex(m_modele->index(0, 0),
                                                   QItemSelectionModel::NoUpdate);
        m_liste->clearSelection();
        // The rows come oldest first: sorted ascending on "N° ordre" already.
        m_ordre = Qt::AscendingOrder;
        m_liste->header()->setSortIndicator(kColDate, m_ordre);
    }
    m_liste->setFocus();
}

void PageConnexions::TriColonne(int colonne) {
    m_ordre = m_ordre == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Long dates do not sort in time order: "Date" sorts by the file order.
    m_modele->sort(colonne == kColDate ? kColOrdre : colonne, m_ordre);
    m_liste->header()->setSortIndicator(colonne, m_ordre);
}

void PageConnexions::EditeDateDeb() {
    EditePeriode(true);
}
void PageConnexions::EditeDateFin() {
    EditePeriode(false);
}

void PageConnexions::EditePeriode(bool debut) {
    QLineEdit* champ = debut ? m_dateDeb : m_dateFin;
    QLineEdit* autre = debut ? m_dateFin : m_dateDeb;
    const QString choix = m_d.Calendrier(FormatDateCourte(Jour(champ->text())));
    const QDate jour = LitDateLongue(choix);
    if (!choix.isEmpty() && jour.isValid()) {
        champ->setText(DateLongue(jour));
        // The period is never reversed: the other end follows.
        const QDate bout = LitDateLongue(autre->text());
        if (!bout.isValid() || (debut ? bout < jour : bout > jour)) autre->setText(champ->text());
        m_r.DateDeb = m_dateDeb->text();
        m_r.DateFin = m_dateFin->text();
        emit modifie();
    }
    m_liste->setFocus();
}

void PageConnexions::PrepareMenu() {
    const bool lignes = m_modele->Lignes() > 0;
    m_imprimer[1]->setEnabled(lignes);
    m_exporter->setEnabled(lignes);
    m_bilan->setEnabled(lignes);
    m_supprime[0]->setEnabled(lignes);
    m_supprime[1]->setEnabled(lignes);
}

void PageConnexions::MnuImprimer(int index) {
    if (index == 0)
        m_d.ConfigureImprimante(Imprimante());
    else if (index == 1)
        ImprimeConnexions(m_d, Imprimante(), *m_modele, Selectionnees());
}

void PageConnexions::MnuSupprime(int index) {
    if (index != 0 && index != 1) return;
    if (!ConfirmeSuppression(m_d, index == 0)) return;
    SuppressionConnexions s;
    {
        Sablier sablier;
        m_lister->setEnabled(false);
        s = SupprimeConnexions(m_dossier, *m_modele, Selectionnees(), index == 0);
        Selectionne(m_liste, s.Choisies);
        m_lister->setEnabled(true);
    }
    if (!s.Erreur.isEmpty()) m_d.Avertissement(s.Erreur, QStringLiteral("Supprimer"));
}

void PageConnexions::MnuExporter() {
    ExporteConnexions(m_d, *m_modele);
}

void PageConnexions::MnuBilan() {
    if (m_modele->Lignes() == 0) return;
    const OuvreBilan ouvre = ModuleBilan(m_d);
    if (!ouvre) return;
    QDialog* f =
        ouvre(PrepareBilan(m_modele->Table(), m_du, m_au, m_r.Unite), m_d, Imprimante(), this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

// Whether each row is selected, read from the selection's ranges in one pass.
std::vector<bool> PageConnexions::Selectionnees() const {
    std::vector<bool> r(size_t(m_modele->Lignes()), false);
    for (const QItemSelectionRange& plage : m_liste->selectionModel()->selection())
        for (int i = plage.top(); i <= plage.bottom(); ++i)
            if (i >= 0 && size_t(i) < r.size()) r[size_t(i)] = true;
    return r;
}

bool PageConnexions::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && (objet == m_dateDeb || objet == m_dateFin)) {
        EditePeriode(objet == m_dateDeb);
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress && objet == m_liste->viewport() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        PrepareMenu();
        m_menu->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    }
    return QWidget::eventFilter(objet, e);
}
