// Stand-ins for the window tests: scripted dialogs, a silent sound output, a store in a
// temporary folder, and helpers to act on modal windows and to save screenshots.
#pragma once

#include "base/dialogues.h"
#include "settings/magasin.h"
#include "voice/audio_output.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// Dialogs that open nothing: each message box and editor call is recorded in appels, every
// Question answers with oui, and the three editors hand back the queued reponses one per call.
class FauxDialogues : public Dialogues {
  public:
    // One recorded call: quoi is the method's name, texte and titre its two arguments; an editor's
    // call keeps the value it was given in texte and leaves titre empty.
    struct Appel {
        QString quoi, texte, titre;
    };
    std::vector<Appel> appels;
    std::deque<QString> reponses; // handed back by the editors, in turn
    // The answer every Question gives; a test sets it to false to take the "no" branch.
    bool oui = true;

    bool Question(const QString& t, const QString& ti) override {
        appels.push_back({"Question", t, ti});
        return oui;
    }
    void Avertissement(const QString& t, const QString& ti) override {
        appels.push_back({"Avertissement", t, ti});
    }
    void Message(const QString& t, const QString& ti) override {
        appels.push_back({"Message", t, ti});
    }
    void Exclamation(const QString& t, const QString& ti) override {
        appels.push_back({"Exclamation", t, ti});
    }
    QString FaitHeure(const QString& v) override { return Editeur("FaitHeure", v); }
    QString FaitNombre(const QString& v) override { return Editeur("FaitNombre", v); }
    QString Calendrier(const QString& v) override { return Editeur("Calendrier", v); }
    // The file choosers answer with an empty name, printer setup with false and printing with no
    // choice; none of these calls is recorded in appels.
    QString OuvreFichierSon(const QString&) override { return {}; }
    QString EnregistreFichierCsv(const QString&) override { return {}; }
    QString EnregistreFichierPng(const QString&) override { return {}; }
    bool ConfigureImprimante(QPrinter&) override { return false; }
    std::optional<ChoixImpression> Imprime(QPrinter&, bool) override { return std::nullopt; }

  private:
    // Records the call with the field's current value, then pops the front answer; an empty queue
    // gives an empty string, the same result as queuing "" explicitly.
    QString Editeur(const char* quoi, const QString& v) {
        appels.push_back({quoi, v, {}});
        if (reponses.empty()) return {};
        const QString r = reponses.front();
        reponses.pop_front();
        return r;
    }
};

// An audio output that is never busy and reports each play, from memory or from a file, as done
// without producing any sound.
class SortieMuette : public AudioOutput {
  public:
    bool Occupe() const override { return false; }
    bool JoueMemoire(const QByteArray&) override { return true; }
    bool JoueFichier(const QString&) override { return true; }
};

// Runs `action` on the next modal window (or pop-up menu) to open, from inside its loop.
inline void SurModal(std::function<void(QWidget*)> action) {
    // The timer lives on the heap and polls every 5 ms, so it must be started before the call that
    // blocks in the modal's exec: it fires from inside that loop. A pop-up is looked for before a
    // modal window, and a window not yet visible is skipped until the next tick. Stopping before
    // the action keeps a nested loop the action starts from firing it again; deleteLater defers
    // the deletion because this runs inside the timer's own signal.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, action] {
        QWidget* w = QApplication::activePopupWidget();
        if (!w) w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        t->stop();
        t->deleteLater();
        action(w);
    });
    t->start();
}

// Renders the widget with grab() into HV_BUILD_DIR/screenshots, creating the folder first; nom is
// given without the extension, ".png" is appended.
inline void Capture(QWidget& w, const QString& nom) {
    QDir().mkpath(HV_BUILD_DIR "/screenshots");
    w.grab().save(QString(HV_BUILD_DIR "/screenshots/") + nom + ".png");
}
