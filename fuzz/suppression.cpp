// The deletion over any history and any listed rows, against a model of its promise:
// the records not listed are kept byte for byte and in order, each chosen row takes the
// first record of its date and start not taken yet, and nothing else changes.
#include "history/suppression.h"
#include "commun.h"
#include "history/historique.h"

#include <map>

namespace {
QString Champ(const char* brut, int largeur) {
    return SansEspaces(DeCp1252(brut, largeur));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    Entree e(d, n);
    const int nbLignes = int(e.Nombre(1) % 16);
    const QByteArray fichier = e.Octets(e.Nombre(2) % 4096);
    const qint64 records = fichier.size() / kTailleHistorique;

    // Rows copied from records (with spaces around) or made of any text.
    std::vector<LigneASupprimer> lignes;
    for (int i = 0; i < nbLignes && e.Taille() > 0; ++i) {
        const uint32_t choix = e.Nombre(2);
        LigneASupprimer l;
        l.Choisie = choix & 1;
        if (records > 0 && (choix & 2)) {
            const char* brut = fichier.constData() + (choix >> 2) % records * kTailleHistorique;
            l.Date = ' ' + DeCp1252(brut, 32);
            l.Debut = DeCp1252(brut + 32, 10) + ' ';
        } else {
            l.Date = QString::fromLatin1(e.Octets(e.Nombre(1) % 40));
            l.Debut = QString::fromUtf8(e.Octets(e.Nombre(1) % 12));
        }
        lignes.push_back(l);
    }
    Pose(CheminHistorique(Dossier()), fichier);
    const Suppression s = SupprimeHistorique(Dossier(), lignes);
    VERIFIE(s.Ok);

    // The model: per (date, start), the rows still waiting, in list order.
    std::map<std::pair<QString, QString>, std::vector<size_t>> attente;
    for (size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i].Choisie)
            attente[{SansEspaces(lignes[i].Date), SansEspaces(lignes[i].Debut)}].push_back(i);
    std::vector<bool> retirees(lignes.size(), false);
    QByteArray attendu;
    for (qint64 r = 0; r < records; ++r) {
        const char* brut = fichier.constData() + r * kTailleHistorique;
        auto it = attente.find({Champ(brut, 32), Champ(brut + 32, 10)});
        if (it == attente.end() || it->second.empty()) {
            attendu.append(brut, kTailleHistorique);
            continue;
        }
        retirees[it->second.front()] = true;
        it->second.erase(it->second.begin());
    }
    VERIFIE(s.Retirees == retirees);
    const QByteArray apres = Lit(CheminHistorique(Dossier()));
    // Nothing deleted: the file, stray bytes included, is left as it was.
    VERIFIE(apres == (s.Supprimes == 0 ? fichier : attendu));
    VERIFIE(s.Supprimes + s.Gardes == records);
    return 0;
}
