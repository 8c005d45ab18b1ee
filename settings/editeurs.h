// The three small modal editors through which every option value is changed: a time, a
// number, a date. Each takes the value to show and hands back the new one, or an empty
// text when the user cancelled.
#pragma once

#include <QDate>
#include <QDialog>
#include <QScrollBar>
#include <QString>
#include <algorithm>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// Puts the window in the middle of its screen.
void CentreFenetre(QWidget& fenetre);

// Shared look of the three editors: no close button, "&Ok" (Enter) and "&Annuler" (Esc),
// centred when shown; the close command of the window manager is refused.
class Editeur : public QDialog {
    Q_OBJECT
  public:
    explicit Editeur(QWidget* parent);
    QPushButton* Ok() const { return m_ok; }
    QPushButton* Annuler() const { return m_annuler; }
    // The value handed back: empty until "&Ok", and after "&Annuler".
    const QString& Valeur() const { return m_valeur; }

  protected:
    QWidget* Boutons();
    virtual QString Resultat() const = 0;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void accept() override;
    void reject() override;

  private:
    QPushButton* m_ok;
    QPushButton* m_annuler;
    QString m_valeur;
};

// A vertical scroll bar from 0 to `max` whose upper arrow raises the value and whose
// lower arrow lowers it, as on an up-down control; values stop at the ends.
class BarreVerticale : public QScrollBar {
    Q_OBJECT
  public:
    BarreVerticale(int max, QWidget* parent);
    int Valeur() const { return maximum() - value(); }
    void DefinitValeur(int v) { setValue(maximum() - std::clamp(v, 0, maximum())); }

  signals:
    void valeurChangee(int valeur);
};

// "Réglage de l'heure": hours, minutes and seconds. A value of 5 characters ("hh:mm")
// comes back in that form with the seconds column unavailable; "hh:mm:ss" comes back
// whole; an empty value comes back empty.
class FaitHeure : public Editeur {
    Q_OBJECT
  public:
    explicit FaitHeure(const QString& valeur, QWidget* parent = nullptr);
    BarreVerticale *RHeure, *RMinute, *RSecond;
    QLineEdit *THeure, *TMinute, *TSecond;

  protected:
    QString Resultat() const override;

  private:
    qsizetype m_longueur;
};

// "Nombre": a whole part and two decimals, or a whole number when the value handed in
// has no decimal separator.
class FaitNombre : public Editeur {
    Q_OBJECT
  public:
    explicit FaitNombre(const QString& valeur, QWidget* parent = nullptr);
    BarreVerticale *RNbAvant, *RNbApres;
    QLineEdit *TNbAvant, *TNbApres;
    QLabel* LabVirgule;

  protected:
    QString Resultat() const override;

  private:
    bool m_decimal;
};

// "Calendrier": a month calendar. The date comes in and goes back as "dd/MM/yyyy"; a
// date that does not read opens the calendar on today.
class Calendrier : public Editeur {
    Q_OBJECT
  public:
    explicit Calendrier(const QString& dateDialogue, QWidget* parent = nullptr);
    QCalendarWidget* Calendar;

  protected:
    QString Resultat() const override;
};
