// The idle program's one timer: it rings at an instant of the wall clock, so that the
// program sleeps until something it shows can change. Injectable, so that tests see what
// is armed and ring it themselves.
#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

class Reveil {
  public:
    virtual ~Reveil() = default;
    // Rings once when the wall clock (Clock::now) reaches `instant`, at once when it is
    // past; replaces what was armed before. It may ring earlier (the wall clock set, the
    // machine back from a suspend): whoever armed it looks again and arms it again.
    virtual void ArmeA(const QDateTime& instant) = 0;
    virtual void Arrete() = 0;
    void SurSonnerie(std::function<void()> action) { m_action = std::move(action); }

  protected:
    void Sonne() const {
        if (m_action) m_action();
    }

  private:
    std::function<void()> m_action;
};

// The system's: a timerfd on the wall clock (CLOCK_REALTIME), which keeps its instant
// through a suspend and rings when anyone sets the clock; a QTimer where there is none.
class ReveilSysteme : public Reveil {
  public:
    // A time zone changed gives no news: the wall clock is looked at again after this long.
    static constexpr qint64 kAttenteMaxMs = 10 * 60 * 1000;

    ReveilSysteme();
    ~ReveilSysteme() override;
    void ArmeA(const QDateTime& instant) override;
    void Arrete() override;

  private:
    void Lit();

    struct Interne;
    std::unique_ptr<Interne> m;
};
