// The link probe: is the metered link up right now?
#pragma once

#include "core/lien_mesure.h"
#include "core/volume.h"
#include "settings/reglages.h"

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

// The interface the options watch: a name; empty for the first PPP interface; none when the
// system marks no connection as metered. The system's choice holds once it has answered;
// until then, and without NetworkManager, the first PPP interface is watched.
std::optional<QString> InterfaceVoulue(const Reglages& r, const LienMesure* systeme);

// The kernel's network interfaces. Between connections, watches the interface named by
// `interfaceVoulue()` when it returns a non-empty name; the first PPP interface in index
// order when it returns an empty one (or when there is no function); nothing when it returns
// none. Once a probe finds the link connected, the connection holds that interface: it is
// watched alone until a probe finds it down, and only the probe after that one asks
// `interfaceVoulue()` again.
// A link is connected when its interface is up and running; an absent one is down.
// The interfaces are listed again only when the kernel tells of a change among them.
class SondeLinux : public LinkProbe {
  public:
    explicit SondeLinux(std::function<std::optional<QString>()> interfaceVoulue = {},
                        QString dossierSys = "/sys/class/net");
    ~SondeLinux() override;
    ResultatSonde ModemConnecte() override;
    int Nouvelles() override;
    // One question to the kernel (netlink's link statistics, 64 bits), never waited for;
    // the interface's speed from its "speed" file, read again when its index is.
    std::optional<CompteursLien> Compteurs() override;

  private:
    void OuvreNouvelles();
    bool InterfacesInchangees();
    QString PremierePpp(int& erreur);

    std::function<std::optional<QString>()> m_interfaceVoulue;
    QString m_dossierSys;
    int m_socket = -1;
    int m_nouvelles = -1;  // the kernel's news of the interfaces; -2: none to be had
    bool m_listee = false; // m_ppp holds the interfaces as the last news left them
    QString m_ppp;         // the first PPP interface of that list, or none
    QString m_tenue;       // the interface of the open connection, or none
    std::map<unsigned, std::pair<QString, int>> m_types; // index -> name and hardware type

    // The counters: the interface the last probe looked at, its index (m_nomIndex's, good
    // until news of the interfaces come) and the netlink socket that asks for them.
    QByteArray m_nom;
    QByteArray m_nomIndex;
    unsigned m_index = 0;
    std::optional<quint64> m_debit; // its speed, read with its index
    bool m_indexPerime = true;
    int m_statistiques = -1;
    unsigned m_sequence = 0;
};
