// The system's suspends: what a connection must keep is written before the machine sleeps.
#pragma once

#include <functional>

class MiseEnVeille {
  public:
    virtual ~MiseEnVeille() = default;
    // Starts following the system, once; never waits. From the event loop, `avant` is
    // called when the system is about to sleep (it waits until `avant` has returned), and
    // `apres` when it has woken.
    virtual void Suit(std::function<void()> avant, std::function<void()> apres) = 0;
};
