#include "history/page_connexions.h"

#include "base/dates.h"
#include "base/dialogues.h"
#include "base/fenetres.h"
#include "base/generale.h"
#include "history/export_csv.h"
#include "history/historique.h"
#include "history/impression.h"
#include "history/listage.h"
#include "history/suppression.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/reglages.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <array>

namespace {
enum Colonne { kDate, kDebut, kFin, kTemps, kPrix, kOrdre, kColonnes };

// The arrangement is given in twips; the page starts under the tab bar, 420 twips below
// the window's top.
QRect Place(int x, int y, int l = 0, int h = 0) {
    return PlaceTwips(x, y - 420, l, h);
}

// A row of the list: the record's texts kept as they are, shown through data(), so that a
// million rows cost little. Rows sort by the values of their cells: times and durations as
// seconds, prices as amounts, "N° ordre" as the record number.
class LigneListe : public QTreeWidgetItem {
  public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;
    explicit LigneListe(LigneHistorique l) : QTreeWidgetItem(kType), m_l(std::move(l)) {}

    QVariant data(int c, int role) const override {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Texte(c);
        case Qt::TextAlignmentRole:
            if (c == kPrix) return int(Qt::AlignRight | Qt::AlignVCenter);
            if (c == kDebut || c == kFin || c == kTemps) return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::UserRole:
            return c == kPrix ? QVariant(m_l.Prix) : QVariant(Cle(c));
        default:
            return QTreeWidgetItem::data(c, role);
        }
    }

    bool operator<(const QTreeWidgetItem& autre) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : kOrdre;
        if (autre.type() != kType) return QTreeWidgetItem::operator<(autre);
        const auto& b = static_cast<const LigneListe&>(autre);
        if (c == kPrix) return m_l.Prix < b.m_l.Prix;
        if (c == kDate) return Texte(c) < b.Texte(c);
        return Cle(c) < b.Cle(c);
    }

  private:
    QString Texte(int c) const {
        switch (c) {
        case kDate:
            return m_l.Date;
        case kDebut:
            return m_l.Debut;
        case kFin:
            return m_l.Fin;
        case kTemps:
            return m_l.Temps;
        case kPrix:
            if (m_prix.isNull()) m_prix = FormatPrixGroupe(m_l.Prix);
            return m_prix;
        case kOrdre:
            return NumeroOrdre(m_l.Numero);
        default:
            return {};
        }
    }
    // Seconds of a time or duration (-1 when it does not read), the record number.
    qint64 Cle(int c) const {
        if (c == kOrdre) return m_l.Numero;
        if (c < kDebut || c > kTemps) return 0;
        qint64& k = m_cles[size_t(c - kDebut)];
        if (k == kInconnue) k = LitDuree(Texte(c)).value_or(-1);
        return k;
    }

    static constexpr qint64 kInconnue = -2;
    LigneHistorique m_l;
    mutable QString m_prix;
    mutable std::array<qint64, 3> m_cles = {kInconnue, kInconnue, kInconnue};
};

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
void Selectionne(QTreeWidget* liste, const std::vector<int>& rangs) {
    QAbstractItemModel* m = liste->model();
    QItemSelection selection;
    for (size_t i = 0; i < rangs.size();) {
        size_t j = i;
        while (j + 1 < rangs.size() && rangs[j + 1] == rangs[j] + 1)
            ++j;
        selection.select(m->index(rangs[i], 0), m->index(rangs[j], m->columnCount() - 1));
        i = j + 1;
    }
    liste->selectionModel()->select(selection, QItemSelectionModel::Select);
}

// Whether each row is selected, read from the selection's ranges in one pass.
std::vector<bool> Selectionnees(const QTreeWidget* liste) {
    std::vector<bool> r(size_t(liste->topLevelItemCount()), false);
    for (const QItemSelectionRange& plage : liste->selectionModel()->selection())
        for (int i = plage.top(); i <= plage.bottom(); ++i)
            if (i >= 0 && size_t(i) < r.size()) r[size_t(i)] = true;
    return r;
}

// The hourglass pointer for the time of an action, restored in every case.
struct Sablier {
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
};
} // namespace

PageConnexions::PageConnexions(Reglages& r, Magasin& m, Dialogues& d, QWidget* parent)
    : QWidget(parent), m_r(r), m_m(m), m_d(d), m_dossier(RepProgramme()),
      m_imprimante(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    Construit();
    Affiche();
}

PageConnexions::~PageConnexions() = default;

void PageConnexions::Construit() {
    setObjectName("PageConnexions");
    PoliceFenetre(this);
    const QColor sans;
    Etiquette(this, "Label7", "Du", sans, Place(240, 540), kPointsValeur);
    m_dateDeb = ChampDate(this, "DateDeb", Place(600, 540, 2535, 285));
    Etiquette(this, "Label8", "au", sans, Place(240, 900), kPointsValeur);
    m_dateFin = ChampDate(this, "DateFin", Place(600, 900, 2535, 285));

    m_lister = new QPushButton(QStringLiteral("&Lister"), this);
    m_lister->setObjectName("Cde_Lister");
    Gras(m_lister);
    m_lister->setGeometry(Place(3720, 540, 2055, 375));
    connect(m_lister, &QPushButton::clicked, this, [this] { Cde_Lister_Click(); });

    Etiquette(this, "Label9", "Totaux :", QColor(0, 128, 0), Place(3240, 1020));
    m_labTemps = Etiquette(this, "LabTemps", "00:00:00", Qt::blue, Place(4080, 1020));
    m_total = Etiquette(this, "Total", "0" + SepDecimal() + "00", Qt::red, Place(5280, 1020));
    m_labUnite = Etiquette(this, "LabUnite", "F", Qt::red, Place(5760, 1020));

    m_liste = new QTreeWidget(this);
    m_liste->setObjectName("Liste");
    m_liste->setGeometry(Place(120, 1260, 6135, 3855));
    m_liste->setColumnCount(kColonnes);
    m_liste->setHeaderLabels({"Date", "Début", "Fin", "Temps", "Prix", "N° ordre"});
    m_liste->setRootIsDecorated(false);
    m_liste->setUniformRowHeights(true);
    m_liste->setAllColumnsShowFocus(true);
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Widths from the twips of the layout, widened to this face's texts; "Date" takes
    // what is left beside a vertical scroll bar.
    const QFontMetrics fm = m_liste->fontMetrics();
    const int heure = std::max(Px(900), fm.horizontalAdvance(QStringLiteral("00:00:00")) + 10);
    const int prix = std::max(Px(900), fm.horizontalAdvance(QStringLiteral("00 000,00")) + 10);
    const int reste = m_liste->width() - 2 * m_liste->frameWidth() - 3 * heure - prix -
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_liste->setColumnWidth(kDate, std::max(Px(2200), reste));
    for (int c : {kDebut, kFin, kTemps})
        m_liste->setColumnWidth(c, heure);
    m_liste->setColumnWidth(kPrix, prix);
    m_liste->setColumnHidden(kOrdre, true);
    QTreeWidgetItem* entete = m_liste->headerItem();
    for (int c : {kDebut, kFin, kTemps})
        entete->setTextAlignment(c, Qt::AlignCenter);
    entete->setTextAlignment(kPrix, Qt::AlignRight | Qt::AlignVCenter);
    m_liste->header()->setSectionsClickable(true);
    m_liste->header()->setSortIndicatorShown(true);
    m_liste->header()->setSortIndicator(-1, Qt::AscendingOrder);
    connect(m_liste->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { TriColonne(c); });
    m_liste->viewport()->installEventFilter(this);
    m_dateDeb->installEventFilter(this);
    m_dateFin->installEventFilter(this);

    m_menu = new QMenu(QStringLiteral("MenuListe"), this);
    m_menu->setObjectName("MnuListe");
    m_imprimer[0] = m_menu->addAction(QStringLiteral("&Configurer l'imprimante..."));
    m_imprimer[1] = m_menu->addAction(QStringLiteral("I&mprimer..."));
    m_exporter = m_menu->addAction(QStringLiteral("E&xporter..."));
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
    connect(m_menu, &QMenu::aboutToShow, this, [this] { PrepareMenu(); });
    setMinimumSize(Px(6405), Px(5220 - 420));
}

void PageConnexions::DefinitDossier(const QString& dossier) {
    m_dossier = dossier;
}

void PageConnexions::Affiche() {
    const QString aujourdhui = DateLongue(m_horloge->now().date());
    m_dateDeb->setText(m_r.DateDeb.isEmpty() ? aujourdhui : m_r.DateDeb);
    m_dateFin->setText(m_r.DateFin.isEmpty() ? aujourdhui : m_r.DateFin);
    m_labUnite->setText(m_r.Unite);
    m_labUnite->adjustSize();
    PlaceTotaux();
}

QDate PageConnexions::Jour(const QString& texte) const {
    // A period text that does not read stands for today, the default of the period keys.
    const QDate d = JourDeDate(texte);
    return d.isValid() ? d : m_horloge->now().date();
}

void PageConnexions::PlaceTotaux() {
    m_labTemps->adjustSize();
    m_total->adjustSize();
    m_total->move(m_labTemps->x() + m_labTemps->width() + Px(100), m_total->y());
    m_labUnite->move(m_total->x() + m_total->width() + Px(20), m_labUnite->y());
}

void PageConnexions::Cde_Lister_Click() {
    m_liste->clear();
    Listage l = ListeHistorique(m_dossier, Jour(m_dateDeb->text()), Jour(m_dateFin->text()));
    QList<QTreeWidgetItem*> lignes;
    lignes.reserve(qsizetype(l.Lignes.size()));
    for (LigneHistorique& ligne : l.Lignes)
        lignes.append(new LigneListe(std::move(ligne)));
    m_liste->addTopLevelItems(lignes);
    m_labTemps->setText(FormatDuree(l.Secondes));
    m_total->setText(FormatPrix(l.Total));
    PlaceTotaux();
    if (!lignes.isEmpty()) {
        m_liste->setCurrentItem(lignes.first(), 0, QItemSelectionModel::NoUpdate);
        m_liste->clearSelection();
        // The rows come oldest first: sorted ascending on "N° ordre" already.
        m_ordre = Qt::AscendingOrder;
        m_liste->header()->setSortIndicator(kDate, m_ordre);
    }
    m_liste->setFocus();
}

void PageConnexions::TriColonne(int colonne) {
    m_ordre = m_ordre == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Long dates do not sort in time order: "Date" sorts by the file order.
    m_liste->sortItems(colonne == kDate ? kOrdre : colonne, m_ordre);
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
    const QDate jour = JourDeDate(choix);
    if (!choix.isEmpty() && jour.isValid()) {
        champ->setText(DateLongue(jour));
        // The period is never reversed: the other end follows.
        const QDate bout = JourDeDate(autre->text());
        if (!bout.isValid() || (debut ? bout < jour : bout > jour)) autre->setText(champ->text());
        m_r.DateDeb = m_dateDeb->text();
        m_r.DateFin = m_dateFin->text();
        bool ok = true;
        {
            Magasin::Lot lot(m_m);
            ok = m_m.Ecrit(Cle::Connections, Cle::DateDebut, m_r.DateDeb);
            ok = m_m.Ecrit(Cle::Connections, Cle::DateFin, m_r.DateFin) && ok;
        }
        if (!ok || !m_m.DerniereErreur().isEmpty())
            m_d.Avertissement("La période n'a pas pu être enregistrée : " + m_m.DerniereErreur(),
                              "Horavox");
    }
    m_liste->setFocus();
}

void PageConnexions::PrepareMenu() {
    const bool lignes = m_liste->topLevelItemCount() > 0;
    m_imprimer[1]->setEnabled(lignes);
    m_exporter->setEnabled(lignes);
    m_supprime[0]->setEnabled(lignes);
    m_supprime[1]->setEnabled(lignes);
}

void PageConnexions::MnuImprimer(int index) {
    if (index == 0) {
        m_d.ConfigureImprimante(*m_imprimante);
        return;
    }
    if (index != 1) return;
    const std::optional<ChoixImpression> choix = m_d.Imprime(*m_imprimante, true);
    if (!choix) return;
    bool ok = true;
    {
        Sablier sablier;
        const std::vector<bool> selection = Selectionnees(m_liste);
        std::vector<LigneImprimee> lignes;
        for (int i = 0; i < m_liste->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = m_liste->topLevelItem(i);
            if (choix->selection && !selection[size_t(i)]) continue;
            lignes.push_back({it->text(kDate), it->text(kDebut), it->text(kFin), it->text(kTemps),
                              it->text(kPrix)});
        }
        ok = ImprimeListe(*m_imprimante, lignes, choix->copies, SepDecimal());
    }
    if (!ok)
        m_d.Avertissement(QStringLiteral("L'impression n'a pas pu commencer : l'imprimante "
                                         "choisie ne répond pas."),
                          QStringLiteral("Imprimer"));
}

void PageConnexions::MnuSupprime(int index) {
    if (index != 0 && index != 1) return;
    const QString texte =
        index == 0 ? QStringLiteral("Confirmez la suppression de la liste à l'écran")
                   : QStringLiteral("Confirmez la suppression de la sélection à l'écran");
    if (!m_d.Question(texte, QStringLiteral("Supprimer"))) return;

    Suppression s;
    {
        Sablier sablier;
        m_lister->setEnabled(false);
        const std::vector<bool> selection = Selectionnees(m_liste);
        std::vector<LigneASupprimer> lignes;
        lignes.reserve(selection.size());
        for (int i = 0; i < m_liste->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = m_liste->topLevelItem(i);
            lignes.push_back(
                {it->text(kDate), it->text(kDebut), index == 0 || selection[size_t(i)]});
        }
        s = SupprimeHistorique(m_dossier, lignes);
        if (s.Ok && s.Supprimes > 0) {
            // The rows are taken out all at once and the kept ones put back, in order.
            QList<QTreeWidgetItem*> tous = m_liste->invisibleRootItem()->takeChildren();
            QList<QTreeWidgetItem*> gardes;
            std::vector<int> choisies; // kept rows that were selected, by their new place
            for (qsizetype i = 0; i < tous.size(); ++i) {
                if (s.Retirees[size_t(i)]) {
                    delete tous[i];
                    continue;
                }
                if (lignes[size_t(i)].Choisie && index == 1) choisies.push_back(int(gardes.size()));
                gardes.append(tous[i]);
            }
            m_liste->addTopLevelItems(gardes);
            Selectionne(m_liste, choisies);
        }
        m_lister->setEnabled(true);
    }
    if (!s.Ok) m_d.Avertissement(s.Erreur, QStringLiteral("Supprimer"));
}

void PageConnexions::MnuExporter() {
    const QString chemin = m_d.EnregistreFichierCsv(QDir::homePath());
    if (chemin.isEmpty()) return;
    std::vector<LigneExportee> lignes;
    for (int i = 0; i < m_liste->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_liste->topLevelItem(i);
        lignes.push_back({it->text(kDate), it->text(kDebut), it->text(kFin), it->text(kTemps),
                          it->data(kPrix, Qt::UserRole).toDouble()});
    }
    const QString erreur = EcritFichier(chemin, TexteCsv(lignes));
    if (!erreur.isEmpty()) m_d.Avertissement(erreur, QStringLiteral("Exporter"));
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
