// Which entry of the side file of volumes goes with which record of the history, when the
// two are out of step: records deleted or added by another program, entries of records that
// never reached the history, damaged entries. Pure: fingerprints and entries in, places out.
#pragma once

#include "history/format_volumes.h"

#include <QtGlobal>
#include <vector>

// For each record (its fingerprint, and `places`: where its entry stands when the side file
// is in step), the index of its entry in `entrees`, or -1. The entries are taken in order,
// each once: the one at the record's place when it is the record's, else the first of its
// fingerprint after the entry last taken. Records deleted, records added without an entry
// and entries of records that never reached the history are passed over.
std::vector<qint64> AligneVolumes(const std::vector<quint64>& empreintes,
                                  const std::vector<qint64>& places,
                                  const std::vector<std::optional<EntreeVolumes>>& entrees);
// The places of `n` records whose entries are in step: 0, 1, ... n-1.
std::vector<qint64> PlacesEnPhase(size_t n);

// Volumes known for a record whose entry is not written yet: `Numero` (from 1) is where it
// stood; when the history has changed since, the record is found by its fingerprint.
struct VolumesConnus {
    qint64 Numero = 0;
    quint64 Empreinte = 0;
    Volumes V;
};

// The entries of a side file for the records of `empreintes` (`places` as for
// AligneVolumes): each record keeps the volumes of its entry among `anciennes`, then each of
// `connus` goes to its record: the one at its number when it is still there, else the last
// of its fingerprint that has none. Known volumes whose record is gone are dropped.
std::vector<EntreeVolumes>
EntreesAlignees(const std::vector<quint64>& empreintes, const std::vector<qint64>& places,
                const std::vector<std::optional<EntreeVolumes>>& anciennes,
                const std::vector<VolumesConnus>& connus);
