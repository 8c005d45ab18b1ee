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
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
struct Reglages;

class PageOptions : public QWidget {
    Q_OBJECT
  public:
    PageOptions(Reglages& r, Magasin& m, Dialogues& d, const Clock& horloge,
                QWidget* parent = nullptr);

    // After a load: selects the loaded tariff option and shows every field. True when the
    // selection moved, which counts as a change, as the option's click would.
    bool AfficheChargement();
    // Re-shows the remaining allowance and its validity date (the monitor changed them).
    void RafraichitForfait();

    // The user's actions, reached directly by tests too.
    void OptTarif_Click(int index);
    void EditeChamp(QLineEdit* champ); // the double-click on an option field

    QGroupBox* Frame1() const { return m_frame1; }
    QGroupBox* Frame2() const { return m_frame2; }
    QGroupBox* Frame3() const { return m_frame3; }
    QGroupBox* Frame4() const { return m_frame4; }
    QGroupBox* Frame7() const { return m_frame7; }
    QLabel* LabLunSam() const { return m_labLunSam; }
    QLabel* Label13() const { return m_label13; }
    QFrame* Shape(int i) const { return m_shape[i]; } // i = 0..3: Shape1..Shape4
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

  signals:
    void modifie(); // the user changed an option

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    QGroupBox* Horaire();
    QGroupBox* Tarification();
    QLineEdit* Champ(const char* nom, const QString& texte, const char* nomAccessible,
                     bool infobulle = true);
    void OrdreTabulation();
    void Affiche();
    void AppliqueEditables(const Editables& e);
    void SelectionneOption(int index);
    QString* Valeur(QLineEdit* champ);

    Reglages& m_r;
    Magasin& m_m;
    Dialogues& m_d;
    VerrouPage* m_verrou = nullptr; // editors write nothing once a connection began
    const Clock& m_horloge;
    QButtonGroup* m_groupeTarif = nullptr;
    int m_optionAffichee = -1; // no option button is selected before the first load

    QGroupBox *m_frame1 = nullptr, *m_frame2 = nullptr, *m_frame3 = nullptr;
    QGroupBox *m_frame4 = nullptr, *m_frame7 = nullptr;
    QLabel *m_labLunSam = nullptr, *m_label13 = nullptr;
    QFrame* m_shape[4] = {};
    QRadioButton* m_optTarif[5] = {};
    QLineEdit *m_hrDeb = nullptr, *m_hrFin = nullptr, *m_plein = nullptr, *m_demi = nullptr;
    QLineEdit *m_hReste = nullptr, *m_dValide = nullptr, *m_hForfait = nullptr;
    QLineEdit *m_base = nullptr, *m_unite = nullptr;
};
