// Setting the computer's clock from an Internet time service, with the spoken result
// "HORLOGEBON" or "HORLOGEPASBON". The request runs on its own thread, so the one-second
// tick never waits for the network.
#pragma once

#include "clock/regleur_horloge.h"
#include "clock/requete_heure.h"

#include <QObject>
#include <functional>
#include <thread>

class Magasin;
struct Reglages;

// A connection opened with "CkHeure" checked: counts it, and says whether this one sets the
// clock (every "NbConnect" connections; a NbConnect that does not read as a number sets it
// at every connection). The counter is saved at once, whatever else is saved.
bool ConnexionComptee(Reglages& r, Magasin& m);

class MiseAHeureInternet : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* ServeurParDefaut = "http://time.nist.gov:13/";

    MiseAHeureInternet(Magasin& magasin, RequeteHeure& requete, RegleurHorloge& regleur,
                       std::function<void(const QString& clip)> annonce, QObject* parent = nullptr);
    ~MiseAHeureInternet() override;

    // Starts one setting of the clock from the service named by "ServeurHeure" of section
    // "Options". A call while one is still running is ignored.
    void MiseAHeure();
    bool EnCours() const { return m_enCours; }

  signals:
    // After the clip has been handed to `annonce`: whether the clock was set.
    void Terminee(bool reglee);

  private:
    void Reponse(const QByteArray& octets);
    void Conclut(bool reglee);

    Magasin& m_magasin;
    RequeteHeure& m_requete;
    RegleurHorloge& m_regleur;
    std::function<void(const QString&)> m_annonce;
    std::jthread m_travail;
    bool m_enCours = false;
};
