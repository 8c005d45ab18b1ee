// The system-clock setter. The system clock holds UTC: it is set to a UTC instant, and
// local legal time follows from the system's time zone.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

// What the system says of its own time synchronisation (timedated's NTP and
// NTPSynchronized).
enum class SynchroSysteme {
    Inconnue,    // nobody answered: no system bus, no timedated
    Arretee,     // the system does not keep the clock
    Active,      // it keeps it, and has not reached a time server yet
    Synchronisee // it keeps it, and is in step with a time server
};

class RegleurHorloge {
  public:
    virtual ~RegleurHorloge() = default;
    // Asks whether the system keeps the clock itself; `fin` comes on the calling thread,
    // at once or later, never after the setter is destroyed.
    virtual void Synchro(std::function<void(SynchroSysteme)> fin) = 0;
    // Sets the clock to `utc`, then calls `fin` on the calling thread with true when the
    // system took the time and false when it refused. `fin` may come at once or later
    // (an authorisation may be asked); it never comes after the setter is destroyed.
    virtual void Regle(const QDateTime& utc, std::function<void(bool)> fin) = 0;
};

// clock_settime when the process may, otherwise systemd-timedated's SetTime on the system
// bus (polkit may ask the user). The synchronisation is timedated's, on the system bus.
std::unique_ptr<RegleurHorloge> CreeRegleurHorloge();

// Only timedated, on the bus at `adresseBus` ("unix:path=..."); the process's own
// clock_settime is never tried.
std::unique_ptr<RegleurHorloge> CreeRegleurHorloge(const QString& adresseBus);
