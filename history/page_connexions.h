// Page "&Connections" of the main window: the period, the listing with its totals, the
// sort by column heading and the list's menu (printing, deletion, export).
#pragma once

#include "base/horloge.h"

#include <QWidget>
#include <memory>

class Dialogues;
class Magasin;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTreeWidget;
struct Reglages;

class PageConnexions : public QWidget {
    Q_OBJECT
  public:
    PageConnexions(Reglages& r, Magasin& m, Dialogues& d, QWidget* parent = nullptr);
    ~PageConnexions() override;

    // Shows DateDeb, DateFin and LabUnite from the options.
    void Affiche();
    QTreeWidget* Liste() const { return m_liste; }

    // The folder of "Horavox.dat" (default RepProgramme()) and the clock that gives today.
    void DefinitDossier(const QString& dossier);
    void DefinitHorloge(const Clock& horloge) { m_horloge = &horloge; }

    // The user's actions, also reached directly by tests.
    void Cde_Lister_Click();
    void EditeDateDeb();
    void EditeDateFin();
    void TriColonne(int colonne);
    void PrepareMenu(); // MnuListe opening: the entries' enabled states
    void MnuImprimer(int index);
    void MnuSupprime(int index);
    void MnuExporter();

    QMenu* MnuListe() const { return m_menu; }
    QAction* mnuImprimer(int index) const { return m_imprimer[index]; }
    QAction* mnuSupprime(int index) const { return m_supprime[index]; }
    QAction* mnuExporter() const { return m_exporter; }
    QLineEdit* DateDeb() const { return m_dateDeb; }
    QLineEdit* DateFin() const { return m_dateFin; }
    QPushButton* Cde_Lister() const { return m_lister; }
    QLabel* LabTemps() const { return m_labTemps; }
    QLabel* Total() const { return m_total; }
    QLabel* LabUnite() const { return m_labUnite; }

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    void Construit();
    void PlaceTotaux();
    QDate Jour(const QString& texte) const;
    void EditePeriode(bool debut);

    Reglages& m_r;
    Magasin& m_m;
    Dialogues& m_d;
    QString m_dossier;
    SystemClock m_systeme;
    const Clock* m_horloge = &m_systeme;
    std::unique_ptr<QPrinter> m_imprimante;
    Qt::SortOrder m_ordre = Qt::AscendingOrder;

    QLineEdit* m_dateDeb = nullptr;
    QLineEdit* m_dateFin = nullptr;
    QPushButton* m_lister = nullptr;
    QLabel* m_labTemps = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_labUnite = nullptr;
    QTreeWidget* m_liste = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_menuSupprimer = nullptr;
    QAction* m_imprimer[2] = {};
    QAction* m_supprime[2] = {};
    QAction* m_exporter = nullptr;
};
