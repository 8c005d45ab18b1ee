// The byte format of the side file of volumes ("Horavox.vol"), beside the history: the
// 72-byte records stay as they are. A 16-byte header ("HVVOLUME", version, entry size, little
// endian), then one 32-byte entry per record, in the records' order:
//   0  the record's fingerprint (EmpreinteDe), 8 bytes received, 16 bytes sent,
//   24 flags (bit 0: the record has volumes), 25-27 zero, 28 a check of bytes 0-27.
// An entry is believed only when its check holds and its fingerprint is its record's.
// Pure: bytes in, bytes out; the file itself is the store's (volumes.h).
#pragma once

#include "base/volumes.h"

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

struct HistoriqueConnexion;

inline constexpr qint64 kTailleEnteteVolumes = 16;
inline constexpr qint64 kTailleEntreeVolumes = 32;
inline constexpr quint32 kVersionVolumes = 1;

// A 64-bit fingerprint of the record's 72 bytes: its entry names it.
quint64 EmpreinteDe(const HistoriqueConnexion& h);

struct EntreeVolumes {
    quint64 Empreinte = 0;
    std::optional<Volumes> V; // empty: the record has no volumes

    friend bool operator==(const EntreeVolumes&, const EntreeVolumes&) = default;
};

void EcritEntree(char* octets, const EntreeVolumes& e); // 32 bytes
// Empty when the check does not hold or a reserved byte is set.
std::optional<EntreeVolumes> LitEntree(const char* octets);

enum class EnteteVolumes {
    Valide,
    Abimee, // not a side file of this program, or damaged: its entries are salvaged
    Autre,  // a later version's: neither read nor written
};
void EcritEntete(char* octets); // 16 bytes
EnteteVolumes LitEntete(const char* octets, qint64 n);

// The bytes of a side file holding `entrees`.
QByteArray OctetsVolumes(const std::vector<EntreeVolumes>& entrees);

// What the bytes of a side file say: its header, and every whole entry after it (those that
// do not read empty; none for a later version's). Stray bytes past the last entry are
// passed over.
struct ContenuVolumes {
    EnteteVolumes Entete = EnteteVolumes::Abimee;
    std::vector<std::optional<EntreeVolumes>> Entrees;
};
ContenuVolumes LitOctetsVolumes(const QByteArray& octets);
