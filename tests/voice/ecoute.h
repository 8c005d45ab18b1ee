// Real sound for the tests and the benchmark: a private sound server with a null sink, a
// recording of what it plays, and the clips found again in that recording.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

class AudioOutput;
class FileSons;

// The sound servers users have: PulseAudio itself, or PipeWire with its PulseAudio server
// (pipewire-pulse) and its session manager (wireplumber), on a bus of their own.
enum class GenreServeur { PulseAudio, PipeWire };

class ServeurSon {
  public:
    // Points this process at a fresh, empty runtime folder: no sound server yet.
    ServeurSon();
    ~ServeurSon();
    // Starts a server of that kind there, its null sink "nul" the default output. Empty on
    // success, else what it waited for in vain.
    QString Demarre(GenreServeur genre = GenreServeur::PulseAudio);
    // Kills the server at once, as a crash would, and the recording with it. Demarre and
    // Enregistre start them again.
    void Tue();
    // Records the null sink into `fichier` until ArreteEnregistrement.
    bool Enregistre(const QString& fichier);
    // Waits until the recording holds `ms` milliseconds more than now: whatever the server
    // played before the call has then reached the file. False if it stops growing.
    bool AttendsEnregistre(int ms);
    void ArreteEnregistrement();

  private:
    QString DemarrePulseAudio();
    QString DemarrePipeWire();

    QTemporaryDir m_dossier;
    QString m_chemin;
    QString m_enregistrement;
    GenreServeur m_genre = GenreServeur::PulseAudio;
    QProcess m_pulse, m_parec, m_pacat;
    QProcess m_bus, m_pipewire, m_wireplumber, m_pipewirePulse;
};

// Runs the event loop until the queue is idle and the output silent, at most `maxMs`.
bool AttendsLeSilence(FileSons& sons, AudioOutput& sortie, int maxMs);

struct MotEntendu {
    QString clip;
    double debutMs = 0;
    double finMs = 0;
    double ressemblance = 0; // correlation of the waveforms, 1 for a perfect copy
};

// Each clip found in the recording, in order, each after the one before; the first one
// anywhere, or within 1.5 s after `depuisMs` when given. A clip that cannot be found has a
// resemblance near 0.
std::vector<MotEntendu> RetrouveClips(const QString& enregistrement, const QStringList& clips,
                                      double depuisMs = -1);

// A 16-bit WAV file of `echantillons` (interleaved, native order).
bool EcritWav(const QString& fichier, const QByteArray& echantillons, int frequence, int canaux);

// The silences between consecutive words, in milliseconds.
std::vector<double> Silences(const std::vector<MotEntendu>& mots);
