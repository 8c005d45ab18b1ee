/*
 * Builds the bilan dialog from a ready DonneesBilan: one chart view showing either the
 * price-and-time chart or the volume chart, a bold totals label, a choice between the two, and
 * buttons to save, set up the printer, print and close. MontreVolume builds a new chart at each
 * switch and deletes the one it replaces, so m_graphique is the chart shown. Saving grabs
 * m_contenu; printing renders the view and writes the totals text under it, each page as it looks
 * on screen.
 */
#include "history/fenetre_bilan.h"

#include "base/dialogues.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

// An axis from 0 to a round value above the highest one.
QValueAxis* AxeValeurs(const QString& titre, double maximum, const QColor& couleur) {
    auto* axe = new QValueAxis;
    axe->setTitleText(titre);
    // The top is 10% above the highest value so that the tallest bar stays below the frame; a
    // maximum of zero gives the range 0 to 1, so the axis still has a span.
    axe->setRange(0, maximum > 0 ? maximum * 1.1 : 1.0);
    // The range is then widened to round tick steps, so the top can land above maximum × 1.1.
    axe->applyNiceNumbers();
    axe->setLabelFormat(QStringLiteral("%.2f"));
    axe->setLabelsColor(couleur);
    axe->setTitleBrush(couleur);
    return axe;
}

// The axis of the bars and their labels, standing up when there are many.
QBarCategoryAxis* AxeEtiquettes(const QStringList& etiquettes) {
    auto* axe = new QBarCategoryAxis;
    axe->append(etiquettes);
    // Beyond 16 labels they are turned upright, so that a month of daily labels, up to 31 or 62,
    // does not overlap.
    if (etiquettes.size() > 16) axe->setLabelsAngle(-90);
    return axe;
}

QChart* NouveauGraphique(const QString& titre) {
    auto* g = new QChart;
    g->setLocalizeNumbers(true);
    // Axis numbers are written the French way, with a decimal comma, whatever the system locale
    // is.
    g->setLocale(QLocale(QLocale::French, QLocale::France));
    g->setAnimationOptions(QChart::NoAnimation);
    g->setTitle(titre);
    g->legend()->setAlignment(Qt::AlignBottom);
    return g;
}

} // namespace

FenetreBilan::FenetreBilan(const DonneesBilan& bilan, Dialogues& d, QPrinter& imprimante,
                           QWidget* parent)
    : QDialog(parent), m_d(d), m_imprimante(imprimante), m_bilan(bilan), m_pas(bilan.Pas),
      m_periodes(bilan.Periodes) {
    // Construit must run first: MontreVolume reads m_vue, m_totaux and m_choix. The window opens
    // on price and time.
    Construit();
    MontreVolume(false);
}

FenetreBilan::~FenetreBilan() = default;

QChart* FenetreBilan::GraphiquePrix() const {
    // Time is shown in minutes only when every period is under three hours, else in hours for all:
    // periods of 2 h 59 and 40 min give minutes, one of exactly 3 h turns all of them to hours. No
    // period at all gives minutes.
    const bool minutes = std::all_of(m_periodes.begin(), m_periodes.end(),
                                     [](const TotalPeriode& p) { return p.Secondes < 3 * 3600; });
    const double parUnite = minutes ? 60.0 : 3600.0;

    auto* prix = new QBarSet(tr("Prix (%1)").arg(m_bilan.Unite));
    prix->setColor(QColor(220, 40, 40));
    auto* temps = new QLineSeries;
    temps->setName(minutes ? tr("Temps (min)") : tr("Temps (h)"));
    temps->setColor(Qt::blue);
    temps->setPointsVisible(true);
    const std::optional<PartPrevue>& part = m_bilan.Prevu;
    // The set of the expected part exists only when the bilan carries one; it is a lighter,
    // hatched red with the price's border colour.
    auto* prevu = part ? new QBarSet(tr("Prévu à ce rythme")) : nullptr;
    if (prevu) {
        const QColor clair = prix->color().lighter(160);
        prevu->setColor(clair);
        prevu->setBrush(QBrush(clair.darker(130), Qt::BDiagPattern));
        prevu->setBorderColor(prix->color());
    }
    double prixMax = 0, tempsMax = 0;
    for (size_t i = 0; i < m_periodes.size(); ++i) {
        const TotalPeriode& p = m_periodes[i];
        // Only the bar at part->Barre gets the expected amount, every other one gets zero, so both
        // sets have one value per period.
        const double attendu = part && part->Barre == i ? part->Prix : 0.0;
        prix->append(p.Prix);
        if (prevu) prevu->append(attendu);
        // Line points sit at x = i so that they line up with the i-th category of the shared
        // bottom axis.
        temps->append(double(i), double(p.Secondes) / parUnite);
        // The price axis must reach the top of the stacked bar, the price plus its expected part:
        // 20.00 with 5.00 expected needs 25.00.
        prixMax = std::max(prixMax, p.Prix + attendu);
        tempsMax = std::max(tempsMax, double(p.Secondes) / parUnite);
    }
    // The expected part stands on its bar: stacked, on the same axis.
    QAbstractBarSeries* barres =
        prevu ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QBarSeries;
    barres->append(prix);
    if (prevu) barres->append(prevu);

    QChart* g = NouveauGraphique(m_bilan.Titre);
    g->addSeries(barres);
    g->addSeries(temps);
    QBarCategoryAxis* axeX = AxeEtiquettes(m_bilan.Etiquettes);
    g->addAxis(axeX, Qt::AlignBottom);
    // The axis title is the set's label, such as "Prix (F)", in a darker shade of the bars' red.
    QValueAxis* axePrix = AxeValeurs(prix->label(), prixMax, prix->color().darker(120));
    g->addAxis(axePrix, Qt::AlignLeft);
    // Time gets its own right-hand axis, labelled with one decimal instead of two.
    QValueAxis* axeTemps = AxeValeurs(temps->name(), tempsMax, Qt::blue);
    axeTemps->setLabelFormat(QStringLiteral("%.1f"));
    g->addAxis(axeTemps, Qt::AlignRight);
    // Each series is attached to its axes only after the chart holds both series and all three
    // axes; bars and line share the category axis.
    barres->attachAxis(axeX);
    barres->attachAxis(axePrix);
    temps->attachAxis(axeX);
    temps->attachAxis(axeTemps);
    return g;
}

// Received under sent, in Mo, or in Go when a bar reaches a gigabyte (powers of 1000).
QChart* FenetreBilan::GraphiqueVolume() const {
    // The unit is chosen on the largest received-plus-sent total of any period: 999,999,999 bytes
    // stays in Mo, 1,000,000,000 switches every bar to Go.
    quint64 plusGrand = 0;
    for (const TotalPeriode& p : m_periodes)
        plusGrand = std::max(plusGrand, p.Volume.Total());
    const bool go = plusGrand >= 1'000'000'000;
    const double parUnite = go ? 1e9 : 1e6;
    // The units' words of FormatVolume, in the interface's language.
    const QString unite = QCoreApplication::translate("Generale", go ? "Go" : "Mo");

    auto* recus = new QBarSet(tr("Reçus"));
    recus->setColor(QColor(0, 139, 139));
    auto* envoyes = new QBarSet(tr("Envoyés"));
    envoyes->setColor(QColor(230, 140, 30));
    for (const TotalPeriode& p : m_periodes) {
        // Each value is in the chosen unit: 1,250,000 bytes received shows as 1.25 Mo.
        recus->append(double(p.Volume.Recus) / parUnite);
        envoyes->append(double(p.Volume.Envoyes) / parUnite);
    }
    // Stacked, sent sits on top of received, so each bar's height is its period's total.
    auto* barres = new QStackedBarSeries;
    barres->append(recus);
    barres->append(envoyes);

    QChart* g = NouveauGraphique(m_bilan.TitreVolume);
    g->addSeries(barres);
    QBarCategoryAxis* axeX = AxeEtiquettes(m_bilan.Etiquettes);
    g->addAxis(axeX, Qt::AlignBottom);
    QValueAxis* axe =
        AxeValeurs(tr("Volume (%1)").arg(unite), double(plusGrand) / parUnite, Qt::black);
    g->addAxis(axe, Qt::AlignLeft);
    barres->attachAxis(axeX);
    barres->attachAxis(axe);
    return g;
}

void FenetreBilan::MontreVolume(bool volume) {
    // A request for volumes when no row has any is turned into the price chart.
    volume = volume && m_bilan.AvecVolumes;
    QChart* ancien = m_vue->chart(); // the view's own empty chart the first time
    m_graphique = volume ? GraphiqueVolume() : GraphiquePrix();
    m_vue->setChart(m_graphique); // the view lets go of the old chart
    // The replaced chart is freed here; without this every switch would leave one behind.
    delete ancien;
    m_totaux->setText(volume ? m_bilan.TotauxVolume : m_bilan.Totaux);
    // Setting the index keeps the choice in step when MontreVolume is called directly, from the
    // constructor or tests; this call does not emit activated, so it does not call MontreVolume
    // again.
    m_choix->setCurrentIndex(volume ? 1 : 0);
}

void FenetreBilan::Construit() {
    setObjectName("FenetreBilan");
    setWindowTitle(tr("Bilan des connexions"));
    m_contenu = new QWidget(this);
    m_contenu->setObjectName("Contenu");
    QPalette fond = m_contenu->palette();
    fond.setColor(QPalette::Window, Qt::white);
    fond.setColor(QPalette::WindowText, Qt::black); // the chart's page stays white
    m_contenu->setPalette(fond);
    // Without automatic fill the palette's white Window colour would not be painted behind the
    // chart.
    m_contenu->setAutoFillBackground(true);
    m_vue = new QChartView(m_contenu);
    m_vue->setRenderHint(QPainter::Antialiasing);
    m_vue->setMinimumSize(640, 400);
    m_totaux = new QLabel(m_contenu);
    m_totaux->setObjectName("Totaux");
    QFont gras = m_totaux->font();
    gras.setBold(true);
    m_totaux->setFont(gras);
    m_totaux->setAlignment(Qt::AlignCenter);
    auto* colonne = new QVBoxLayout(m_contenu);
    colonne->addWidget(m_vue, 1);
    colonne->addWidget(m_totaux);

    auto* enregistrer = new QPushButton(tr("E&nregistrer l'image..."), this);
    auto* configurer = new QPushButton(tr("&Configurer l'imprimante..."), this);
    auto* imprimer = new QPushButton(tr("I&mprimer..."), this);
    auto* fermer = new QPushButton(tr("&Fermer"), this);
    // No button is auto-default, so Enter in the dialog does not start a save or a print.
    for (QPushButton* b : {enregistrer, configurer, imprimer, fermer})
        b->setAutoDefault(false);
    connect(enregistrer, &QPushButton::clicked, this, &FenetreBilan::EnregistreImage);
    connect(configurer, &QPushButton::clicked, this, &FenetreBilan::ConfigureImprimante);
    connect(imprimer, &QPushButton::clicked, this, &FenetreBilan::Imprime);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    m_choix = new QComboBox(this);
    m_choix->setObjectName("Choix");
    m_choix->addItems({tr("Prix et temps"), tr("Volume reçu et envoyé")});
    // The choice is disabled when no row has volumes; the tooltip says why.
    m_choix->setEnabled(m_bilan.AvecVolumes);
    if (!m_bilan.AvecVolumes)
        m_choix->setToolTip(tr("Aucun volume n'est connu pour ces connexions"));
    auto* afficher = new QLabel(tr("&Afficher :"), this);
    afficher->setBuddy(m_choix);
    // activated fires only on the user's pick; index 1 is the volume chart, the order of the two
    // items above.
    connect(m_choix, &QComboBox::activated, this, [this](int i) { MontreVolume(i == 1); });
    auto* choix = new QHBoxLayout;
    choix->addWidget(afficher);
    choix->addWidget(m_choix);
    choix->addStretch();
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(enregistrer);
    boutons->addWidget(configurer);
    boutons->addWidget(imprimer);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(choix);
    tout->addWidget(m_contenu, 1);
    tout->addLayout(boutons);
    resize(760, 520);
}

QImage FenetreBilan::Image() {
    // grab paints m_contenu with its children, the chart view and the totals label, without the
    // choice or the buttons.
    return m_contenu->grab().toImage();
}

void FenetreBilan::EnregistreImage() {
    QString chemin = m_d.EnregistreFichierPng(QDir::homePath());
    if (chemin.isEmpty()) return;
    // The suffix is added only when missing, in any case: "bilan.PNG" stays as it is, "bilan"
    // becomes "bilan.png".
    if (!chemin.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) chemin += ".png";
    QSaveFile f(chemin);
    // QSaveFile writes to a temporary file and only commit replaces the target, so a failed save
    // leaves an existing file as it was; a failure at any of the three steps stops the rest and is
    // shown with the file's error text.
    if (!f.open(QIODevice::WriteOnly) || !Image().save(&f, "PNG") || !f.commit())
        m_d.Avertissement(
            tr("Impossible d'enregistrer l'image « %1 » : %2.").arg(chemin, f.errorString()),
            tr("Bilan"));
}

void FenetreBilan::ConfigureImprimante() {
    m_d.ConfigureImprimante(m_imprimante);
}

void FenetreBilan::Imprime() {
    const std::optional<ChoixImpression> choix = m_d.Imprime(m_imprimante, false);
    // A cancelled dialog or a copy count below one prints nothing.
    if (!choix || choix->copies < 1) return;
    // The page is set to landscape after the dialog, whatever orientation was chosen there.
    m_imprimante.setPageOrientation(QPageLayout::Landscape);
    m_imprimante.setCopyCount(1); // the copies are collated here
    QPainter p;
    if (!p.begin(&m_imprimante)) {
        m_d.Avertissement(
            tr("L'impression n'a pas pu commencer : l'imprimante choisie ne répond pas."),
            tr("Imprimer"));
        return;
    }
    // The margin is 4% of the page width on all four sides: on a page 7000 units wide, 280 units
    // each.
    const double marge = 0.04 * m_imprimante.width();
    const QRectF cadre = QRectF(0, 0, m_imprimante.width(), m_imprimante.height())
                             .adjusted(marge, marge, -marge, -marge);
    QFont police = p.font();
    police.setPointSizeF(12);
    police.setBold(true);
    // Each copy is a whole page: a new page comes before every copy but the first, then the chart
    // and the totals are drawn again.
    for (int c = 0; c < choix->copies; ++c) {
        if (c > 0) m_imprimante.newPage();
        p.setFont(police);
        // The line height is measured with the printer as the paint device, so it is in printer
        // units, as the frame is.
        const double ligne = QFontMetricsF(police, &m_imprimante).height();
        // The chart fills the frame less two lines at its bottom, kept for the totals.
        m_vue->render(&p, cadre.adjusted(0, 0, 0, -2 * ligne), m_vue->viewport()->rect());
        // The totals are centred 1.5 lines above the frame's bottom, inside the two lines left
        // free under the chart.
        p.drawText(QRectF(0, cadre.bottom() - 1.5 * ligne, cadre.width(), ligne), Qt::AlignCenter,
                   m_totaux->text());
    }
    p.end();
}
