#include "clock/mise_a_heure.h"

#include "base/dialogues.h"
#include "base/generale.h"
#include "base/horloge.h"
#include "clock/temps_internet.h"
#include "core/etat_comptage.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/reglages.h"

#include <QPointer>
#include <system_error>

namespace {

const QString kTitre = QStringLiteral("Mise à l'heure");

QString DateHeure(const QDateTime& t) {
    const QDateTime local = t.toLocalTime();
    return "le " + local.toString("dd/MM/yyyy") + " à " + local.toString("HH:mm:ss");
}

// "12 minutes", "3 heures", "45 secondes": the size of a correction, rounded down.
QString Ecart(qint64 ms) {
    const qint64 s = std::abs(ms) / 1000;
    auto unite = [](qint64 n, const char* mot) {
        return QString::number(n) + ' ' + mot + (n > 1 ? "s" : "");
    };
    if (s >= 2 * 86400) return unite(s / 86400, "jour");
    if (s >= 2 * 3600) return unite(s / 3600, "heure");
    if (s >= 2 * 60) return unite(s / 60, "minute");
    return unite(s, "seconde");
}

} // namespace

bool ConnexionComptee(const Reglages& r, EtatComptage& f, Magasin& m) {
    int& c = f.ComptNbConnect;
    if (c < 0 || c >= 1'000'000'000) c = 0; // a damaged counter starts again
    ++c;
    const auto n = LitNombreRegional(r.NbConnect);
    const bool miseAHeure = !n || *n <= c;
    if (miseAHeure) c = 0;
    m.Ecrit(Cle::Sons, Cle::ComptNbConnect, QString::number(c));
    return miseAHeure;
}

MiseAHeureInternet::MiseAHeureInternet(Magasin& magasin, RequeteHeure& requete,
                                       RegleurHorloge& regleur, Dialogues& dialogues,
                                       const Clock& horloge,
                                       std::function<void(const QString&)> annonce, QObject* parent)
    : QObject(parent), m_magasin(magasin), m_requete(requete), m_regleur(regleur),
      m_dialogues(dialogues), m_horloge(horloge), m_annonce(std::move(annonce)) {}

// The requests are told to stop and their threads joined before the object goes: their
// answers, if already posted, die with the object.
MiseAHeureInternet::~MiseAHeureInternet() {
    for (std::jthread& t : m_travaux) {
        t.request_stop();
        if (t.joinable()) t.join();
    }
}

void MiseAHeureInternet::MiseAHeure() {
    if (m_enCours) return;
    m_enCours = true;
    QPointer<MiseAHeureInternet> moi(this);
    m_regleur.Synchro([moi](SynchroSysteme s) {
        if (moi) moi->SynchroConnue(s);
    });
}

// The system's own synchronisation (timesyncd, chrony, NetworkManager's) is trusted over
// ours: setting the clock would fight it.
void MiseAHeureInternet::SynchroConnue(SynchroSysteme s) {
    if (s == SynchroSysteme::Inconnue || s == SynchroSysteme::Arretee) return Demande();
    if (!m_synchroDite) {
        m_synchroDite = true;
        QString texte = "L'horloge de l'ordinateur est déjà tenue à l'heure par le système "
                        "(synchronisation automatique) : Horavox ne la change pas.";
        if (s == SynchroSysteme::Active)
            texte += " Le système n'a pas encore joint de serveur de temps.";
        emit message(texte);
    }
    Conclut(false, s == SynchroSysteme::Synchronisee ? "HORLOGEBON" : QString());
}

void MiseAHeureInternet::Demande() {
    m_urls[0] = m_magasin.Lit(Cle::Options, Cle::ServeurHeure).trimmed();
    if (m_urls[0].isEmpty()) m_urls[0] = Cle::ServeurHeureParDefaut;
    m_urls[1] = m_magasin.Lit(Cle::Options, Cle::ServeurHeureControle).trimmed();
    m_attendues = m_urls[1].isEmpty() ? 1 : 2;
    for (int i = 0; i < 2; ++i) {
        m_ecarts[i].reset();
        if (m_travaux[i].joinable()) m_travaux[i].join(); // it has already answered
    }
    try {
        for (int i = 0; i < m_attendues; ++i)
            m_travaux[i] = std::jthread([this, i, url = m_urls[i]](std::stop_token arret) {
                const std::optional<qint64> ecart = Mesure(url, arret);
                if (arret.stop_requested()) return;
                QMetaObject::invokeMethod(
                    this, [this, i, ecart] { Reponse(i, ecart); }, Qt::QueuedConnection);
            });
    } catch (const std::system_error&) { // no thread to be had: no reply
        m_travaux[0].request_stop();
        m_attendues = -1;
        Conclut(false, "HORLOGEPASBON");
    }
}

// Each reply is measured against the clock on the request's thread, at the instant its first
// byte arrived: the correction stays right however long the interface thread, the other
// reply or the user's answer take.
std::optional<qint64> MiseAHeureInternet::Mesure(const QString& url, std::stop_token arret) {
    const ReponseHeure r = m_requete.Demande(url, arret);
    const QDateTime maintenant = m_horloge.now().toUTC();
    const auto instant = InstantDeReponse(url, r);
    if (!instant) return std::nullopt;
    return maintenant.addMSecs(-r.depuisMs).msecsTo(*instant);
}

void MiseAHeureInternet::Reponse(int service, std::optional<qint64> ecart) {
    if (m_attendues <= 0) return;
    m_ecarts[service] = ecart;
    if (--m_attendues == 0) Decide();
}

void MiseAHeureInternet::Decide() {
    const bool deux = !m_urls[1].isEmpty();
    if (!m_ecarts[0] || (deux && !m_ecarts[1])) return Conclut(false, "HORLOGEPASBON");
    const qint64 ecart = *m_ecarts[0];
    if (deux && std::abs(ecart - *m_ecarts[1]) > DesaccordMaxMs) {
        emit message("Les deux services d'heure ne sont pas d'accord (" +
                     Ecart(ecart - *m_ecarts[1]) + " d'écart) : l'horloge n'a pas été changée.");
        return Conclut(false, "HORLOGEPASBON");
    }
    const QDateTime maintenant = m_horloge.now();
    const QDateTime proposee = maintenant.addMSecs(ecart);
    if (std::abs(ecart) > EcartMaxMs) {
        emit message("Le service d'heure donne " + DateHeure(proposee) +
                     ", plus de 24 heures "
                     "d'écart avec l'horloge de l'ordinateur (" +
                     DateHeure(maintenant) + ") : l'horloge n'a pas été changée.");
        return Conclut(false, "HORLOGEPASBON");
    }
    if (std::abs(ecart) <= EcartSansQuestionMs) return Applique(ecart);
    QPointer<MiseAHeureInternet> moi(this);
    m_dialogues.QuestionSansAttente("L'horloge de l'ordinateur indique " + DateHeure(maintenant) +
                                        ".\nLe service d'heure donne " + DateHeure(proposee) +
                                        " : l'ordinateur " + (ecart > 0 ? "retarde" : "avance") +
                                        " de " + Ecart(ecart) +
                                        ".\n\n"
                                        "Mettre l'horloge de l'ordinateur à l'heure du service ?",
                                    kTitre, [moi, ecart](bool oui) {
                                        if (!moi) return;
                                        if (oui)
                                            moi->Applique(ecart);
                                        else
                                            moi->Conclut(false, "HORLOGEPASBON");
                                    });
}

void MiseAHeureInternet::Applique(qint64 ecartMs) {
    const QDateTime instant = m_horloge.now().toUTC().addMSecs(ecartMs);
    QPointer<MiseAHeureInternet> moi(this);
    m_regleur.Regle(instant, [moi](bool reglee) {
        if (moi) moi->Conclut(reglee, reglee ? "HORLOGEBON" : "HORLOGEPASBON");
    });
}

void MiseAHeureInternet::Conclut(bool reglee, const QString& clip) {
    m_enCours = false;
    if (m_annonce && !clip.isEmpty()) m_annonce(clip);
    emit Terminee(reglee);
}
