#include "core/sonde.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <map>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

ResultatSonde Echec(int err) {
    ResultatSonde r;
    r.erreur = err;
    r.description = QString::fromLocal8Bit(strerror(err));
    return r;
}

// Asks the kernel for the 64-bit counters of the interface `index` and reads its answer,
// which is there as soon as the question is sent.
std::optional<Volumes> LitStatistiques(int socket, unsigned index, unsigned sequence) {
    struct {
        nlmsghdr entete;
        if_stats_msg demande;
    } question{}; // every family
    question.entete.nlmsg_len = sizeof question;
    question.entete.nlmsg_type = RTM_GETSTATS;
    question.entete.nlmsg_flags = NLM_F_REQUEST;
    question.entete.nlmsg_seq = sequence;
    question.demande.ifindex = index;
    question.demande.filter_mask = IFLA_STATS_FILTER_BIT(IFLA_STATS_LINK_64);
    if (::send(socket, &question, sizeof question, MSG_DONTWAIT) != sizeof question)
        return std::nullopt;
    alignas(nlmsghdr) char tampon[1024];
    for (;;) { // answers to earlier questions left unread are passed over
        const ssize_t n = ::recv(socket, tampon, sizeof tampon, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        const auto* m = reinterpret_cast<const nlmsghdr*>(tampon);
        if (!NLMSG_OK(m, size_t(n)) || m->nlmsg_seq != sequence) continue;
        if (m->nlmsg_type != RTM_NEWSTATS || m->nlmsg_len < NLMSG_LENGTH(sizeof(if_stats_msg)))
            return std::nullopt; // an error: the interface is gone
        const auto* reponse = static_cast<const if_stats_msg*>(NLMSG_DATA(m));
        if (reponse->ifindex != index) return std::nullopt;
        int reste = int(m->nlmsg_len - NLMSG_LENGTH(NLMSG_ALIGN(sizeof(if_stats_msg))));
        for (auto* a = reinterpret_cast<const rtattr*>(reinterpret_cast<const char*>(reponse) +
                                                       NLMSG_ALIGN(sizeof(if_stats_msg)));
             RTA_OK(a, reste); a = RTA_NEXT(a, reste)) {
            if (a->rta_type != IFLA_STATS_LINK_64 || RTA_PAYLOAD(a) < sizeof(rtnl_link_stats64))
                continue;
            rtnl_link_stats64 s;
            std::memcpy(&s, RTA_DATA(a), sizeof s);
            return Volumes{s.rx_bytes, s.tx_bytes};
        }
        return std::nullopt;
    }
}

int TypeMateriel(const QString& dossierSys, const QString& nom) {
    QFile f(dossierSys + '/' + nom + "/type");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    bool ok = false;
    const int type = f.readAll().trimmed().toInt(&ok);
    return ok ? type : -1;
}

// The speed the interface's driver reports, in bits per second; none when it reports none.
std::optional<quint64> DebitDe(const QString& dossierSys, const QByteArray& nom) {
    QFile f(dossierSys + '/' + QString::fromLocal8Bit(nom) + "/speed");
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    bool ok = false;
    const qint64 megabits = f.read(32).trimmed().toLongLong(&ok);
    if (!ok || megabits <= 0 || megabits > 1'000'000'000) return std::nullopt;
    return quint64(megabits) * 1'000'000;
}

} // namespace

std::optional<QString> InterfaceVoulue(const Reglages& r, const LienMesure* systeme) {
    switch (r.Lien) {
    case LienSurveille::Nomme:
        return r.Interface;
    case LienSurveille::Mesuree:
        if (systeme && systeme->Etat().quoi == EtatLienMesure::Connu) {
            const QString nom = systeme->Etat().interface;
            if (nom.isEmpty()) return std::nullopt;
            return nom;
        }
        return QString();
    case LienSurveille::PremierPpp:
        break;
    }
    return QString();
}

SondeLinux::SondeLinux(std::function<std::optional<QString>()> interfaceVoulue, QString dossierSys)
    : m_interfaceVoulue(std::move(interfaceVoulue)), m_dossierSys(std::move(dossierSys)) {}

SondeLinux::~SondeLinux() {
    if (m_socket >= 0) ::close(m_socket);
    if (m_nouvelles >= 0) ::close(m_nouvelles);
    if (m_statistiques >= 0) ::close(m_statistiques);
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
    if (!InterfacesInchangees()) {
        m_indexPerime = true;
        m_listee = false;
    }
    m_nom.clear();
    // The interface of an open connection is watched until it goes down, whatever the
    // options would choose meanwhile.
    QString nom = std::exchange(m_tenue, QString());
    if (nom.isEmpty()) {
        const std::optional<QString> voulu = m_interfaceVoulue ? m_interfaceVoulue() : QString();
        if (!voulu) return {}; // nothing metered
        nom = voulu->trimmed();
    }
    if (nom.isEmpty()) {
        if (!m_listee) {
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
    m_nom = nom8;
    struct ifreq req {};
    std::memcpy(req.ifr_name, nom8.constData(), nom8.size());
    if (::ioctl(m_socket, SIOCGIFFLAGS, &req) < 0) {
        if (errno == ENODEV || errno == ENXIO) return {}; // gone: the link is down
        return Echec(errno);
    }
    ResultatSonde r;
    r.connecte = (req.ifr_flags & IFF_UP) && (req.ifr_flags & IFF_RUNNING);
    if (r.connecte) m_tenue = nom;
    return r;
}

std::optional<CompteursLien> SondeLinux::Compteurs() {
    if (m_nom.isEmpty() || m_socket < 0) return std::nullopt;
    if (m_indexPerime || m_nomIndex != m_nom) {
        struct ifreq req {};
        std::memcpy(req.ifr_name, m_nom.constData(), m_nom.size());
        if (::ioctl(m_socket, SIOCGIFINDEX, &req) < 0) return std::nullopt;
        m_index = unsigned(req.ifr_ifindex);
        m_debit = DebitDe(m_dossierSys, m_nom);
        m_nomIndex = m_nom;
        m_indexPerime = false;
    }
    if (m_statistiques < 0) {
        m_statistiques = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
        if (m_statistiques < 0) return std::nullopt;
    }
    const auto octets = LitStatistiques(m_statistiques, m_index, ++m_sequence);
    if (!octets) {
        m_indexPerime = true; // perhaps made again under the same name
        return std::nullopt;
    }
    return CompteursLien{m_index, *octets, m_debit};
}
