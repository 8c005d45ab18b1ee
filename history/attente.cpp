#include "history/attente.h"

#include "base/fichier_sur.h"
#include "base/fichiers.h"
#include "history/alignement_volumes.h"
#include "history/volumes.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {
// A waiting file that could not be read (`raison`) is set aside, so that nothing it holds
// is written over; what became of it, in French after `debut`. Empty when it read.
// `reste` tells that it could not be moved.
QString MetAttenteDeCote(const QString& chemin, const QString& raison, const QString& debut,
                         bool& reste) {
    reste = false;
    if (raison.isEmpty()) return {};
    const QString deCote = MetDeCote(chemin, ".illisible");
    const int err = errno;
    reste = deCote.isEmpty();
    if (reste)
        return QCoreApplication::translate("Historique",
                                           "%1 (%2) ; le fichier n'a pas pu être mis de côté (%3).")
            .arg(debut, raison, TexteErreur(err));
    return QCoreApplication::translate("Historique",
                                       "%1 (%2) : le fichier a été mis de côté sous « %3 ».")
        .arg(debut, raison, deCote);
}

// The records of a waiting file, each with the volumes of its entry among `entrees` when it
// has one.
std::deque<FileAttente::Attendu>
Attendus(const QByteArray& octets, const std::vector<std::optional<EntreeVolumes>>& entrees) {
    std::deque<FileAttente::Attendu> r;
    std::vector<quint64> empreintes;
    for (qsizetype i = 0; i + kTailleHistorique <= octets.size(); i += kTailleHistorique) {
        FileAttente::Attendu a;
        std::memcpy(&a.h, octets.constData() + i, sizeof a.h);
        r.push_back(a);
        empreintes.push_back(EmpreinteDe(a.h));
    }
    const std::vector<qint64> alignees =
        AligneVolumes(empreintes, PlacesEnPhase(empreintes.size()), entrees);
    for (size_t i = 0; i < r.size(); ++i)
        if (alignees[i] >= 0) r[i].v = entrees[size_t(alignees[i])]->V;
    return r;
}
} // namespace

QString FileAttente::Garde(const QString& dossierEtat) {
    const QString dossier = dossierEtat.endsWith('/') ? dossierEtat : dossierEtat + '/';
    m_chemin = dossier + kFichierAttente;
    QString raison;
    const auto octets = LitFichierOrdinaire(m_chemin, kAttenteMax * kTailleHistorique, raison);
    bool reste = false;
    QString texte = MetAttenteDeCote(
        m_chemin, raison,
        QCoreApplication::translate("Historique", "Les connexions en attente d'enregistrement "
                                                  "dans l'historique ne peuvent pas être lues"),
        reste);
    if (reste) {
        // Never written over: the records that come to wait stay in memory (and their
        // connection's journal on disk).
        m_chemin.clear();
        m_sure = false;
        m_erreur = raison;
        return texte;
    }
    // Their volumes, each entry proving its record (room for as many again out of step).
    const QString cheminVolumes = dossier + kFichierAttenteVolumes;
    const FichierVolumes v = LitFichierVolumes(
        cheminVolumes, kTailleEnteteVolumes + 2 * kAttenteMax * kTailleEntreeVolumes);
    const QString volumes = MetAttenteDeCote(
        cheminVolumes, v.Raison,
        QCoreApplication::translate(
            "Historique",
            "Les volumes des connexions en attente d'enregistrement ne peuvent pas être lus"),
        reste);
    if (!volumes.isEmpty()) texte += (texte.isEmpty() ? "" : "\n\n") + volumes;
    if (octets) {
        const std::deque<Attendu> trouves = Attendus(*octets, v.Entrees);
        m_attente.insert(m_attente.begin(), trouves.begin(), trouves.end());
    }
    m_sale = true;
    return texte;
}

void FileAttente::Ajoute(const Attendu& a) {
    m_attente.push_back(a);
    m_sale = true;
}

void FileAttente::RetirePremier() {
    m_attente.pop_front();
    m_sale = true;
}

bool FileAttente::Dernier(const HistoriqueConnexion& h) const {
    return !m_attente.empty() && std::memcmp(&m_attente.back().h, &h, sizeof h) == 0;
}

void FileAttente::Synchronise() {
    if (!m_sale || m_chemin.isEmpty()) return;
    // The volumes first: an entry without its record is passed over, a record without its
    // entry would lose its volumes.
    m_erreur = SynchroniseVolumes();
    QByteArray octets;
    for (const Attendu& a : m_attente)
        octets.append(reinterpret_cast<const char*>(&a.h), sizeof a.h);
    QString erreur;
    if (!octets.isEmpty() || (!QFile::remove(m_chemin) && QFile::exists(m_chemin)))
        erreur = EcritFichierSur(m_chemin, octets, 0600);
    if (m_erreur.isEmpty()) m_erreur = erreur;
    m_sure = m_erreur.isEmpty();
    m_sale = !m_sure;
}

QString FileAttente::SynchroniseVolumes() const {
    const QString chemin = m_chemin.left(m_chemin.lastIndexOf('/') + 1) + kFichierAttenteVolumes;
    std::vector<EntreeVolumes> entrees;
    bool avecVolumes = false;
    for (const Attendu& a : m_attente) {
        entrees.push_back({EmpreinteDe(a.h), a.v});
        avecVolumes = avecVolumes || a.v.has_value();
    }
    if (!avecVolumes && (QFile::remove(chemin) || !QFile::exists(chemin))) return {};
    return EcritFichierSur(chemin, OctetsVolumes(entrees), 0600);
}
