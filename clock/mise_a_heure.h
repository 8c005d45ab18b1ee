// Setting the computer's clock from an Internet time service, with the spoken result
// "HORLOGEBON" or "HORLOGEPASBON". Nothing is set while the system keeps the clock itself;
// a large correction is asked first, a huge one refused, and a second service, when one is
// named, must agree. The requests run on threads of their own and the question never holds
// the program: the one-second tick never waits for the network or the user.
#pragma once

#include "clock/regleur_horloge.h"
#include "clock/requete_heure.h"

#include <QObject>
#include <functional>
#include <optional>
#include <thread>

class Clock;
class Dialogues;
class Magasin;
struct EtatComptage;
struct Reglages;

// A connection opened with "CkHeure" checked: counts it, and says whether this one sets the
// clock (every "NbConnect" connections; a NbConnect that does not read as a number sets it
// at every connection). The counter is saved at once, whatever else is saved.
bool ConnexionComptee(const Reglages& r, EtatComptage& f, Magasin& m);

class MiseAHeureInternet : public QObject {
    Q_OBJECT
  public:
    // A correction beyond this is applied only once the user agrees; beyond a day, never.
    static constexpr qint64 EcartSansQuestionMs = 5 * 60 * 1000;
    static constexpr qint64 EcartMaxMs = 24 * 3600 * 1000;
    // Two services further apart than this set nothing.
    static constexpr qint64 DesaccordMaxMs = 2000;

    // `horloge` is read on the requests' threads too.
    MiseAHeureInternet(Magasin& magasin, RequeteHeure& requete, RegleurHorloge& regleur,
                       Dialogues& dialogues, const Clock& horloge,
                       std::function<void(const QString& clip)> annonce, QObject* parent = nullptr);
    ~MiseAHeureInternet() override;

    // Starts one setting of the clock from the service named by "ServeurHeure" of section
    // "Options" (checked against "ServeurHeureControle" when named). A call while one is
    // still running is ignored.
    void MiseAHeure();
    bool EnCours() const { return m_enCours; }

  signals:
    // What the user must read (a refusal, the system keeping the clock): shown without
    // holding the program.
    void message(const QString& texte);
    // After the clip has been handed to `annonce`: whether the clock was set.
    void Terminee(bool reglee);

  private:
    void SynchroConnue(SynchroSysteme s);
    void Demande();
    // Run on a request's thread: the service's time minus the clock's, in ms.
    std::optional<qint64> Mesure(const QString& url, std::stop_token arret);
    void Reponse(int service, std::optional<qint64> ecart);
    void Decide();
    void Applique(qint64 ecartMs);
    void Conclut(bool reglee, const QString& clip);

    Magasin& m_magasin;
    RequeteHeure& m_requete;
    RegleurHorloge& m_regleur;
    Dialogues& m_dialogues;
    const Clock& m_horloge;
    std::function<void(const QString&)> m_annonce;
    std::jthread m_travaux[2];
    QString m_urls[2];
    int m_attendues = 0;               // replies still to come
    std::optional<qint64> m_ecarts[2]; // each service's time minus the clock's, in ms
    bool m_enCours = false;
    bool m_synchroDite = false; // the system's keeping of the clock is told once a session
};
