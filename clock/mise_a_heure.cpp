#include "clock/mise_a_heure.h"

#include "base/generale.h"
#include "clock/temps_internet.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/reglages.h"

#include <QPointer>
#include <system_error>

bool ConnexionComptee(Reglages& r, Magasin& m) {
    int& c = r.ComptNbConnect;
    if (c < 0 || c >= 1'000'000'000) c = 0; // a damaged counter starts again
    ++c;
    const auto n = LitNombreRegional(r.NbConnect);
    const bool miseAHeure = !n || *n <= c;
    if (miseAHeure) c = 0;
    m.Ecrit(Cle::Sons, Cle::ComptNbConnect, QString::number(c));
    return miseAHeure;
}

MiseAHeureInternet::MiseAHeureInternet(Magasin& magasin, RequeteHeure& requete,
                                       RegleurHorloge& regleur,
                                       std::function<void(const QString&)> annonce, QObject* parent)
    : QObject(parent), m_magasin(magasin), m_requete(requete), m_regleur(regleur),
      m_annonce(std::move(annonce)) {}

// The request is told to stop and its thread joined before the object goes: its answer,
// if already posted, dies with the object.
MiseAHeureInternet::~MiseAHeureInternet() {
    m_travail.request_stop();
    if (m_travail.joinable()) m_travail.join();
}

void MiseAHeureInternet::MiseAHeure() {
    if (m_enCours) return;
    m_enCours = true;
    QString url = m_magasin.Lit(Cle::Options, Cle::ServeurHeure).trimmed();
    if (url.isEmpty()) url = ServeurParDefaut;
    if (m_travail.joinable()) m_travail.join(); // the previous one has already answered
    try {
        m_travail = std::jthread([this, url](std::stop_token arret) {
            const QByteArray octets = m_requete.Demande(url, arret);
            if (arret.stop_requested()) return;
            QMetaObject::invokeMethod(
                this, [this, octets] { Reponse(octets); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) { // no thread to be had: no reply
        Conclut(false);
    }
}

void MiseAHeureInternet::Reponse(const QByteArray& octets) {
    const auto instant = LitReponseHeure(octets);
    if (!instant) return Conclut(false);
    QPointer<MiseAHeureInternet> moi(this);
    m_regleur.Regle(*instant, [moi](bool reglee) {
        if (moi) moi->Conclut(reglee);
    });
}

void MiseAHeureInternet::Conclut(bool reglee) {
    m_enCours = false;
    if (m_annonce) m_annonce(reglee ? "HORLOGEBON" : "HORLOGEPASBON");
    emit Terminee(reglee);
}
