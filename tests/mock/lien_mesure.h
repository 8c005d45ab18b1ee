// The system's metered connection, answering what the test sets: `Annonce` changes what it
// knows and tells the program, as an answer from the bus would.
#pragma once

#include "core/lien_mesure.h"

class LienMesureFaux : public LienMesure {
  public:
    int suivis = 0; // calls of Suit
    void Suit(std::function<void()> change) override {
        ++suivis;
        if (!m_change) m_change = std::move(change);
    }
    EtatLienMesure Etat() const override { return m_etat; }
    void Annonce(EtatLienMesure etat) {
        m_etat = std::move(etat);
        if (m_change) m_change();
    }

  private:
    EtatLienMesure m_etat;
    std::function<void()> m_change;
};
