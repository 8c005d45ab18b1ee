#include "core/reprise.h"

#include "base/dates.h"
#include "base/generale.h"
#include "history/historique.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"

#include <QDir>

namespace {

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
    return "Le journal d'une connexion laissé par un arrêt brutal de Horavox est illisible" +
           (trouve.raison.isEmpty() ? QString() : " (" + trouve.raison + ")") +
           (deCote.isEmpty()
                ? QString(" et n'a pas pu être mis de côté (") + CheminJournal(m_dossierEtat) + ")."
                : " ; il a été mis de côté sous " + deCote + ".") +
           " Cette connexion n'a pas été ajoutée à l'historique.";
}

QString Reprise::RepriseJournal(const JournalConnexion& j) {
    EnregistreJournal(j);
    const bool forfait = RestaureForfait(m_magasin, j);
    const QDateTime debut = QDateTime::fromSecsSinceEpoch(j.Debut),
                    dernier = QDateTime::fromSecsSinceEpoch(j.Dernier);
    // The journal of an ended connection holds its end; any other, its last second seen.
    QString texte =
        "Horavox ne s'est pas arrêté normalement " + QString(j.Fin ? "à la fin de" : "pendant") +
        " la connexion du " + DateLongue(debut.date()) + " commencée à " +
        debut.toString("hh:mm:ss") +
        (j.Fin ? ". Elle a été terminée à " : ". Elle a été arrêtée à ") +
        dernier.toString("hh:mm:ss") +
        (j.Fin ? QString(" (durée ") : ", la dernière seconde notée dans son journal (durée ") +
        FormatDuree(j.Dernier - j.Debut) + ", prix " + FormatMontant(j.Prix) + ")";
    if (m_historique.EnAttente() == 0)
        texte += ", et enregistrée dans l'historique.";
    else
        texte += ". L'historique " + CheminHistorique(m_historique.Dossier()) +
                 " ne peut pas être écrit pour le moment (" + m_historique.DerniereErreur() +
                 ") : elle est gardée et sera enregistrée dès que possible.";
    texte += forfait ? " Le reste du forfait a été remis à " + FormatDuree(j.HReste) + '.'
                     : " Le reste du forfait (" + FormatDuree(j.HReste) +
                           ") n'a pas pu être enregistré : " + m_magasin.DerniereErreur();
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
    return "Le journal de la connexion en cours ne peut pas être écrit (" + erreur +
           "). La connexion est comptée normalement, mais un arrêt brutal de Horavox "
           "perdrait ce qui n'a pas été écrit.";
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
