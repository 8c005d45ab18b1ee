/*
 * Sizes faces against the desktop font, measures long dates, keeps text colours readable on their
 * palette, and counts page locks. Lisible blends a colour toward black or white until its contrast
 * reaches 4.5. CouleurTexte attaches a GardeCouleur, owned by the widget, that applies Lisible
 * again on each palette change. VerrouPage counts each disabling of its page, so Refuse can
 * compare a mark taken before an editor opened with the count at its return.
 */
#include "base/fenetres.h"

#include "base/dates.h"
#include "base/dialogues.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QWidget>
#include <cmath>

// Tries every day of 2000, so each weekday and month name meets both one- and two-digit days. The
// widths follow the active language through DateAffichee.
int LargeurDateLongue(const QFontMetrics& fm) {
    int largeur = 0;
    for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1))
        largeur = std::max(largeur, fm.horizontalAdvance(DateAffichee(d)));
    return largeur;
}

double Points(double points) {
    const double bureau = QApplication::font().pointSizeF();
    // Only ever scales up. With a 12 pt desktop, 8.25 becomes 8.25 * 12 / 10 = 9.9; at 10 pt or
    // below, the points are kept.
    return bureau > kPointsBureau ? points * bureau / kPointsBureau : points;
}

namespace {

// Relative luminance of the sRGB channels in 0..1, as the contrast ratio uses it.
double Luminance(const QColor& c) {
    const auto lineaire = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) +
           0.0722 * lineaire(c.blueF());
}

// Keeps the text of its widget readable whatever the palette.
class GardeCouleur : public QObject {
  public:
    GardeCouleur(QWidget* w, const QColor& couleur) : QObject(w), m_w(w), m_couleur(couleur) {
        Applique();
        w->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        // Returns false so the widget still receives every event, the palette change included.
        if (objet == m_w && e->type() == QEvent::PaletteChange) Applique();
        return false;
    }

  private:
    void Applique() {
        const QColor voulue = Lisible(m_couleur, m_w->palette().color(m_w->backgroundRole()));
        // Skipping an unchanged colour avoids a setPalette whose own PaletteChange would bring
        // this filter back.
        if (m_w->palette().color(QPalette::WindowText) == voulue) return;
        QPalette p = m_w->palette();
        p.setColor(QPalette::WindowText, voulue);
        m_w->setPalette(p);
    }

    QWidget* m_w;
    QColor m_couleur;
};

} // namespace

double Contraste(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Ranges from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Lisible(const QColor& couleur, const QColor& fond) {
    constexpr double kSeuil = 4.5;
    if (Contraste(couleur, fond) >= kSeuil) return couleur;
    // Below this luminance white reads better on the background than black.
    const QColor vers = Luminance(fond) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    // Blends in steps of 5 % toward `vers` and keeps the first blend that reaches 4.5, so the
    // colour moves as little as this grid allows. The last step is `vers` itself.
    for (int i = 1; i <= 20; ++i) {
        const double t = i / 20.0;
        const QColor m = QColor::fromRgbF(couleur.redF() * (1 - t) + vers.redF() * t,
                                          couleur.greenF() * (1 - t) + vers.greenF() * t,
                                          couleur.blueF() * (1 - t) + vers.blueF() * t);
        if (Contraste(m, fond) >= kSeuil) return m;
    }
    return vers;
}

void CouleurTexte(QWidget* w, const QColor& couleur) {
    // Parented to `w`, so the guard is destroyed with the widget. Each call adds another guard.
    new GardeCouleur(w, couleur);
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
    // Only a change to disabled counts, so one connection adds one lock whether or not the page
    // has been enabled again since.
    if (objet == m_page && e->type() == QEvent::EnabledChange && !m_page->isEnabled()) ++m_verrous;
    return false;
}

bool VerrouPage::Refuse(int marque, Dialogues& d, const QString& titre) const {
    // Passes only while the page is enabled and no lock began since `marque`. For example, with a
    // mark of 3 and a connection that came and went, the count is 4 and the change is refused.
    if (m_page->isEnabled() && marque == m_verrous) return false;
    d.Avertissement(QCoreApplication::translate("Fenetres",
                                                "La page est verrouillée pendant une connexion : "
                                                "la modification n'a pas été prise en compte."),
                    titre);
    return true;
}
