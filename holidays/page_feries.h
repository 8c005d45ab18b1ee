// The page "Fériés": this year's holidays, and those of any year from 1980 to 2100.
#pragma once

#include "holidays/feries.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QTabWidget;

class PageFeries : public QWidget {
    Q_OBJECT
  public:
    explicit PageFeries(QWidget* parent = nullptr);

    // The first tab's dates (at start-up and whenever the year changes).
    void AfficheAnneeEnCours(const TableFeries& t);

    QComboBox* An() { return m_an; }
    QTabWidget* TabFerie() { return m_tab; }
    // i = 0..21: 0..10 on the first tab, 11..21 on the second (row k is 11 + k).
    QLabel* DateFerie(int i);
    // i = 0..21: on the second tab row k is named by index 21 - k.
    QLabel* NomFerie(int i);

  public slots:
    // Fills the second tab with the holidays of the year picked in An.
    void AfficheAnneeChoisie();

  private:
    void RemplitPage(int numero, const TableFeries& t);

    QTabWidget* m_tab = nullptr;
    QComboBox* m_an = nullptr;
    std::array<QLabel*, 22> m_noms{};
    std::array<QLabel*, 22> m_dates{};
};
