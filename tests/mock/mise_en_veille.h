// The system's suspends, announced by the test.
#pragma once

#include "core/mise_en_veille.h"

class MiseEnVeilleFausse : public MiseEnVeille {
  public:
    // Only the latest pair of callbacks is kept; a second call replaces both, so the announcements
    // reach whoever subscribed last.
    void Suit(std::function<void()> avant, std::function<void()> apres) override {
        m_avant = std::move(avant);
        m_apres = std::move(apres);
    }
    // Endort and Reveille do nothing until Suit has given callbacks, since empty functions are
    // skipped.
    void Endort() {
        if (m_avant) m_avant();
    }
    void Reveille() {
        if (m_apres) m_apres();
    }

  private:
    std::function<void()> m_avant, m_apres;
};
