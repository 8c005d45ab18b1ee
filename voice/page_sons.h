// The "&Sons" page: the connection sounds, the spoken price every few minutes, the
// clock setting every few connections, and the number test bench.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class Dialogues;
class VerrouPage;
class FileSons;
class Magasin;
struct Reglages;

class PageSons : public QWidget {
    Q_OBJECT
  public:
    PageSons(Reglages& r, Magasin& m, Dialogues& d, FileSons& sons, QWidget* parent = nullptr);

    // Shows Reglages in the controls, without marking a change.
    void Affiche();

    // The controls, for tests; those in pairs: 0 at the connection, 1 at the disconnection.
    QGroupBox* CadreSons() const { return m_cadreSons; }
    QRadioButton* OptSonAlb(int i) const { return m_optSonAlb[i]; }
    QLabel* EtiquetteSonConnexion() const { return m_etiquetteConnexion; }
    QLabel* EtiquetteSonDeconnexion() const { return m_etiquetteDeconnexion; }
    QComboBox* ListSounds(int i) const { return m_listSounds[i]; }
    QLineEdit* FileSound(int i) const { return m_fileSound[i]; }
    QPushButton* BoutonFichier(int i) const { return m_boutonFichier[i]; }
    QToolButton* BoutonEcoute(int i) const { return m_boutonEcoute[i]; }
    QCheckBox* CkDitNbre() const { return m_ckDitNbre; }
    QLineEdit* NbMinute() const { return m_nbMinute; }
    QCheckBox* CkDitVolume() const { return m_ckDitVolume; }
    // "Dire le prévu du mois": the menu's sum adds the month's estimate (CkDitPrevu).
    QCheckBox* CkDitPrevu() const { return m_ckDitPrevu; }
    QCheckBox* CkHeure() const { return m_ckHeure; }
    QLineEdit* NbConnect() const { return m_nbConnect; }
    QGroupBox* CadreTestChiffres() const { return m_cadreTestChiffres; }
    QLineEdit* TestChiffres() const { return m_testChiffres; }
    QComboBox* UniteTestChiffres() const { return m_uniteTest; }
    QToolButton* BoutonDitNombre() const { return m_boutonDitNombre; }

  signals:
    // The user changed a sound option.
    void modifie();

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Construit();
    void Accessibilite();
    void ChoisitOptionSon(int option);
    void ChoisitSonListe(int i, int index);
    void AppliqueOption(int option);
    void ActiveTest(int i);
    void EcouteSon(int i);
    void ChoisitFichierSon(int i);
    void EditeNombre(QLineEdit* champ, QString& valeur, QCheckBox* case_);
    bool FiltreToucheTestChiffres(QKeyEvent* touche);
    void RegleTestChiffres();
    void DitTestChiffres();

    Reglages& m_r;
    Magasin& m_magasin;
    Dialogues& m_dialogues;
    VerrouPage* m_verrou = nullptr; // editors write nothing once a connection began
    FileSons& m_sons;
    QString m_texteAccepte = "0"; // the test box's last accepted text

    QGroupBox* m_cadreSons = nullptr;
    QRadioButton* m_optSonAlb[3] = {};
    QLabel* m_etiquetteConnexion = nullptr;
    QLabel* m_etiquetteDeconnexion = nullptr;
    QComboBox* m_listSounds[2] = {};
    QLineEdit* m_fileSound[2] = {};
    QPushButton* m_boutonFichier[2] = {};
    QToolButton* m_boutonEcoute[2] = {};
    QCheckBox* m_ckDitNbre = nullptr;
    QLineEdit* m_nbMinute = nullptr;
    QCheckBox* m_ckDitVolume = nullptr;
    QCheckBox* m_ckDitPrevu = nullptr;
    QCheckBox* m_ckHeure = nullptr;
    QLineEdit* m_nbConnect = nullptr;
    QGroupBox* m_cadreTestChiffres = nullptr;
    QLineEdit* m_testChiffres = nullptr;
    QComboBox* m_uniteTest = nullptr;
    QToolButton* m_boutonDitNombre = nullptr;
};
