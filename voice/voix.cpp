#include "voice/voix.h"

#include "settings/cles.h"
#include "settings/magasin.h"
#include "voice/annonces.h"
#include "voice/dit_chiffre.h"

namespace {

const QString kPeriodique = QStringLiteral("periodique");

void DitSonConnexion(const Magasin& m, FileSons& sons, const QString& cleIndex,
                     const QString& defautIndex, const QString& clePerso) {
    bool ok = false;
    const int option = m.Lit(Cle::Sons, Cle::OptSon, "0").trimmed().toInt(&ok);
    if (!ok) return;
    if (option == 0) {
        const int i = m.Lit(Cle::Sons, cleIndex, defautIndex).trimmed().toInt(&ok);
        const QStringList& liste = ListeSonsConnexion();
        // An index outside the list names no clip: its entry is dropped by the queue.
        sons.DitSon(ok && i >= 0 && i < liste.size() ? liste[i] : QString(), true);
    } else if (option == 1) {
        sons.DitSon(m.Lit(Cle::Sons, clePerso), false);
    }
}

} // namespace

const QStringList& ListeSonsConnexion() {
    static const QStringList liste{"CONNECTION_ETABLIE", "CONNECTION_TERMINEE"};
    return liste;
}

void DitSonDeb(const Magasin& magasin, FileSons& sons) {
    DitSonConnexion(magasin, sons, Cle::SonDebut, "0", Cle::SonDebutPerso);
}

void DitSonFin(const Magasin& magasin, FileSons& sons) {
    DitSonConnexion(magasin, sons, Cle::SonFin, "1", Cle::SonFinPerso);
}

void Dit_Chiffre(FileSons& sons, const QString& ChaineChiffre, const QString& Genre) {
    sons.DitClips(Dit_Chiffre(ChaineChiffre, Genre));
}

void AnnonceDureePrix(bool Periodique, const EtatConnexion& etat, const QString& Unite,
                      FileSons& sons) {
    if (Periodique && sons.EnAttente(kPeriodique)) return;
    sons.DitClips(ClipsDureePrix(Periodique, etat.DureeConnexion, etat.PrixConnexion, Unite),
                  Periodique ? kPeriodique : QString());
}
