// The link probe: is the metered link up right now?
#pragma once

#include "core/volume.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <utility>

struct ResultatSonde {
    bool connecte = false;
    int erreur = 0;      // errno of a failure, 0 when the probe worked
    QString description; // its description, in the user's language
};

class LinkProbe {
  public:
    virtual ~LinkProbe() = default;
    virtual ResultatSonde ModemConnecte() = 0;
    // A descriptor that becomes readable when the kernel has news of the links; the next
    // ModemConnecte reads the news. -1 when there is none to be had: the probe must then
    // be asked every second.
    virtual int Nouvelles() { return -1; }
    // The counters of the interface the last ModemConnecte looked at. Empty when there is
    // none or they cannot be read. Asked only while connected.
    virtual std::optional<CompteursLien> Compteurs() { return std::nullopt; }
};

// The kernel's network interfaces. Watches the interface named by `interfaceVoulue()`
// when it returns a non-empty name; otherwise the first PPP interface in index order.
// A link is connected when its interface is up and running; an absent one is down.
// The interfaces are listed again only when the kernel tells of a change among them.
class SondeLinux : public LinkProbe {
  public:
    explicit SondeLinux(std::function<QString()> interfaceVoulue = {},
                        QString dossierSys = "/sys/class/net");
    ~SondeLinux() override;
    ResultatSonde ModemConnecte() override;
    int Nouvelles() override;
    // One question to the kernel (netlink's link statistics, 64 bits), never waited for.
    std::optional<CompteursLien> Compteurs() override;

  private:
    void OuvreNouvelles();
    bool InterfacesInchangees();
    QString PremierePpp(int& erreur);

    std::function<QString()> m_interfaceVoulue;
    QString m_dossierSys;
    int m_socket = -1;
    int m_nouvelles = -1;  // the kernel's news of the interfaces; -2: none to be had
    bool m_listee = false; // m_ppp holds the interfaces as the last news left them
    QString m_ppp;         // the first PPP interface of that list, or none
    std::map<unsigned, std::pair<QString, int>> m_types; // index -> name and hardware type

    // The counters: the interface the last probe looked at, its index (m_nomIndex's, good
    // until news of the interfaces come) and the netlink socket that asks for them.
    QByteArray m_nom;
    QByteArray m_nomIndex;
    unsigned m_index = 0;
    bool m_indexPerime = true;
    int m_statistiques = -1;
    unsigned m_sequence = 0;
};
