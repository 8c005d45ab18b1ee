// The connection the system marks as metered: NetworkManager's device whose `Metered` is
// "yes" or "guessed yes", followed on the system bus as it changes.
#pragma once

#include <QString>
#include <functional>

struct EtatLienMesure {
    enum Quoi {
        Inconnu, // not answered yet
        Absent,  // no system bus, or NetworkManager is not on it
        Connu,   // NetworkManager answered: `interface` is its metered device's, or empty
    };
    Quoi quoi = Inconnu;
    QString interface;
    friend bool operator==(const EtatLienMesure&, const EtatLienMesure&) = default;
};

class LienMesure {
  public:
    virtual ~LienMesure() = default;
    // Starts following the system, once; never waits. `change` is called from the event
    // loop each time what is known changes (the first answer included).
    virtual void Suit(std::function<void()> change) = 0;
    virtual EtatLienMesure Etat() const = 0;
};

// NetworkManager's `Metered` values that count as metered: NM_METERED_YES, NM_METERED_GUESS_YES.
inline bool CompteMesure(unsigned metered) {
    return metered == 1 || metered == 3;
}
