// The main window "Compteur Téléphonique Internet": four pages over the working options,
// the buttons that save, cancel, hide and quit. Normally hidden; the icon's menu shows it.
#pragma once

#include <QDialog>

class Clock;
class Dialogues;
class FileSons;
class Magasin;
class PageConnexions;
class PageFeries;
class PageOptions;
class PageSons;
class QBoxLayout;
class QPushButton;
class QTabWidget;
struct EtatComptage;
struct EtatConnexion;
struct Reglages;

class Horavox : public QDialog {
    Q_OBJECT
  public:
    Horavox(Reglages& r, EtatComptage& f, EtatConnexion& e, Magasin& m, Dialogues& d,
            FileSons& sons, const Clock& horloge, const QString& dossierHistorique,
            QWidget* parent = nullptr);
    ~Horavox() override;

    // Store → options → every field (with PleinSeconde and DemiSeconde). Selecting another
    // tariff option, sound choice or check box state on the way marks a change, as a click
    // would; the callers that want a clean state clear the mark afterwards.
    void Recharge();
    // A connection opens: the saved options replace unsaved edits, and the change mark
    // goes with them.
    void RechargeDebutConnexion();
    // Shows the working options as they are, without reading the store (a window made
    // after the program loaded them). True when another tariff option was selected.
    bool AfficheReglages();
    // Unsaved changes: "&Enregistrer" is enabled.
    bool Modifie() const;
    void MarqueModifie(bool modifie);
    // Locks or unlocks the pages "&Options" and "&Sons" (during a connection).
    void VerrouillePages(bool verrou);
    // Brings the window up on page i (0 "&Connections" … 3 "Fériés").
    void AffichePage(int i);
    // Re-shows the remaining allowance and its validity date (the monitor changed them).
    void RafraichitForfait();

    // The user's actions, reached directly by tests too.
    void Enregistre(); // "&Enregistrer": options → store; a failure is said, the mark kept
    void Annule();     // "&Annuler": the saved options come back
    void Minimise();   // "&Minimiser": the same, and the window hides

    QTabWidget* Folder() const { return m_folder; }
    PageConnexions& Connexions() const { return *m_connexions; }
    PageOptions& Options() const { return *m_options; }
    PageSons& Sons() const { return *m_sons; }
    PageFeries& Feries() const { return *m_feries; }
    QPushButton* Cde_Ok() const { return m_cdeOk; }
    QPushButton* Cde_Annuler() const { return m_cdeAnnuler; }
    QPushButton* Cde_Minimise() const { return m_cdeMinimise; }
    QPushButton* Cde_Quitter() const { return m_cdeQuitter; }

  signals:
    void quitterDemande(); // "&Quitter": the program asks for confirmation

  protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override; // Escape: "&Annuler" when it is enabled

  private:
    QBoxLayout* Boutons();
    void Accessibilite();
    void RetourAuxReglagesEnregistres();
    void Montre(const Reglages& avant);

    Reglages& m_r;
    EtatComptage& m_f;
    EtatConnexion& m_e;
    Magasin& m_m;
    Dialogues& m_d;
    const Clock& m_horloge;

    QTabWidget* m_folder = nullptr;
    PageConnexions* m_connexions = nullptr;
    PageOptions* m_options = nullptr;
    PageSons* m_sons = nullptr;
    PageFeries* m_feries = nullptr;
    QPushButton* m_cdeOk = nullptr;
    QPushButton* m_cdeAnnuler = nullptr;
    QPushButton* m_cdeMinimise = nullptr;
    QPushButton* m_cdeQuitter = nullptr;
};
