// The model of the list "Liste": the listed rows in the order shown. The view shows it;
// printing, deletion, export and the bilan read it.
#pragma once

#include "history/table_connexions.h"

#include <QAbstractTableModel>

class ModeleConnexions : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stable: rows with equal keys keep their order. The persistent indexes (current row,
    // selection) follow their rows.
    void sort(int colonne, Qt::SortOrder ordre = Qt::AscendingOrder) override;

    // New rows, shown in the table's order (oldest first).
    void Remplit(TableConnexions table);
    // Takes out the rows flagged true (by their place in the order shown).
    void Retire(const std::vector<bool>& retirees);

    const TableConnexions& Table() const { return m_table; }
    int Lignes() const { return int(m_ordre.size()); }
    // The row shown at `rang`, its cell texts.
    const LigneConnexion& Ligne(int rang) const { return m_table.Ligne(m_ordre[size_t(rang)]); }
    QString Texte(int rang, int colonne) const { return m_table.Texte(Ligne(rang), colonne); }
    // The same as the list shows it: the date in the interface's language.
    QString TexteAffiche(int rang, int colonne) const;

  private:
    TableConnexions m_table;
    std::vector<qint32> m_ordre; // rows of m_table in the order shown
};
