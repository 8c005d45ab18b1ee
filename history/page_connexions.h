// Page "&Connections" of the main window: the period, the listing with its totals, the
// sort by column heading and the list's menu. The rows live in a ModeleConnexions that the
// list shows; the menu's actions are beside it (imprime_connexions.h,
// supprime_connexions.h, exporte_connexions.h, demande_bilan.h).
#pragma once

#include "base/horloge.h"
#include "history/bilan.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>

class Dialogues;
class ModeleConnexions;
class QAction;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QTreeView;
struct Reglages;

class PageConnexions : public QWidget {
    Q_OBJECT
  public:
    // `dossier` holds the history the program writes; `horloge` gives today.
    PageConnexions(Reglages& r, Dialogues& d, const Clock& horloge, const QString& dossier,
                   QWidget* parent = nullptr);
    ~PageConnexions() override;

    // Shows DateDeb, DateFin and LabUnite from the options.
    void Affiche();
    // Shows the money of the options beside Total: before it where the language writes the
    // sign first ("£12.50"), after it otherwise.
    void AfficheUnite();
    QTreeView* Liste() const { return m_liste; }
    const ModeleConnexions& Modele() const { return *m_modele; }

    // The user's actions, also reached directly by tests.
    void Lister(); // "&Lister": the period's rows, their totals, what could not be read
    void EditeDateDeb();
    void EditeDateFin();
    void TriColonne(int colonne);
    void PrepareMenu(); // MnuListe opening: the entries' enabled states
    void MnuImprimer(int index);
    void MnuSupprime(int index);
    void MnuExporter();
    void MnuBilan(); // opens the bilan of the listed rows

    QMenu* MnuListe() const { return m_menu; }
    QAction* mnuImprimer(int index) const { return m_imprimer[index]; }
    QAction* mnuSupprime(int index) const { return m_supprime[index]; }
    QAction* mnuExporter() const { return m_exporter; }
    QAction* mnuBilan() const { return m_bilan; }
    QLineEdit* DateDeb() const { return m_dateDeb; }
    QLineEdit* DateFin() const { return m_dateFin; }
    QPushButton* Cde_Lister() const { return m_lister; }
    QLabel* LabTemps() const { return m_labTemps; }
    QLabel* Total() const { return m_total; }
    QLabel* LabUnite() const { return m_labUnite; }
    // Under the totals, the listed volumes; shown only when some listed row has volumes.
    QLabel* LabVolumes() const { return m_labVolumes; }
    // Under the totals, the current month's price and its estimate, from DefinitPrevision;
    // brought up to date when the page is shown and at each listing, hidden when empty.
    QLabel* LabPrevu() const { return m_labPrevu; }
    void DefinitPrevision(std::function<QString()> texte);
    // What the present pace still adds to the month and to today, asked at each bilan: its
    // chart stacks it on the current period's bar.
    void DefinitResteAttendu(std::function<std::optional<ResteAttendu>()> reste);
    // Under the list, shown only when the history did not read whole.
    QLabel* LabLecture() const { return m_labLecture; }

    // The widths of the shown columns, "160,60,…" from "Date" to "Envoyés".
    QString LargeursColonnes() const;
    // Gives back widths read from LargeursColonnes(); false, and nothing changed, when the
    // text is not such a list.
    bool RetrouveLargeurs(const QString& texte);
    QSize sizeHint() const override;

  signals:
    // The user changed the period: it is an option like the others, saved with them.
    void modifie();
    // The user resized a column of the list, by hand.
    void largeursChangees();

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void CreePeriode();
    void CreeTotaux();
    void CreeListe();
    void CreeMenu();
    void Dispose();
    void LargeursContenu();
    void MontreLecture(const QString& message);
    void MontrePrevision();
    QDate Jour(const QString& texte) const;
    void EditePeriode(bool debut);
    std::vector<bool> Selectionnees() const;

    Reglages& m_r;
    Dialogues& m_d;
    const Clock& m_horloge;
    const QString m_dossier;
    QPrinter& Imprimante();
    std::unique_ptr<QPrinter> m_imprimante;
    Qt::SortOrder m_ordre = Qt::AscendingOrder;
    QDate m_du, m_au; // the period listed

    QLineEdit* m_dateDeb = nullptr;
    QLineEdit* m_dateFin = nullptr;
    QPushButton* m_lister = nullptr;
    QLabel* m_labDu = nullptr;
    QLabel* m_labAu = nullptr;
    QLabel* m_labTotaux = nullptr;
    QLabel* m_labTemps = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_labUnite = nullptr;
    QHBoxLayout* m_totaux = nullptr; // LabTemps, Total and LabUnite in the order they read
    QLabel* m_labVolumes = nullptr;
    QLabel* m_labPrevu = nullptr;
    std::function<QString()> m_prevision;
    std::function<std::optional<ResteAttendu>()> m_resteAttendu;
    QTreeView* m_liste = nullptr;
    bool m_largeursTouchees = false; // a column was resized since the last report
    QLabel* m_labLecture = nullptr;
    ModeleConnexions* m_modele = nullptr;
    QMenu* m_menu = nullptr;
    QMenu* m_menuSupprimer = nullptr;
    QAction* m_imprimer[2] = {};
    QAction* m_supprime[2] = {};
    QAction* m_exporter = nullptr;
    QAction* m_bilan = nullptr;
};
