#include "core/sonde.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <map>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

ResultatSonde Echec(int err) {
    ResultatSonde r;
    r.erreur = err;
    r.description = QString::fromLocal8Bit(strerror(err));
    return r;
}

int TypeMateriel(const QString& dossierSys, const QString& nom) {
    QFile f(dossierSys + '/' + nom + "/type");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    bool ok = false;
    const int type = f.readAll().trimmed().toInt(&ok);
    return ok ? type : -1;
}

} // namespace

SondeLinux::SondeLinux(std::function<QString()> interfaceVoulue, QString dossierSys)
    : m_interfaceVoulue(std::move(interfaceVoulue)), m_dossierSys(std::move(dossierSys)) {}

SondeLinux::~SondeLinux() {
    if (m_socket >= 0) ::close(m_socket);
    if (m_nouvelles >= 0) ::close(m_nouvelles);
}

// A netlink socket in the link group hears of every interface that comes, goes, is
// renamed or changes state.
void SondeLinux::OuvreNouvelles() {
    if (m_nouvelles != -1) return;
    m_nouvelles = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    sockaddr_nl adresse{};
    adresse.nl_family = AF_NETLINK;
    adresse.nl_groups = RTMGRP_LINK;
    if (m_nouvelles >= 0 &&
        ::bind(m_nouvelles, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) < 0) {
        ::close(m_nouvelles);
        m_nouvelles = -1;
    }
    if (m_nouvelles < 0) m_nouvelles = -2; // listed at every tick instead
}

int SondeLinux::Nouvelles() {
    OuvreNouvelles();
    return m_nouvelles >= 0 ? m_nouvelles : -1;
}

// Reads what came since the last tick; true when nothing did.
bool SondeLinux::InterfacesInchangees() {
    if (m_nouvelles == -1) {
        OuvreNouvelles();
        return false;
    }
    if (m_nouvelles == -2) return false;
    bool inchangees = true;
    char tampon[8192];
    for (;;) {
        const ssize_t n = ::recv(m_nouvelles, tampon, sizeof tampon, MSG_DONTWAIT);
        if (n > 0 || (n < 0 && errno == ENOBUFS)) { // news, or news lost: list again
            inchangees = false;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                ::close(m_nouvelles);
                m_nouvelles = -2;
                return false;
            }
            return inchangees;
        }
    }
}

// The first interface in index order whose hardware type is PPP, or none.
QString SondeLinux::PremierePpp(int& erreur) {
    struct if_nameindex* liste = if_nameindex();
    if (!liste) {
        erreur = errno;
        return {};
    }
    std::vector<std::pair<unsigned, QString>> interfaces;
    for (auto* i = liste; i->if_index != 0; ++i)
        interfaces.emplace_back(i->if_index, QString::fromLocal8Bit(i->if_name));
    if_freenameindex(liste);
    std::sort(interfaces.begin(), interfaces.end());
    // An interface keeps its type for as long as it keeps its index and name: the types
    // are read from /sys once per interface.
    std::map<unsigned, std::pair<QString, int>> types;
    QString ppp;
    for (const auto& [index, n] : interfaces) {
        const auto connu = m_types.find(index);
        const int type = connu != m_types.end() && connu->second.first == n
                             ? connu->second.second
                             : TypeMateriel(m_dossierSys, n);
        if (type >= 0) types[index] = {n, type};
        if (type == ARPHRD_PPP && ppp.isEmpty()) ppp = n;
    }
    m_types = std::move(types);
    return ppp;
}

ResultatSonde SondeLinux::ModemConnecte() {
    if (m_socket < 0) {
        m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_socket < 0) return Echec(errno);
    }

    // The news are read even when an interface is named: read, they stop waking the program.
    const bool inchangees = InterfacesInchangees();
    QString nom = m_interfaceVoulue ? m_interfaceVoulue().trimmed() : QString();
    if (nom.isEmpty()) {
        if (!inchangees || !m_listee) {
            int erreur = 0;
            m_ppp = PremierePpp(erreur);
            m_listee = erreur == 0;
            if (erreur) return Echec(erreur);
        }
        nom = m_ppp;
        if (nom.isEmpty()) return {}; // no dial-up link at all
    }

    const QByteArray nom8 = nom.toLocal8Bit();
    if (nom8.size() >= IFNAMSIZ) return {};
    struct ifreq req {};
    std::memcpy(req.ifr_name, nom8.constData(), nom8.size());
    if (::ioctl(m_socket, SIOCGIFFLAGS, &req) < 0) {
        if (errno == ENODEV || errno == ENXIO) return {}; // gone: the link is down
        return Echec(errno);
    }
    ResultatSonde r;
    r.connecte = (req.ifr_flags & IFF_UP) && (req.ifr_flags & IFF_RUNNING);
    return r;
}
