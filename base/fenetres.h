// What every window of the program shares: its faces and the room its texts take.
#pragma once

#include <QObject>
#include <QString>

class Dialogues;
class QColor;
class QFontMetrics;
class QWidget;

// The faces: every text in 8.25 pt, the value boxes and some captions in 9.75 pt.
constexpr double kPointsFenetre = 8.25;
constexpr double kPointsValeur = 9.75;
// A desktop whose font is set larger than these usual points makes every face larger in
// proportion: `points` as this desktop shows them.
constexpr double kPointsBureau = 10;
double Points(double points);

// The width of the widest long date shown ("mercredi 27 septembre 2000") in `fm`, in the
// interface's language.
int LargeurDateLongue(const QFontMetrics& fm);

// The contrast of two colours as the web's accessibility rules measure it, 1 to 21.
double Contraste(const QColor& a, const QColor& b);
// `couleur`, darkened or lightened as little as needed to read on `fond`: a contrast of at
// least 4.5.
QColor Lisible(const QColor& couleur, const QColor& fond);
// Gives the text of `w` the colour `couleur`, made readable on its background, again each
// time the palette changes (a dark theme chosen on the desktop).
void CouleurTexte(QWidget* w, const QColor& couleur);

// The window's face (8.25 pt) for `w` and what it holds.
void PoliceFenetre(QWidget* w);
// `w` in bold or not; `points` > 0 also sets its size.
void Police(QWidget* w, bool gras, double points = 0);
inline void Gras(QWidget* w, double points = 0) {
    Police(w, true, points);
}
// Controls inside a bold frame keep the normal face.
template <class W> W* Normal(W* w) {
    Police(w, false);
    return w;
}

// The locks of a page (disabled while a connection is open), counted: an editor that
// returns after a connection began, even one that has ended since, writes nothing.
class VerrouPage : public QObject {
  public:
    explicit VerrouPage(QWidget* page);
    // To take before an editor opens.
    int Marque() const { return m_verrous; }
    // True when the page is locked now, or was since `marque`: the user is told that the
    // change was not taken, and nothing may be written.
    bool Refuse(int marque, Dialogues& d, const QString& titre) const;
    bool Refuse(Dialogues& d, const QString& titre) const { return Refuse(m_verrous, d, titre); }

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    QWidget* m_page;
    int m_verrous = 0;
};
