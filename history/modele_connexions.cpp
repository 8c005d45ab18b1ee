/*
 * Serves a TableConnexions to Qt views as a flat table. m_ordre maps each shown rank to a row of
 * m_table, so sorting and removal rearrange only that vector of indexes while the table keeps its
 * own order. data gives the display text (the date in the interface's language), a tooltip for the
 * date, the alignment, and under UserRole a sort key. Remplit replaces everything inside a model
 * reset. sort moves the persistent indexes so the current row and the selection follow their rows.
 * Retire drops rows by shown rank and renumbers m_ordre to the table's kept rows.
 */
#include "history/modele_connexions.h"

#include "base/dates.h"

#include <algorithm>
#include <numeric>

namespace {
// Marked here and translated in headerData through tr; the entries must stay in column order, from
// kColDate to kColEnvoyes.
const char* const kEntetes[kColonnes] = {QT_TRANSLATE_NOOP("ModeleConnexions", "Date"),
                                         QT_TRANSLATE_NOOP("ModeleConnexions", "Début"),
                                         QT_TRANSLATE_NOOP("ModeleConnexions", "Fin"),
                                         QT_TRANSLATE_NOOP("ModeleConnexions", "Temps"),
                                         QT_TRANSLATE_NOOP("ModeleConnexions", "Prix"),
                                         QT_TRANSLATE_NOOP("ModeleConnexions", "N° ordre"),
                                         QT_TRANSLATE_NOOP("ModeleConnexions", "Reçus"),
                                         QT_TRANSLATE_NOOP("ModeleConnexions", "Envoyés")};

// Prices and volumes align right, the three time columns are centred, and the date and "N° ordre"
// align left. The range test needs kColDebut to kColTemps to be consecutive.
QVariant Alignement(int colonne) {
    if (colonne == kColPrix || colonne == kColRecus || colonne == kColEnvoyes)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (colonne >= kColDebut && colonne <= kColTemps) return int(Qt::AlignCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}
} // namespace

int ModeleConnexions::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Lignes();
}

int ModeleConnexions::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColonnes;
}

QVariant ModeleConnexions::data(const QModelIndex& index, int role) const {
    // A row at or past Lignes() gives an empty QVariant instead of reading past m_ordre.
    if (!index.isValid() || index.row() >= Lignes()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return TexteAffiche(index.row(), index.column());
    case Qt::ToolTipRole: // a date cut short in a narrow column reads in full here
        return index.column() == kColDate ? QVariant(TexteAffiche(index.row(), kColDate))
                                          : QVariant();
    case Qt::TextAlignmentRole:
        return Alignement(index.column());
    // UserRole is the sort key: the price column gives the double price itself, every other column
    // gives CleDe's integer key.
    case Qt::UserRole:
        return index.column() == kColPrix
                   ? QVariant(Ligne(index.row()).Prix)
                   : QVariant(m_table.CleDe(Ligne(index.row()), index.column()));
    default:
        return {};
    }
}

QVariant ModeleConnexions::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColonnes) return {};
    if (role == Qt::DisplayRole) return tr(kEntetes[section]);
    // The "Date" and "N° ordre" headings keep the header's default alignment.
    if (role == Qt::TextAlignmentRole && section != kColDate && section != kColOrdre)
        return Alignement(section);
    return {};
}

QString ModeleConnexions::TexteAffiche(int rang, int colonne) const {
    // Only the date column of a non-French interface is rewritten; when its day did not read, the
    // record's own text is shown.
    if (colonne != kColDate || LangueActive() == Langue::Francais) return Texte(rang, colonne);
    const DateConnexion& d = m_table.DateDe(Ligne(rang));
    return d.Jour.isValid() ? DateAffichee(d.Jour) : d.Texte;
}

Qt::ItemFlags ModeleConnexions::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

void ModeleConnexions::sort(int colonne, Qt::SortOrder ordre) {
    if (colonne < 0 || colonne >= kColonnes) return;
    // A layout change rather than a reset, so views keep their persistent indexes across the sort.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    struct Cle {
        qint64 valeur;
        qint32 ligne;
    };
    // Each key is computed once per row before sorting, not again inside every comparison.
    std::vector<Cle> cles(m_ordre.size());
    for (size_t i = 0; i < m_ordre.size(); ++i)
        cles[i] = {m_table.CleDe(m_table.Ligne(m_ordre[i]), colonne), m_ordre[i]};
    // Descending reverses the comparison rather than the sorted result, so rows with equal keys
    // keep their relative order in both directions.
    if (ordre == Qt::AscendingOrder)
        std::stable_sort(cles.begin(), cles.end(),
                         [](const Cle& a, const Cle& b) { return a.valeur < b.valeur; });
    else
        std::stable_sort(cles.begin(), cles.end(),
                         [](const Cle& a, const Cle& b) { return b.valeur < a.valeur; });

    // Where each row of the table now stands, for the indexes the views keep.
    std::vector<qint32> place(m_ordre.size());
    // place is indexed by table row; this relies on m_ordre holding every row of m_table once.
    for (size_t i = 0; i < cles.size(); ++i)
        place[size_t(cles[i].ligne)] = qint32(i);
    const QModelIndexList avant = persistentIndexList();
    QModelIndexList apres;
    apres.reserve(avant.size());
    for (const QModelIndex& i : avant)
        apres.append(index(place[size_t(m_ordre[size_t(i.row())])], i.column()));
    for (size_t i = 0; i < cles.size(); ++i)
        m_ordre[i] = cles[i].ligne;
    changePersistentIndexList(avant, apres);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeleConnexions::Remplit(TableConnexions table) {
    beginResetModel();
    m_table = std::move(table);
    // m_ordre becomes 0, 1, …, n-1: the table's own order, oldest first.
    m_ordre.resize(size_t(m_table.Taille()));
    std::iota(m_ordre.begin(), m_ordre.end(), 0);
    endResetModel();
}

void ModeleConnexions::Retire(const std::vector<bool>& retirees) {
    beginResetModel();
    // gardees is indexed by table row, retirees by shown rank; ranks past the end of retirees are
    // kept.
    std::vector<bool> gardees(size_t(m_table.Taille()), false);
    std::vector<qint32> ordre;
    ordre.reserve(m_ordre.size());
    for (size_t i = 0; i < m_ordre.size(); ++i)
        if (i >= retirees.size() || !retirees[i]) {
            gardees[size_t(m_ordre[i])] = true;
            ordre.push_back(m_ordre[i]);
        }
    // The table keeps its order: the rows shown are renumbered to their new places.
    std::vector<qint32> nouvelle(gardees.size(), -1);
    qint32 n = 0;
    for (size_t i = 0; i < gardees.size(); ++i)
        if (gardees[i]) nouvelle[i] = n++;
    for (qint32& o : ordre)
        o = nouvelle[size_t(o)];
    // The kept flags go to the table by table row, matching the renumbering just computed.
    m_table.Garde(gardees);
    m_ordre = std::move(ordre);
    endResetModel();
}
