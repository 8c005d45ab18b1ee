#include "history/suppression.h"

#include "base/fichier_sur.h"
#include "base/fichiers.h"
#include "history/historique.h"
#include "history/volumes.h"

#include <QCoreApplication>
#include <QFile>
#include <fcntl.h>
#include <string>
#include <string_view>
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

// Writes the records of `source` but those of `retires` (numbers from 1, increasing) to
// `copie`, and the fingerprints of all of them to `empreintes` when it is given. False when
// the history could not be read or the copy written.
bool Copie(QFile& source, qint64 n, const std::vector<qint64>& retires, FichierSur& copie,
           std::vector<quint64>* empreintes) {
    std::vector<char> tampon(size_t(std::min(kBloc, n) * kTailleHistorique));
    size_t suivant = 0; // next entry of `retires`
    for (qint64 debut = 0; debut < n; debut += kBloc) {
        const qint64 nb = std::min(kBloc, n - debut);
        if (!source.seek(debut * kTailleHistorique) ||
            source.read(tampon.data(), nb * kTailleHistorique) != nb * kTailleHistorique)
            return false;
        for (qint64 j = 0; empreintes && j < nb; ++j)
            empreintes->push_back(EmpreinteDe(*reinterpret_cast<const HistoriqueConnexion*>(
                tampon.data() + j * kTailleHistorique)));
        // Copies the runs of kept records between the deleted ones.
        qint64 garde = 0;
        for (qint64 j = 0; j <= nb; ++j) {
            const bool retire =
                j < nb && suivant < retires.size() && retires[suivant] == debut + j + 1;
            if (j < nb && !retire) continue;
            if (j > garde && !copie.Ecrit(tampon.data() + garde * kTailleHistorique,
                                          (j - garde) * kTailleHistorique))
                return false;
            if (retire) ++suivant;
            garde = j + 1;
        }
    }
    return true;
}

// Writes the copy to "Horavox.tmp" and puts it in the history's place, then the side file
// of volumes without the deleted records' entries. The history goes first: stopped between
// the two, the side file still holds every entry and the next write puts them back in step.
// Returns the French reason of a failure of the history, empty on success; on failure the
// copy is removed. `erreurVolumes` gets that of the side file.
QString Remplace(QFile& source, qint64 n, const std::vector<qint64>& retires,
                 const QString& dossier, QString& erreurVolumes) {
    const QString vol = CheminVolumes(dossier);
    const bool volumes = QFile::exists(vol) || ExisteSansEtreOrdinaire(vol);
    std::vector<quint64> empreintes;
    FichierSur copie(CheminHistorique(dossier), 0644, FichierSur::Temporaire::Fixe,
                     kFichierTemporaire);
    if (!Copie(source, n, retires, copie, volumes ? &empreintes : nullptr) && copie.Ok())
        return QCoreApplication::translate("Historique",
                                           "Impossible de lire l'historique « %1 » : %2. "
                                           "L'historique n'a pas été modifié.")
            .arg(source.fileName(), source.errorString());
    if (!copie.Termine())
        return QCoreApplication::translate("Historique", "%1 L'historique n'a pas été modifié.")
            .arg(copie.Erreur());
    if (volumes) erreurVolumes = RetireVolumes(dossier, empreintes, retires);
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
        r.Erreur = QCoreApplication::translate(
                       "Historique", "Impossible de lire l'historique : %1. Rien n'a été supprimé.")
                       .arg(fd < 0 ? raison : f.errorString());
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
            r.Erreur = QCoreApplication::translate("Historique",
                                                   "Impossible de lire l'historique « %1 » : %2. "
                                                   "Rien n'a été supprimé.")
                           .arg(f.fileName(), f.errorString());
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
    const QString erreur = Remplace(f, n, retires, dossier, r.ErreurVolumes);
    if (!erreur.isEmpty()) {
        r = Suppression{};
        r.Ok = false;
        r.Erreur = erreur;
        r.Retirees.assign(lignes.size(), false);
    }
    return r;
}
