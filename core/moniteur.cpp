#include "core/moniteur.h"

#include "base/dates.h"
#include "base/generale.h"
#include "core/cout.h"
#include "core/forfait.h"
#include "settings/cles.h"
#include "settings/magasin.h"

#include <cmath>

namespace {

int IndiceTarif(const Reglages& r) {
    return r.OptTarif >= 1 && r.OptTarif <= 4 ? r.OptTarif : 0;
}

// Seconds from the start text to now; the start always reads, since the monitor wrote it.
qint32 SecondesDepuis(const QString& debut, const QDateTime& maintenant) {
    const QDateTime d = LitHorodatage(debut);
    return d.isValid() ? static_cast<qint32>(d.secsTo(maintenant)) : 0;
}

// Whether the periodic announcement is due. A period that does not read as a positive
// number makes the test fail, and a failing test lets its step run: every tick.
bool AnnonceDue(const Reglages& r, qint32 duree) {
    const auto minutes = LitNombreRegional(r.NbMinute);
    if (!minutes) return true;
    const qint64 p = std::llround(*minutes * 60.0);
    if (p == 0) return true;
    return duree % p == 0;
}

} // namespace

Moniteur::Moniteur(Reglages& r, EtatConnexion& e, ActionsMoniteur& a, Magasin& m)
    : m_r(r), m_e(e), m_a(a), m_magasin(m) {}

const TableFeries& Moniteur::Feries(const QDate& jour) {
    if (jour.year() != m_anneeFeries) {
        m_feries = CalculFeries(jour.year());
        m_anneeFeries = jour.year();
    }
    return m_feries;
}

void Moniteur::Tick(const QDateTime& maintenant, bool lienConnecte) {
    const QString T = maintenant.toString("hh:mm");
    m_e.Connecte = lienConnecte;
    const int k = IndiceTarif(m_r);
    const QDate jour = maintenant.date();
    const int w = JourSemaine(jour);
    const QString resteAvant = m_r.HReste, valideAvant = m_r.DValide;

    if (m_e.Connecte) {
        if (!m_e.EnConnexion) Ouvre(maintenant, k, jour, T, w);
        m_e.DureeConnexion = SecondesDepuis(m_e.DebutConnexion, maintenant);
        const ContexteTarif c{T, k, w, jour, &Feries(jour)};
        const QString icone = EtapeTick(c, m_r, m_e, m_a);
        const qint32 ecoule = std::max<qint32>(0, m_e.DureeConnexion);
        m_a.ModifieIcone(icone, "Connection : " + FormatDuree(ecoule) + " *** " +
                                    FormatPrix(m_e.PrixConnexion));
        if (m_r.CkDitNbre && AnnonceDue(m_r, m_e.DureeConnexion)) m_a.AnnonceDureePrix(true);
    } else {
        const ContexteTarif c{T, k, w, jour, &Feries(jour)};
        m_a.ModifieIcone(EtatTarif(c, m_r) ? "TELROUGERAC" : "TELVERTRAC",
                         "En attente de connection");
        if (!m_e.FinTraitee) Ferme(maintenant);
    }

    VerifieRenouvellement(jour, IndiceTarif(m_r), m_r);
    if (m_r.HReste != resteAvant || m_r.DValide != valideAvant) m_a.ReglagesModifies();
}

void Moniteur::Ouvre(const QDateTime& maintenant, int k, const QDate& jour, const QString& T,
                     int w) {
    // The connection is deemed to have begun 30 s before the first tick that saw the link.
    m_e.DebutConnexion = FormatHorodatage(maintenant.addSecs(-30));
    m_a.DitSonDeb();
    m_e.FinTraitee = false;
    m_e.EnConnexion = true;
    m_a.LitIni();
    m_a.CacheFenetre();
    m_a.VerrouillePages(true);
    m_e.DureeConnexion = SecondesDepuis(m_e.DebutConnexion, maintenant);
    // k was taken before LitIni: an option selected but not saved prices the opening tick.
    const ContexteTarif c{T, k, w, jour, &Feries(jour)};
    EtapeDebut(c, m_r, m_e, m_a);
    if (m_r.CkHeure) CompteConnexions();
}

// Every NbConnect connections the clock is set. A NbConnect that does not read as a
// number fails its comparison, which lets the clock be set at every connection.
void Moniteur::CompteConnexions() {
    bool ok = false;
    qint64 c = m_magasin.Lit(Cle::Sons, Cle::ComptNbConnect, "0").trimmed().toLongLong(&ok);
    if (!ok || c < 0 || c > 1'000'000'000) c = 0; // a damaged counter starts again
    ++c;
    const auto n = LitNombreRegional(m_r.NbConnect);
    const bool miseAHeure = !n || *n <= c;
    m_magasin.Ecrit(Cle::Sons, Cle::ComptNbConnect, miseAHeure ? "0" : QString::number(c));
    if (miseAHeure) m_a.MiseAHeure();
}

void Moniteur::Ferme(const QDateTime& maintenant) {
    m_a.DitSonFin();
    m_e.FinTraitee = true;
    m_e.EnConnexion = false;
    m_e.DepasseAnnonce = false;
    m_e.DureeConnexion = 0;
    if (m_e.DebutConnexion.isEmpty()) return;
    m_e.FinConnexion = FormatHorodatage(maintenant);
    m_a.Ecris(m_e.DebutConnexion, m_e.FinConnexion);
    m_e.DebutConnexion.clear();
    m_e.FinConnexion.clear();
    m_e.PrixConnexion = 0.0f;
    m_a.VerrouillePages(false);
    m_a.SauveIni();
}

bool Moniteur::Arret(const QDateTime& maintenant, bool lienConnecte) {
    m_e.Connecte = lienConnecte;
    if (m_e.DebutConnexion.isEmpty() || !lienConnecte) return false;
    m_a.Ecris(m_e.DebutConnexion, FormatHorodatage(maintenant));
    // Recorded once: a second shutdown request (a signal during the quit) finds nothing.
    m_e.DebutConnexion.clear();
    m_e.EnConnexion = false;
    m_e.FinTraitee = true;
    m_a.SauveIni();
    return true;
}
