// The sound player behind the real sound output. It lives in a module of its own
// (horavox_son), loaded at the first sound: the idle meter never loads libpulse nor
// libsndfile and its codecs.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class LecteurSon {
  public:
    // Stops whatever plays and waits for the player's own thread, never for the server.
    virtual ~LecteurSon() = default;
    // Sounds handed over and not yet heard to their end (nor given up).
    virtual int EnCours() const = 0;
    // Hands over a complete WAV file in memory, or a sound file: it is heard after those
    // handed before, without a gap when they share its format. False when it cannot be
    // decoded; the caller then owes it no end. When no sound server answers, the sound is
    // given up later and ends all the same.
    virtual bool JoueMemoire(const QByteArray& wav) = 0;
    virtual bool JoueFichier(const QString& chemin) = 0;
    // Gives up the sounds handed over that have not begun to reach the server.
    virtual void OublieSuivants() = 0;
};

// The module's one entry: a new player, which calls `fin` on the thread that made it once
// for each sound handed over, when it has been heard to its end (or given up).
using CreeLecteurSon = LecteurSon* (*)(std::function<void()> fin);
inline constexpr char kCreeLecteurSon[] = "hv_cree_lecteur_son";

// The version of this interface, which the module exports as `hv_version_interface`
// (base/module.h): raise it whenever LecteurSon or the entry changes.
inline constexpr int kVersionLecteurSon = 2;
