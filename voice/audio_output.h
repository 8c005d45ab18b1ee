// The one door to the sound device. Starting a sound never waits for it to be heard and
// never cuts off the sound that is playing: a sound handed over while another plays is
// heard right after it.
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

    // A sound handed over here is still being heard, or waits its turn.
    virtual bool Occupe() const = 0;
    // Another sound may be handed over now (an output that plays one at a time takes one
    // only when silent; the real one takes a few ahead, to play them back to back).
    virtual bool Accepte() const { return !Occupe(); }
    // How many sounds handed over have not been heard yet (each owes one `termine`).
    virtual int EnCours() const { return Occupe() ? 1 : 0; }
    // Starts a complete WAV file held in memory, or queues it behind the sounds handed
    // before; true when taken. False also when it can never play (undecodable, no sound
    // device), and then no `termine` follows.
    virtual bool JoueMemoire(const QByteArray& wav) = 0;
    // The same for a sound file on disk.
    virtual bool JoueFichier(const QString& chemin) = 0;
    // Gives up the sounds handed over that have not begun to play (each still ends with
    // `termine`); the one playing goes on.
    virtual void OublieSuivants() {}

  signals:
    // One sound handed over has been heard to its end (or given up), in the order handed.
    void termine();
};

// libsndfile decodes, libpulse plays on the default output device.
std::unique_ptr<AudioOutput> CreeSortieAudio();
