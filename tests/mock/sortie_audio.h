// A sound output that plays nothing: it notes what it was asked to start. By default a
// sound stays "playing" until the test calls Fin(); an instant output hears each sound at
// once and is never busy. With `avance`, it takes that many sounds ahead of the one playing,
// as the real output does.
#pragma once

#include "voice/audio_output.h"
#include "voice/clips.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class FausseSortie : public AudioOutput {
  public:
    explicit FausseSortie(bool instantanee = false) : m_instantanee(instantanee) {}

    int avance = 0;
    bool sansServeur = false; // every start fails, as with no sound server
    QSet<QString> illisibles; // files that cannot be decoded
    QStringList joues;        // clip names and file paths, in the order started
    int tentatives = 0;       // starts attempted while not busy
    QStringList oublies;      // sounds taken ahead and given up (their ends are not sent)

    bool Occupe() const override { return !m_enCours.isEmpty(); }
    bool Accepte() const override { return m_enCours.size() <= avance; }
    int EnCours() const override { return int(m_enCours.size()); }
    void OublieSuivants() override {
        while (m_enCours.size() > 1)
            oublies.prepend(m_enCours.takeLast());
    }
    bool JoueMemoire(const QByteArray& wav) override { return Demarre(NomClip(wav)); }
    bool JoueFichier(const QString& chemin) override {
        return Demarre(illisibles.contains(chemin) ? QString() : chemin);
    }
    // The sound that was playing has been heard.
    void Fin() {
        if (!m_enCours.isEmpty()) m_enCours.removeFirst();
        emit termine();
    }

    // The built-in clip these bytes belong to.
    static QString NomClip(const QByteArray& wav) {
        static const QHash<QByteArray, QString> noms = [] {
            QHash<QByteArray, QString> h;
            for (const QString& n : NomsClips())
                h.insert(*ChargeClip(n), n);
            return h;
        }();
        return noms.value(wav);
    }

  private:
    bool Demarre(const QString& nom) {
        if (!Accepte()) return false;
        ++tentatives;
        if (sansServeur || nom.isEmpty()) return false;
        joues << nom;
        if (!m_instantanee) m_enCours << nom;
        return true;
    }
    bool m_instantanee;
    QStringList m_enCours; // playing, then those taken ahead
};
