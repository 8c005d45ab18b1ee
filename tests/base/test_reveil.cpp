// The system's idle timer, on the real wall clock.
#include "base/reveil.h"

#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kDelai = 30000;

struct Sonneries {
    ReveilSysteme reveil;
    QList<qint64> quand; // wall-clock milliseconds of each ring
    Sonneries() {
        reveil.SurSonnerie([this] { quand << QDateTime::currentMSecsSinceEpoch(); });
    }
};

QDateTime Dans(qint64 ms) {
    return QDateTime::currentDateTime().addMSecs(ms);
}

} // namespace

TEST(ReveilSysteme, SonneUneFoisALInstantEtPasAvant) {
    Sonneries s;
    const QDateTime instant = Dans(80);
    s.reveil.ArmeA(instant);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.quand.isEmpty(); }, kDelai));
    EXPECT_GE(s.quand[0], instant.toMSecsSinceEpoch());
    // Once: a second timer armed later proves the first had its chance to ring again.
    Sonneries temoin;
    temoin.reveil.ArmeA(Dans(150));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !temoin.quand.isEmpty(); }, kDelai));
    EXPECT_EQ(s.quand.size(), 1);
}

TEST(ReveilSysteme, InstantPasseSonneAussitot) {
    Sonneries s;
    s.reveil.ArmeA(Dans(-3600 * 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.quand.size() == 1; }, kDelai));
}

// Armed again, the timer keeps only the last instant; stopped, it keeps none.
TEST(ReveilSysteme, RearmeOuArreteRemplaceLInstant) {
    Sonneries rearme, arrete, temoin;
    rearme.reveil.ArmeA(Dans(3600 * 1000));
    const QDateTime instant = Dans(60);
    rearme.reveil.ArmeA(instant);
    arrete.reveil.ArmeA(Dans(40));
    arrete.reveil.Arrete();
    temoin.reveil.ArmeA(Dans(250));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !temoin.quand.isEmpty(); }, kDelai));
    ASSERT_EQ(rearme.quand.size(), 1);
    EXPECT_GE(rearme.quand[0], instant.toMSecsSinceEpoch());
    EXPECT_TRUE(arrete.quand.isEmpty());
}
