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

// What one reading of NetworkManager gave.
struct ReponseNM {
    enum Quoi {
        Parti,     // not on the bus (stopped, restarting), or no system bus
        Echec,     // on the bus, but a call failed or was not answered in time
        Appareils, // the devices, all read: `interface` is the metered one's, or empty
    };
    Quoi quoi = Echec;
    QString interface;
};

// What is known after a reading. The devices read replace what was known; NetworkManager
// gone from the bus is an absence; a failed call keeps the device last known, and is an
// absence only when none was.
inline EtatLienMesure EtatApres(const EtatLienMesure& avant, const ReponseNM& r) {
    switch (r.quoi) {
    case ReponseNM::Appareils:
        return {EtatLienMesure::Connu, r.interface};
    case ReponseNM::Echec:
        if (avant.quoi == EtatLienMesure::Connu) return avant;
        break;
    case ReponseNM::Parti:
        break;
    }
    return {EtatLienMesure::Absent, {}};
}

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
