#include "history/volumes.h"

#include "base/fichier_sur.h"
#include "base/fichiers.h"
#include "history/historique.h"

#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {
constexpr char kMagique[8] = {'H', 'V', 'V', 'O', 'L', 'U', 'M', 'E'};
constexpr quint64 kDepartEmpreinte = 0x486f7261766f7801ULL;
constexpr quint64 kDepartControle = 0x566f6c756d657302ULL;
constexpr qint64 kBloc = 4096; // records read at once

// Held by whoever writes the side file, so that a realignment on a worker thread and a
// deletion or an append never interleave their writes.
std::mutex& Verrou() {
    static std::mutex m;
    return m;
}

quint64 Melange(quint64 x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// Each 8-byte word mixed into the state in turn: inputs differing in one word never meet.
quint64 Hache(const char* octets, qint64 n, quint64 depart) {
    quint64 h = depart ^ quint64(n);
    for (qint64 i = 0; i < n; i += 8) {
        char mot[8] = {};
        std::memcpy(mot, octets + i, size_t(std::min<qint64>(8, n - i)));
        h = Melange(h ^ qFromLittleEndian<quint64>(mot));
    }
    return h;
}

QString Systeme(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

QString Echec(const QString& chemin, const QString& raison) {
    return "Impossible d'écrire les volumes « " + chemin + " » : " + raison + '.';
}

const QString kAutreVersion =
    QStringLiteral("il a été écrit par une autre version de Horavox et n'est pas modifié");

bool LitTout(int fd, char* octets, qint64 n, qint64 position) {
    while (n > 0) {
        const ssize_t r = ::pread(fd, octets, size_t(n), position);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r == 0) errno = EIO; // shortened meanwhile
            return false;
        }
        octets += r;
        n -= r;
        position += r;
    }
    return true;
}

bool EcritTout(int fd, const char* octets, qint64 n, qint64 position) {
    while (n > 0) {
        const ssize_t r = ::pwrite(fd, octets, size_t(n), position);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            if (r == 0) errno = EIO;
            return false;
        }
        octets += r;
        n -= r;
        position += r;
    }
    return true;
}

// The fingerprints of every record of the history of `dossier`, in order.
bool EmpreintesHistorique(const QString& dossier, std::vector<quint64>& empreintes, QString& raison,
                          const std::atomic<bool>* abandon) {
    const int fd = OuvreFichierOrdinaire(CheminHistorique(dossier), O_RDONLY, raison);
    if (fd < 0) {
        if (errno != ENOENT) return false;
        empreintes.clear(); // no history: no records
        return true;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    const qint64 n = ok ? st.st_size / kTailleHistorique : 0;
    empreintes.clear();
    empreintes.reserve(size_t(n));
    std::vector<HistoriqueConnexion> bloc;
    for (qint64 debut = 0; ok && debut < n; debut += kBloc) {
        if (abandon && *abandon) {
            errno = ECANCELED;
            ok = false;
            break;
        }
        bloc.resize(size_t(std::min(kBloc, n - debut)));
        ok = LitTout(fd, reinterpret_cast<char*>(bloc.data()),
                     qint64(bloc.size()) * kTailleHistorique, debut * kTailleHistorique);
        for (size_t i = 0; ok && i < bloc.size(); ++i)
            empreintes.push_back(EmpreinteDe(bloc[i]));
    }
    if (!ok) raison = "l'historique ne peut pas être lu (" + Systeme(errno) + ')';
    ::close(fd);
    return ok;
}

// The record at the history's place of volumes `connu` stands for: at its number, else the
// last one of its fingerprint that has none yet.
qint64 PlaceDe(const VolumesConnus& connu, const std::vector<quint64>& empreintes,
               const std::vector<EntreeVolumes>& entrees) {
    const qint64 i = connu.Numero - 1;
    if (i >= 0 && i < qint64(empreintes.size()) && empreintes[size_t(i)] == connu.Empreinte)
        return i;
    for (qint64 j = qint64(empreintes.size()) - 1; j >= 0; --j)
        if (empreintes[size_t(j)] == connu.Empreinte && !entrees[size_t(j)].V) return j;
    return -1;
}

// Rewrites the side file for records of `empreintes` (`places`: see AligneVolumes). Without
// a side file, one is made only when some record has volumes.
QString Reecrit(const QString& dossier, const std::vector<quint64>& empreintes,
                const std::vector<qint64>& places, const std::vector<VolumesConnus>& connus,
                const std::atomic<bool>* abandon = nullptr) {
    const QString chemin = CheminVolumes(dossier);
    const std::lock_guard verrou(Verrou());
    const FichierVolumes ancien = LitFichierVolumes(chemin);
    if (!ancien.Raison.isEmpty()) return Echec(chemin, ancien.Raison);
    if (ancien.Entete == EnteteVolumes::Autre) return Echec(chemin, kAutreVersion);
    if (!ancien.Present && connus.empty()) return {};

    const std::vector<qint64> alignees = AligneVolumes(empreintes, places, ancien.Entrees);
    std::vector<EntreeVolumes> entrees(empreintes.size());
    bool avecVolumes = false;
    for (size_t i = 0; i < entrees.size(); ++i) {
        entrees[i].Empreinte = empreintes[i];
        if (alignees[i] >= 0) entrees[i].V = ancien.Entrees[size_t(alignees[i])]->V;
    }
    for (const VolumesConnus& c : connus) {
        const qint64 i = PlaceDe(c, empreintes, entrees);
        if (i >= 0) entrees[size_t(i)].V = c.V;
    }
    for (const EntreeVolumes& e : entrees)
        avecVolumes = avecVolumes || e.V.has_value();
    if (!ancien.Present && !avecVolumes) return {};
    if (abandon && *abandon) return Echec(chemin, Systeme(ECANCELED));
    FichierSur f(chemin, 0644);
    f.Ecrit(OctetsVolumes(entrees));
    f.Termine();
    return f.Erreur();
}

// Closes a descriptor at the end of its scope.
struct Ferme {
    int fd;
    ~Ferme() {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<EntreeVolumes> EntreeA(int fd, qint64 i) {
    char o[kTailleEntreeVolumes];
    if (!LitTout(fd, o, sizeof o, kTailleEnteteVolumes + i * kTailleEntreeVolumes)) return {};
    return LitEntree(o);
}
} // namespace

QString CheminVolumes(const QString& dossier) {
    return dossier.endsWith('/') ? dossier + kFichierVolumes : dossier + '/' + kFichierVolumes;
}

quint64 EmpreinteDe(const HistoriqueConnexion& h) {
    return Hache(reinterpret_cast<const char*>(&h), sizeof h, kDepartEmpreinte);
}

void EcritEntree(char* o, const EntreeVolumes& e) {
    std::memset(o, 0, kTailleEntreeVolumes);
    qToLittleEndian<quint64>(e.Empreinte, o);
    qToLittleEndian<quint64>(e.V ? e.V->Recus : 0, o + 8);
    qToLittleEndian<quint64>(e.V ? e.V->Envoyes : 0, o + 16);
    o[24] = e.V ? 1 : 0;
    qToLittleEndian<quint32>(quint32(Hache(o, 28, kDepartControle)), o + 28);
}

std::optional<EntreeVolumes> LitEntree(const char* o) {
    if (qFromLittleEndian<quint32>(o + 28) != quint32(Hache(o, 28, kDepartControle)))
        return std::nullopt;
    if ((o[24] & ~1) != 0 || o[25] != 0 || o[26] != 0 || o[27] != 0) return std::nullopt;
    EntreeVolumes e;
    e.Empreinte = qFromLittleEndian<quint64>(o);
    const Volumes v{qFromLittleEndian<quint64>(o + 8), qFromLittleEndian<quint64>(o + 16)};
    if (o[24] == 1)
        e.V = v;
    else if (v != Volumes{})
        return std::nullopt; // a blank entry counts nothing
    return e;
}

void EcritEntete(char* o) {
    std::memcpy(o, kMagique, sizeof kMagique);
    qToLittleEndian<quint32>(kVersionVolumes, o + 8);
    qToLittleEndian<quint32>(quint32(kTailleEntreeVolumes), o + 12);
}

EnteteVolumes LitEntete(const char* o, qint64 n) {
    if (n < kTailleEnteteVolumes || std::memcmp(o, kMagique, sizeof kMagique) != 0)
        return EnteteVolumes::Abimee;
    const quint32 version = qFromLittleEndian<quint32>(o + 8);
    if (version > kVersionVolumes) return EnteteVolumes::Autre;
    if (version != kVersionVolumes || qFromLittleEndian<quint32>(o + 12) != kTailleEntreeVolumes)
        return EnteteVolumes::Abimee;
    return EnteteVolumes::Valide;
}

FichierVolumes LitFichierVolumes(const QString& chemin, qint64 tailleMax) {
    FichierVolumes r;
    const auto lus = LitFichierOrdinaire(chemin, tailleMax, r.Raison);
    r.Present = lus || !r.Raison.isEmpty();
    if (!lus) return r;
    const QByteArray& octets = *lus;
    r.Entete = LitEntete(octets.constData(), octets.size());
    if (r.Entete == EnteteVolumes::Autre) return r;
    const qint64 n =
        std::max<qint64>(0, octets.size() - kTailleEnteteVolumes) / kTailleEntreeVolumes;
    r.Entrees.reserve(size_t(n));
    for (qint64 i = 0; i < n; ++i)
        r.Entrees.push_back(
            LitEntree(octets.constData() + kTailleEnteteVolumes + i * kTailleEntreeVolumes));
    return r;
}

QByteArray OctetsVolumes(const std::vector<EntreeVolumes>& entrees) {
    QByteArray r(kTailleEnteteVolumes + qint64(entrees.size()) * kTailleEntreeVolumes,
                 Qt::Uninitialized);
    EcritEntete(r.data());
    for (size_t i = 0; i < entrees.size(); ++i)
        EcritEntree(r.data() + kTailleEnteteVolumes + qint64(i) * kTailleEntreeVolumes, entrees[i]);
    return r;
}

std::vector<qint64> AligneVolumes(const std::vector<quint64>& empreintes,
                                  const std::vector<qint64>& places,
                                  const std::vector<std::optional<EntreeVolumes>>& entrees) {
    struct Groupe {
        std::vector<qint64> indices; // increasing
        size_t prochain = 0;
    };
    std::unordered_map<quint64, Groupe> index; // made at the first record out of step
    bool indexe = false;
    std::vector<qint64> r(empreintes.size(), -1);
    qint64 suivante = 0; // the first entry not passed yet
    const qint64 n = qint64(entrees.size());
    for (size_t i = 0; i < empreintes.size(); ++i) {
        const qint64 p = i < places.size() ? places[i] : -1;
        if (p >= suivante && p < n && entrees[size_t(p)] &&
            entrees[size_t(p)]->Empreinte == empreintes[i]) {
            r[i] = p;
            suivante = p + 1;
            continue;
        }
        if (!indexe) {
            for (qint64 j = 0; j < n; ++j)
                if (entrees[size_t(j)]) index[entrees[size_t(j)]->Empreinte].indices.push_back(j);
            indexe = true;
        }
        const auto it = index.find(empreintes[i]);
        if (it == index.end()) continue;
        Groupe& g = it->second;
        while (g.prochain < g.indices.size() && g.indices[g.prochain] < suivante)
            ++g.prochain;
        if (g.prochain == g.indices.size()) continue;
        r[i] = g.indices[g.prochain++];
        suivante = r[i] + 1;
    }
    return r;
}

LecteurVolumes::LecteurVolumes(const QString& dossier) {
    QString raison;
    m_fd = OuvreFichierOrdinaire(CheminVolumes(dossier), O_RDONLY, raison);
    if (m_fd < 0) return;
    struct stat st;
    char entete[kTailleEnteteVolumes];
    if (::fstat(m_fd, &st) != 0 || !LitTout(m_fd, entete, sizeof entete, 0) ||
        LitEntete(entete, sizeof entete) != EnteteVolumes::Valide) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_entrees = (st.st_size - kTailleEnteteVolumes) / kTailleEntreeVolumes;
}

LecteurVolumes::~LecteurVolumes() {
    if (m_fd >= 0) ::close(m_fd);
}

void LecteurVolumes::Lit(qint64 premier, qint64 n,
                         std::vector<std::optional<EntreeVolumes>>& entrees) {
    entrees.assign(size_t(std::max<qint64>(0, n)), std::nullopt);
    const qint64 fin = std::min(premier + n, m_entrees);
    if (m_fd < 0 || premier < 0 || fin <= premier) return;
    m_tampon.resize(size_t((fin - premier) * kTailleEntreeVolumes));
    if (!LitTout(m_fd, m_tampon.data(), qint64(m_tampon.size()),
                 kTailleEnteteVolumes + premier * kTailleEntreeVolumes))
        return; // shortened meanwhile: blank
    for (qint64 i = 0; i < fin - premier; ++i)
        entrees[size_t(i)] = LitEntree(m_tampon.data() + i * kTailleEntreeVolumes);
}

std::optional<Volumes> LecteurVolumes::De(const HistoriqueConnexion& h,
                                          const std::optional<EntreeVolumes>& entree) {
    if (!entree || !entree->V || entree->Empreinte != EmpreinteDe(h)) return std::nullopt;
    return entree->V;
}

bool CompleteParLaFin(const QString& dossier, qint64 n, const std::vector<VolumesConnus>& connus,
                      QString& erreur) {
    erreur.clear();
    const QString chemin = CheminVolumes(dossier);
    const std::lock_guard verrou(Verrou());
    QString raison;
    const Ferme vol{OuvreFichierOrdinaire(chemin, O_RDWR, raison)};
    if (vol.fd < 0) {
        const bool absent = errno == ENOENT;
        if (!absent) erreur = Echec(chemin, raison);
        return !absent || connus.empty(); // without a side file, one is made whole
    }
    struct stat st;
    char entete[kTailleEnteteVolumes];
    if (::fstat(vol.fd, &st) != 0 || !LitTout(vol.fd, entete, sizeof entete, 0)) return false;
    const EnteteVolumes etat = LitEntete(entete, sizeof entete);
    if (etat == EnteteVolumes::Autre) erreur = Echec(chemin, kAutreVersion);
    if (etat != EnteteVolumes::Valide) return etat == EnteteVolumes::Autre;
    const qint64 m = (st.st_size - kTailleEnteteVolumes) / kTailleEntreeVolumes;
    if (m > n || n - m > kBloc) return false;

    // The records from that of the last entry on.
    const qint64 premier = std::max<qint64>(0, m - 1);
    const Ferme dat{OuvreFichierOrdinaire(CheminHistorique(dossier), O_RDONLY, raison)};
    std::vector<HistoriqueConnexion> fin(size_t(n - premier));
    if (dat.fd < 0 || !LitTout(dat.fd, reinterpret_cast<char*>(fin.data()),
                               qint64(fin.size()) * kTailleHistorique, premier * kTailleHistorique))
        return false;
    if (m > 0) {
        const std::optional<EntreeVolumes> e = EntreeA(vol.fd, m - 1);
        if (!e || e->Empreinte != EmpreinteDe(fin[0])) return false;
    }
    std::vector<EntreeVolumes> queue(size_t(n - m));
    for (qint64 i = m; i < n; ++i)
        queue[size_t(i - m)].Empreinte = EmpreinteDe(fin[size_t(i - premier)]);
    // Known volumes go to the entry of their record, when it stands at its number.
    std::vector<std::pair<qint64, EntreeVolumes>> corrigees;
    for (const VolumesConnus& c : connus) {
        const qint64 i = c.Numero - 1;
        if (i < 0 || i >= n) return false;
        if (i >= m) {
            if (queue[size_t(i - m)].Empreinte != c.Empreinte) return false;
            queue[size_t(i - m)].V = c.V;
            continue;
        }
        HistoriqueConnexion h;
        const std::optional<EntreeVolumes> e = EntreeA(vol.fd, i);
        if (!e || e->Empreinte != c.Empreinte ||
            !LitTout(dat.fd, reinterpret_cast<char*>(&h), sizeof h, i * kTailleHistorique) ||
            EmpreinteDe(h) != c.Empreinte)
            return false;
        corrigees.push_back({i, {c.Empreinte, c.V}});
    }

    const qint64 position = kTailleEnteteVolumes + m * kTailleEntreeVolumes;
    QByteArray octets(qint64(queue.size()) * kTailleEntreeVolumes, Qt::Uninitialized);
    for (size_t i = 0; i < queue.size(); ++i)
        EcritEntree(octets.data() + qint64(i) * kTailleEntreeVolumes, queue[i]);
    bool ok = EcritTout(vol.fd, octets.constData(), octets.size(), position);
    for (const auto& [i, e] : corrigees) {
        char o[kTailleEntreeVolumes];
        EcritEntree(o, e);
        ok = ok && EcritTout(vol.fd, o, sizeof o, kTailleEnteteVolumes + i * kTailleEntreeVolumes);
    }
    const qint64 taille = kTailleEnteteVolumes + n * kTailleEntreeVolumes;
    ok = ok && (st.st_size == taille || ::ftruncate(vol.fd, taille) == 0) &&
         ::fdatasync(vol.fd) == 0;
    if (!ok) {
        erreur = Echec(chemin, Systeme(errno));
        (void)::ftruncate(vol.fd, position); // no half entry
    }
    return true;
}

QString AjouteVolumes(const QString& dossier, qint64 numero, const HistoriqueConnexion& h,
                      const std::optional<Volumes>& v, const std::vector<VolumesConnus>& connus) {
    std::vector<VolumesConnus> tous = connus;
    if (v) tous.push_back({numero, EmpreinteDe(h), *v});
    QString erreur;
    if (CompleteParLaFin(dossier, numero, tous, erreur)) return erreur;
    return RefaitVolumes(dossier, tous);
}

QString RefaitVolumes(const QString& dossier, const std::vector<VolumesConnus>& connus,
                      const std::atomic<bool>* abandon) {
    std::vector<quint64> empreintes;
    QString raison;
    if (!EmpreintesHistorique(dossier, empreintes, raison, abandon))
        return Echec(CheminVolumes(dossier), raison);
    std::vector<qint64> places(empreintes.size());
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = qint64(i);
    return Reecrit(dossier, empreintes, places, connus, abandon);
}

QString RetireVolumes(const QString& dossier, const std::vector<quint64>& avant,
                      const std::vector<qint64>& retires) {
    std::vector<quint64> empreintes;
    std::vector<qint64> places;
    empreintes.reserve(avant.size());
    places.reserve(avant.size());
    size_t r = 0;
    for (size_t i = 0; i < avant.size(); ++i) {
        if (r < retires.size() && retires[r] == qint64(i) + 1) {
            ++r;
            continue;
        }
        empreintes.push_back(avant[i]);
        places.push_back(qint64(i));
    }
    return Reecrit(dossier, empreintes, places, {});
}
