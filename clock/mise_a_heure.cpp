/*
 * Decides which connections set the clock, and sets the computer's clock from one or two internet
 * time services. MiseAHeure first asks the regleur whether the system keeps the clock itself; if
 * it does, the run ends without setting anything. Otherwise Demande starts one jthread per
 * service. Each thread measures its offset and posts it back with a queued call to Reponse on the
 * object's thread. When the last expected reply arrives, Decide checks that the services agree and
 * that the offset is not too large, then applies it, asks the user first, or refuses. Each
 * finished run ends in Conclut, which clears m_enCours, may announce a clip and emits Terminee.
 * The QPointer captures make callbacks that arrive after the object is gone do nothing.
 */
#include "clock/mise_a_heure.h"

#include "base/dialogues.h"
#include "base/generale.h"
#include "base/horloge.h"
#include "base/langue.h"
#include "clock/temps_internet.h"
#include "core/etat_comptage.h"
#include "settings/cles.h"
#include "settings/magasin.h"
#include "settings/reglages.h"

#include <QCoreApplication>
#include <QPointer>
#include <system_error>

namespace {

// Gives free functions tr() under the "MiseAHeureInternet" context, so their strings share the
// class's translations.
struct Texte {
    Q_DECLARE_TR_FUNCTIONS(MiseAHeureInternet)
};

QString DateHeure(const QDateTime& t) {
    const QDateTime local = t.toLocalTime();
    return Texte::tr("le %1 à %2").arg(local.toString("dd/MM/yyyy"), local.toString("HH:mm:ss"));
}

// "12 minutes", "3 heures", "45 secondes": the size of a correction, rounded down. French
// says "1 seconde" and "0 seconde", English "1 second" and "0 seconds".
QString Ecart(qint64 ms) {
    // The sign is dropped and the size is truncated to whole seconds. Each unit is used only from
    // two of it upward, so 7 199 999 ms is 7199 s, below 7200, and reads as 119 minutes, not 1
    // hour.
    const qint64 s = std::abs(ms) / 1000;
    auto unite = [](qint64 n, const char* un, const char* plusieurs) {
        const bool pluriel = LangueActive() == Langue::Francais ? n > 1 : n != 1;
        return Texte::tr(pluriel ? plusieurs : un).arg(n);
    };
    if (s >= 2 * 86400)
        return unite(s / 86400, QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 jour"),
                     QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 jours"));
    if (s >= 2 * 3600)
        return unite(s / 3600, QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 heure"),
                     QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 heures"));
    if (s >= 2 * 60)
        return unite(s / 60, QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 minute"),
                     QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 minutes"));
    return unite(s, QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 seconde"),
                 QT_TRANSLATE_NOOP("MiseAHeureInternet", "%1 secondes"));
}

} // namespace

bool ConnexionComptee(const Reglages& r, EtatComptage& f, Magasin& m) {
    int& c = f.ComptNbConnect;
    // A counter out of range is set to 0 before being counted again.
    if (c < 0 || c >= 1'000'000'000) c = 0; // a damaged counter starts again
    ++c;
    const auto n = LitNombreRegional(r.NbConnect);
    // An unreadable NbConnect makes every connection set the clock. With "3", c runs 1, 2, 3; at 3
    // the result is true and c goes back to 0.
    const bool miseAHeure = !n || *n <= c;
    if (miseAHeure) c = 0;
    // Written on every call, so the count carries over between runs of the program.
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
    // Blocks a second run while one is pending; only Conclut clears it.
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
    // When the system's synchronisation is unknown or stopped, the services are asked directly.
    if (s == SynchroSysteme::Inconnue || s == SynchroSysteme::Arretee) return Demande();
    // The message is emitted at most once per object.
    if (!m_synchroDite) {
        m_synchroDite = true;
        QString texte = tr("L'horloge de l'ordinateur est déjà tenue à l'heure par le système "
                           "(synchronisation automatique) : Horavox ne la change pas.");
        if (s == SynchroSysteme::Active)
            texte += tr(" Le système n'a pas encore joint de serveur de temps.");
        emit message(texte);
    }
    // Only a confirmed synchronisation is announced; for Active the clip is empty, so Conclut
    // announces nothing.
    Conclut(false, s == SynchroSysteme::Synchronisee ? "HORLOGEBON" : QString());
}

void MiseAHeureInternet::Demande() {
    // The settings are read again on each run. An empty second URL means there is no check
    // service, so only one reply is expected.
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
        // If a thread cannot be started, m_attendues set to -1 makes Reponse drop any reply the
        // first thread still posts.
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
    // The clock reading minus depuisMs is the moment the first byte arrived. If the service gives
    // 12:00:05.000 and the clock then read 12:00:03.000, the result is +2000 ms, meaning the
    // computer is behind.
    return maintenant.addMSecs(-r.depuisMs).msecsTo(*instant);
}

void MiseAHeureInternet::Reponse(int service, std::optional<qint64> ecart) {
    // Replies after a failed start, or after the run has ended, are ignored.
    if (m_attendues <= 0) return;
    m_ecarts[service] = ecart;
    if (--m_attendues == 0) Decide();
}

void MiseAHeureInternet::Decide() {
    const bool deux = !m_urls[1].isEmpty();
    // A missing reply from either service fails the whole run.
    if (!m_ecarts[0] || (deux && !m_ecarts[1])) return Conclut(false, "HORLOGEPASBON");
    const qint64 ecart = *m_ecarts[0];
    // The check service only has to agree within DesaccordMaxMs; the first service's offset is the
    // one used.
    if (deux && std::abs(ecart - *m_ecarts[1]) > DesaccordMaxMs) {
        emit message(tr("Les deux services d'heure ne sont pas d'accord (%1 d'écart) : "
                        "l'horloge n'a pas été changée.")
                         .arg(Ecart(ecart - *m_ecarts[1])));
        return Conclut(false, "HORLOGEPASBON");
    }
    const QDateTime maintenant = m_horloge.now();
    const QDateTime proposee = maintenant.addMSecs(ecart);
    // Offsets above EcartMaxMs are refused. Those up to EcartSansQuestionMs are applied at once.
    // Anything in between goes to the user through a dialogue that does not block.
    if (std::abs(ecart) > EcartMaxMs) {
        emit message(tr("Le service d'heure donne %1, plus de 24 heures d'écart avec "
                        "l'horloge de l'ordinateur (%2) : l'horloge n'a pas été changée.")
                         .arg(DateHeure(proposee), DateHeure(maintenant)));
        return Conclut(false, "HORLOGEPASBON");
    }
    if (std::abs(ecart) <= EcartSansQuestionMs) return Applique(ecart);
    QPointer<MiseAHeureInternet> moi(this);
    // A positive offset means the service is ahead, so the computer is behind.
    const QString question =
        ecart > 0 ? tr("L'horloge de l'ordinateur indique %1.\nLe service d'heure donne %2 : "
                       "l'ordinateur retarde de %3.\n\n"
                       "Mettre l'horloge de l'ordinateur à l'heure du service ?")
                  : tr("L'horloge de l'ordinateur indique %1.\nLe service d'heure donne %2 : "
                       "l'ordinateur avance de %3.\n\n"
                       "Mettre l'horloge de l'ordinateur à l'heure du service ?");
    m_dialogues.QuestionSansAttente(
        question.arg(DateHeure(maintenant), DateHeure(proposee), Ecart(ecart)),
        tr("Mise à l'heure"), [moi, ecart](bool oui) {
            if (!moi) return;
            if (oui)
                moi->Applique(ecart);
            else
                moi->Conclut(false, "HORLOGEPASBON");
        });
}

void MiseAHeureInternet::Applique(qint64 ecartMs) {
    // The offset is added to the clock at the moment of applying, so time spent waiting for the
    // user does not make the setting stale.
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
