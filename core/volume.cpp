#include "core/volume.h"

#include <QCoreApplication>
#include <algorithm>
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
    m_sautDit = false;
}

void CompteurVolume::Releve(const std::optional<CompteursLien>& lecture, qint64 instantMs) {
    if (!lecture) return;
    const CompteursLien& l = *lecture;
    // Both counters go back together when an interface is reset or made again.
    if (m_base && m_base->interface == l.interface && l.octets.Recus >= m_base->octets.Recus &&
        l.octets.Envoyes >= m_base->octets.Envoyes && Possible(l, instantMs)) {
        m_volume.Recus = Ajoute(m_volume.Recus, l.octets.Recus - m_base->octets.Recus);
        m_volume.Envoyes = Ajoute(m_volume.Envoyes, l.octets.Envoyes - m_base->octets.Envoyes);
    }
    m_base = l;
    m_instantBase = instantMs;
}

bool CompteurVolume::Possible(const CompteursLien& l, qint64 instantMs) {
    // A speed below the default is not believed: tun says 10 Mbit/s whatever it carries,
    // and a modem says the nominal speed of its radio.
    const quint64 debit = std::max(l.debit.value_or(0), kDebitInconnu);
    const __int128 ms = std::max<__int128>(0, __int128(instantMs) - m_instantBase) + 1000;
    const __int128 limite = __int128(debit) * ms / 8000;
    const quint64 recus = l.octets.Recus - m_base->octets.Recus,
                  envoyes = l.octets.Envoyes - m_base->octets.Envoyes;
    if (recus <= limite && envoyes <= limite) return true;
    if (!m_sautDit)
        qWarning("%s",
                 qPrintable(QCoreApplication::translate(
                                "CompteurVolume",
                                "Horavox : les compteurs de l'interface ont sauté de %1 octets "
                                "reçus et %2 octets envoyés en %3 ms, plus que le lien ne peut "
                                "porter : ce saut n'est pas compté.")
                                .arg(recus)
                                .arg(envoyes)
                                .arg(qint64(ms - 1000))));
    m_sautDit = true;
    return false;
}
