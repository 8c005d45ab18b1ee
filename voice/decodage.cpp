/*
 * Decodes a sound from memory or from an ordinary file with libsndfile into 16-bit interleaved
 * samples, keeping at most two channels and kDureeMaxSecondes seconds. The memory path gives
 * libsndfile callbacks over a Lecture cursor. Both paths end in Decode, which reads in blocks and
 * closes the handle.
 */
#include "voice/decodage.h"

#include "base/fichiers.h"

#include <QFile>
#include <cstring>
#include <fcntl.h>
#include <sndfile.h>
#include <vector>

qint64 Pcm::DureeUs() const {
    if (frequence <= 0 || canaux <= 0) return 0;
    // A frame is 2 × channels bytes: 176400 bytes of stereo at 44100 Hz are 44100 frames, 1000000
    // µs.
    const qint64 trames = echantillons.size() / (2 * canaux);
    return trames * 1000000 / frequence;
}

namespace {

// libsndfile reads the clip's bytes through these.
struct Lecture {
    const QByteArray* donnees;
    sf_count_t position = 0;
};

sf_count_t Taille(void* u) {
    return static_cast<Lecture*>(u)->donnees->size();
}

sf_count_t Cherche(sf_count_t decalage, int depuis, void* u) {
    auto* l = static_cast<Lecture*>(u);
    sf_count_t p = decalage;
    if (depuis == SEEK_CUR)
        p += l->position;
    else if (depuis == SEEK_END)
        p += l->donnees->size();
    // A seek before the start or past the end returns -1 and leaves the cursor unchanged.
    if (p < 0 || p > l->donnees->size()) return -1;
    return l->position = p;
}

sf_count_t Lit(void* dest, sf_count_t n, void* u) {
    auto* l = static_cast<Lecture*>(u);
    // At the end of the data this returns 0, which libsndfile reads as end of file.
    const sf_count_t n2 = std::min(n, sf_count_t(l->donnees->size()) - l->position);
    if (n2 <= 0) return 0;
    std::memcpy(dest, l->donnees->constData() + l->position, size_t(n2));
    l->position += n2;
    return n2;
}

sf_count_t Ecrit(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t Position(void* u) {
    return static_cast<Lecture*>(u)->position;
}

std::optional<Pcm> Decode(SNDFILE* f, const SF_INFO& info) {
    if (!f) return std::nullopt;
    std::optional<Pcm> resultat;
    // No channel or a frequency above 384000 gives no result, but the handle is still closed
    // below.
    if (info.channels > 0 && info.samplerate > 0 && info.samplerate <= 384000) {
        // The cap counts frames: 44100 Hz × 300 s = 13230000 frames.
        const sf_count_t max = sf_count_t(info.samplerate) * kDureeMaxSecondes;
        const int gardes = std::min(info.channels, 2);
        std::vector<short> bloc(size_t(4096) * info.channels);
        Pcm pcm{{}, info.samplerate, gardes};
        sf_count_t total = 0;
        while (total < max) {
            const sf_count_t n = sf_readf_short(f, bloc.data(), 4096);
            if (n <= 0) break;
            const sf_count_t pris = std::min(n, max - total);
            if (info.channels == gardes) {
                pcm.echantillons.append(reinterpret_cast<const char*>(bloc.data()),
                                        qsizetype(pris * gardes * sizeof(short)));
            } else {
                // With more than two channels, each frame is copied one at a time, keeping only
                // its first two samples.
                for (sf_count_t i = 0; i < pris; ++i)
                    pcm.echantillons.append(
                        reinterpret_cast<const char*>(&bloc[size_t(i * info.channels)]),
                        qsizetype(gardes * sizeof(short)));
            }
            total += pris;
        }
        if (total > 0) resultat = std::move(pcm);
    }
    sf_close(f);
    return resultat;
}

} // namespace

std::optional<Pcm> DecodeMemoire(const QByteArray& donnees) {
    SF_VIRTUAL_IO io{Taille, Cherche, Lit, Ecrit, Position};
    Lecture l{&donnees};
    SF_INFO info{};
    return Decode(sf_open_virtual(&io, SFM_READ, &info, &l), info);
}

std::optional<Pcm> DecodeFichier(const QString& chemin) {
    // A FIFO, a device or a folder under a sound's name is no sound: never waited on.
    QString raison;
    const int fd = OuvreFichierOrdinaire(chemin, O_RDONLY, raison);
    if (fd < 0) return std::nullopt;
    SF_INFO info{};
    // SF_TRUE gives the descriptor to libsndfile, so sf_close in Decode closes it.
    return Decode(sf_open_fd(fd, SFM_READ, &info, SF_TRUE), info);
}
