#include "base/fenetres.h"

#include "base/dates.h"
#include "base/dialogues.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

int LargeurDateLongue(const QFontMetrics& fm) {
    int largeur = 0;
    for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1))
        largeur = std::max(largeur, fm.horizontalAdvance(DateLongue(d)));
    return largeur;
}

double Points(double points) {
    const double bureau = QApplication::font().pointSizeF();
    return bureau > kPointsBureau ? points * bureau / kPointsBureau : points;
}

void PoliceFenetre(QWidget* w) {
    QFont f = w->font();
    f.setPointSizeF(Points(kPointsFenetre));
    w->setFont(f);
}

void Police(QWidget* w, bool gras, double points) {
    QFont f = w->font();
    f.setBold(gras);
    if (points > 0) f.setPointSizeF(Points(points));
    w->setFont(f);
}

VerrouPage::VerrouPage(QWidget* page) : QObject(page), m_page(page) {
    page->installEventFilter(this);
}

bool VerrouPage::eventFilter(QObject* objet, QEvent* e) {
    if (objet == m_page && e->type() == QEvent::EnabledChange && !m_page->isEnabled()) ++m_verrous;
    return false;
}

bool VerrouPage::Refuse(int marque, Dialogues& d, const QString& titre) const {
    if (m_page->isEnabled() && marque == m_verrous) return false;
    d.Avertissement("La page est verrouillée pendant une connexion : la modification n'a pas "
                    "été prise en compte.",
                    titre);
    return true;
}
