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
class FileSons;
class Magasin;
struct Reglages;

class PageSons : public QWidget {
    Q_OBJECT
  public:
    PageSons(Reglages& r, Magasin& m, Dialogues& d, FileSons& sons, QWidget* parent = nullptr);

    // Shows Reglages in the controls, without marking a change.
    void Affiche();

    QGroupBox* FrameSonAlb;
    QRadioButton* OptSonAlb[3];
    QLabel* AlbLabSonAdd;
    QLabel* AlbLabSonSup;
    QComboBox* ListSounds[2];
    QLineEdit* FileSound[2];
    QPushButton* Cde_Open[2];
    QToolButton* Cde_Test[2];
    QCheckBox* CkDitNbre;
    QLineEdit* NbMinute;
    QCheckBox* CkHeure;
    QLineEdit* NbConnect;
    QGroupBox* Frame6;
    QLineEdit* TestChiffres;
    QToolButton* Cde_Test_chiffres;

  signals:
    // The user changed a sound option.
    void modifie();

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Construit();
    void Accessibilite();
    void OptSonAlb_Click(int option);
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
    FileSons& m_sons;
    QString m_testChiffres = "0"; // the box's last accepted text
};
