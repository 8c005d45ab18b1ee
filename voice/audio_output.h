// The one door to the sound device. Starting a sound never waits for it to be heard and
// never cuts off the sound that is playing.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class AudioOutput : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    ~AudioOutput() override = default;

    // A sound started here is still being heard.
    virtual bool Occupe() const = 0;
    // Starts a complete WAV file held in memory unless a sound is playing; true when it
    // started. False also when it can never play (undecodable, no sound device).
    virtual bool JoueMemoire(const QByteArray& wav) = 0;
    // The same for a sound file on disk.
    virtual bool JoueFichier(const QString& chemin) = 0;

  signals:
    // The sound that was playing has been heard to its end (or given up).
    void termine();
};

// libsndfile decodes, Qt Multimedia plays on the default output device.
std::unique_ptr<AudioOutput> CreeSortieAudio();
