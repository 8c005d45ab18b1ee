// The volume of a connection: the bytes received and sent on the metered interface, counted
// from the kernel's counters read at each connected tick.
#pragma once

#include "base/volumes.h"

#include <QtGlobal>
#include <optional>

// One reading of the kernel's counters of an interface, which count from its making.
struct CompteursLien {
    unsigned interface = 0; // the kernel's index of the interface read
    Volumes octets;
    std::optional<quint64> debit = std::nullopt; // bits per second it says it carries, if it does

    bool operator==(const CompteursLien&) const = default;
};

// A connection's volume is the sum of the steps its counters made between two readings.
// The first reading of a connection is the base. A reading that goes backwards (a driver
// reset, an interface made again) or comes from another interface (another index) counts
// nothing and becomes the new base; a reading that is missing counts nothing and keeps the
// base. A step larger than the link could carry since the base (at its reported speed when
// faster than kDebitInconnu, else at kDebitInconnu, for the time between the readings and one
// second more) is a glitch of the
// driver, taken as a reset too and told once a connection on standard error. So a volume
// never goes down and never leaps by an interface's whole past.
class CompteurVolume {
  public:
    static constexpr quint64 kDebitInconnu = 10'000'000'000; // bits per second

    // A connection begins: nothing counted, no base.
    void Recommence();
    // The reading of one connected tick, taken at `instantMs` on the monotonic clock; empty
    // when the counters could not be read.
    void Releve(const std::optional<CompteursLien>& lecture, qint64 instantMs);
    const Volumes& Volume() const { return m_volume; }

  private:
    bool Possible(const CompteursLien& l, qint64 instantMs);

    std::optional<CompteursLien> m_base;
    qint64 m_instantBase = 0;
    Volumes m_volume;
    bool m_sautDit = false;
};
