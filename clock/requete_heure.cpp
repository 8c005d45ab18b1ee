/*
 * Lets the program ask the time without linking libcurl. The RequeteDifferee returned by
 * CreeRequeteHeure loads the time module at its first request and hands each Demande to the
 * request that module creates. Requests run on threads of their own, so the loading is done under
 * a mutex.
 */
#include "clock/requete_heure.h"

#include "base/module.h"

#include <QCoreApplication>
#include <QFile>

#include <mutex>

namespace {

// Loads the module at a request, off the user-interface thread, then hands every request
// to it. A request made while the module does not load looks for it again.
class RequeteDifferee : public RequeteHeure {
  public:
    RequeteDifferee(DelaisRequete d, QString autorites)
        : m_delais(d), m_autorites(std::move(autorites)) {}

    ReponseHeure Demande(const QString& url, std::stop_token arret) override {
        RequeteHeure* r = Requete();
        // A module that does not load gives an empty reply, the same as a service that did not
        // answer.
        return r ? r->Demande(url, arret) : ReponseHeure();
    }

  private:
    RequeteHeure* Requete() {
        // Held through both loading and creation, so two requests starting together make only one
        // module request.
        std::lock_guard l(m_verrou);
        if (!m_requete) {
            QString erreurs;
            const auto cree = reinterpret_cast<CreeRequeteModule>(
                ChargeModule(QStringLiteral(HV_NOM_MODULE_HEURE), kCreeRequeteHeure,
                             kVersionRequeteHeure, erreurs));
            // An empty path passes null, so the module keeps the system's authorities.
            const QByteArray autorites = QFile::encodeName(m_autorites);
            if (cree)
                m_requete.reset(cree(m_delais.connexion.count(), m_delais.total.count(),
                                     autorites.isEmpty() ? nullptr : autorites.constData()));
            else
                qWarning("%s",
                         qPrintable(QCoreApplication::translate(
                                        "RequeteHeure", "Horavox : le module %1 ne se charge pas, "
                                                        "l'heure ne peut pas être demandée.%2")
                                        .arg(QStringLiteral(HV_NOM_MODULE_HEURE), erreurs)));
        }
        // A failed load leaves this null, so the next request tries to load again.
        return m_requete.get(); // once made, kept until the end
    }

    DelaisRequete m_delais;
    QString m_autorites;
    std::mutex m_verrou;
    std::unique_ptr<RequeteHeure> m_requete;
};

} // namespace

std::unique_ptr<RequeteHeure> CreeRequeteHeure(DelaisRequete delais, const QString& autorites) {
    return std::make_unique<RequeteDifferee>(delais, autorites);
}
