#include "history/suppression.h"

#include "base/fichiers.h"
#include "history/historique.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {
constexpr qint64 kBloc = 8192; // records read at once

struct Hachage {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
};

// The rows that may still be deleted, by (date, start) in file bytes, in list order.
struct Candidates {
    std::vector<int> lignes;
    size_t prochaine = 0;
};
using Index = std::unordered_map<std::string, Candidates, Hachage, std::equal_to<>>;

std::string_view SansBlancs(const char* champ, size_t largeur) {
    return SansEspaces(std::string_view(champ, largeur));
}

// Date and start joined by a byte no field holds after trimming ('\0').
std::string Cle(std::string_view date, std::string_view debut) {
    std::string c;
    c.reserve(date.size() + debut.size() + 1);
    c.append(date).push_back('\0');
    c.append(debut);
    return c;
}

Index FaitIndex(const std::vector<LigneASupprimer>& lignes) {
    Index index;
    for (size_t i = 0; i < lignes.size(); ++i) {
        if (!lignes[i].Choisie) continue;
        const QString date = SansEspaces(lignes[i].Date);
        const QString debut = SansEspaces(lignes[i].Debut);
        const QByteArray d = VersCp1252(date), h = VersCp1252(debut);
        // A text the code page cannot hold matches no record.
        if (DeCp1252(d.constData(), d.size()) != date || DeCp1252(h.constData(), h.size()) != debut)
            continue;
        index[Cle({d.constData(), size_t(d.size())}, {h.constData(), size_t(h.size())})]
            .lignes.push_back(int(i));
    }
    return index;
}

QString Systeme(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

bool EcritTout(int fd, const char* octets, size_t n) {
    while (n > 0) {
        const ssize_t e = ::write(fd, octets, n);
        if (e < 0 && errno == EINTR) continue;
        if (e <= 0) {
            if (e == 0) errno = EIO;
            return false;
        }
        octets += e;
        n -= size_t(e);
    }
    return true;
}

// Writes the records of `source` but those of `retires` (numbers from 1, increasing) to
// `fd`. Returns 0 or the errno of the failure.
int Copie(QFile& source, qint64 n, const std::vector<qint64>& retires, int fd) {
    std::vector<char> tampon(size_t(std::min(kBloc, n) * kTailleHistorique));
    size_t suivant = 0; // next entry of `retires`
    for (qint64 debut = 0; debut < n; debut += kBloc) {
        const qint64 nb = std::min(kBloc, n - debut);
        if (!source.seek(debut * kTailleHistorique) ||
            source.read(tampon.data(), nb * kTailleHistorique) != nb * kTailleHistorique)
            return EIO;
        // Copies the runs of kept records between the deleted ones.
        qint64 garde = 0;
        for (qint64 j = 0; j <= nb; ++j) {
            const bool retire =
                j < nb && suivant < retires.size() && retires[suivant] == debut + j + 1;
            if (j < nb && !retire) continue;
            if (j > garde && !EcritTout(fd, tampon.data() + garde * kTailleHistorique,
                                        size_t((j - garde) * kTailleHistorique)))
                return errno;
            if (retire) ++suivant;
            garde = j + 1;
        }
    }
    return 0;
}

// Writes the copy, flushes it and renames it over the history. Returns the French
// reason of a failure, empty on success; on failure the copy is removed.
QString Remplace(QFile& source, qint64 n, const std::vector<qint64>& retires,
                 const QString& dossier) {
    const QString dat = CheminHistorique(dossier);
    const QString tmp = dat.left(dat.size() - kFichierHistorique.size()) + kFichierTemporaire;
    const QByteArray ctmp = QFile::encodeName(tmp), cdat = QFile::encodeName(dat);
    struct stat st;
    const mode_t mode = ::fstat(source.handle(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    const int fd = ::open(ctmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return "Impossible de créer la copie « " + tmp + " » : " + Systeme(errno) +
               ". L'historique n'a pas été modifié.";
    int err = Copie(source, n, retires, fd);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(ctmp.constData(), cdat.constData()) != 0) {
        const int e = errno;
        ::unlink(ctmp.constData());
        return "Impossible de remplacer « " + dat + " » par sa copie : " + Systeme(e) +
               ". L'historique n'a pas été modifié.";
    }
    if (err != 0) {
        ::unlink(ctmp.constData());
        return "Impossible d'écrire la copie « " + tmp + " » : " + Systeme(err) +
               ". L'historique n'a pas été modifié.";
    }
    // The rename itself reaches the disk with the folder.
    const int rep = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY);
    if (rep >= 0) {
        ::fsync(rep);
        ::close(rep);
    }
    return {};
}
} // namespace

Suppression SupprimeHistorique(const QString& dossier, const std::vector<LigneASupprimer>& lignes) {
    Suppression r;
    r.Retirees.assign(lignes.size(), false);
    QFile f(CheminHistorique(dossier));
    if (!f.exists() && !ExisteSansEtreOrdinaire(f.fileName())) return r;
    QString raison;
    const int fd = OuvreFichierOrdinaire(f.fileName(), O_RDONLY, raison);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        r.Ok = false;
        r.Erreur = "Impossible de lire l'historique : " + (fd < 0 ? raison : f.errorString()) +
                   ". Rien n'a été supprimé.";
        return r;
    }
    Index index = FaitIndex(lignes);
    const qint64 n = f.size() / kTailleHistorique;
    std::vector<qint64> retires;
    std::vector<HistoriqueConnexion> bloc;
    std::string cle;
    for (qint64 debut = 0; debut < n && !index.empty(); debut += kBloc) {
        bloc.resize(size_t(std::min(kBloc, n - debut)));
        const qint64 octets = qint64(bloc.size()) * kTailleHistorique;
        if (!f.seek(debut * kTailleHistorique) ||
            f.read(reinterpret_cast<char*>(bloc.data()), octets) != octets) {
            r.Ok = false;
            r.Erreur = "Impossible de lire l'historique « " + f.fileName() +
                       " » : " + f.errorString() + ". Rien n'a été supprimé.";
            r.Retirees.assign(lignes.size(), false);
            return r;
        }
        for (size_t j = 0; j < bloc.size(); ++j) {
            const HistoriqueConnexion& h = bloc[j];
            cle.assign(SansBlancs(h.DateConnexion, sizeof h.DateConnexion));
            cle.push_back('\0');
            cle.append(SansBlancs(h.HeureDebut, sizeof h.HeureDebut));
            const auto it = index.find(std::string_view(cle));
            if (it == index.end()) continue;
            Candidates& c = it->second;
            r.Retirees[size_t(c.lignes[c.prochaine])] = true;
            retires.push_back(debut + qint64(j) + 1);
            if (++c.prochaine == c.lignes.size()) index.erase(it);
        }
    }
    r.Supprimes = qint64(retires.size());
    r.Gardes = n - r.Supprimes;
    if (retires.empty()) return r;
    const QString erreur = Remplace(f, n, retires, dossier);
    if (!erreur.isEmpty()) {
        r = Suppression{};
        r.Ok = false;
        r.Erreur = erreur;
        r.Retirees.assign(lignes.size(), false);
    }
    return r;
}
