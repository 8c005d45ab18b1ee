#include "history/fenetre_bilan.h"

#include "base/dates.h"
#include "base/dialogues.h"
#include "base/generale.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {
const QLocale kFrancais(QLocale::French, QLocale::France);

QString Etiquette(const QDate& d, PasBilan pas) {
    if (pas == PasBilan::Jour) return d.toString(QStringLiteral("dd/MM"));
    return kFrancais.monthName(d.month(), QLocale::ShortFormat) + ' ' + QString::number(d.year());
}

// The days that hold listed rows, first and last.
std::pair<QDate, QDate> Etendue(const TableConnexions& t) {
    QDate premier, dernier;
    for (const LigneConnexion& l : t.Lignes) {
        const QDate& j = t.DateDe(l).Jour;
        if (!premier.isValid() || j < premier) premier = j;
        if (!dernier.isValid() || j > dernier) dernier = j;
    }
    return {premier, dernier};
}

// An axis from 0 to a round value above the highest one.
QValueAxis* AxeValeurs(const QString& titre, double maximum, const QColor& couleur) {
    auto* axe = new QValueAxis;
    axe->setTitleText(titre);
    axe->setRange(0, maximum > 0 ? maximum * 1.1 : 1.0);
    axe->applyNiceNumbers();
    axe->setLabelFormat(QStringLiteral("%.2f"));
    axe->setLabelsColor(couleur);
    axe->setTitleBrush(couleur);
    return axe;
}
} // namespace

QString TexteTotauxBilan(qint64 connexions, qint64 secondes, double prix, const QString& unite) {
    const QString nombre = QString::number(connexions) +
                           (connexions > 1 ? QStringLiteral(" connexions") : " connexion");
    return nombre + QStringLiteral("   Temps : ") + FormatTemps(secondes) +
           QStringLiteral("   Prix : ") + FormatPrix(prix) + ' ' + unite;
}

FenetreBilan::FenetreBilan(const TableConnexions& lignes, const QDate& du, const QDate& au,
                           const QString& unite, Dialogues& d, QPrinter& imprimante,
                           QWidget* parent)
    : QDialog(parent), m_d(d), m_imprimante(imprimante), m_pas(PasDuBilan(du, au)) {
    if (m_pas == PasBilan::Jour) {
        m_periodes = BilanParJour(lignes, du, au);
    } else {
        // A long period is shown from the month of its first connection to the month of
        // its last: the months before and after hold nothing to see.
        const auto [premier, dernier] = Etendue(lignes);
        m_periodes = BilanParMois(lignes, std::max(du, premier), std::min(au, dernier));
    }
    Construit(unite);
    m_totaux->setText(TexteTotauxBilan(lignes.Taille(), lignes.Secondes, lignes.Total, unite));
}

FenetreBilan::~FenetreBilan() = default;

void FenetreBilan::Construit(const QString& unite) {
    setObjectName("FenetreBilan");
    setWindowTitle(QStringLiteral("Bilan des connexions"));
    const bool minutes = std::all_of(m_periodes.begin(), m_periodes.end(),
                                     [](const TotalPeriode& p) { return p.Secondes < 3 * 3600; });
    const double parUnite = minutes ? 60.0 : 3600.0;

    auto* prix = new QBarSet(QStringLiteral("Prix (%1)").arg(unite));
    prix->setColor(QColor(220, 40, 40));
    auto* temps = new QLineSeries;
    temps->setName(minutes ? QStringLiteral("Temps (min)") : QStringLiteral("Temps (h)"));
    temps->setColor(Qt::blue);
    temps->setPointsVisible(true);
    QStringList etiquettes;
    double prixMax = 0, tempsMax = 0;
    for (size_t i = 0; i < m_periodes.size(); ++i) {
        const TotalPeriode& p = m_periodes[i];
        prix->append(p.Prix);
        temps->append(double(i), double(p.Secondes) / parUnite);
        etiquettes << Etiquette(p.Debut, m_pas);
        prixMax = std::max(prixMax, p.Prix);
        tempsMax = std::max(tempsMax, double(p.Secondes) / parUnite);
    }
    auto* barres = new QBarSeries;
    barres->append(prix);

    m_graphique = new QChart;
    m_graphique->setLocalizeNumbers(true);
    m_graphique->setLocale(kFrancais);
    m_graphique->setAnimationOptions(QChart::NoAnimation);
    const QDate debut = m_periodes.empty() ? QDate() : m_periodes.front().Debut;
    const QDate fin = m_periodes.empty() ? QDate() : m_periodes.back().Debut;
    m_graphique->setTitle(m_pas == PasBilan::Jour
                              ? "Bilan par jour du " + DateLongue(debut) + " au " + DateLongue(fin)
                              : "Bilan par mois de " + Etiquette(debut, m_pas) + " à " +
                                    Etiquette(fin, m_pas));
    m_graphique->addSeries(barres);
    m_graphique->addSeries(temps);

    auto* axeX = new QBarCategoryAxis;
    axeX->append(etiquettes);
    if (etiquettes.size() > 16) axeX->setLabelsAngle(-90);
    m_graphique->addAxis(axeX, Qt::AlignBottom);
    QValueAxis* axePrix = AxeValeurs(prix->label(), prixMax, prix->color().darker(120));
    m_graphique->addAxis(axePrix, Qt::AlignLeft);
    QValueAxis* axeTemps = AxeValeurs(temps->name(), tempsMax, Qt::blue);
    axeTemps->setLabelFormat(QStringLiteral("%.1f"));
    m_graphique->addAxis(axeTemps, Qt::AlignRight);
    barres->attachAxis(axeX);
    barres->attachAxis(axePrix);
    temps->attachAxis(axeX);
    temps->attachAxis(axeTemps);
    m_graphique->legend()->setAlignment(Qt::AlignBottom);

    m_contenu = new QWidget(this);
    m_contenu->setObjectName("Contenu");
    QPalette fond = m_contenu->palette();
    fond.setColor(QPalette::Window, Qt::white);
    m_contenu->setPalette(fond);
    m_contenu->setAutoFillBackground(true);
    m_vue = new QChartView(m_graphique, m_contenu);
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

    auto* enregistrer = new QPushButton(QStringLiteral("E&nregistrer l'image..."), this);
    auto* configurer = new QPushButton(QStringLiteral("&Configurer l'imprimante..."), this);
    auto* imprimer = new QPushButton(QStringLiteral("I&mprimer..."), this);
    auto* fermer = new QPushButton(QStringLiteral("&Fermer"), this);
    for (QPushButton* b : {enregistrer, configurer, imprimer, fermer})
        b->setAutoDefault(false);
    connect(enregistrer, &QPushButton::clicked, this, &FenetreBilan::EnregistreImage);
    connect(configurer, &QPushButton::clicked, this, &FenetreBilan::ConfigureImprimante);
    connect(imprimer, &QPushButton::clicked, this, &FenetreBilan::Imprime);
    connect(fermer, &QPushButton::clicked, this, &QDialog::close);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(enregistrer);
    boutons->addWidget(configurer);
    boutons->addWidget(imprimer);
    boutons->addStretch();
    boutons->addWidget(fermer);
    auto* tout = new QVBoxLayout(this);
    tout->addWidget(m_contenu, 1);
    tout->addLayout(boutons);
    resize(760, 520);
}

QStringList FenetreBilan::Etiquettes() const {
    const auto axes = m_graphique->axes(Qt::Horizontal);
    auto* axe = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.front());
    return axe ? axe->categories() : QStringList();
}

QImage FenetreBilan::Image() {
    return m_contenu->grab().toImage();
}

void FenetreBilan::EnregistreImage() {
    QString chemin = m_d.EnregistreFichierPng(QDir::homePath());
    if (chemin.isEmpty()) return;
    if (!chemin.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) chemin += ".png";
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || !Image().save(&f, "PNG") || !f.commit())
        m_d.Avertissement("Impossible d'enregistrer l'image « " + chemin +
                              " » : " + f.errorString() + '.',
                          QStringLiteral("Bilan"));
}

void FenetreBilan::ConfigureImprimante() {
    m_d.ConfigureImprimante(m_imprimante);
}

void FenetreBilan::Imprime() {
    const std::optional<ChoixImpression> choix = m_d.Imprime(m_imprimante, false);
    if (!choix || choix->copies < 1) return;
    m_imprimante.setPageOrientation(QPageLayout::Landscape);
    m_imprimante.setCopyCount(1); // the copies are collated here
    QPainter p;
    if (!p.begin(&m_imprimante)) {
        m_d.Avertissement(QStringLiteral("L'impression n'a pas pu commencer : l'imprimante "
                                         "choisie ne répond pas."),
                          QStringLiteral("Imprimer"));
        return;
    }
    const double marge = 0.04 * m_imprimante.width();
    const QRectF cadre = QRectF(0, 0, m_imprimante.width(), m_imprimante.height())
                             .adjusted(marge, marge, -marge, -marge);
    QFont police = p.font();
    police.setPointSizeF(12);
    police.setBold(true);
    for (int c = 0; c < choix->copies; ++c) {
        if (c > 0) m_imprimante.newPage();
        p.setFont(police);
        const double ligne = QFontMetricsF(police, &m_imprimante).height();
        m_vue->render(&p, cadre.adjusted(0, 0, 0, -2 * ligne), m_vue->viewport()->rect());
        p.drawText(QRectF(0, cadre.bottom() - 1.5 * ligne, cadre.width(), ligne), Qt::AlignCenter,
                   m_totaux->text());
    }
    p.end();
}
