// The window "Bilan": a chart of the listed connections, a bar of price per day or per
// month and the connected time on a second axis, with the totals under it; when the rows
// have volumes, a choice shows instead the bytes received and sent, a stacked bar per day or
// month. The chart can be saved as a PNG picture and printed. Built into the module horavox_bilan,
// which uses nothing of the program but Qt: what it shows comes ready in DonneesBilan.
#pragma once

#include "history/bilan.h"

#include <QDialog>
#include <QImage>

class Dialogues;
class QChart;
class QChartView;
class QComboBox;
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
    // "Afficher :": the price and time, or the volume; disabled when no row has volumes.
    QComboBox* Choix() const { return m_choix; }
    // The chart of the volumes (true) or of the price and time (false).
    void MontreVolume(bool volume);

    // The user's actions, also reached directly by tests.
    void EnregistreImage();
    void ConfigureImprimante();
    void Imprime();

  private:
    void Construit();
    QChart* GraphiquePrix() const;
    QChart* GraphiqueVolume() const;
    QImage Image();

    Dialogues& m_d;
    QPrinter& m_imprimante;
    const DonneesBilan m_bilan;
    PasBilan m_pas = PasBilan::Jour;
    std::vector<TotalPeriode> m_periodes;
    QWidget* m_contenu = nullptr; // the chart and the totals: what is saved and printed
    QChart* m_graphique = nullptr;
    QChartView* m_vue = nullptr;
    QLabel* m_totaux = nullptr;
    QComboBox* m_choix = nullptr;
};
