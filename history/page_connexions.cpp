/*
 * Builds and drives the connections page. The constructor makes the period fields, the totals, the
 * list and its menu, lays them out, then Affiche fills the period from the settings, or today when
 * empty. Lister reads the period's history into ModeleConnexions and refreshes the totals, the
 * volumes, the message on unread records and the estimate from the model's table. The menu prints,
 * deletes, exports or opens the bilan over the model and the current selection. Event filters on
 * the date fields and on the header's and list's viewports route double-clicks, ends of resizes
 * and right-clicks here.
 */
#include "history/page_connexions.h"

#include "base/dates.h"
#include "base/dialogues.h"
#include "base/fenetres.h"
#include "base/generale.h"
#include "base/montant.h"
#include "history/demande_bilan.h"
#include "history/exporte_connexions.h"
#include "history/imprime_connexions.h"
#include "history/modele_connexions.h"
#include "history/sablier.h"
#include "history/supprime_connexions.h"
#include "history/table_connexions.h"
#include "settings/reglages.h"

#include <QBoxLayout>
#include <QDialog>
#include <QGridLayout>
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

// With `points` at 0 the value goes to Gras unchanged; an invalid colour leaves the label's text
// colour as it is.
QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, const QColor& couleur,
                  double points = 0) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    Gras(l, points);
    if (couleur.isValid()) CouleurTexte(l, couleur);
    return l;
}

// Read-only, so its text changes only through EditePeriode; the width leaves 12 pixels over the
// widest long date.
QLineEdit* ChampDate(QWidget* parent, const char* nom) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(nom);
    e->setReadOnly(true);
    e->setMinimumWidth(LargeurDateLongue(e->fontMetrics()) + 12);
    e->setCursor(Qt::ArrowCursor);
    e->setToolTip(PageConnexions::tr("Double-clicker pour modifier"));
    return e;
}

// A period as the settings keep it (a French long date, or what the user wrote there) as
// the field shows it: in the interface's language when it reads as a date.
QString EcranDe(const QString& reglage) {
    // In French the setting is shown as kept; otherwise only a text that reads as a long date is
    // converted, and anything else is shown as written.
    const QDate d = LitDateLongue(reglage);
    return LangueActive() == Langue::Francais || !d.isValid() ? reglage : DateAffichee(d);
}

// The other way: what a field shows as the settings keep it.
QString ReglageDe(const QString& champ) {
    // In French, or when the field does not read as a shown date, the text is kept as is;
    // otherwise it is stored as a French long date, so the settings stay in one form whatever the
    // language.
    const QDate d = LitDateAffichee(champ);
    return LangueActive() == Langue::Francais || !d.isValid() ? champ : DateLongue(d);
}

// Selects the rows (increasing numbers) in one step, runs of rows as one range.
void Selectionne(QTreeView* liste, const std::vector<int>& rangs) {
    QAbstractItemModel* m = liste->model();
    QItemSelection selection;
    // Example: rows {2,3,4,7} give two ranges, 2–4 and 7, each spanning every column. Select adds
    // to any existing selection, and an empty list selects nothing.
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
    // With no row carrying volumes the text is empty, and Lister then hides LabVolumes.
    if (std::none_of(v.begin(), v.end(), [](const auto& l) { return l.has_value(); })) return {};
    return PageConnexions::tr("Reçus %1 · Envoyés %2")
        .arg(FormatVolume(t.TotalVolumes.Recus), FormatVolume(t.TotalVolumes.Envoyes));
}
} // namespace

// Widgets are made before Dispose places them, and Affiche runs last because AfficheUnite needs
// m_totaux, which Dispose sets.
PageConnexions::PageConnexions(Reglages& r, Dialogues& d, const Clock& horloge,
                               const QString& dossier, QWidget* parent)
    : QWidget(parent), m_r(r), m_d(d), m_horloge(horloge), m_dossier(dossier) {
    setObjectName("PageConnexions");
    PoliceFenetre(this);
    CreePeriode();
    CreeTotaux();
    CreeListe();
    CreeMenu();
    Dispose();
    Affiche();
}

PageConnexions::~PageConnexions() = default;

// Made at the first printing: a printer loads the print system and asks for its server.
QPrinter& PageConnexions::Imprimante() {
    // Made once and kept for the page's life, so what is chosen in "Configurer l'imprimante" also
    // holds for later prints and for the bilan.
    if (!m_imprimante) m_imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_imprimante;
}

void PageConnexions::CreePeriode() {
    const QColor sans;
    m_labDu = Etiquette(this, "Label7", tr("Du"), sans, kPointsValeur);
    m_dateDeb = ChampDate(this, "DateDeb");
    m_labAu = Etiquette(this, "Label8", tr("au"), sans, kPointsValeur);
    m_dateFin = ChampDate(this, "DateFin");
    // Filtered so a double-click opens the calendar (eventFilter).
    m_dateDeb->installEventFilter(this);
    m_dateFin->installEventFilter(this);

    m_lister = new QPushButton(tr("&Lister"), this);
    m_lister->setObjectName("Cde_Lister");
    Gras(m_lister);
    connect(m_lister, &QPushButton::clicked, this, [this] { Lister(); });
}

void PageConnexions::CreeTotaux() {
    m_labTotaux = Etiquette(this, "Label9", tr("Totaux :"), QColor(0, 128, 0));
    m_labTemps = Etiquette(this, "LabTemps", "00:00:00", Qt::blue);
    m_total = Etiquette(this, "Total", "0" + SepDecimal() + "00", Qt::red);
    // "F" stands until the constructor's Affiche sets the unit from the settings.
    m_labUnite = Etiquette(this, "LabUnite", "F", Qt::red);
    m_labVolumes = Etiquette(this, "LabVolumes", {}, Qt::darkCyan);
    m_labVolumes->hide();
    m_labPrevu = Etiquette(this, "LabPrevu", {}, Qt::darkCyan);
    m_labPrevu->setAccessibleName(tr("Estimation du mois"));
    m_labPrevu->hide();
}

void PageConnexions::CreeListe() {
    m_modele = new ModeleConnexions(this);
    m_liste = new QTreeView(this);
    m_liste->setObjectName("Liste");
    m_liste->setModel(m_modele);
    m_liste->setRootIsDecorated(false);
    m_liste->setItemsExpandable(false);
    m_liste->setUniformRowHeights(true);
    m_liste->setAllColumnsShowFocus(true);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->header()->setStretchLastSection(false);
    m_liste->header()->setSectionsClickable(true);
    m_liste->header()->setSortIndicatorShown(true);
    // Section -1: no indicator is shown until the first listing with rows.
    m_liste->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_liste->setMinimumHeight(m_liste->fontMetrics().height() * 8);
    LargeursContenu();
    // Hidden, yet still the sort key behind the "Date" heading (TriColonne).
    m_liste->setColumnHidden(kColOrdre, true);
    connect(m_liste->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { TriColonne(c); });
    // Whatever resizes a column now is the user: a drag, or a double-click on its edge.
    connect(m_liste->header(), &QHeaderView::sectionResized, this,
            [this] { m_largeursTouchees = true; });
    // The header's viewport is watched for the mouse release that ends a resize; the list's
    // viewport is watched for the right-click menu.
    m_liste->header()->viewport()->installEventFilter(this);
    m_liste->viewport()->installEventFilter(this);

    m_labLecture = new QLabel(this);
    m_labLecture->setObjectName("LabLecture");
    m_labLecture->setWordWrap(true);
    CouleurTexte(m_labLecture, Qt::red);
    m_labLecture->hide();
}

// Period on the left; "&Lister", the totals and the volumes on the right; the list below
// takes what the page has left, over the message on what could not be read.
void PageConnexions::Dispose() {
    // The order is label, 6 px, time, 7 px, total, 1 px, unit, stretch; AfficheUnite relies on it
    // to swap the total and the unit.
    auto* totaux = m_totaux = new QHBoxLayout;
    totaux->setSpacing(0);
    totaux->addWidget(m_labTotaux);
    totaux->addSpacing(6);
    totaux->addWidget(m_labTemps);
    totaux->addSpacing(7);
    totaux->addWidget(m_total);
    totaux->addSpacing(1);
    totaux->addWidget(m_labUnite);
    totaux->addStretch();
    auto* haut = new QGridLayout;
    haut->setHorizontalSpacing(6);
    haut->setVerticalSpacing(4);
    haut->addWidget(m_labDu, 0, 0);
    haut->addWidget(m_dateDeb, 0, 1);
    haut->addWidget(m_labAu, 1, 0);
    haut->addWidget(m_dateFin, 1, 1);
    haut->addWidget(m_lister, 0, 3);
    haut->addLayout(totaux, 1, 3);
    haut->addWidget(m_labVolumes, 2, 3);
    haut->addWidget(m_labPrevu, 3, 3);
    // Column 2 stays empty and stretches between the period and the right side.
    haut->setColumnMinimumWidth(2, 0);
    haut->setColumnStretch(2, 1);
    haut->setColumnStretch(3, 2);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(4);
    page->addLayout(haut);
    page->addWidget(m_liste, 1);
    page->addWidget(m_labLecture);
}

// Each column as wide as the widest of its texts: the heading, or the longest value it
// can hold (a long date in full).
void PageConnexions::LargeursContenu() {
    const QFontMetrics fm = m_liste->fontMetrics();
    // The focus frame's margin plus 4 pixels, on each side.
    const int marge = 2 * (m_liste->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4);
    const auto texte = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
    const int heure = texte(QStringLiteral("00:00:00"));
    // Volume width: the wider of a large value written with a comma and a small one.
    const int volume =
        std::max(texte(FormatVolume(999'990'000, QStringLiteral(","))), texte(FormatVolume(999)));
    const int contenu[kColonnes] = {LargeurDateLongue(fm),
                                    heure,
                                    heure,
                                    heure,
                                    texte(QStringLiteral("00 000,00")),
                                    0,
                                    volume,
                                    volume};
    for (int c = 0; c < kColonnes; ++c)
        if (c != kColOrdre)
            m_liste->setColumnWidth(
                c, std::max(contenu[c] + marge, m_liste->header()->sectionSizeHint(c)));
    // These setColumnWidth calls set the flag through sectionResized; they are not the user's, so
    // it is cleared.
    m_largeursTouchees = false;
}

QString PageConnexions::LargeursColonnes() const {
    QStringList l;
    for (int c = 0; c < kColonnes; ++c)
        if (c != kColOrdre) l << QString::number(m_liste->columnWidth(c));
    return l.join(',');
}

bool PageConnexions::RetrouveLargeurs(const QString& texte) {
    const QStringList l = texte.split(',');
    // The whole text is rejected before any width is set: a wrong count, a value that is not an
    // integer, or a width outside 8..4000.
    if (l.size() != kColonnes - 1) return false;
    std::vector<int> largeurs;
    for (const QString& t : l) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        if (!ok || v < 8 || v > 4000) return false;
        largeurs.push_back(v);
    }
    auto v = largeurs.begin();
    for (int c = 0; c < kColonnes; ++c)
        if (c != kColOrdre) m_liste->setColumnWidth(c, *v++);
    // As in LargeursContenu, widths set here are not a resize by the user.
    m_largeursTouchees = false;
    return true;
}

// Wide enough at first for every column of the list in full.
QSize PageConnexions::sizeHint() const {
    QSize taille = QWidget::sizeHint();
    // Both frame edges and a vertical scroll bar are added to the widths of the visible columns.
    int colonnes = 2 * m_liste->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < kColonnes; ++c)
        if (!m_liste->isColumnHidden(c)) colonnes += m_liste->columnWidth(c);
    const QMargins marges = layout()->contentsMargins();
    taille.setWidth(std::max(taille.width(), colonnes + marges.left() + marges.right()));
    return taille;
}

void PageConnexions::CreeMenu() {
    m_menu = new QMenu(QStringLiteral("MenuListe"), this);
    m_menu->setObjectName("MnuListe");
    m_imprimer[0] = m_menu->addAction(tr("&Configurer l'imprimante..."));
    m_imprimer[1] = m_menu->addAction(tr("I&mprimer..."));
    m_exporter = m_menu->addAction(tr("E&xporter..."));
    m_bilan = m_menu->addAction(tr("&Bilan..."));
    m_menu->addSeparator();
    m_menuSupprimer = m_menu->addMenu(tr("&Supprimer"));
    m_menuSupprimer->setObjectName("mnuSupprimer");
    m_supprime[0] = m_menuSupprimer->addAction(tr("&Tout..."));
    m_supprime[1] = m_menuSupprimer->addAction(tr("&La sélection..."));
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
    // Today as a French long date, the form the settings keep, so EcranDe converts it like a saved
    // period.
    const QString aujourdhui = DateLongue(m_horloge.now().date());
    m_dateDeb->setText(EcranDe(m_r.DateDeb.isEmpty() ? aujourdhui : m_r.DateDeb));
    m_dateFin->setText(EcranDe(m_r.DateFin.isEmpty() ? aujourdhui : m_r.DateFin));
    AfficheUnite();
}

void PageConnexions::AfficheUnite() {
    m_labUnite->setText(m_r.Unite);
    const bool devant = MonnaieDevant(m_r.Unite);
    // Nothing moves when the unit already stands on the right side of the total.
    if ((m_totaux->indexOf(m_labUnite) < m_totaux->indexOf(m_total)) == devant) return;
    // Between the spaces after LabTemps and before the stretch: first, 1 pixel, second.
    const int place = std::min(m_totaux->indexOf(m_total), m_totaux->indexOf(m_labUnite));
    m_totaux->removeWidget(m_total);
    m_totaux->removeWidget(m_labUnite);
    m_totaux->insertWidget(place, devant ? m_labUnite : m_total);
    m_totaux->insertWidget(place + 2, devant ? m_total : m_labUnite);
}

QDate PageConnexions::Jour(const QString& texte) const {
    // A period text that does not read stands for today, the default of the period keys.
    const QDate d = LitDateAffichee(texte);
    // An unreadable text falls back to today.
    return d.isValid() ? d : m_horloge.now().date();
}

void PageConnexions::MontreLecture(const QString& message) {
    m_labLecture->setText(message);
    m_labLecture->setVisible(!message.isEmpty());
}

void PageConnexions::DefinitPrevision(std::function<QString()> texte) {
    m_prevision = std::move(texte);
    MontrePrevision();
}

void PageConnexions::DefinitResteAttendu(std::function<std::optional<ResteAttendu>()> reste) {
    m_resteAttendu = std::move(reste);
}

void PageConnexions::MontrePrevision() {
    // Without a provider the text is empty and the label is hidden.
    const QString texte = m_prevision ? m_prevision() : QString();
    m_labPrevu->setText(texte);
    m_labPrevu->setVisible(!texte.isEmpty());
}

void PageConnexions::showEvent(QShowEvent* e) {
    // Refreshed on each showing, since the month's estimate may have changed while the page was
    // hidden.
    MontrePrevision();
    QWidget::showEvent(e);
}

void PageConnexions::Lister() {
    // Kept in m_du and m_au for MnuBilan, because the fields can be edited after listing.
    m_du = Jour(m_dateDeb->text());
    m_au = Jour(m_dateFin->text());
    m_modele->Remplit({}); // the old rows go first: their memory serves the new ones
    m_modele->Remplit(ListeConnexions(m_dossier, m_du, m_au));
    const QString volumes = TexteVolumes(m_modele->Table());
    m_labVolumes->setText(volumes);
    m_labVolumes->setVisible(!volumes.isEmpty());
    MontreLecture(MessageLecture(m_modele->Table().Lecture));
    m_labTemps->setText(FormatTemps(m_modele->Table().Secondes));
    m_total->setText(FormatPrix(m_modele->Table().Total));
    MontrePrevision();
    layout()->activate(); // the lines shown or hidden take their places at once
    // With rows, the first row becomes current without being selected, and the indicator shows
    // "Date" ascending.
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
    // Each click flips the order, whatever the column. After a listing, which leaves it ascending,
    // the first click on any heading sorts descending.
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
    // The calendar opens on the field's day, or today when it does not read. Its answer is read as
    // a long date; an empty answer changes nothing.
    const QString choix = m_d.Calendrier(FormatDateCourte(Jour(champ->text())));
    const QDate jour = LitDateLongue(choix);
    if (!choix.isEmpty() && jour.isValid()) {
        champ->setText(DateAffichee(jour));
        // The period is never reversed: the other end follows.
        const QDate bout = LitDateAffichee(autre->text());
        // Example: the start set to 10 March while the end reads 5 March makes the end 10 March
        // too; an unreadable end is also replaced.
        if (!bout.isValid() || (debut ? bout < jour : bout > jour)) autre->setText(champ->text());
        // Both ends are written back, since either may have changed.
        m_r.DateDeb = ReglageDe(m_dateDeb->text());
        m_r.DateFin = ReglageDe(m_dateFin->text());
        emit modifie();
    }
    m_liste->setFocus();
}

void PageConnexions::PrepareMenu() {
    const bool lignes = m_modele->Lignes() > 0;
    // "Configurer l'imprimante" (m_imprimer[0]) stays enabled even with no rows.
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
    // Index 0 deletes everything, index 1 only the selection; the confirmation is told which.
    if (!ConfirmeSuppression(m_d, index == 0)) return;
    SuppressionConnexions s;
    {
        // The Sablier lasts until the end of the block, and "&Lister" is disabled for the same
        // span.
        Sablier sablier;
        m_lister->setEnabled(false);
        s = SupprimeConnexions(m_dossier, *m_modele, Selectionnees(), index == 0);
        // The rows SupprimeConnexions returns in Choisies are selected again.
        Selectionne(m_liste, s.Choisies);
        m_lister->setEnabled(true);
    }
    // The warning comes after the block, once the Sablier is gone.
    if (!s.Erreur.isEmpty()) m_d.Avertissement(s.Erreur, tr("Supprimer"));
}

void PageConnexions::MnuExporter() {
    ExporteConnexions(m_d, *m_modele);
}

void PageConnexions::MnuBilan() {
    if (m_modele->Lignes() == 0) return;
    // When no entry comes back, no window opens.
    const OuvreBilan ouvre = ModuleBilan(m_d);
    if (!ouvre) return;
    const std::optional<ResteAttendu> reste =
        m_resteAttendu ? m_resteAttendu() : std::optional<ResteAttendu>();
    QDialog* f = ouvre(PrepareBilan(m_modele->Table(), m_du, m_au, m_r.Unite, reste), m_d,
                       Imprimante(), this);
    // The window is parented to the page and deletes itself when closed.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

// Whether each row is selected, read from the selection's ranges in one pass.
std::vector<bool> PageConnexions::Selectionnees() const {
    std::vector<bool> r(size_t(m_modele->Lignes()), false);
    // Rows of a range outside the model's row count are ignored.
    for (const QItemSelectionRange& plage : m_liste->selectionModel()->selection())
        for (int i = plage.top(); i <= plage.bottom(); ++i)
            if (i >= 0 && size_t(i) < r.size()) r[size_t(i)] = true;
    return r;
}

bool PageConnexions::eventFilter(QObject* objet, QEvent* e) {
    // largeursChangees is sent once per resize, on the button release over the header. The event
    // still goes on to the header.
    if (e->type() == QEvent::MouseButtonRelease && objet == m_liste->header()->viewport() &&
        m_largeursTouchees) {
        m_largeursTouchees = false;
        emit largeursChangees();
    }
    if (e->type() == QEvent::MouseButtonDblClick && (objet == m_dateDeb || objet == m_dateFin)) {
        EditePeriode(objet == m_dateDeb);
        // Consumed, so the line edit does not handle the double-click itself.
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress && objet == m_liste->viewport() &&
        static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
        PrepareMenu();
        m_menu->popup(static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
    }
    return QWidget::eventFilter(objet, e);
}
