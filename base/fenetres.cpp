#include "base/fenetres.h"

#include <QFont>
#include <QWidget>

QRect PlaceTwips(int x, int y, int l, int h) {
    return QRect(Px(x), Px(y), Px(l), Px(h));
}

void PoliceFenetre(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(kPointsFenetre);
    w->setFont(f);
}

void Police(QWidget* w, bool gras, double points) {
    QFont f = w->font();
    f.setBold(gras);
    if (points > 0) f.setPointSizeF(points);
    w->setFont(f);
}
