// The system's idle timer, on the real wall clock.
#include "base/reveil.h"

#include <QDateTime>
#include <QTest>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr int kDelai = 30000;

// Tells whether anyone set the wall clock since it was made (an NTP daemon, the machine's
// host): the timer then rings early, as its contract allows, and only that is checked.
class TemoinReglage {
  public:
    TemoinReglage() {
        m_fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        itimerspec loin{};
        loin.it_value.tv_sec = ::time(nullptr) + 24 * 3600;
        ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &loin, nullptr);
    }
    ~TemoinReglage() { ::close(m_fd); }
    bool HorlogeReglee() const {
        std::uint64_t n = 0;
        return ::read(m_fd, &n, sizeof n) < 0 && errno == ECANCELED;
    }

  private:
    int m_fd = -1;
};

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
    const TemoinReglage reglage;
    Sonneries s;
    const QDateTime instant = Dans(80);
    s.reveil.ArmeA(instant);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.quand.isEmpty(); }, kDelai));
    // Once: a second timer armed later proves the first had its chance to ring again.
    Sonneries temoin;
    temoin.reveil.ArmeA(Dans(150));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !temoin.quand.isEmpty(); }, kDelai));
    if (reglage.HorlogeReglee()) return; // it rang, early: what it owes then
    EXPECT_GE(s.quand[0], instant.toMSecsSinceEpoch());
    EXPECT_EQ(s.quand.size(), 1);
}

TEST(ReveilSysteme, InstantPasseSonneAussitot) {
    Sonneries s;
    s.reveil.ArmeA(Dans(-3600 * 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.quand.size() == 1; }, kDelai));
}

// Armed again, the timer keeps only the last instant; stopped, it keeps none.
TEST(ReveilSysteme, RearmeOuArreteRemplaceLInstant) {
    const TemoinReglage reglage;
    Sonneries rearme, arrete, temoin;
    rearme.reveil.ArmeA(Dans(3600 * 1000));
    const QDateTime instant = Dans(60);
    rearme.reveil.ArmeA(instant);
    arrete.reveil.ArmeA(Dans(40));
    arrete.reveil.Arrete();
    temoin.reveil.ArmeA(Dans(250));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !temoin.quand.isEmpty(); }, kDelai));
    if (reglage.HorlogeReglee()) return; // each may have rung early: what they owe then
    ASSERT_EQ(rearme.quand.size(), 1);
    EXPECT_GE(rearme.quand[0], instant.toMSecsSinceEpoch());
    EXPECT_TRUE(arrete.quand.isEmpty());
}
