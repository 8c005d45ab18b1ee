/*
 * Turns the settings and the connection state into clips queued on a FileSons: the connection
 * sounds chosen by OptSonAlb, numbers, and the duration-and-price announcement with its optional
 * volume and follow-on clips. Periodic announcements carry the kPeriodique tag, so the next one
 * can check whether the previous one is still waiting.
 */
#include "voice/voix.h"

#include "settings/reglages.h"
#include "voice/annonces.h"
#include "voice/dit_chiffre.h"

namespace {

const QString kPeriodique = QStringLiteral("periodique");

// i: 0 at the start, 1 at the end.
void DitSonConnexion(const Reglages& r, FileSons& sons, int i) {
    // OptSonAlb 0 picks a program clip from the list and 1 the user's file. Any other value queues
    // nothing.
    if (r.OptSonAlb == 0) {
        const QStringList& liste = ListeSonsConnexion();
        const int n = r.ListSounds[i];
        // A list with nothing selected names no clip: its entry is dropped by the queue.
        sons.DitSon(n >= 0 && n < liste.size() ? liste[n] : QString(), true);
    } else if (r.OptSonAlb == 1) {
        sons.DitSon(r.FileSound[i], false);
    }
}

} // namespace

const QStringList& ListeSonsConnexion() {
    static const QStringList liste{"CONNECTION_ETABLIE", "CONNECTION_TERMINEE"};
    return liste;
}

void DitSonDeb(const Reglages& r, FileSons& sons) {
    DitSonConnexion(r, sons, 0);
}

void DitSonFin(const Reglages& r, FileSons& sons) {
    DitSonConnexion(r, sons, 1);
}

void Dit_Chiffre(FileSons& sons, const QString& ChaineChiffre, const QString& Genre) {
    sons.DitClips(Dit_Chiffre(ChaineChiffre, Genre));
}

void AnnonceDureePrix(bool Periodique, const EtatConnexion& etat, const QString& Unite,
                      FileSons& sons, bool DitVolume, const QStringList& suite) {
    // Only periodic announcements check the tag; other announcements are always queued.
    if (Periodique && sons.EnAttente(kPeriodique)) return;
    const Langue langue = LangueActive();
    QStringList clips =
        ClipsDureePrix(Periodique, etat.DureeConnexion, etat.PrixConnexion(), Unite, langue);
    if (DitVolume && etat.VolumeConnexion)
        clips += ClipsVolume(etat.VolumeConnexion->Total(), langue);
    clips += suite;
    sons.DitClips(clips, Periodique ? kPeriodique : QString());
}
