// The main window "Compteur Téléphonique Internet": four pages over the working options,
// the buttons that save, cancel, hide and quit. Normally hidden; the icon's menu shows it.
#pragma once

#include "settings/tarifs.h"

#include <QDialog>

class Clock;
class Dialogues;
class FileSons;
class Magasin;
class PageConnexions;
class PageFeries;
class PageSons;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct EtatConnexion;
struct Reglages;

class Horavox : public QDialog {
    Q_OBJECT
  public:
    Horavox(Reglages& r, EtatConnexion& e, Magasin& m, Dialogues& d, FileSons& sons,
            const Clock& horloge, const QString& dossierHistorique, QWidget* parent = nullptr);
    ~Horavox() override;

    // Store → options → every field (with PleinSeconde and DemiSeconde). Selecting another
    // tariff option, sound choice or check box state on the way marks a change, as a click
    // would; the callers that want a clean state clear the mark afterwards.
    void LitIni();
    // Options → store. False when the file could not be written.
    bool SauveIni();
    // Unsaved changes: "&Enregistrer" is enabled.
    bool Modifie() const;
    void MarqueModifie(bool modifie);
    // Locks or unlocks the pages "&Options" and "&Sons" (during a connection).
    void VerrouillePages(bool verrou);
    // Brings the window up on page i (0 "&Connections" … 3 "Fériés").
    void AffichePage(int i);
    // Re-shows the remaining allowance and its validity date (the monitor changed them).
    void RafraichitForfait();
    PageFeries& Feries();

    // The user's actions, reached directly by tests too.
    void OptTarif_Click(int index);
    void Cde_Ok_Click();
    void Cde_Annuler_Click();
    void Cde_Minimise_Click();
    void EditeChamp(QLineEdit* champ); // the double-click on an option field

    QTabWidget* Folder;
    PageConnexions* PageConnections;
    PageSons* PageSon;
    PageFeries* PageFerie;

    QGroupBox* Frame1;
    QLabel *LabLunSam, *Label13;
    QFrame* Shape[4];
    QGroupBox *Frame2, *Frame3, *Frame4, *Frame7;
    QRadioButton* OptTarif[5];
    QLineEdit *HrDeb, *HrFin, *Plein, *Demi, *HReste, *DValide, *HForfait, *Base, *Unite;
    QPushButton *Cde_Ok, *Cde_Annuler, *Cde_Minimise, *Cde_Quitter;

  signals:
    void quitterDemande(); // "&Quitter": the program asks for confirmation

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override; // Escape: "&Annuler" when it is enabled

  private:
    QWidget* PageOptions();
    QGroupBox* Horaire(QWidget* parent);
    QGroupBox* Tarification(QWidget* parent);
    QLineEdit* Champ(const char* nom, const QString& texte, bool infobulle = true);
    void AfficheOptions();
    void AppliqueEditables(const Editables& e);
    void SelectionneOption(int index);
    QString* Valeur(QLineEdit* champ);

    Reglages& m_r;
    EtatConnexion& m_e;
    Magasin& m_m;
    Dialogues& m_d;
    const Clock& m_horloge;
    QButtonGroup* m_groupeTarif;
    int m_optionAffichee = -1; // no option button is selected before the first load
};
