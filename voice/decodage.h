// WAV decoding with libsndfile: every variant (8/16/24/32-bit, float, mono, ADPCM...) to
// 16-bit interleaved samples.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct Pcm {
    QByteArray echantillons; // 16-bit signed, native order, interleaved
    int frequence = 0;       // frames per second
    int canaux = 0;          // 1 or 2 (more are cut down to the first two)

    qint64 DureeUs() const;
};

// Longer sounds are cut at this length: the queue waits for each sound to end.
constexpr int kDureeMaxSecondes = 300;

// Empty when the data is not a sound libsndfile can read, or holds no sample.
std::optional<Pcm> DecodeMemoire(const QByteArray& donnees);
std::optional<Pcm> DecodeFichier(const QString& chemin);
