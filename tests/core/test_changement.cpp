// The next instant the idle meter must look at the time again.
#include "base/dates.h"
#include "core/changement.h"
#include "mock/horloge.h"
#include "pricing/tarifs_test.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString Texte(const QDateTime& t) {
    return t.toString("yyyy-MM-dd hh:mm:ss.zzz");
}

// The instants the routine gives one after the other, from `depart`, up to `fin`.
QStringList Marche(const Reglages& r, QDateTime depart, const QDateTime& fin) {
    QStringList instants;
    for (QDateTime t = depart; (t = ProchainChangement(r, t)) < fin && instants.size() < 100;)
        instants << Texte(t);
    return instants;
}

// Week of Monday 1 May 2000, a holiday: full rate from 08:00 to 19:00, the hour "19:00"
// included, on the days given (1 to 7 May); every midnight too.
QStringList Semaine(std::initializer_list<int> joursPleins) {
    QStringList attendus;
    for (int j = 1; j <= 7; ++j) {
        if (std::find(joursPleins.begin(), joursPleins.end(), j) != joursPleins.end())
            for (const QTime h : {QTime(8, 0), QTime(19, 1)})
                attendus << Texte(QDateTime(QDate(2000, 5, j), h));
        attendus << Texte(QDateTime(QDate(2000, 5, j + 1), QTime(0, 0)));
    }
    return attendus;
}

} // namespace

// Options 0, 1, 2 and 4 charge the full rate on working days that are not holidays;
// option 3 in the hours of every day.
TEST(ProchainChangement, SemaineAvecUnJourFerie) {
    FuseauHoraire paris("Europe/Paris");
    const QDateTime lundi(QDate(2000, 5, 1), QTime(0, 0)), fin(QDate(2000, 5, 8), QTime(0, 0, 1));
    for (int k : {0, 1, 2, 4}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Marche(TarifsTest(k), lundi, fin), Semaine({2, 3, 4, 5}));
    }
    EXPECT_EQ(Marche(TarifsTest(3), lundi, fin), Semaine({1, 2, 3, 4, 5, 6, 7}));
}

// From any moment of a minute, the start of the minute that changes, to the millisecond.
TEST(ProchainChangement, DebutExactDeLaMinute) {
    FuseauHoraire paris("Europe/Paris");
    const Reglages r = TarifsTest(0);
    const QDate mardi(2000, 5, 2);
    struct Cas {
        QTime maintenant;
        QTime attendu;
    };
    for (const Cas& c :
         {Cas{QTime(7, 59, 59, 999), QTime(8, 0)}, Cas{QTime(0, 0), QTime(8, 0)},
          Cas{QTime(8, 0), QTime(19, 1)}, Cas{QTime(19, 0, 59, 500), QTime(19, 1)}}) {
        SCOPED_TRACE(c.maintenant.toString().toStdString());
        EXPECT_EQ(Texte(ProchainChangement(r, QDateTime(mardi, c.maintenant))),
                  Texte(QDateTime(mardi, c.attendu)));
    }
    EXPECT_EQ(Texte(ProchainChangement(r, QDateTime(mardi, QTime(19, 1)))),
              Texte(QDateTime(mardi.addDays(1), QTime(0, 0))));
}

// Hours as the user typed them are compared as texts, as the monitor does: an empty end
// hour is never reached, a start hour after the end never begins.
TEST(ProchainChangement, HeuresSaisiesCommeDesTextes) {
    FuseauHoraire paris("Europe/Paris");
    const QDateTime mardi(QDate(2000, 5, 2), QTime(6, 0));
    const QString minuit = Texte(QDateTime(QDate(2000, 5, 3), QTime(0, 0)));
    struct Cas {
        const char *deb, *fin;
        QStringList attendus;
    };
    const Cas cas[] = {
        {"07:30", "07:30", {Texte(mardi.addSecs(5400)), Texte(mardi.addSecs(5460)), minuit}},
        {"08:00", "", {minuit}},
        {"20:00", "08:00", {minuit}},
        {"", "06:30", {Texte(mardi.addSecs(1860)), minuit}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.deb) + " - " + c.fin);
        Reglages r = TarifsTest(0);
        r.HrDeb = c.deb;
        r.HrFin = c.fin;
        EXPECT_EQ(Marche(r, mardi, QDateTime(QDate(2000, 5, 3), QTime(0, 0, 1))), c.attendus);
    }
}

// Summer time begins on Sunday 26 March 2000 at 02:00 (to 03:00) and ends on Sunday 29
// October at 03:00 (back to 02:00): the change of offset is an instant of its own, and the
// hours after it are local hours.
TEST(ProchainChangement, HeureDEte) {
    FuseauHoraire paris("Europe/Paris");
    const Reglages r = TarifsTest(3);
    EXPECT_EQ(Marche(r, QDateTime(QDate(2000, 3, 26), QTime(0, 0)),
                     QDateTime(QDate(2000, 3, 27), QTime(0, 0, 1))),
              QStringList({"2000-03-26 03:00:00.000", "2000-03-26 08:00:00.000",
                           "2000-03-26 19:01:00.000", "2000-03-27 00:00:00.000"}));
    const QDateTime hiver = QDateTime::fromSecsSinceEpoch(972779400); // 02:30, summer time
    const QDateTime apres = ProchainChangement(r, hiver);
    EXPECT_EQ(apres.toSecsSinceEpoch(), 972781200); // 03:00 summer time, back to 02:00
    EXPECT_EQ(Texte(ProchainChangement(r, apres)), "2000-10-29 08:00:00.000");
}

// The data allowance renews at 00:00 of its day: the idle meter wakes then, whatever the
// options, whenever it looked last (31: the last day of a shorter month).
TEST(ProchainChangement, RenouvellementDuForfaitDeDonnees) {
    for (int option = 0; option <= 4; ++option) {
        Reglages r;
        r.OptTarif = option;
        r.ForfaitDonnees = "2";
        r.JourDonnees = 31;
        const QStringList instants = Marche(r, QDateTime(QDate(2027, 2, 26), QTime(13, 7, 41)),
                                            QDateTime(QDate(2027, 3, 2), QTime(0, 0)));
        EXPECT_TRUE(instants.contains("2027-02-28 00:00:00.000")) << option;
    }
}
