#include "core/volume.h"

#include <limits>

namespace {
// Stops at the largest figure rather than going round to a small one.
quint64 Ajoute(quint64 total, quint64 pas) {
    const quint64 max = std::numeric_limits<quint64>::max();
    return pas > max - total ? max : total + pas;
}
} // namespace

void CompteurVolume::Recommence() {
    m_base.reset();
    m_volume = {};
}

void CompteurVolume::Releve(const std::optional<CompteursLien>& lecture) {
    if (!lecture) return;
    const CompteursLien& l = *lecture;
    // Both counters go back together when an interface is reset or made again.
    if (m_base && m_base->interface == l.interface && l.octets.recus >= m_base->octets.recus &&
        l.octets.envoyes >= m_base->octets.envoyes) {
        m_volume.recus = Ajoute(m_volume.recus, l.octets.recus - m_base->octets.recus);
        m_volume.envoyes = Ajoute(m_volume.envoyes, l.octets.envoyes - m_base->octets.envoyes);
    }
    m_base = l;
}
