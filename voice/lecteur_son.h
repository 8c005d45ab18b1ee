// The sound player behind the real sound output. It lives in a module of its own
// (horavox_son), loaded at the first sound: the idle meter never loads Qt Multimedia,
// PulseAudio nor libsndfile and its codecs.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class LecteurSon {
  public:
    virtual ~LecteurSon() = default;
    // A sound started here is still being heard.
    virtual bool Occupe() const = 0;
    // Start a complete WAV file in memory, or a sound file, unless a sound is playing;
    // true when it started.
    virtual bool JoueMemoire(const QByteArray& wav) = 0;
    virtual bool JoueFichier(const QString& chemin) = 0;
};

// The module's one entry: a new player, which calls `fin` on the thread that made it each
// time the sound it was playing has been heard to its end (or given up).
using CreeLecteurSon = LecteurSon* (*)(std::function<void()> fin);
inline constexpr char kCreeLecteurSon[] = "hv_cree_lecteur_son";

// The version of this interface, which the module exports as `hv_version_interface`
// (base/module.h): raise it whenever LecteurSon or the entry changes.
inline constexpr int kVersionLecteurSon = 1;
