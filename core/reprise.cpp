#include "core/reprise.h"

#include "base/dates.h"
#include "base/generale.h"
#include "base/langue.h"
#include "history/historique.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace {

struct Texte {
    Q_DECLARE_TR_FUNCTIONS(Reprise)
};

// A day in a message: the long French date, or the English one.
QString JourDit(const QDate& d) {
    if (LangueActive() == Langue::Francais) return DateLongue(d);
    return QLocale(QLocale::English, QLocale::UnitedKingdom).toString(d, u"dddd d MMMM yyyy");
}

// The history holds every record given to it, and the side file their volumes.
bool ToutSurDisque(const Historique& h) {
    return h.Attente().Sure() && h.VolumesSurs();
}

} // namespace

Reprise::Reprise(Historique& historique, Magasin& magasin, QString dossierEtat)
    : m_historique(historique), m_magasin(magasin), m_dossierEtat(std::move(dossierEtat)) {}

QString Reprise::Reprend() {
    QDir().mkpath(m_dossierEtat);
    const QString attente = m_historique.GardeAttente(m_dossierEtat);
    const QString journal = RepriseJournal();
    return attente.isEmpty() || journal.isEmpty() ? attente + journal : attente + "\n\n" + journal;
}

QString Reprise::RepriseJournal() {
    const JournalTrouve trouve = LitFichierJournal(m_dossierEtat);
    if (!trouve.present) return {};
    if (trouve.journal) return RepriseJournal(*trouve.journal);
    const QString deCote = MetJournalDeCote(m_dossierEtat);
    const QString raison = trouve.raison.isEmpty() ? QString() : " (" + trouve.raison + ")";
    if (deCote.isEmpty())
        return Texte::tr("Le journal d'une connexion laissé par un arrêt brutal de Horavox est "
                         "illisible%1 et n'a pas pu être mis de côté (%2). Cette connexion n'a "
                         "pas été ajoutée à l'historique.")
            .arg(raison, CheminJournal(m_dossierEtat));
    return Texte::tr("Le journal d'une connexion laissé par un arrêt brutal de Horavox est "
                     "illisible%1 ; il a été mis de côté sous %2. Cette connexion n'a pas été "
                     "ajoutée à l'historique.")
        .arg(raison, deCote);
}

QString Reprise::RepriseJournal(const JournalConnexion& j) {
    EnregistreJournal(j);
    const bool forfait = RestaureForfait(m_magasin, j);
    const QDateTime debut = QDateTime::fromSecsSinceEpoch(j.Debut),
                    dernier = QDateTime::fromSecsSinceEpoch(j.Dernier);
    // The journal of an ended connection holds its end; any other, its last second seen.
    const QString connexion =
        j.Fin ? Texte::tr("Horavox ne s'est pas arrêté normalement à la fin de la connexion du "
                          "%1 commencée à %2. Elle a été terminée à %3 (durée %4, prix %5)")
              : Texte::tr("Horavox ne s'est pas arrêté normalement pendant la connexion du %1 "
                          "commencée à %2. Elle a été arrêtée à %3, la dernière seconde notée "
                          "dans son journal (durée %4, prix %5)");
    QString texte = connexion.arg(JourDit(debut.date()), debut.toString("hh:mm:ss"),
                                  dernier.toString("hh:mm:ss"), FormatDuree(j.Dernier - j.Debut),
                                  FormatMontant(j.Prix));
    if (m_historique.EnAttente() == 0)
        texte += Texte::tr(", et enregistrée dans l'historique.");
    else
        texte += Texte::tr(". L'historique %1 ne peut pas être écrit pour le moment (%2) : elle "
                           "est gardée et sera enregistrée dès que possible.")
                     .arg(CheminHistorique(m_historique.Dossier()), m_historique.DerniereErreur());
    texte += forfait
                 ? Texte::tr(" Le reste du forfait a été remis à %1.").arg(FormatDuree(j.HReste))
                 : Texte::tr(" Le reste du forfait (%1) n'a pas pu être enregistré : %2")
                       .arg(FormatDuree(j.HReste), m_magasin.DerniereErreur());
    return texte;
}

void Reprise::EnregistreJournal(const JournalConnexion& j) {
    const HistoriqueConnexion h =
        HistoriqueDe(QDateTime::fromSecsSinceEpoch(j.Debut), j.Dernier - j.Debut, j.Prix);
    if (m_historique.Attente().Dernier(h)) { // still waiting, with its volumes
        m_journalAEffacer = !ToutSurDisque(m_historique) || !EffaceJournal(m_dossierEtat);
        return;
    }
    // A start stopped between writing the journal's record and removing the journal finds it
    // at the end of the history, and does not write it twice.
    if (NumeroDuDernier(m_historique.Dossier(), h) > 0) {
        // A stop between the record and its volumes left it blank: the journal knows them.
        if (j.Volume) m_historique.CompleteVolumes(h, *j.Volume);
        EffaceJournal(m_dossierEtat);
        return;
    }
    m_historique.Ecris(h, j.Volume);
    if (ToutSurDisque(m_historique)) {
        EffaceJournal(m_dossierEtat);
        return;
    }
    // Neither the history nor the side file took it: the journal stays until the record
    // is written (each tick tries again).
    m_journalAEffacer = true;
}

QString Reprise::EcritJournal(const JournalConnexion& j) {
    const QString erreur = ::EcritJournal(m_dossierEtat, j);
    if (erreur.isEmpty()) {
        m_journalAEffacer = false; // an older journal, if any, has just been replaced
        m_journalEnEchec = false;
        return {};
    }
    if (m_journalEnEchec) return {}; // told once per run of failures
    m_journalEnEchec = true;
    return Texte::tr("Le journal de la connexion en cours ne peut pas être écrit (%1). La "
                     "connexion est comptée normalement, mais un arrêt brutal de Horavox "
                     "perdrait ce qui n'a pas été écrit.")
        .arg(erreur);
}

Reprise::Cloture Reprise::Clos(const ConnexionFermee& c, const Reglages& r, const EtatComptage& f) {
    JournalConnexion fin = c.journal;
    fin.Fin = true;
    // Failing, the last journal stays: a stop before the record is written still has it.
    const bool journalEcrit = ::EcritJournal(m_dossierEtat, fin).isEmpty();
    m_journalEnEchec = false;
    Cloture resultat;
    resultat.historique = m_historique.Ecris(HistoriqueDe(c.debut, c.duree, c.prix), fin.Volume);
    resultat.options = SauveIni(m_magasin, r, f);
    m_journalGarde = false;
    if (ToutSurDisque(m_historique)) {
        EffaceJournal(m_dossierEtat);
        m_journalAEffacer = false;
        return resultat;
    }
    // The record is only in memory: the journal keeps the connection, up to its end, until
    // the record reaches the disk.
    m_journalGarde = journalEcrit || LitFichierJournal(m_dossierEtat).journal.has_value();
    m_journalAEffacer = true;
    return resultat;
}

void Reprise::Reessaie(bool enConnexion) {
    m_historique.Reessaie();
    if (m_journalAEffacer && !enConnexion) EffaceJournalSiSur();
}

void Reprise::EffaceJournalSiSur() {
    if (!ToutSurDisque(m_historique)) return;
    EffaceJournal(m_dossierEtat);
    m_journalAEffacer = false;
}
