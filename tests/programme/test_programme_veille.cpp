// The idle program: between connections it wakes only for the kernel's news of the links
// and for the one instant (the Reveil) at which what it shows can change.
#include "base/dates.h"
#include "base/generale.h"
#include "programme/banc.h"
#include "settings/magasin.h"
#include "ui/horavox.h"
#include "ui/menu_icone.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kDelai = 30000;

struct Veille : ::testing::Test, BancProgramme {
    FuseauHoraire paris{"Europe/Paris"};
    QTemporaryDir dossier;
    std::unique_ptr<Magasin> magasin;

    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
        qputenv("XDG_STATE_HOME", dossier.filePath("etat").toUtf8());
        magasin = std::make_unique<Magasin>(Magasin::CheminParDefaut());
        regleur.accepte = false;
        sonde.AvecNouvelles();
    }
    // Started at `depart`; its first tick (the one-second beat's) run at once.
    void Demarre(const QDateTime& depart) {
        horloge.t = depart;
        Lance(*magasin, dossier.filePath("data/Horavox"), dossier.filePath("etat"));
        p->TickConnexion();
    }
    // Asleep: no beat, the news of the links watched, one instant armed.
    bool Endormi() const { return !p->Minuterie().isActive() && reveil.arme.has_value(); }
    // The clock reaches the instant armed, and the Reveil rings.
    QDateTime Sonne() {
        const QDateTime instant = *reveil.arme;
        horloge.t = instant;
        reveil.Declenche();
        return instant;
    }
};

QString Texte(const QDateTime& t) {
    return t.toString("yyyy-MM-dd hh:mm:ss");
}

} // namespace

// A week with a holiday (Monday 1 May 2000), the full rate from 08:00 to 19:00: the idle
// icon turns red and green at the exact second, and the program sleeps in between, one
// instant armed and no beat. A second earlier the icon has not changed yet.
TEST_F(Veille, IconeAChaqueLimiteDUneSemaineAvecUnJourFerie) {
    struct Cas {
        int k;
        std::initializer_list<int> joursPleins; // days of May with the full rate
    };
    for (const Cas& c : {Cas{0, {2, 3, 4, 5}}, Cas{1, {2, 3, 4, 5}}, Cas{2, {2, 3, 4, 5}},
                         Cas{3, {1, 2, 3, 4, 5, 6, 7}}, Cas{4, {2, 3, 4, 5}}}) {
        SCOPED_TRACE(c.k);
        p.reset();
        magasin->Ecrit("Options", "OptTarif", QString::number(c.k));
        Demarre(QDateTime(QDate(2000, 5, 1), QTime(0, 0)));
        QStringList changements, attendus;
        for (int j : c.joursPleins)
            attendus << Texte(QDateTime(QDate(2000, 5, j), QTime(8, 0))) + " TELROUGERAC"
                     << Texte(QDateTime(QDate(2000, 5, j), QTime(19, 1))) + " TELVERTRAC";
        const QDateTime fin(QDate(2000, 5, 8), QTime(0, 0));
        int reveils = 0;
        while (Endormi() && *reveil.arme <= fin && ++reveils < 100) {
            const QString avant = p->IconeAffichee();
            const QDateTime instant = *reveil.arme;
            horloge.t = instant.addSecs(-1);
            p->TickConnexion(); // a look a second earlier: nothing yet, the same instant
            ASSERT_EQ(p->IconeAffichee(), avant);
            ASSERT_EQ(reveil.arme, instant);
            Sonne();
            if (p->IconeAffichee() != avant)
                changements << Texte(instant) + ' ' + p->IconeAffichee();
        }
        EXPECT_TRUE(Endormi());
        EXPECT_EQ(changements, attendus);
        // Two boundaries a day at most, and every midnight.
        EXPECT_EQ(reveils, attendus.size() + 7);
    }
}

// The link rises: the kernel's news wake the program, which opens the connection at once
// and beats every second while it lasts; at its end it goes back to sleep.
TEST_F(Veille, LienVuAussitotParLesNouvellesDuNoyau) {
    Demarre(QDateTime(QDate(2000, 5, 2), QTime(10, 0)));
    ASSERT_TRUE(Endormi());
    const int appels = sonde.appels;
    sonde.Annonce(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->Etat().EnConnexion; }, kDelai));
    EXPECT_EQ(sonde.appels, appels + 1);
    EXPECT_TRUE(p->Minuterie().isActive());
    EXPECT_EQ(p->Minuterie().interval(), 1000);
    EXPECT_FALSE(reveil.arme.has_value());

    // During the connection the news do not add ticks: the beat alone probes.
    sonde.Annonce(true);
    Secondes(60, true);
    EXPECT_EQ(sonde.appels, appels + 61);
    Secondes(1, false);
    EXPECT_FALSE(p->Etat().EnConnexion);
    EXPECT_TRUE(Endormi());
    EXPECT_EQ(Texte(*reveil.arme), "2000-05-02 19:01:00");

    // News that change nothing wake it once, and it sleeps again.
    sonde.Annonce(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sonde.appels == appels + 63; }, kDelai));
    EXPECT_TRUE(Endormi());
    sonde.Annonce(true); // a wake after that one proves it came once
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->Etat().EnConnexion; }, kDelai));
    EXPECT_EQ(sonde.appels, appels + 64);
}

// The allowance is renewed at midnight, not a second before, while the program sleeps.
TEST_F(Veille, RenouvellementDuForfaitAMinuit) {
    magasin->Ecrit("Options", "OptTarif", "1");
    magasin->Ecrit("Options", "HReste1", "00:00:10");
    magasin->Ecrit("Options", "DateValide", "vendredi 31 mars 2000");
    Demarre(QDateTime(QDate(2000, 3, 31), QTime(20, 0)));
    ASSERT_TRUE(Endormi());
    EXPECT_EQ(Texte(*reveil.arme), "2000-04-01 00:00:00");
    horloge.t = QDateTime(QDate(2000, 3, 31), QTime(23, 59, 59));
    p->TickConnexion();
    EXPECT_EQ(FormatDuree(p->Comptage().HReste), "00:00:10");
    EXPECT_EQ(Texte(Sonne()), "2000-04-01 00:00:00");
    EXPECT_EQ(FormatDuree(p->Comptage().HReste), "06:00:00");
    EXPECT_EQ(DateLongue(p->Comptage().DValide), "dimanche 30 avril 2000");
    EXPECT_TRUE(Endormi());
    EXPECT_EQ(Texte(*reveil.arme), "2000-04-02 00:00:00"); // a Saturday: green all day
}

// The wall clock set, or a suspend: the Reveil rings, and the program arms it again from
// the time as it now stands, never for an instant gone by.
TEST_F(Veille, HorlogeRegleeRearmeDepuisLHeureNouvelle) {
    Demarre(QDateTime(QDate(2000, 5, 2), QTime(6, 0)));
    EXPECT_EQ(Texte(*reveil.arme), "2000-05-02 08:00:00");
    EXPECT_EQ(p->IconeAffichee(), "TELVERTRAC");
    horloge.Regle(3 * 3600);
    reveil.Declenche();
    EXPECT_EQ(p->IconeAffichee(), "TELROUGERAC");
    EXPECT_EQ(Texte(*reveil.arme), "2000-05-02 19:01:00");
    horloge.Regle(-5 * 3600);
    reveil.Declenche();
    EXPECT_EQ(p->IconeAffichee(), "TELVERTRAC");
    EXPECT_EQ(Texte(*reveil.arme), "2000-05-02 08:00:00");
}

// While the window is shown its options may change the icon: the program beats; once the
// window is gone it looks once more and sleeps.
TEST_F(Veille, FenetreOuverteBat) {
    Demarre(QDateTime(QDate(2000, 5, 2), QTime(6, 0)));
    p->Menu().ChoisitEntree(p->Menu().mnuAfficher(0));
    ASSERT_NE(p->FenetreFaite(), nullptr);
    ASSERT_TRUE(p->FenetreFaite()->isVisible());
    EXPECT_TRUE(p->Minuterie().isActive());
    EXPECT_FALSE(reveil.arme.has_value());
    p->Options().HrDeb = "05:00"; // as the options page would
    const int appels = sonde.appels;
    p->FenetreFaite()->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sonde.appels > appels && Endormi(); }, kDelai));
    EXPECT_EQ(p->IconeAffichee(), "TELROUGERAC");
    EXPECT_EQ(Texte(*reveil.arme), "2000-05-02 19:01:00");
}

// A record the history cannot take yet is tried again every second until it is written;
// a probe that gives its news up is asked every second from then on.
TEST_F(Veille, BatTantQueLaSondeOuLHistoriqueLeDemandent) {
    QFile obstacle(dossier.filePath("bloque")); // a file where the history's folder goes
    ASSERT_TRUE(obstacle.open(QIODevice::WriteOnly));
    obstacle.close();
    horloge.t = QDateTime(QDate(2000, 5, 2), QTime(10, 0));
    Lance(*magasin, dossier.filePath("bloque/Horavox"), dossier.filePath("etat"));
    p->TickConnexion();
    ASSERT_TRUE(Endormi());
    Secondes(40, true);
    Secondes(1, false);
    EXPECT_TRUE(p->Minuterie().isActive());
    EXPECT_FALSE(reveil.arme.has_value());
    ASSERT_TRUE(QFile::remove(dossier.filePath("bloque")));
    Secondes(1, false);
    EXPECT_EQ(QFileInfo(dossier.filePath("bloque/Horavox/Horavox.dat")).size(), 72);
    EXPECT_TRUE(Endormi());

    sonde.PerdNouvelles();
    Secondes(1, false);
    EXPECT_TRUE(p->Minuterie().isActive());
    EXPECT_FALSE(reveil.arme.has_value());
}

// Without news from the probe the program keeps asking it every second.
TEST(VeilleSansNouvelles, SondeSansNouvellesInterrogeeChaqueSeconde) {
    QTemporaryDir dossier;
    qputenv("XDG_CONFIG_HOME", dossier.filePath("config").toUtf8());
    qputenv("XDG_STATE_HOME", dossier.filePath("etat").toUtf8());
    Magasin magasin(Magasin::CheminParDefaut());
    BancProgramme b;
    b.Lance(magasin, dossier.filePath("data"), dossier.filePath("etat"));
    b.Secondes(3, false);
    EXPECT_TRUE(b.p->Minuterie().isActive());
    EXPECT_FALSE(b.reveil.arme.has_value());
}
