/*
 * Keeps the side file of volumes in step with the history: each entry holds a record's fingerprint
 * and possibly its volumes, at that record's place. An append first tries CompleteParLaFin, which
 * writes only the missing tail in place, after checking that the last entry still matches its
 * record. When that cannot be done, RefaitVolumes fingerprints the whole history and Reecrit
 * rebuilds the file through FichierSur. RetireVolumes rebuilds it after a deletion, from the
 * fingerprints taken before the deletion. Every writer holds one process-wide mutex.
 * LecteurVolumes reads entries by block for the listing, and De accepts an entry only when its
 * fingerprint matches.
 */
#include "history/volumes.h"

#include "base/fichier_sur.h"
#include "base/fichiers.h"
#include "history/historique.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {
constexpr qint64 kBloc = 4096; // records read at once

// Held by whoever writes the side file, so that a realignment on a worker thread and a
// deletion or an append never interleave their writes.
std::mutex& Verrou() {
    // A function-local static is built once, on first use, with thread-safe initialisation, so
    // every writer shares the same lock.
    static std::mutex m;
    return m;
}

QString Echec(const QString& chemin, const QString& raison) {
    return QCoreApplication::translate("Historique", "Impossible d'écrire les volumes « %1 » : %2.")
        .arg(chemin, raison);
}

QString AutreVersion() {
    return QCoreApplication::translate(
        "Historique", "il a été écrit par une autre version de Horavox et n'est pas modifié");
}

// The fingerprints of every record of the history of `dossier`, in order.
bool EmpreintesHistorique(const QString& dossier, std::vector<quint64>& empreintes, QString& raison,
                          const std::atomic<bool>* abandon) {
    const Descripteur dat(OuvreFichierOrdinaire(CheminHistorique(dossier), O_RDONLY, raison));
    empreintes.clear();
    // A missing history (ENOENT) succeeds with no fingerprints. Any other open failure returns
    // false with the reason the open gave.
    if (!dat.Ouvert()) return errno == ENOENT; // no history: no records
    const qint64 taille = TailleDe(dat.fd());
    bool ok = taille >= 0;
    const qint64 n = ok ? taille / kTailleHistorique : 0;
    empreintes.reserve(size_t(n));
    std::vector<HistoriqueConnexion> bloc;
    for (qint64 debut = 0; ok && debut < n; debut += kBloc) {
        // The abandon flag is checked once per block, so a cancel stops within one block and
        // reports ECANCELED.
        if (abandon && *abandon) {
            errno = ECANCELED;
            ok = false;
            break;
        }
        bloc.resize(size_t(std::min(kBloc, n - debut)));
        ok = LitA(dat.fd(), reinterpret_cast<char*>(bloc.data()),
                  qint64(bloc.size()) * kTailleHistorique, debut * kTailleHistorique);
        // A failed read stops both loops; the fingerprints gathered so far stay, but false is
        // returned.
        for (size_t i = 0; ok && i < bloc.size(); ++i)
            empreintes.push_back(EmpreinteDe(bloc[i]));
    }
    if (!ok)
        raison = QCoreApplication::translate("Historique", "l'historique ne peut pas être lu (%1)")
                     .arg(TexteErreur(errno));
    return ok;
}

// Rewrites the side file for records of `empreintes` (`places`: see AligneVolumes). Without
// a side file, one is made only when some record has volumes.
QString Reecrit(const QString& dossier, const std::vector<quint64>& empreintes,
                const std::vector<qint64>& places, const std::vector<VolumesConnus>& connus,
                const std::atomic<bool>* abandon = nullptr) {
    const QString chemin = CheminVolumes(dossier);
    const std::lock_guard verrou(Verrou());
    // The old file is read under the lock, so no other writer can change it between this read and
    // the rewrite.
    const FichierVolumes ancien = LitFichierVolumes(chemin);
    if (!ancien.Raison.isEmpty()) return Echec(chemin, ancien.Raison);
    if (ancien.Entete == EnteteVolumes::Autre) return Echec(chemin, AutreVersion());
    // With no file and no known volumes there is nothing to write.
    if (!ancien.Present && connus.empty()) return {};

    const std::vector<EntreeVolumes> entrees =
        EntreesAlignees(empreintes, places, ancien.Entrees, connus);
    const bool avecVolumes = std::any_of(entrees.begin(), entrees.end(),
                                         [](const EntreeVolumes& e) { return e.V.has_value(); });
    // A file is made only when some entry would carry volumes; an existing one is always
    // rewritten, even when every entry ends up blank.
    if (!ancien.Present && !avecVolumes) return {};
    // The last check for a cancel comes before anything is written.
    if (abandon && *abandon) return Echec(chemin, TexteErreur(ECANCELED));
    FichierSur f(chemin, 0644);
    f.Ecrit(OctetsVolumes(entrees));
    f.Termine();
    return f.Erreur();
}

std::optional<EntreeVolumes> EntreeA(int fd, qint64 i) {
    char o[kTailleEntreeVolumes];
    // Entry i starts at kTailleEnteteVolumes + i * kTailleEntreeVolumes; a short read gives no
    // entry.
    if (!LitA(fd, o, sizeof o, kTailleEnteteVolumes + i * kTailleEntreeVolumes)) return {};
    return LitEntree(o);
}

// What a completion by the end writes: the entries of records m+1 to n, and known volumes of
// earlier records that go to the entries already written.
struct Fin {
    std::vector<EntreeVolumes> queue;
    std::vector<std::pair<qint64, EntreeVolumes>> corrigees;
};

// The completion of a side file of `m` entries, whose last is read from `vol`, to the first
// `n` records of the history `dat`; empty when its end is not in step with the history.
std::optional<Fin> FinEnPhase(int vol, int dat, qint64 m, qint64 n,
                              const std::vector<VolumesConnus>& connus) {
    // The records from that of the last entry on.
    const qint64 premier = std::max<qint64>(0, m - 1);
    std::vector<HistoriqueConnexion> derniers(size_t(n - premier));
    if (!LitA(dat, reinterpret_cast<char*>(derniers.data()),
              qint64(derniers.size()) * kTailleHistorique, premier * kTailleHistorique))
        return {};
    if (m > 0) {
        const std::optional<EntreeVolumes> e = EntreeA(vol, m - 1);
        // The last entry must carry its record's fingerprint; otherwise the file is out of step
        // and no tail can be appended.
        if (!e || e->Empreinte != EmpreinteDe(derniers[0])) return {};
    }
    Fin f;
    f.queue.resize(size_t(n - m));
    for (qint64 i = m; i < n; ++i)
        f.queue[size_t(i - m)].Empreinte = EmpreinteDe(derniers[size_t(i - premier)]);
    // Known volumes go to the entry of their record, when it stands at its number.
    for (const VolumesConnus& c : connus) {
        const qint64 i = c.Numero - 1;
        // A known volume for a record outside the first n returns nothing, so CompleteParLaFin
        // returns false and its caller rebuilds the whole file.
        if (i < 0 || i >= n) return {};
        if (i >= m) {
            if (f.queue[size_t(i - m)].Empreinte != c.Empreinte) return {};
            f.queue[size_t(i - m)].V = c.V;
            continue;
        }
        // For a record that already has an entry, both the entry and the record itself must still
        // carry the known fingerprint before the entry is corrected.
        HistoriqueConnexion h;
        const std::optional<EntreeVolumes> e = EntreeA(vol, i);
        if (!e || e->Empreinte != c.Empreinte ||
            !LitA(dat, reinterpret_cast<char*>(&h), sizeof h, i * kTailleHistorique) ||
            EmpreinteDe(h) != c.Empreinte)
            return {};
        f.corrigees.push_back({i, {c.Empreinte, c.V}});
    }
    return f;
}

// Writes `f` into the side file `vol` of `m` entries and `taille` bytes, to `n` entries; a
// failure leaves its first m entries.
bool EcritFin(int vol, const Fin& f, qint64 m, qint64 n, qint64 taille) {
    const qint64 position = kTailleEnteteVolumes + m * kTailleEntreeVolumes;
    // The whole tail is encoded into one buffer and written in one call just after the m existing
    // entries.
    QByteArray octets(qint64(f.queue.size()) * kTailleEntreeVolumes, Qt::Uninitialized);
    for (size_t i = 0; i < f.queue.size(); ++i)
        EcritEntree(octets.data() + qint64(i) * kTailleEntreeVolumes, f.queue[i]);
    bool ok = EcritA(vol, octets.constData(), octets.size(), position);
    for (const auto& [i, e] : f.corrigees) {
        char o[kTailleEntreeVolumes];
        EcritEntree(o, e);
        ok = ok && EcritA(vol, o, sizeof o, kTailleEnteteVolumes + i * kTailleEntreeVolumes);
    }
    const qint64 voulue = kTailleEnteteVolumes + n * kTailleEntreeVolumes;
    // The file is cut to exactly n entries when its size differs, then its data is synced; each
    // step runs only if the one before succeeded.
    ok = ok && (taille == voulue || ::ftruncate(vol, voulue) == 0) && SynchroniseDonnees(vol);
    if (!ok) {
        // errno is kept across the truncation, so the caller's message names the first failure.
        const int err = errno;
        (void)::ftruncate(vol, position); // no half entry
        errno = err;
    }
    return ok;
}
} // namespace

QString CheminVolumes(const QString& dossier) {
    // A trailing slash is not doubled.
    return dossier.endsWith('/') ? dossier + kFichierVolumes : dossier + '/' + kFichierVolumes;
}

FichierVolumes LitFichierVolumes(const QString& chemin, qint64 tailleMax) {
    FichierVolumes r;
    const auto lus = LitFichierOrdinaire(chemin, tailleMax, r.Raison);
    // Present is false only when nothing was read and no reason was given, so a file that exists
    // but cannot be read counts as present.
    r.Present = lus || !r.Raison.isEmpty();
    if (!lus) return r;
    ContenuVolumes c = LitOctetsVolumes(*lus);
    r.Entete = c.Entete;
    r.Entrees = std::move(c.Entrees);
    return r;
}

LecteurVolumes::LecteurVolumes(const QString& dossier) {
    QString raison;
    m_fd = OuvreFichierOrdinaire(CheminVolumes(dossier), O_RDONLY, raison);
    if (m_fd < 0) return;
    const qint64 taille = TailleDe(m_fd);
    char entete[kTailleEnteteVolumes];
    // A size error, a short header or a header other than Valide leaves the reader closed, so
    // every row of the listing is blank.
    if (taille < 0 || !LitA(m_fd, entete, sizeof entete, 0) ||
        LitEntete(entete, sizeof entete) != EnteteVolumes::Valide) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // A partial entry at the end is not counted.
    m_entrees = (taille - kTailleEnteteVolumes) / kTailleEntreeVolumes;
}

LecteurVolumes::~LecteurVolumes() {
    if (m_fd >= 0) ::close(m_fd);
}

void LecteurVolumes::Lit(qint64 premier, qint64 n,
                         std::vector<std::optional<EntreeVolumes>>& entrees) {
    entrees.assign(size_t(std::max<qint64>(0, n)), std::nullopt);
    // Only entries that exist are read; slots past m_entrees stay empty.
    const qint64 fin = std::min(premier + n, m_entrees);
    if (m_fd < 0 || premier < 0 || fin <= premier) return;
    m_tampon.resize(size_t((fin - premier) * kTailleEntreeVolumes));
    if (!LitA(m_fd, m_tampon.data(), qint64(m_tampon.size()),
              kTailleEnteteVolumes + premier * kTailleEntreeVolumes))
        return; // shortened meanwhile: blank
    for (qint64 i = 0; i < fin - premier; ++i)
        entrees[size_t(i)] = LitEntree(m_tampon.data() + i * kTailleEntreeVolumes);
}

std::optional<Volumes> LecteurVolumes::De(const HistoriqueConnexion& h,
                                          const std::optional<EntreeVolumes>& entree) {
    // An entry counts only when its fingerprint matches the record, so an entry left at a shifted
    // place is ignored.
    if (!entree || !entree->V || entree->Empreinte != EmpreinteDe(h)) return std::nullopt;
    return entree->V;
}

bool CompleteParLaFin(const QString& dossier, qint64 n, const std::vector<VolumesConnus>& connus,
                      QString& erreur) {
    erreur.clear();
    const QString chemin = CheminVolumes(dossier);
    const std::lock_guard verrou(Verrou());
    QString raison;
    const Descripteur vol(OuvreFichierOrdinaire(chemin, O_RDWR, raison));
    if (!vol.Ouvert()) {
        const bool absent = errno == ENOENT;
        if (!absent) erreur = Echec(chemin, raison);
        // Without a side file the result is true when there are no known volumes; otherwise it is
        // false, so the caller rebuilds, which makes one. Any other open failure is reported and
        // counts as done.
        return !absent || connus.empty(); // without a side file, one is made whole
    }
    const qint64 taille = TailleDe(vol.fd());
    char entete[kTailleEnteteVolumes];
    // false sends the caller to a full rewrite.
    if (taille < 0 || !LitA(vol.fd(), entete, sizeof entete, 0)) return false;
    const EnteteVolumes etat = LitEntete(entete, sizeof entete);
    if (etat == EnteteVolumes::Autre) erreur = Echec(chemin, AutreVersion());
    // A header from another version is reported and the file left alone (true); any other header
    // that is not valid falls back to a rewrite.
    if (etat != EnteteVolumes::Valide) return etat == EnteteVolumes::Autre;
    const qint64 m = (taille - kTailleEnteteVolumes) / kTailleEntreeVolumes;
    // A file longer than the history, or behind it by more than kBloc entries, is rebuilt instead:
    // for m=100 and n=4197 the gap is 4097, which is more than 4096.
    if (m > n || n - m > kBloc) return false;

    const Descripteur dat(OuvreFichierOrdinaire(CheminHistorique(dossier), O_RDONLY, raison));
    const std::optional<Fin> fin =
        dat.Ouvert() ? FinEnPhase(vol.fd(), dat.fd(), m, n, connus) : std::nullopt;
    if (!fin) return false;
    // Once a completion was tried the result stands: a write failure is reported, not retried
    // through a rewrite.
    if (!EcritFin(vol.fd(), *fin, m, n, taille)) erreur = Echec(chemin, TexteErreur(errno));
    return true;
}

QString AjouteVolumes(const QString& dossier, qint64 numero, const HistoriqueConnexion& h,
                      const std::optional<Volumes>& v, const std::vector<VolumesConnus>& connus) {
    // The new record's volumes join the known ones under its number.
    std::vector<VolumesConnus> tous = connus;
    if (v) tous.push_back({numero, EmpreinteDe(h), *v});
    QString erreur;
    // The in-place completion is tried first; false means the file must be rebuilt from the whole
    // history.
    if (CompleteParLaFin(dossier, numero, tous, erreur)) return erreur;
    return RefaitVolumes(dossier, tous);
}

QString RefaitVolumes(const QString& dossier, const std::vector<VolumesConnus>& connus,
                      const std::atomic<bool>* abandon) {
    std::vector<quint64> empreintes;
    QString raison;
    if (!EmpreintesHistorique(dossier, empreintes, raison, abandon))
        return Echec(CheminVolumes(dossier), raison);
    return Reecrit(dossier, empreintes, PlacesEnPhase(empreintes.size()), connus, abandon);
}

QString RetireVolumes(const QString& dossier, const std::vector<quint64>& avant,
                      const std::vector<qint64>& retires) {
    std::vector<quint64> empreintes;
    std::vector<qint64> places;
    empreintes.reserve(avant.size());
    places.reserve(avant.size());
    size_t r = 0;
    for (size_t i = 0; i < avant.size(); ++i) {
        // retires is increasing and counts from 1, so one pass skips each deleted record while
        // places keeps each survivor's former index. With 5 records and retires {2, 4}, the
        // fingerprints of records 1, 3 and 5 stay, at places {0, 2, 4}.
        if (r < retires.size() && retires[r] == qint64(i) + 1) {
            ++r;
            continue;
        }
        empreintes.push_back(avant[i]);
        places.push_back(qint64(i));
    }
    // No known volumes are passed, so Reecrit creates no side file where none existed.
    return Reecrit(dossier, empreintes, places, {});
}
