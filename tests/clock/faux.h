// Stand-ins for the clock's seams and the application object the event loop needs.
#pragma once

#include "clock/mise_a_heure.h"
#include "clock/regleur_horloge.h"
#include "clock/requete_heure.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSignalSpy>
#include <QStringList>
#include <mutex>
#include <vector>

inline QCoreApplication& Appli() {
    static int argc = 1;
    static char nom[] = "test_clock";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Records the instants it is asked to set; never touches the real clock.
class RegleurFaux : public RegleurHorloge {
  public:
    std::vector<QDateTime> instants;
    bool accepte = true;
    void Regle(const QDateTime& utc, std::function<void(bool)> fin) override {
        instants.push_back(utc);
        fin(accepte);
    }
};

class RequeteFausse : public RequeteHeure {
  public:
    explicit RequeteFausse(QByteArray r = {}) : reponse(std::move(r)) {}
    QByteArray reponse;
    QByteArray Demande(const QString& url, std::stop_token) override {
        std::lock_guard l(m_mutex);
        m_urls << url;
        return reponse;
    }
    QStringList Urls() const {
        std::lock_guard l(m_mutex);
        return m_urls;
    }

  private:
    mutable std::mutex m_mutex;
    QStringList m_urls;
};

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
