#include "clock/requete_heure.h"

#include "base/module.h"

#include <mutex>

namespace {

using CreeRequete = RequeteHeure* (*)(qint64 connexionMs, qint64 totalMs);

// Loads the module at the first request, off the user-interface thread, then hands every
// request to it.
class RequeteDifferee : public RequeteHeure {
  public:
    explicit RequeteDifferee(DelaisRequete d) : m_delais(d) {}

    QByteArray Demande(const QString& url, std::stop_token arret) override {
        std::call_once(m_charge, [this] {
            QString erreurs;
            const auto cree = reinterpret_cast<CreeRequete>(ChargeModule(
                QStringLiteral(HV_NOM_MODULE_HEURE), QStringLiteral(HV_MODULE_HEURE_CONSTRUIT),
                QStringLiteral(HV_DOSSIER_CONSTRUCTION), "hv_cree_requete_heure", erreurs));
            if (cree)
                m_requete.reset(cree(m_delais.connexion.count(), m_delais.total.count()));
            else
                qWarning("Horavox : le module %s ne se charge pas, l'heure ne peut pas être "
                         "demandée.%s",
                         HV_NOM_MODULE_HEURE, qPrintable(erreurs));
        });
        return m_requete ? m_requete->Demande(url, arret) : QByteArray();
    }

  private:
    DelaisRequete m_delais;
    std::once_flag m_charge;
    std::unique_ptr<RequeteHeure> m_requete;
};

} // namespace

std::unique_ptr<RequeteHeure> CreeRequeteHeure(DelaisRequete delais) {
    return std::make_unique<RequeteDifferee>(delais);
}
