// The volume of a connection: the bytes received and sent on the metered interface, counted
// from the kernel's counters read at each connected tick.
#pragma once

#include <QtGlobal>
#include <optional>

// Bytes received and sent: an interface's counters, or a connection's volume.
struct Octets {
    quint64 recus = 0;
    quint64 envoyes = 0;

    bool operator==(const Octets&) const = default;
};

// One reading of the kernel's counters of an interface, which count from its making.
struct CompteursLien {
    unsigned interface = 0; // the kernel's index of the interface read
    Octets octets;

    bool operator==(const CompteursLien&) const = default;
};

// A connection's volume is the sum of the steps its counters made between two readings.
// The first reading of a connection is the base. A reading that goes backwards (a driver
// reset, an interface made again) or comes from another interface (another index) counts
// nothing and becomes the new base; a reading that is missing counts nothing and keeps the
// base. So a volume never goes down and never leaps by an interface's whole past.
class CompteurVolume {
  public:
    // A connection begins: nothing counted, no base.
    void Recommence();
    // The reading of one connected tick; empty when the counters could not be read.
    void Releve(const std::optional<CompteursLien>& lecture);
    const Octets& Volume() const { return m_volume; }

  private:
    std::optional<CompteursLien> m_base;
    Octets m_volume;
};
