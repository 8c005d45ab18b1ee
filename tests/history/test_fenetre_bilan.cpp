/*
 * Exercises the summary window. Each test writes a history with Ecrit in a temporary folder; Ouvre
 * lists it with ListeConnexions, runs it through PrepareBilan and shows a FenetreBilan at a fixed
 * size. The helpers below read the chart back as series values, axis labels and legend. Cases
 * cover the per-day and per-month steps, the volume chart, the expected part stacked from a
 * ResteAttendu, English strings, saving and printing through the fake dialogs, and the page's menu
 * opening the window. SetUp sets a comma decimal separator, which is why every total reads like
 * "75,75 F".
 */
#include "fixtures.h"
#include "mock/capture.h"
#include "mock/dialogues.h"
#include "mock/horloge.h"

#include "history/fenetre_bilan.h"
#include "history/modele_connexions.h"
#include "history/page_connexions.h"
#include "mock/langue.h"
#include "settings/reglages.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTreeView>
#include <QValueAxis>

namespace {
const QDate kDec1(2000, 12, 1), kDec31(2000, 12, 31);

// The bars' prices, the line's times and the bars' labels, in the order drawn. Read through
// Qt Charts only: the page's window is made by the module, whose classes are its own.
std::vector<double> Prix(const QChart* c) {
    // Only plain QBarSeries count. A QStackedBarSeries is not a QBarSeries, so this list is empty
    // whenever the chart stacks its bars. Only the first bar set of each series is read.
    std::vector<double> v;
    for (QAbstractSeries* s : c->series())
        if (auto* b = qobject_cast<QBarSeries*>(s))
            for (int i = 0; i < b->barSets()[0]->count(); ++i)
                v.push_back(b->barSets()[0]->at(i));
    return v;
}
std::vector<double> Temps(const QChart* c) {
    // The y value of every point of every line series, in point order.
    std::vector<double> v;
    for (QAbstractSeries* s : c->series())
        if (auto* l = qobject_cast<QLineSeries*>(s))
            for (const QPointF& p : l->points())
                v.push_back(p.y());
    return v;
}
QStringList Etiquettes(const QChart* c) {
    // Empty when the first horizontal axis is missing or is not a category axis.
    const auto axes = c->axes(Qt::Horizontal);
    auto* axe = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.front());
    return axe ? axe->categories() : QStringList();
}

// The stacked bars of the volume chart: received, then sent, in the axis' unit.
std::vector<std::vector<double>> BarresVolume(const QChart* c) {
    // One inner vector per bar set of each stacked series, in set order. This reads both the
    // received/sent volume bars and the price/expected stacks.
    std::vector<std::vector<double>> v;
    for (QAbstractSeries* s : c->series())
        if (auto* b = qobject_cast<QStackedBarSeries*>(s))
            for (QBarSet* ensemble : b->barSets()) {
                v.emplace_back();
                for (int i = 0; i < ensemble->count(); ++i)
                    v.back().push_back(ensemble->at(i));
            }
    return v;
}
QString TitreAxe(const QChart* c) {
    // Title of the first vertical axis, empty when there is none.
    const auto axes = c->axes(Qt::Vertical);
    return axes.isEmpty() ? QString() : axes.front()->titleText();
}

class FenetreBilanTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AssureApplication();
        DefinitSepDecimal(",");
        imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    std::unique_ptr<FenetreBilan> Ouvre(const QDate& du, const QDate& au,
                                        const std::optional<ResteAttendu>& reste = {}) {
        // The summary uses the unit "F" and the optional expected remainder. Resizing before show
        // gives the captures a fixed size.
        auto f = std::make_unique<FenetreBilan>(
            PrepareBilan(ListeConnexions(tmp.path(), du, au), du, au, "F", reste), d, *imprimante);
        f->resize(760, 520);
        f->show();
        return f;
    }
    QTemporaryDir tmp;
    FauxDialogues d;
    std::unique_ptr<QPrinter> imprimante;
};

TEST_F(FenetreBilanTest, ADayPerBarWithItsGaps) {
    Ecrit(tmp.path(), {{kDec1, QTime(8, 0), 3600, 12.5f},
                       {kDec1, QTime(20, 0), 1800, 3.0f},
                       {QDate(2000, 12, 4), QTime(9, 0), 7200, 20.0f},
                       {QDate(2000, 12, 9), QTime(22, 0), 90000, 40.25f}});
    const auto f = Ouvre(kDec1, QDate(2000, 12, 10));
    // Ten days give one bar per day. Dec 1: price 12.5 + 3 = 15.5, time 3600 + 1800 s = 1.5 h. The
    // 90000 s connection starting on Dec 9 puts all 25 h on Dec 9's bar. Totals: 102600 s =
    // 28:30:00, price 75.75.
    EXPECT_EQ(f->Pas(), PasBilan::Jour);
    EXPECT_EQ(Etiquettes(f->Graphique()),
              QStringList({"01/12", "02/12", "03/12", "04/12", "05/12", "06/12", "07/12", "08/12",
                           "09/12", "10/12"}));
    EXPECT_EQ(Prix(f->Graphique()), (std::vector<double>{15.5, 0, 0, 20, 0, 0, 0, 0, 40.25, 0}));
    EXPECT_EQ(Temps(f->Graphique()),
              (std::vector<double>{1.5, 0, 0, 2, 0, 0, 0, 0, 25, 0})); // hours
    EXPECT_EQ(f->Totaux()->text(), "4 connexions   Temps : 28:30:00   Prix : 75,75 F");
    EXPECT_EQ(f->Graphique()->title(),
              "Bilan par jour du vendredi 1 décembre 2000 au dimanche 10 décembre 2000");
    Capture(*f, "bilan_jours");
}

TEST_F(FenetreBilanTest, AMonthPerBarFromTheFirstConnectionToTheLast) {
    Ecrit(tmp.path(), {{QDate(2000, 3, 5), QTime(8, 0), 600, 2.0f},
                       {QDate(2000, 3, 20), QTime(8, 0), 600, 2.5f},
                       {QDate(2000, 6, 1), QTime(8, 0), 1200, 4.0f},
                       {QDate(2000, 7, 14), QTime(8, 0), 60, 0.5f}});
    // Bars run from March, the first connection's month, to July, not over the whole year asked.
    // March: 600 + 600 s = 20 min at 4.5. Total 2460 s = 00:41:00.
    const auto f = Ouvre(QDate(2000, 1, 1), kDec31);
    EXPECT_EQ(f->Pas(), PasBilan::Mois);
    EXPECT_EQ(Etiquettes(f->Graphique()),
              QStringList({"mars 2000", "avr. 2000", "mai 2000", "juin 2000", "juil. 2000"}));
    EXPECT_EQ(Prix(f->Graphique()), (std::vector<double>{4.5, 0, 0, 4, 0.5}));
    EXPECT_EQ(Temps(f->Graphique()), (std::vector<double>{20, 0, 0, 20, 1})); // minutes
    EXPECT_EQ(f->Totaux()->text(), "4 connexions   Temps : 00:41:00   Prix : 9,00 F");
    Capture(*f, "bilan_mois");
}

// With volumes the choice shows a bar per day or per month of the bytes received and sent,
// in Mo, or in Go when a bar reaches a gigabyte; the totals line follows the chart shown.
TEST_F(FenetreBilanTest, VolumePerDayOrPerMonth) {
    Ecrit(tmp.path(), ConnexionsAvecVolumes());
    struct Cas {
        QDate du, au;
        PasBilan pas;
        QStringList etiquettes;
        std::vector<std::vector<double>> barres;
        QString axe;
    };
    // Day case: Dec 1 received 120,000,000 + 1,250,000,000 = 1.37e9 bytes, over a gigabyte, so the
    // axis is in Go. Sent 15,000,999 = 0.015000999 Go. The blank second record adds nothing. A Dec
    // 2 alone peaks at 2,000,000, so Mo. Months: December received 1,370,004,500 = 1.3700045 Go,
    // and the bars start at December.
    const std::vector<Cas> cas = {
        {kDec1,
         QDate(2000, 12, 3),
         PasBilan::Jour,
         {"01/12", "02/12", "03/12"},
         {{1.37, 0.0000045, 0}, {0.015000999, 0.002, 0}},
         "Volume (Go)"},
        {QDate(2000, 12, 2),
         QDate(2000, 12, 2),
         PasBilan::Jour,
         {"02/12"},
         {{0.0045}, {2}},
         "Volume (Mo)"},
        {QDate(2000, 6, 1),
         QDate(2001, 1, 31),
         PasBilan::Mois,
         {"déc. 2000", "janv. 2001"},
         {{1.3700045, 0.001}, {0.017000999, 0.001}},
         "Volume (Go)"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.etiquettes.join(' ').toStdString());
        const auto f = Ouvre(c.du, c.au);
        EXPECT_TRUE(f->Choix()->isEnabled());
        const QString totaux = f->Totaux()->text();
        f->MontreVolume(true);
        EXPECT_EQ(f->Pas(), c.pas);
        // Showing the volume also moves the choice box to its second entry. Going back at 723 must
        // restore the exact totals text.
        EXPECT_EQ(f->Choix()->currentIndex(), 1);
        EXPECT_EQ(Etiquettes(f->Graphique()), c.etiquettes);
        const auto barres = BarresVolume(f->Graphique());
        ASSERT_EQ(barres.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            ASSERT_EQ(barres[k].size(), c.barres[k].size());
            for (size_t i = 0; i < barres[k].size(); ++i)
                EXPECT_NEAR(barres[k][i], c.barres[k][i], 1e-9) << k << ' ' << i;
        }
        EXPECT_EQ(TitreAxe(f->Graphique()), c.axe);
        EXPECT_TRUE(Prix(f->Graphique()).empty());
        EXPECT_TRUE(f->Graphique()->title().startsWith("Volume par "))
            << f->Graphique()->title().toStdString();
        EXPECT_TRUE(f->Totaux()->text().contains("   Reçus : "))
            << f->Totaux()->text().toStdString();
        if (&c == &cas.front()) Capture(*f, "bilan_volume_jours");
        f->MontreVolume(false); // back to the price and time
        EXPECT_FALSE(Prix(f->Graphique()).empty());
        EXPECT_EQ(f->Totaux()->text(), totaux);
    }
    const auto f = Ouvre(kDec1, QDate(2000, 12, 2));
    EXPECT_EQ(f->Totaux()->text(), "5 connexions   Temps : 00:05:00   Prix : 15,00 F");
    // Activating the second entry directly acts like MontreVolume(true). Five December
    // connections: 5 × 60 s, price 1+2+3+4+5 = 15. Sent 17,000,999 bytes shows as "17 Mo".
    f->Choix()->activated(1);
    EXPECT_EQ(f->Totaux()->text(), "5 connexions   Reçus : 1,37 Go   Envoyés : 17 Mo");
}

// What the present pace still adds stands on the current bar, hatched, under its own legend:
// today's share per day, the month's remainder per month; the axis reaches its top. The
// volume chart has none.
TEST_F(FenetreBilanTest, ExpectedPartOnTheCurrentBar) {
    Ecrit(tmp.path(), {{QDate(2000, 11, 20), QTime(9, 0), 600, 4.0f},
                       {kDec1, QTime(8, 0), 3600, 12.5f},
                       {QDate(2000, 12, 4), QTime(9, 0), 7200, 20.0f, Volumes{5'000'000, 0}}});
    // Today is Dec 4: 4520 centimes (45.20) left for the month, 226 (2.26) for today. Per day,
    // 2.26 stacks on Dec 4's bar. Per month, 45.2 stacks on December's 12.5 + 20 = 32.5, while
    // November's 4 stays plain.
    const ResteAttendu reste{QDate(2000, 12, 4), Montant::Centimes(4520), Montant::Centimes(226)};
    const struct Cas {
        QDate du, au;
        std::vector<double> prix, prevu;
        const char* capture;
    } cas[] = {
        {kDec1,
         QDate(2000, 12, 6),
         {12.5, 0, 0, 20, 0, 0},
         {0, 0, 0, 2.26, 0, 0},
         "bilan_prevu_jour"},
        {QDate(2000, 1, 1), kDec31, {4, 32.5}, {0, 45.2}, "bilan_prevu_mois"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.capture);
        const auto f = Ouvre(c.du, c.au, reste);
        EXPECT_TRUE(Prix(f->Graphique()).empty()); // no plain bars: stacked ones
        const auto barres = BarresVolume(f->Graphique());
        ASSERT_EQ(barres.size(), 2u);
        EXPECT_EQ(barres[0], c.prix);
        EXPECT_EQ(barres[1], c.prevu);
        QStringList legende;
        for (const QLegendMarker* m : f->Graphique()->legend()->markers())
            legende << m->label();
        EXPECT_EQ(legende.mid(0, 2), QStringList({"Prix (F)", "Prévu à ce rythme"}));
        const auto* axe = qobject_cast<QValueAxis*>(f->Graphique()->axes(Qt::Vertical).front());
        // The axis must leave room for the stack. Month case: 32.5 + 45.2 = 77.7.
        EXPECT_GE(axe->max(), c.prix.back() + *std::max_element(c.prevu.begin(), c.prevu.end()));
        Capture(*f, c.capture);
        f->MontreVolume(true);
        // The volume chart drops the expected part: two sets and two legend markers.
        EXPECT_EQ(BarresVolume(f->Graphique()).size(), 2u); // received and sent, nothing else
        EXPECT_EQ(f->Graphique()->legend()->markers().size(), 2);
    }
    // No bar is the current period's, or the range ends before today, December's bar not
    // holding all its month so far: plain bars as before.
    const struct {
        QDate du, au;
        std::vector<double> prix;
    } sans[] = {{kDec1, QDate(2000, 12, 3), {12.5, 0, 0}},
                {QDate(2000, 1, 1), QDate(2000, 12, 3), {4, 12.5}}};
    for (const auto& c : sans) {
        const auto f = Ouvre(c.du, c.au, reste);
        EXPECT_EQ(Prix(f->Graphique()), c.prix);
        EXPECT_TRUE(BarresVolume(f->Graphique()).empty());
    }
}

// In English: the window's title, its buttons and the chart's legend, with the expected part.
TEST_F(FenetreBilanTest, InEnglish) {
    const LangueDuTest anglais;
    // The English strings below depend on this being installed; it lives until the end of the
    // test, past every window opened.
    ASSERT_TRUE(anglais.Installee());
    Ecrit(tmp.path(), {{kDec1, QTime(8, 0), 3600, 12.5f},
                       {QDate(2000, 12, 4), QTime(9, 0), 7200, 20.0f, Volumes{5'000'000, 0}}});
    const ResteAttendu reste{QDate(2000, 12, 4), Montant::Centimes(4520), Montant::Centimes(226)};
    const auto f = Ouvre(kDec1, QDate(2000, 12, 6), reste);
    EXPECT_EQ(f->windowTitle(), "Connections summary");
    EXPECT_EQ(f->Graphique()->title(),
              "Summary by day from Friday 1 December 2000 to Wednesday 6 December 2000");
    QStringList boutons;
    for (const QPushButton* b : f->findChildren<QPushButton*>())
        boutons << b->text();
    boutons.sort();
    EXPECT_EQ(boutons,
              QStringList({"&Close", "&Print...", "&Save the picture...", "Printer se&tup..."}));
    QStringList legende;
    for (const QLegendMarker* m : f->Graphique()->legend()->markers())
        legende << m->label();
    // The line series adds a third marker after the stacked price and expected sets.
    EXPECT_EQ(legende, QStringList({"Price (F)", "Expected at this rate", "Time (min)"}));
    // The comma still comes from SetUp's decimal separator, not from the language.
    EXPECT_EQ(f->Totaux()->text(), "2 connections   Time: 03:00:00   Price: 32,50 F");
    Capture(*f, "bilan_anglais");
    f->MontreVolume(true);
    legende.clear();
    for (const QLegendMarker* m : f->Graphique()->legend()->markers())
        legende << m->label();
    EXPECT_EQ(legende, QStringList({"Received", "Sent"}));
    // 5,000,000 bytes received show as "5 MB"; zero sent shows as "0 bytes".
    EXPECT_EQ(f->Totaux()->text(), "2 connections   Received: 5 MB   Sent: 0 bytes");
    EXPECT_EQ(TitreAxe(f->Graphique()), "Volume (MB)");
    EXPECT_EQ(f->Graphique()->title(),
              "Volume by day from Friday 1 December 2000 to Wednesday 6 December 2000");
    const auto mois = Ouvre(QDate(2000, 1, 1), kDec31);
    // Both connections fall in December 2000, so a year's range gives a single month bar.
    EXPECT_EQ(Etiquettes(mois->Graphique()), QStringList({"Dec 2000"}));
    EXPECT_EQ(mois->Graphique()->title(), "Summary by month from Dec 2000 to Dec 2000");
}

// Without volumes the choice is there but disabled, and the chart stays the price's.
TEST_F(FenetreBilanTest, NoVolumeNoChoice) {
    Ecrit(tmp.path(), {{kDec1, QTime(8, 0), 60, 1.0f}});
    const auto f = Ouvre(kDec1, kDec1);
    EXPECT_FALSE(f->Choix()->isEnabled());
    // With no volume recorded, asking for the volume chart changes nothing: price bars stay and
    // the choice stays on its first entry.
    f->MontreVolume(true);
    EXPECT_EQ(Prix(f->Graphique()), (std::vector<double>{1}));
    EXPECT_TRUE(BarresVolume(f->Graphique()).empty());
    EXPECT_EQ(f->Choix()->currentIndex(), 0);
}

TEST_F(FenetreBilanTest, SavesThePictureAndPrintsIt) {
    Ecrit(tmp.path(), {{kDec1, QTime(8, 0), 60, 1.0f}});
    const auto f = Ouvre(kDec1, kDec1);
    EXPECT_EQ(f->Totaux()->text(), "1 connexion   Temps : 00:01:00   Prix : 1,00 F");

    // An empty file name acts as a cancel: nothing is written and nothing is warned.
    d.fichierPng.clear(); // cancelled
    f->EnregistreImage();
    d.fichierPng = tmp.path() + "/bilan"; // the suffix is added
    f->EnregistreImage();
    const QImage image(tmp.path() + "/bilan.png");
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 600);
    // A folder that does not exist makes the save fail, giving exactly one warning titled "Bilan".
    d.fichierPng = tmp.path() + "/absent/bilan.png";
    f->EnregistreImage();
    ASSERT_EQ(d.Textes("Avertissement", true).size(), 1);
    EXPECT_TRUE(
        d.Textes("Avertissement", true)[0].startsWith("Bilan|Impossible d'enregistrer l'image"));

    f->ConfigureImprimante();
    EXPECT_EQ(d.imprimanteConfiguree, imprimante.get());
    d.fichierPdf = tmp.path() + "/bilan.pdf";
    // Without a print choice no PDF is produced.
    d.choix.reset(); // cancelled
    f->Imprime();
    EXPECT_FALSE(QFile::exists(d.fichierPdf));
    // With two copies, the totals line appears twice and pdftotext shows two form feeds, one per
    // page.
    d.choix = ChoixImpression{2, false};
    f->Imprime();
    QProcess p;
    p.start("pdftotext", {d.fichierPdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texte = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(texte.count("Prix : 1,00 F"), 2) << texte.toStdString(); // two copies
    EXPECT_EQ(texte.count(u'\f'), 2);
}

// The page opens the bilan of its rows, in time order whatever the list's sorting.
TEST_F(FenetreBilanTest, PageOpensItFromTheListMenu) {
    Ecrit(tmp.path(), {{kDec1, QTime(8, 0), 60, 9.0f},
                       {QDate(2000, 12, 2), QTime(8, 0), 60, 1.0f},
                       {QDate(2000, 12, 3), QTime(8, 0), 60, 5.0f}});
    Reglages r;
    r.DateDeb = "vendredi 1 décembre 2000";
    r.DateFin = "dimanche 3 décembre 2000";
    r.Unite = "€";
    HorlogeFausse horloge{QDateTime(QDate(2000, 12, 31), QTime(12, 0))};
    PageConnexions page(r, d, horloge, tmp.path());
    // Before Lister nothing is listed, so the menu opens no window.
    page.MnuBilan(); // nothing listed: no window
    EXPECT_EQ(page.findChild<QDialog*>("FenetreBilan"), nullptr);
    page.Lister();
    // Sorting the list by price descending must not reorder the bars, which stay in date order 9,
    // 1, 5.
    page.TriColonne(4); // by price, descending
    page.MnuBilan();
    // No dialog was called, so no warning was raised while opening the window.
    EXPECT_TRUE(d.appels.empty()) << d.Tout().toStdString(); // the module loaded
    auto* f = page.findChild<QDialog*>("FenetreBilan");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    const QChart* graphique = f->findChild<QChartView*>()->chart();
    EXPECT_EQ(Etiquettes(graphique), QStringList({"01/12", "02/12", "03/12"}));
    EXPECT_EQ(Prix(graphique), (std::vector<double>{9, 1, 5}));
    // The unit comes from the settings, here "€", not the "F" that Ouvre uses.
    EXPECT_EQ(f->findChild<QLabel*>("Totaux")->text(),
              "3 connexions   Temps : 00:03:00   Prix : 15,00 €");
    f->close();

    // What the present pace still adds, asked at each bilan, stands on today's bar.
    int demandes = 0;
    // The callback is asked once per MnuBilan. Its day Dec 2 puts 1.5 stacked on that day's bar.
    page.DefinitResteAttendu([&demandes] {
        ++demandes;
        return ResteAttendu{QDate(2000, 12, 2), Montant::Centimes(900), Montant::Centimes(150)};
    });
    page.MnuBilan();
    EXPECT_EQ(demandes, 1);
    // The first window was only closed and is still a child, so the newest one is taken from the
    // back.
    const auto fenetres = page.findChildren<QDialog*>("FenetreBilan");
    const QChart* avecPrevu = fenetres.back()->findChild<QChartView*>()->chart();
    EXPECT_EQ(BarresVolume(avecPrevu), (std::vector<std::vector<double>>{{9, 1, 5}, {0, 1.5, 0}}));
    fenetres.back()->close();
}
} // namespace
