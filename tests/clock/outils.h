// What the clock tests share: the application object the event loop needs, the spoken
// clips, the wait for the end of a setting and the reply of a time service.
#pragma once

#include "clock/mise_a_heure.h"
#include "mock/dialogues.h"
#include "mock/horloge.h"
#include "mock/temps_internet.h"
#include "settings/magasin.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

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

// A dbus-daemon of the test's own, listening in `dossier`; its address, empty when it did
// not start.
inline QString LanceBusPrive(QProcess& daemon, const QString& dossier) {
    QFile conf(dossier + "/bus.conf");
    if (!conf.open(QIODevice::WriteOnly)) return {};
    conf.write(QString(R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                   .arg(dossier + "/bus")
                   .toUtf8());
    conf.close();
    daemon.start("dbus-daemon",
                 {"--nofork", "--print-address=1", "--config-file=" + conf.fileName()});
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(30000)) return {};
    return QString::fromUtf8(daemon.readLine()).trimmed();
}

// What one setting of the clock from `url` did, through `requete` and a fake setter: the
// instants set and the clips said.
struct Reglage {
    std::vector<QDateTime> instants;
    QStringList clips;
    bool fini = false;
};
inline Reglage RegleDepuis(RequeteHeure& requete, const QString& url) {
    QTemporaryDir dossier;
    Magasin magasin(dossier.filePath("Horavox.ini"));
    magasin.Ecrit("Options", "ServeurHeure", url);
    RegleurFaux regleur;
    Annonces annonces;
    Entourage entourage;
    MiseAHeureInternet m(magasin, requete, regleur, entourage.dialogues, entourage.horloge,
                         annonces.Fonction());
    m.MiseAHeure();
    const bool fini = AttendFin(m);
    return {regleur.instants, annonces.clips, fini};
}
