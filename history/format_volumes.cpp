/*
 * Encodes and decodes the bytes of the side file of volumes: a seeded 64-bit hash fingerprints
 * each 72-byte record, and the same hash with another seed checks each 32-byte entry. Writing puts
 * the header first, then every entry at its fixed offset. Reading checks the header, then decodes
 * each whole entry on its own, an entry that does not read becoming empty instead of stopping the
 * read.
 */
#include "history/format_volumes.h"

#include "history/enregistrement.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {
constexpr char kMagique[8] = {'H', 'V', 'V', 'O', 'L', 'U', 'M', 'E'};
constexpr quint64 kDepartEmpreinte = 0x486f7261766f7801ULL;
constexpr quint64 kDepartControle = 0x566f6c756d657302ULL;

// Mixes the bits of x by alternating xor-shifts and multiplications by odd constants, so that a
// change in one input bit spreads over the whole result.
quint64 Melange(quint64 x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Each 8-byte word mixed into the state in turn: inputs differing in one word never meet.
quint64 Hache(const char* octets, qint64 n, quint64 depart) {
    // The length is mixed into the start, so inputs of different lengths start from different
    // states.
    quint64 h = depart ^ quint64(n);
    for (qint64 i = 0; i < n; i += 8) {
        char mot[8] = {};
        // A last partial word is padded with zero bytes: 28 bytes give three whole words and one
        // of 4 bytes.
        std::memcpy(mot, octets + i, size_t(std::min<qint64>(8, n - i)));
        // Words are read little-endian, so the hash is the same on every byte order.
        h = Melange(h ^ qFromLittleEndian<quint64>(mot));
    }
    return h;
}
} // namespace

quint64 EmpreinteDe(const HistoriqueConnexion& h) {
    // All 72 bytes go in, padding blanks included, so the fingerprint depends on every field.
    return Hache(reinterpret_cast<const char*>(&h), sizeof h, kDepartEmpreinte);
}

void EcritEntree(char* o, const EntreeVolumes& e) {
    // Zeroing first leaves bytes 25-27 zero, and the counts zero for an entry without volumes.
    std::memset(o, 0, kTailleEntreeVolumes);
    qToLittleEndian<quint64>(e.Empreinte, o);
    qToLittleEndian<quint64>(e.V ? e.V->Recus : 0, o + 8);
    qToLittleEndian<quint64>(e.V ? e.V->Envoyes : 0, o + 16);
    o[24] = e.V ? 1 : 0;
    // The check is the low 32 bits of the hash of bytes 0-27, stored after them.
    qToLittleEndian<quint32>(quint32(Hache(o, 28, kDepartControle)), o + 28);
}

std::optional<EntreeVolumes> LitEntree(const char* o) {
    // The check is tested first; then a flag other than 0 or 1, or any nonzero reserved byte,
    // rejects the entry.
    if (qFromLittleEndian<quint32>(o + 28) != quint32(Hache(o, 28, kDepartControle)))
        return std::nullopt;
    if ((o[24] & ~1) != 0 || o[25] != 0 || o[26] != 0 || o[27] != 0) return std::nullopt;
    EntreeVolumes e;
    e.Empreinte = qFromLittleEndian<quint64>(o);
    const Volumes v{qFromLittleEndian<quint64>(o + 8), qFromLittleEndian<quint64>(o + 16)};
    // Flag 1 gives volumes even when both counts are zero; flag 0 is accepted only with both
    // counts zero.
    if (o[24] == 1)
        e.V = v;
    else if (v != Volumes{})
        return std::nullopt; // a blank entry counts nothing
    return e;
}

void EcritEntete(char* o) {
    std::memcpy(o, kMagique, sizeof kMagique);
    qToLittleEndian<quint32>(kVersionVolumes, o + 8);
    qToLittleEndian<quint32>(quint32(kTailleEntreeVolumes), o + 12);
}

EnteteVolumes LitEntete(const char* o, qint64 n) {
    // Fewer than 16 bytes or another magic is taken as damaged, not as a later version's.
    if (n < kTailleEnteteVolumes || std::memcmp(o, kMagique, sizeof kMagique) != 0)
        return EnteteVolumes::Abimee;
    const quint32 version = qFromLittleEndian<quint32>(o + 8);
    // A higher version is left alone; a lower one, or this version with another entry size, is
    // damaged.
    if (version > kVersionVolumes) return EnteteVolumes::Autre;
    if (version != kVersionVolumes || qFromLittleEndian<quint32>(o + 12) != kTailleEntreeVolumes)
        return EnteteVolumes::Abimee;
    return EnteteVolumes::Valide;
}

QByteArray OctetsVolumes(const std::vector<EntreeVolumes>& entrees) {
    // Left uninitialized: the header's 16 bytes and each entry's 32 are all written below.
    QByteArray r(kTailleEnteteVolumes + qint64(entrees.size()) * kTailleEntreeVolumes,
                 Qt::Uninitialized);
    EcritEntete(r.data());
    for (size_t i = 0; i < entrees.size(); ++i)
        EcritEntree(r.data() + kTailleEnteteVolumes + qint64(i) * kTailleEntreeVolumes, entrees[i]);
    return r;
}

ContenuVolumes LitOctetsVolumes(const QByteArray& octets) {
    ContenuVolumes r;
    r.Entete = LitEntete(octets.constData(), octets.size());
    // A later version's entries are not decoded: the result holds its header and no entry.
    if (r.Entete == EnteteVolumes::Autre) return r;
    // Damaged files are still read: only whole 32-byte slots after the first 16 bytes count, so 16
    // + 3 × 32 + 5 bytes give 3 entries, and a file shorter than the header gives none.
    const qint64 n =
        std::max<qint64>(0, octets.size() - kTailleEnteteVolumes) / kTailleEntreeVolumes;
    r.Entrees.reserve(size_t(n));
    for (qint64 i = 0; i < n; ++i)
        r.Entrees.push_back(
            LitEntree(octets.constData() + kTailleEnteteVolumes + i * kTailleEntreeVolumes));
    return r;
}
