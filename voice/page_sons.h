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
    QGroupBox* FrameSonAlb() const { return m_frameSonAlb; }
    QRadioButton* OptSonAlb(int i) const { return m_optSonAlb[i]; }
    QLabel* AlbLabSonAdd() const { return m_albLabSonAdd; }
    QLabel* AlbLabSonSup() const { return m_albLabSonSup; }
    QComboBox* ListSounds(int i) const { return m_listSounds[i]; }
    QLineEdit* FileSound(int i) const { return m_fileSound[i]; }
    QPushButton* Cde_Open(int i) const { return m_cdeOpen[i]; }
    QToolButton* Cde_Test(int i) const { return m_cdeTest[i]; }
    QCheckBox* CkDitNbre() const { return m_ckDitNbre; }
    QLineEdit* NbMinute() const { return m_nbMinute; }
    QCheckBox* CkHeure() const { return m_ckHeure; }
    QLineEdit* NbConnect() const { return m_nbConnect; }
    QGroupBox* Frame6() const { return m_frame6; }
    QLineEdit* TestChiffres() const { return m_testChiffres; }
    QToolButton* Cde_Test_chiffres() const { return m_cdeTestChiffres; }

  signals:
    // The user changed a sound option.
    void modifie();

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Construit();
    void Accessibilite();
    void OptSonAlb_Click(int option);
    void ListSounds_Click(int i, int index);
    void AppliqueOption(int option);
    void ActiveTest(int i);
    void Cde_Test_Click(int i);
    void Cde_Open_Click(int i);
    void EditeNombre(QLineEdit* champ, QString& valeur, QCheckBox* case_);
    bool TestChiffres_KeyPress(QKeyEvent* touche);
    void TestChiffres_Change();
    void Cde_Test_chiffres_Click();

    Reglages& m_r;
    Magasin& m_magasin;
    Dialogues& m_dialogues;
    VerrouPage* m_verrou = nullptr; // editors write nothing once a connection began
    FileSons& m_sons;
    QString m_texteAccepte = "0"; // the test box's last accepted text

    QGroupBox* m_frameSonAlb = nullptr;
    QRadioButton* m_optSonAlb[3] = {};
    QLabel* m_albLabSonAdd = nullptr;
    QLabel* m_albLabSonSup = nullptr;
    QComboBox* m_listSounds[2] = {};
    QLineEdit* m_fileSound[2] = {};
    QPushButton* m_cdeOpen[2] = {};
    QToolButton* m_cdeTest[2] = {};
    QCheckBox* m_ckDitNbre = nullptr;
    QLineEdit* m_nbMinute = nullptr;
    QCheckBox* m_ckHeure = nullptr;
    QLineEdit* m_nbConnect = nullptr;
    QGroupBox* m_frame6 = nullptr;
    QLineEdit* m_testChiffres = nullptr;
    QToolButton* m_cdeTestChiffres = nullptr;
};
