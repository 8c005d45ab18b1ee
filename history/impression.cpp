/*
 * Prints the connection table on a QPrinter, with every position given in millimetres through a
 * Feuille that scales them to device units from the printer resolution. ImprimeListe picks one of
 * two column layouts, depending on whether any row has volumes, opens the painter once and runs
 * Copie for each copy. Copie draws the headings, the rows, any page breaks and the closing total,
 * adding up prices, durations and volumes as it goes. The Feuille's y is a shared cursor: Texte
 * draws at the current y, and callers move it down by Hauteur after each line.
 */
#include "history/impression.h"

#include "base/generale.h"
#include "history/listage.h"
#include "history/table_connexions.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <optional>

namespace {
constexpr double kLargeur = 170.0;   // width of the rules and bands
constexpr double kMargeBasse = 10.0; // kept free at the bottom of the page

// Where the columns stand: "Début", "Fin" and "Temps" start at their x, the prices and the
// volumes end at theirs.
struct Disposition {
    double Heures[3];
    double FinPrix;
    double FinRecus = 0.0, FinEnvoyes = 0.0; // 0: no volumes printed
};
constexpr Disposition kSansVolumes = {{60.0, 85.0, 110.0}, 145.0};
constexpr Disposition kAvecVolumes = {{54.0, 73.0, 92.0}, 127.0, 148.0, 170.0};

// A painter in millimetres: x, y from the origin of the layout, the top of each text line.
class Feuille {
  public:
    Feuille(QPainter& p, const QPrinter& imprimante) : m_p(p) {
        // resolution() is in dots per inch, so dividing by 25.4 gives device units per millimetre;
        // at 600 dpi that is about 23.6.
        m_mm = imprimante.resolution() / 25.4;
        QPageLayout page = imprimante.pageLayout();
        page.setUnits(QPageLayout::Millimeter);
        const QMarginsF marges = page.minimumMargins();
        m_origine = QPointF(marges.left() + 20.0, marges.top() + 10.0);
        // The usable height, counted from the origin: an A4 page of 297 mm with 5 mm minimum
        // margins gives 297 - 5 - (5 + 10) - 10 = 267 mm.
        m_bas = page.fullRect().height() - marges.bottom() - m_origine.y() - kMargeBasse;
    }

    void Police(bool gras, double points) {
        QFont f(QStringLiteral("Sans Serif"));
        f.setStyleHint(QFont::SansSerif);
        f.setBold(gras);
        f.setPointSizeF(points);
        m_p.setFont(f);
    }
    // Font metrics come in device units; dividing by m_mm turns them back into millimetres, the
    // unit of y and Bas.
    double Hauteur() const { return QFontMetricsF(m_p.font(), m_p.device()).height() / m_mm; }
    double Largeur(const QString& t) const {
        return QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(t) / m_mm;
    }
    void Texte(double x, const QString& t) {
        const double ascent = QFontMetricsF(m_p.font(), m_p.device()).ascent();
        // drawText places text on its baseline, so adding the ascent makes y the top of the line.
        m_p.drawText(Point(x, y) + QPointF(0, ascent), t);
    }
    void Trait(double yTrait) {
        // A rule 0.2 mm thick, whatever the printer resolution.
        m_p.setPen(QPen(Qt::black, 0.2 * m_mm));
        m_p.drawLine(Point(0, yTrait), Point(kLargeur, yTrait));
    }
    void Bande(double haut, double bas) {
        m_p.fillRect(QRectF(Point(0, haut), Point(kLargeur, bas)), Qt::black);
    }

    double y = 0.0;
    double Bas() const { return m_bas; }

  private:
    // Moves a point by the origin in millimetres, then scales the result to device units.
    QPointF Point(double x, double yy) const {
        return QPointF((m_origine.x() + x) * m_mm, (m_origine.y() + yy) * m_mm);
    }

    QPainter& m_p;
    double m_mm = 1.0;
    QPointF m_origine;
    double m_bas = 0.0;
};

// Right-aligns the text so that it ends at `fin`.
void ADroite(Feuille& f, double fin, const QString& t) {
    f.Texte(fin - f.Largeur(t), t);
}

// Draws the headings at the current y in bold 12 points, then a rule 1 mm below them and a black
// band 0.5 mm thick. y is left at the bottom of the band, and the font is switched to regular 10
// points for the rows, so a caller that wants bold afterwards must set it again.
void EnTete(Feuille& f, const Disposition& d) {
    f.Police(true, 12);
    const auto texte = [](const char* t) { return QCoreApplication::translate("Impression", t); };
    f.Texte(0, texte(QT_TRANSLATE_NOOP("Impression", "Date")));
    f.Texte(d.Heures[0], texte(QT_TRANSLATE_NOOP("Impression", "Début")));
    f.Texte(d.Heures[1], texte(QT_TRANSLATE_NOOP("Impression", "Fin")));
    f.Texte(d.Heures[2], texte(QT_TRANSLATE_NOOP("Impression", "Temps")));
    // "Prix" starts 5 mm left of the point where the prices end.
    f.Texte(d.FinPrix - 5, texte(QT_TRANSLATE_NOOP("Impression", "Prix")));
    if (d.FinRecus > 0) {
        ADroite(f, d.FinRecus, texte(QT_TRANSLATE_NOOP("Impression", "Reçus")));
        ADroite(f, d.FinEnvoyes, texte(QT_TRANSLATE_NOOP("Impression", "Envoyés")));
    }
    f.y += f.Hauteur();
    const double y0 = f.y;
    f.Trait(y0 + 1);
    f.Bande(y0 + 2, y0 + 2.5);
    f.y = y0 + 2.5;
    f.Police(false, 10);
}

// Strips plain, no-break and narrow no-break spaces, the marks that may group thousands, so that
// "1 234,50" is passed on as "1234,50" when `sep` is ",".
std::optional<double> LitPrixAffiche(QString t, const QString& sep) {
    t.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    return LitNombreRegional(t, sep);
}

void EcritVolumes(Feuille& f, const Disposition& d, const std::optional<Volumes>& v) {
    // Draws nothing when there are no volumes, or when the layout has no volume columns.
    if (!v || d.FinRecus <= 0) return;
    ADroite(f, d.FinRecus, FormatVolume(v->Recus));
    ADroite(f, d.FinEnvoyes, FormatVolume(v->Envoyes));
}

void Copie(QPrinter& imprimante, Feuille& f, const std::vector<LigneImprimee>& lignes,
           const QString& sep, const VolumesImprimes& volumes, const Disposition& d) {
    f.y = 0;
    EnTete(f, d);
    double total = 0.0;
    qint64 secondes = 0;
    std::optional<Volumes> totalVolumes; // of the rows that have volumes
    for (size_t i = 0; i < lignes.size(); ++i) {
        const LigneImprimee& l = lignes[i];
        // Checked before the row is drawn: a row that would pass the bottom goes to a new page
        // under repeated headings.
        if (f.y + f.Hauteur() > f.Bas()) {
            imprimante.newPage();
            f.y = 0;
            EnTete(f, d);
        }
        f.Texte(0, l[0]);
        for (int k = 1; k <= 3; ++k)
            f.Texte(d.Heures[k - 1], l[k]);
        // A price that does not read is left out; AjouteAuTotal rounds to the centime at each
        // step.
        if (const auto prix = LitPrixAffiche(l[4], sep)) total = AjouteAuTotal(total, *prix);
        // An unreadable or negative duration counts as 0 seconds.
        secondes += std::max<qint64>(0, LitDuree(l[3]).value_or(0));
        ADroite(f, d.FinPrix, l[4]);
        // `volumes` may be shorter than `lignes`, or empty, so the index is checked first.
        if (i < volumes.size() && volumes[i]) {
            EcritVolumes(f, d, volumes[i]);
            // The total is created at the first row that has volumes, so it stays empty, and its
            // cells blank, when no row has any.
            Volumes& t = totalVolumes ? *totalVolumes : totalVolumes.emplace();
            t += *volumes[i];
        }
        f.y += f.Hauteur();
    }
    f.Police(true, 12);
    // The total needs its 1.5 mm band plus a line. EnTete leaves the font in regular 10 points, so
    // bold is set again after the break.
    if (f.y + 1.5 + f.Hauteur() > f.Bas()) {
        imprimante.newPage();
        f.y = 0;
        EnTete(f, d);
        f.Police(true, 12);
    }
    const double y1 = f.y;
    f.Bande(y1 + 1, y1 + 1.5);
    f.y = y1 + 1.5;
    f.Texte(0, QCoreApplication::translate("Impression", "Total :"));
    f.Texte(d.Heures[2], FormatTemps(secondes)); // under "Temps", every hour shown
    const QString texte = FormatTotalImprime(total, sep);
    // Printed as a number: a blank for the sign before it and one blank after it.
    f.Texte(d.FinPrix - f.Largeur(texte), ' ' + texte + ' ');
    EcritVolumes(f, d, totalVolumes);
    f.y += f.Hauteur();
}
} // namespace

QString FormatTotalImprime(double total, const QString& sep) {
    return FormatPrixGroupe(total, sep);
}

bool ImprimeListe(QPrinter& imprimante, const std::vector<LigneImprimee>& lignes, int copies,
                  const QString& sep, const VolumesImprimes& volumes) {
    // A single row with volumes is enough to switch every page to the narrower layout.
    const bool avecVolumes = std::any_of(volumes.begin(), volumes.end(),
                                         [](const std::optional<Volumes>& v) { return bool(v); });
    const Disposition& d = avecVolumes ? kAvecVolumes : kSansVolumes;
    // With no copies to print, the printer is never opened and the call counts as a success.
    if (copies < 1) return true;
    // Full-page mode puts the painter's origin at the paper corner; Feuille then adds the minimum
    // margins itself.
    imprimante.setFullPage(true);
    imprimante.setPageOrientation(QPageLayout::Portrait);
    imprimante.setCopyCount(1); // the copies are collated here, one page run each
    QPainter p;
    if (!p.begin(&imprimante)) return false;
    Feuille f(p, imprimante);
    for (int c = 0; c < copies; ++c) {
        // Every copy after the first starts on a fresh page.
        if (c > 0) imprimante.newPage();
        Copie(imprimante, f, lignes, sep, volumes, d);
    }
    return p.end();
}
