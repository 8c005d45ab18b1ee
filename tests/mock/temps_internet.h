// The time service request and the clock setter, answering as the test says; the real
// clock is never touched.
#pragma once

#include "clock/regleur_horloge.h"
#include "clock/requete_heure.h"

#include <QDateTime>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

// Records the instants it is asked to set. A deferred setter answers only when the test
// calls `fin`, as timedated does after polkit.
class RegleurFaux : public RegleurHorloge {
  public:
    SynchroSysteme synchro = SynchroSysteme::Inconnue; // what the system says of its own
    int questionsSynchro = 0;
    void Synchro(std::function<void(SynchroSysteme)> f) override {
        ++questionsSynchro;
        f(synchro);
    }
    std::vector<QDateTime> instants;
    bool accepte = true;
    bool differe = false;
    std::function<void(bool)> fin;
    void Regle(const QDateTime& utc, std::function<void(bool)> f) override {
        instants.push_back(utc);
        if (differe)
            fin = std::move(f);
        else
            f(accepte);
    }
};

// Answers `reponse` to every request. A held request waits until Libere() (or until it is
// told to stop).
class RequeteFausse : public RequeteHeure {
  public:
    explicit RequeteFausse(QByteArray r = {}, bool retenue = false)
        : reponse(std::move(r)), m_libre(!retenue) {}
    QByteArray reponse;                       // a body, for every service
    std::map<QString, ReponseHeure> reponses; // the reply of a given service, when set
    std::atomic<int> demandes{0};

    ReponseHeure Demande(const QString& url, std::stop_token arret) override {
        std::unique_lock l(m_mutex);
        ++demandes;
        m_urls << url;
        m_cv.wait(l, arret, [this] { return m_libre; });
        const auto r = reponses.find(url);
        if (r != reponses.end()) return r->second;
        ReponseHeure corps;
        corps.corps = reponse;
        return corps;
    }
    void Libere() {
        std::lock_guard l(m_mutex);
        m_libre = true;
        m_cv.notify_all();
    }
    QStringList Urls() const {
        std::lock_guard l(m_mutex);
        return m_urls;
    }

  private:
    mutable std::mutex m_mutex;
    std::condition_variable_any m_cv;
    QStringList m_urls;
    bool m_libre;
};
