// The page "&Options" of the main window: the picture of the tariff hours, the five tariff
// options and the value boxes, each changed through its editor (a double-click, or F2).
#pragma once

#include "settings/tarifs.h"

#include <QWidget>

class Clock;
class Dialogues;
class VerrouPage;
class Magasin;
class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
struct EtatComptage;
struct Reglages;

class PageOptions : public QWidget {
    Q_OBJECT
  public:
    PageOptions(Reglages& r, EtatComptage& f, Magasin& m, Dialogues& d, const Clock& horloge,
                QWidget* parent = nullptr);

    // After a load: selects the loaded tariff option and shows every field. True when the
    // selection moved, which counts as a change, as the option's click would.
    bool AfficheChargement();
    // Re-shows the remaining allowance and its validity date, and the data allowance's
    // bytes left (the monitor changed them).
    void RafraichitForfait();

    // The user's actions, reached directly by tests too.
    void ChoisitOption(int index);     // a click on tariff option `index`
    void EditeChamp(QLineEdit* champ); // the double-click on an option field

    QGroupBox* CadreHoraire() const { return m_cadreHoraire; }
    QGroupBox* CadreTarification() const { return m_cadreTarification; }
    QGroupBox* CadreTarifPlein() const { return m_cadreTarifPlein; }
    QGroupBox* CadreTarifMinute() const { return m_cadreTarifMinute; }
    QGroupBox* CadreForfait() const { return m_cadreForfait; }
    QGroupBox* CadreServeurHeure() const { return m_cadreServeurHeure; }
    QGroupBox* CadreDonnees() const { return m_cadreDonnees; }
    QLabel* LegendeSemaine() const { return m_legendeSemaine; }
    QLabel* LegendeRepos() const { return m_legendeRepos; }
    // The picture's bars: 0..2 the working day (blue, red, blue), 3 the days of rest.
    QFrame* Barre(int i) const { return m_barres[i]; }
    QRadioButton* OptTarif(int i) const { return m_optTarif[i]; }
    QLineEdit* HrDeb() const { return m_hrDeb; }
    QLineEdit* HrFin() const { return m_hrFin; }
    QLineEdit* Plein() const { return m_plein; }
    QLineEdit* Demi() const { return m_demi; }
    QLineEdit* HReste() const { return m_hReste; }
    QLineEdit* DValide() const { return m_dValide; }
    QLineEdit* HForfait() const { return m_hForfait; }
    QLineEdit* Base() const { return m_base; }
    QLineEdit* Unite() const { return m_unite; }
    // The money: franc, euro, pound or dollar, stored as its sign in Unite; a unit the
    // settings file holds that is none of them is one more entry, kept as it is.
    QComboBox* Monnaie() const { return m_monnaie; }
    QLineEdit* ServeurHeure() const { return m_serveurHeure; }
    QLineEdit* ServeurHeureControle() const { return m_serveurHeureControle; }
    // The data allowance: its size in Go (typed), the day it renews, what it counts, the
    // price per Mo beyond it (edited as the prices are) and the bytes left (shown only).
    QLineEdit* ForfaitDonnees() const { return m_forfaitDonnees; }
    QSpinBox* JourDonnees() const { return m_jourDonnees; }
    QRadioButton* RecuesSeules() const { return m_recuesSeules; }
    QRadioButton* RecuesEtEnvoyees() const { return m_recuesEtEnvoyees; }
    QLineEdit* PrixMo() const { return m_prixMo; }
    QLineEdit* ResteDonnees() const { return m_resteDonnees; }
    QGroupBox* CadreBudget() const { return m_cadreBudget; }
    QLineEdit* Budget() const { return m_budget; }
    QSpinBox* JourBudget() const { return m_jourBudget; }
    // Shown while a service typed is not an https:// one.
    QLabel* NoteServeurHeure() const { return m_noteServeurHeure; }

  signals:
    void modifie();        // the user changed an option
    void monnaieChangee(); // the user chose another money (Unite)

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    QGroupBox* ConstruitHoraire();
    QGroupBox* ConstruitTarification();
    QGroupBox* ConstruitServeurHeure();
    QGroupBox* ConstruitDonnees();
    void AfficheDonnees();
    void AfficheResteDonnees();
    void ChangeForfaitDonnees();
    QGroupBox* ConstruitBudget();
    void AfficheBudget();
    void AfficheMonnaie();
    void ChoisitMonnaie(int index);
    void ChangeBudget();
    QLineEdit* ChampService(const char* nom, const QString& nomAccessible, QString& valeur);
    void MontreNoteServeurHeure();
    QLineEdit* Champ(const char* nom, const QString& texte, const char* nomAccessible,
                     bool infobulle = true);
    void OrdreTabulation();
    void Affiche();
    void AppliqueEditables(const Editables& e);
    void SelectionneOption(int index);
    QString* Valeur(QLineEdit* champ);
    // The new value of the allowance left or of its date, from their editors; false when
    // the user gave none.
    bool EditeForfait(QLineEdit* champ, QString& nouvelle);
    void AfficheForfait();

    Reglages& m_r;
    EtatComptage& m_f; // the allowances left, shown and set by hand here
    Magasin& m_m;
    Dialogues& m_d;
    VerrouPage* m_verrou = nullptr; // editors write nothing once a connection began
    const Clock& m_horloge;
    QButtonGroup* m_groupeTarif = nullptr;
    int m_optionAffichee = -1; // no option button is selected before the first load

    QGroupBox *m_cadreHoraire = nullptr, *m_cadreTarification = nullptr,
              *m_cadreTarifPlein = nullptr;
    QGroupBox *m_cadreTarifMinute = nullptr, *m_cadreForfait = nullptr;
    QLabel *m_legendeSemaine = nullptr, *m_legendeRepos = nullptr;
    QFrame* m_barres[4] = {};
    QRadioButton* m_optTarif[5] = {};
    QLineEdit *m_hrDeb = nullptr, *m_hrFin = nullptr, *m_plein = nullptr, *m_demi = nullptr;
    QLineEdit *m_hReste = nullptr, *m_dValide = nullptr, *m_hForfait = nullptr;
    QLineEdit *m_base = nullptr, *m_unite = nullptr;
    QComboBox* m_monnaie = nullptr;
    QGroupBox* m_cadreServeurHeure = nullptr;
    QLineEdit *m_serveurHeure = nullptr, *m_serveurHeureControle = nullptr;
    QLabel* m_noteServeurHeure = nullptr;
    QGroupBox* m_cadreDonnees = nullptr;
    QLineEdit *m_forfaitDonnees = nullptr, *m_prixMo = nullptr, *m_resteDonnees = nullptr;
    QSpinBox* m_jourDonnees = nullptr;
    QRadioButton *m_recuesSeules = nullptr, *m_recuesEtEnvoyees = nullptr;
    QGroupBox* m_cadreBudget = nullptr;
    QLineEdit* m_budget = nullptr;
    QLabel* m_uniteBudget = nullptr;
    QHBoxLayout* m_ligneBudget = nullptr; // the budget's sign before or after its amount
    QSpinBox* m_jourBudget = nullptr;
};
