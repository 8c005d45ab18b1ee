// What the clock tests share: the application object the event loop needs, the spoken
// clips, the wait for the end of a setting and the reply of a time service.
#pragma once

#include "clock/mise_a_heure.h"
#include "mock/dialogues.h"
#include "mock/horloge.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <QStringList>

inline QCoreApplication& Appli() {
    static int argc = 1;
    static char nom[] = "test_clock";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// The spoken clips, in order.
struct Annonces {
    QStringList clips;
    std::function<void(const QString&)> Fonction() {
        return [this](const QString& c) { clips << c; };
    }
};

// Runs the event loop until `m` has finished one setting; false on a timeout.
inline bool AttendFin(MiseAHeureInternet& m, int ms = 10000) {
    if (!m.EnCours()) return true;
    QSignalSpy fin(&m, &MiseAHeureInternet::Terminee);
    return fin.wait(ms);
}

// The daytime line of 15 February 2000, 14:05:09 UTC, as NIST frames it.
inline const QByteArray LigneNist = "\n51589 00-02-15 14:05:09 00 0 0  50.0 UTC(NIST) * \n";
inline const QDateTime InstantNist(QDate(2000, 2, 15), QTime(14, 5, 9), Qt::UTC);
// A daytime service, for the fake requests that answer a daytime line.
inline const QString ServiceDaytime = QStringLiteral("http://192.0.2.1:13/");

// What a clock setting needs besides the request and the setter: the dialogs (a question is
// answered Yes at once unless the test holds it) and a clock that reads the daytime line's
// instant, so that the line's instant is the one set.
struct Entourage {
    FauxDialogues dialogues;
    HorlogeFausse horloge{InstantNist.toLocalTime()};
};
