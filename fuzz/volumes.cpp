// The side file of volumes beside any history: the listing believes only an entry that is its
// record's, and the next write (an append, a deletion, or a rewrite alone) leaves the history
// as it should and a side file in step whose volumes all come from the old one or from the
// new record; a deletion from a side file in step takes out exactly the deleted record's entry.
#include "history/volumes.h"
#include "commun.h"
#include "history/historique.h"
#include "history/suppression.h"
#include "history/table_connexions.h"

#include <map>

namespace {
HistoriqueConnexion Enregistrement(const QByteArray& fichier, qint64 i) {
    HistoriqueConnexion h;
    std::memcpy(&h, fichier.constData() + i * kTailleHistorique, sizeof h);
    return h;
}

// The side file's entries, when its header reads.
std::vector<std::optional<EntreeVolumes>> Entrees(const QByteArray& vol) {
    std::vector<std::optional<EntreeVolumes>> r;
    if (LitEntete(vol.constData(), vol.size()) != EnteteVolumes::Valide) return r;
    for (qint64 i = kTailleEnteteVolumes; i + kTailleEntreeVolumes <= vol.size();
         i += kTailleEntreeVolumes)
        r.push_back(LitEntree(vol.constData() + i));
    return r;
}

QString Champ(const QByteArray& fichier, qint64 i, int debut, int largeur) {
    return SansEspaces(DeCp1252(fichier.constData() + i * kTailleHistorique + debut, largeur));
}

// Whether every record of `dat` has its entry, in order.
bool EnPhase(const QByteArray& dat, const QByteArray& vol) {
    const auto entrees = Entrees(vol);
    if (LitEntete(vol.constData(), vol.size()) != EnteteVolumes::Valide ||
        qint64(entrees.size()) != dat.size() / kTailleHistorique)
        return false;
    for (size_t i = 0; i < entrees.size(); ++i)
        if (!entrees[i] || entrees[i]->Empreinte != EmpreinteDe(Enregistrement(dat, qint64(i))))
            return false;
    return true;
}

void VerifieListe(const QByteArray& dat, const QByteArray& vol) {
    const TableConnexions t =
        ListeConnexions(Dossier(), QDate(1, 1, 1), QDate(9999, 12, 31), HistoriqueAbsent::Laisse);
    VERIFIE(t.VolumesLignes.empty() || t.VolumesLignes.size() == t.Lignes.size());
    const auto entrees = Entrees(vol);
    Volumes total;
    for (qsizetype i = 0; i < t.Taille(); ++i) {
        const std::optional<Volumes> v = t.VolumesDe(i);
        if (!v) continue;
        const qint64 n = t.Ligne(i).Numero;
        VERIFIE(n >= 1 && size_t(n) <= entrees.size() && entrees[size_t(n - 1)]);
        VERIFIE(entrees[size_t(n - 1)]->Empreinte == EmpreinteDe(Enregistrement(dat, n - 1)));
        VERIFIE(entrees[size_t(n - 1)]->V == v);
        total += *v;
    }
    VERIFIE(t.TotalVolumes == total);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    Entree e(d, n);
    const uint32_t mode = e.Nombre(1);
    const QByteArray dat = e.Octets(e.Nombre(2) % 2048);
    const QByteArray vol = e.Reste();
    const QString cheminVol = CheminVolumes(Dossier());
    Pose(CheminHistorique(Dossier()), dat);
    if (mode & 1)
        Pose(cheminVol, vol);
    else
        QFile::remove(cheminVol);
    const QByteArray volAvant = mode & 1 ? vol : QByteArray();
    VerifieListe(dat, volAvant);

    // Every fingerprint the old side file vouches for, with its volumes.
    std::multimap<quint64, std::optional<Volumes>> anciennes;
    if ((mode & 1) && LitEntete(vol.constData(), vol.size()) != EnteteVolumes::Autre)
        for (qint64 i = kTailleEnteteVolumes; i + kTailleEntreeVolumes <= vol.size();
             i += kTailleEntreeVolumes)
            if (const auto x = LitEntree(vol.constData() + i))
                anciennes.insert({x->Empreinte, x->V});

    const qint64 records = dat.size() / kTailleHistorique;
    QByteArray attendu = dat; // a rewrite alone leaves the history as it is
    std::optional<HistoriqueConnexion> nouveau;
    const std::optional<Volumes> v =
        mode & 4 ? std::optional(Volumes{mode, quint64(n)}) : std::nullopt;
    QString erreur;
    if (mode & 2) {
        nouveau = HistoriqueDe(QDateTime(QDate(2000, 2, 15), QTime(9, 0)), 60, MontantDe(1.0));
        Historique h(Dossier());
        VERIFIE(h.Ecris(*nouveau, v));
        erreur = h.ErreurVolumes();
        attendu = dat.left(records * kTailleHistorique); // stray bytes are written over
        attendu.append(reinterpret_cast<const char*>(&*nouveau), sizeof *nouveau);
    } else if ((mode & 8) && records > 0) {
        // The row of record k deletes the first record of its date and start.
        const qint64 k = (mode >> 4) % records;
        const QString date = Champ(dat, k, 0, 32), debut = Champ(dat, k, 32, 10);
        const Suppression s = SupprimeHistorique(Dossier(), {{date, debut, true}});
        VERIFIE(s.Ok && s.Supprimes == 1);
        erreur = s.ErreurVolumes;
        qint64 r = 0;
        while (Champ(dat, r, 0, 32) != date || Champ(dat, r, 32, 10) != debut)
            ++r;
        attendu = dat.left(r * kTailleHistorique) +
                  dat.mid((r + 1) * kTailleHistorique, (records - r - 1) * kTailleHistorique);
        if ((mode & 1) && EnPhase(dat, vol)) {
            std::vector<EntreeVolumes> gardees;
            const auto entrees = Entrees(vol);
            for (qint64 i = 0; i < records; ++i)
                if (i != r) gardees.push_back(*entrees[size_t(i)]);
            VERIFIE(Lit(cheminVol) == OctetsVolumes(gardees));
        }
    } else {
        erreur = RefaitVolumes(Dossier());
    }
    VERIFIE(Lit(CheminHistorique(Dossier())) == attendu);
    const QByteArray volApres = Lit(cheminVol);
    const bool autre = (mode & 1) && LitEntete(vol.constData(), vol.size()) == EnteteVolumes::Autre;
    VERIFIE(autre == !erreur.isEmpty());
    VerifieListe(attendu, volApres);
    if (autre || volApres == volAvant) {
        VERIFIE(volApres == volAvant);
        return 0;
    }

    // Rewritten or appended to: in step, each volume vouched for.
    const auto entrees = Entrees(volApres);
    const qint64 total = attendu.size() / kTailleHistorique;
    VERIFIE(qint64(entrees.size()) == total);
    for (qint64 i = 0; i < total; ++i) {
        const auto& x = entrees[size_t(i)];
        const HistoriqueConnexion h = Enregistrement(attendu, i);
        if (!x) {
            VERIFIE(volAvant.size() >= kTailleEnteteVolumes + (i + 1) * kTailleEntreeVolumes);
            continue; // an entry that did not read, left as it was by an append
        }
        if (x->Empreinte != EmpreinteDe(h)) {
            VERIFIE(volAvant.mid(kTailleEnteteVolumes + i * kTailleEntreeVolumes,
                                 kTailleEntreeVolumes) ==
                    volApres.mid(kTailleEnteteVolumes + i * kTailleEntreeVolumes,
                                 kTailleEntreeVolumes));
            continue; // an out-of-step entry kept by an append, read blank
        }
        if (!x->V) continue;
        if (nouveau && i == total - 1) {
            VERIFIE(x->V == v);
            continue;
        }
        bool vouch = false;
        const auto [de, a] = anciennes.equal_range(x->Empreinte);
        for (auto it = de; it != a; ++it)
            vouch = vouch || it->second == x->V;
        VERIFIE(vouch);
    }
    return 0;
}
