// The window "Bilan": a chart of the listed connections, a bar of price per day or per
// month and the connected time on a second axis, with the totals under it. The chart can
// be saved as a PNG picture and printed. Built into the module horavox_bilan, which uses
// nothing of the program but Qt: what it shows comes ready in DonneesBilan.
#pragma once

#include "history/bilan.h"

#include <QDialog>
#include <QImage>

class Dialogues;
class QChart;
class QChartView;
class QLabel;
class QPrinter;
class QPushButton;

class FenetreBilan : public QDialog {
    Q_OBJECT
  public:
    FenetreBilan(const DonneesBilan& bilan, Dialogues& d, QPrinter& imprimante,
                 QWidget* parent = nullptr);
    ~FenetreBilan() override;

    const std::vector<TotalPeriode>& Periodes() const { return m_periodes; }
    PasBilan Pas() const { return m_pas; }
    QChart* Graphique() const { return m_graphique; }
    QLabel* Totaux() const { return m_totaux; }

    // The user's actions, also reached directly by tests.
    void EnregistreImage();
    void ConfigureImprimante();
    void Imprime();

  private:
    void Construit(const DonneesBilan& bilan);
    QImage Image();

    Dialogues& m_d;
    QPrinter& m_imprimante;
    PasBilan m_pas = PasBilan::Jour;
    std::vector<TotalPeriode> m_periodes;
    QWidget* m_contenu = nullptr; // the chart and the totals: what is saved and printed
    QChart* m_graphique = nullptr;
    QChartView* m_vue = nullptr;
    QLabel* m_totaux = nullptr;
};
