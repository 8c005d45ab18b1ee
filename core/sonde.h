// The link probe: is the metered link up right now?
#pragma once

#include <QString>
#include <functional>
#include <map>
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
};

// The kernel's network interfaces. Watches the interface named by `interfaceVoulue()`
// when it returns a non-empty name; otherwise the first PPP interface in index order.
// A link is connected when its interface is up and running; an absent one is down.
class SondeLinux : public LinkProbe {
  public:
    explicit SondeLinux(std::function<QString()> interfaceVoulue = {},
                        QString dossierSys = "/sys/class/net");
    ~SondeLinux() override;
    ResultatSonde ModemConnecte() override;

  private:
    std::function<QString()> m_interfaceVoulue;
    QString m_dossierSys;
    int m_socket = -1;
    std::map<unsigned, std::pair<QString, int>> m_types; // index -> name and hardware type
};
