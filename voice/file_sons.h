// The one sound queue: every sound of the program is queued here and heard in turn,
// never cutting off another.
#pragma once

#include "voice/audio_output.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>

class FileSons : public QObject {
    Q_OBJECT
  public:
    explicit FileSons(AudioOutput& sortie, QObject* parent = nullptr);
    // The sounds handed to the output ahead of the one it plays go with the queue.
    ~FileSons() override;

    // Queues a built-in clip (`Memoire` true) or a sound file, and wakes the queue. An
    // entry may carry a mark, to ask later whether it is still waiting.
    void DitSon(const QString& Son, bool Memoire, const QString& marque = {});
    void DitClips(const QStringList& clips, const QString& marque = {});

    // One tick of the queue: hands the next entries to the output while it takes them (a
    // few ahead of the one it plays, heard back to back). Entries that can never play are
    // dropped after their attempt, and the next one tried at once.
    void Tick();

    // An entry with this mark has not started yet (queued, or handed to the output behind
    // the sound it plays).
    bool EnAttente(const QString& marque) const;
    // Some entry has not started yet: the queue ticks every IntervalleMs() until none is
    // left, and not at all while empty.
    bool EnAttente() const { return m_minuterie.isActive(); }
    int IntervalleMs() const { return m_minuterie.interval(); }

    // The entry taken from the queue and not yet started ("" when none), and the entries
    // still queued behind it, "*" in front of the built-in clips.
    const QString& SonEnCours() const { return m_enCours.texte; }
    QStringList Entrees() const;

  private:
    struct Entree {
        QString texte;
        QString marque;
    };
    bool Joue(const QString& texte);
    // Starts a built-in clip, or a sound file (a missing file plays the default sound),
    // unless a sound is playing; true when it started.
    bool JoueRessource(const QString& Nom);
    bool JoueFichier(const QString& Chemin);

    AudioOutput& m_sortie;
    QTimer m_minuterie;
    std::deque<Entree> m_file;
    Entree m_enCours;
    // The marks of the entries handed to the output and not yet heard, in order.
    mutable std::deque<QString> m_confiees;
};
