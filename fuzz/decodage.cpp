// The sound decoder over any bytes.
#include "voice/decodage.h"
#include "commun.h"

// A run ends quietly when the decoder rejects the bytes; a decoded sound must have one or two
// channels, a rate above zero up to 384000, and a nonempty buffer whose size is a multiple of
// twice its channels.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) {
    const QByteArray donnees(reinterpret_cast<const char*>(d), qsizetype(n));
    const std::optional<Pcm> pcm = DecodeMemoire(donnees);
    if (!pcm) return 0;
    VERIFIE(pcm->canaux == 1 || pcm->canaux == 2);
    VERIFIE(pcm->frequence > 0 && pcm->frequence <= 384000);
    VERIFIE(!pcm->echantillons.isEmpty() && pcm->echantillons.size() % (2 * pcm->canaux) == 0);
    // Its length may pass kDureeMaxSecondes by one second at most.
    VERIFIE(pcm->DureeUs() <= qint64(kDureeMaxSecondes) * 1000000 + 1000000);
    return 0;
}
