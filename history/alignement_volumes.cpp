/*
 * Matches each history record to an entry of the side file of volumes by fingerprint.
 * AligneVolumes walks the records in order with a cursor that only moves forward, trying each
 * record's expected place before a fingerprint index built once. EntreesAlignees turns that match
 * into one entry per record, then lays the known volumes over it through PlaceDe.
 */
#include "history/alignement_volumes.h"

#include <unordered_map>

namespace {
// The record at the history's place of volumes `connu` stands for: at its number, else the
// last one of its fingerprint that has none yet.
qint64 PlaceDe(const VolumesConnus& connu, const std::vector<quint64>& empreintes,
               const std::vector<EntreeVolumes>& entrees) {
    const qint64 i = connu.Numero - 1;
    if (i >= 0 && i < qint64(empreintes.size()) && empreintes[size_t(i)] == connu.Empreinte)
        return i;
    // Searching from the end for a record still without volumes sends several known volumes of one
    // fingerprint to distinct records, the latest first, because each earlier pick is already
    // filled.
    for (qint64 j = qint64(empreintes.size()) - 1; j >= 0; --j)
        if (empreintes[size_t(j)] == connu.Empreinte && !entrees[size_t(j)].V) return j;
    return -1;
}
} // namespace

std::vector<qint64> AligneVolumes(const std::vector<quint64>& empreintes,
                                  const std::vector<qint64>& places,
                                  const std::vector<std::optional<EntreeVolumes>>& entrees) {
    struct Groupe {
        std::vector<qint64> indices; // increasing
        size_t prochain = 0;
    };
    std::unordered_map<quint64, Groupe> index; // made at the first record out of step
    bool indexe = false;
    std::vector<qint64> r(empreintes.size(), -1);
    // Example: fingerprints A,B,A, places 0,1,2, entries A,A: record 0 takes entry 0; B has no
    // group, so -1; record 2 skips entry 0 as passed and takes entry 1, giving 0,-1,1.
    qint64 suivante = 0; // the first entry not passed yet
    const qint64 n = qint64(entrees.size());
    for (size_t i = 0; i < empreintes.size(); ++i) {
        const qint64 p = i < places.size() ? places[i] : -1;
        if (p >= suivante && p < n && entrees[size_t(p)] &&
            entrees[size_t(p)]->Empreinte == empreintes[i]) {
            r[i] = p;
            suivante = p + 1;
            continue;
        }
        // Built only when a record misses its place, so a side file in step costs a single pass;
        // entries that did not read are left out.
        if (!indexe) {
            for (qint64 j = 0; j < n; ++j)
                if (entrees[size_t(j)]) index[entrees[size_t(j)]->Empreinte].indices.push_back(j);
            indexe = true;
        }
        const auto it = index.find(empreintes[i]);
        if (it == index.end()) continue;
        Groupe& g = it->second;
        // Since suivante never falls, each group's prochain only moves forward and never rechecks
        // indices already passed.
        while (g.prochain < g.indices.size() && g.indices[g.prochain] < suivante)
            ++g.prochain;
        if (g.prochain == g.indices.size()) continue;
        r[i] = g.indices[g.prochain++];
        suivante = r[i] + 1;
    }
    return r;
}

std::vector<qint64> PlacesEnPhase(size_t n) {
    std::vector<qint64> places(n);
    for (size_t i = 0; i < n; ++i)
        places[i] = qint64(i);
    return places;
}

std::vector<EntreeVolumes>
EntreesAlignees(const std::vector<quint64>& empreintes, const std::vector<qint64>& places,
                const std::vector<std::optional<EntreeVolumes>>& anciennes,
                const std::vector<VolumesConnus>& connus) {
    const std::vector<qint64> alignees = AligneVolumes(empreintes, places, anciennes);
    std::vector<EntreeVolumes> entrees(empreintes.size());
    for (size_t i = 0; i < entrees.size(); ++i) {
        entrees[i].Empreinte = empreintes[i];
        if (alignees[i] >= 0) entrees[i].V = anciennes[size_t(alignees[i])]->V;
    }
    for (const VolumesConnus& c : connus) {
        const qint64 i = PlaceDe(c, empreintes, entrees);
        // Known volumes override those copied from the old entries; those whose record is gone
        // (-1) are dropped.
        if (i >= 0) entrees[size_t(i)].V = c.V;
    }
    return entrees;
}
