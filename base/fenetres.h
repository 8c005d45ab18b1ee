// What every window of the program shares: its layout in twips and its faces.
#pragma once

#include <QRect>
#include <QString>

class Dialogues;
class QWidget;

// The windows are laid out in twips, 15 to a pixel at 96 dots per inch. A length falls on
// the nearest pixel, half a pixel down (7 twips give 0 pixels, 8 give 1).
constexpr int kTwipsParPixel = 15;
constexpr int Px(int twips) {
    return (twips + kTwipsParPixel / 2) / kTwipsParPixel;
}
// A place given in twips: left, top, width, height.
QRect PlaceTwips(int x, int y, int l = 0, int h = 0);

// The faces: every text in 8.25 pt, the value boxes and some captions in 9.75 pt.
constexpr double kPointsFenetre = 8.25;
constexpr double kPointsValeur = 9.75;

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

// After an editor of a page returns: true when the page got locked meanwhile (a connection
// began), and the user is told that the change was not taken. Nothing may then be written.
bool PageVerrouillee(const QWidget* page, Dialogues& d, const QString& titre);
