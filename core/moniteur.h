// The once-a-second connection monitor: decides when a connection opens and closes,
// brings its duration and price up to date and keeps the allowance renewed.
#pragma once

#include "core/actions.h"
#include "core/etat.h"
#include "holidays/feries.h"
#include "settings/reglages.h"

#include <QDateTime>

class Magasin;

class Moniteur {
  public:
    Moniteur(Reglages& r, EtatConnexion& e, ActionsMoniteur& a, Magasin& m);

    // One tick: `maintenant` is the time taken at its start, `lienConnecte` the result of
    // the link probe taken right after (a failed probe is a link that is down).
    void Tick(const QDateTime& maintenant, bool lienConnecte);

    // At shutdown: records a connection still being metered as ended now and saves the
    // settings. Returns true when a connection was recorded.
    bool Arret(const QDateTime& maintenant, bool lienConnecte);

    // The holidays of the current year; recomputed when the year changes.
    const TableFeries& Feries(const QDate& jour);

  private:
    void Ouvre(const QDateTime& maintenant, int k, const QDate& jour, const QString& T, int w);
    void Ferme(const QDateTime& maintenant);
    void CompteConnexions();

    Reglages& m_r;
    EtatConnexion& m_e;
    ActionsMoniteur& m_a;
    Magasin& m_magasin;
    TableFeries m_feries{};
    int m_anneeFeries = 0;
};
