#include "base/fenetres.h"

#include "base/dialogues.h"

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

bool PageVerrouillee(const QWidget* page, Dialogues& d, const QString& titre) {
    if (page->isEnabled()) return false;
    d.Avertissement("La page est verrouillée pendant une connexion : la modification n'a pas "
                    "été prise en compte.",
                    titre);
    return true;
}
