#include "settings/catalogue.h"

#include "base/dates.h"
#include "base/generale.h"
#include "settings/magasin.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdint>

QString ClePerOption(const QString& base, int indice) {
    return base + QString::number(indice);
}

QString PrixDefaut(const char* chiffres) {
    QString t = QString::fromLatin1(chiffres);
    t.replace('.', SepDecimal());
    return t;
}

namespace {

bool DeuxChiffres(const QString& t, int debut, int max) {
    const QString p = t.mid(debut, 2);
    if (p.size() != 2 || !p[0].isDigit() || !p[1].isDigit()) return false;
    return p.toInt() <= max;
}

// A price text of the regional form, or written with the other usual separator.
std::optional<double> ValeurPrix(const QString& t) {
    if (t.trimmed().isEmpty()) return std::nullopt;
    if (auto v = LitNombreRegional(t)) return v;
    return LitNombreRegional(t, SepDecimal() == "," ? "." : ",");
}

} // namespace

QString LitHeureMinute(const Magasin& m, const QString& section, const QString& cle,
                       const QString& defaut) {
    const QString t = m.Lit(section, cle, defaut).trimmed();
    const bool bon =
        t.size() == 5 && t[2] == ':' && DeuxChiffres(t, 0, 23) && DeuxChiffres(t, 3, 59);
    return bon ? t : defaut;
}

QString LitDureeStockee(const Magasin& m, const QString& section, const QString& cle,
                        const QString& defaut) {
    const QString t = m.Lit(section, cle, defaut).trimmed();
    const bool bon = t.size() == 8 && t[2] == ':' && t[5] == ':' && DeuxChiffres(t, 0, 99) &&
                     DeuxChiffres(t, 3, 59) && DeuxChiffres(t, 6, 59);
    return bon ? t : defaut;
}

Prix LitPrix(const Magasin& m, const QString& section, const QString& cle, const QString& defaut) {
    auto v = ValeurPrix(m.Lit(section, cle, defaut));
    // The number editor reaches 99,99 at most; a negative price would pay the user.
    if (!v || *v < 0.0 || *v >= 100.0) v = ValeurPrix(defaut);
    const double valeur = v.value_or(0.0);
    return {FormatPrix(valeur), valeur};
}

QString LitDateStockee(const Magasin& m, const QString& section, const QString& cle,
                       const QDate& defaut) {
    const QDate d = LitDateLongue(m.Lit(section, cle));
    return DateLongue(d.isValid() ? d : defaut);
}

int LitEntier(const Magasin& m, const QString& section, const QString& cle, int defaut, int min,
              int max) {
    bool ok = false;
    const int v = m.Lit(section, cle).trimmed().toInt(&ok);
    return ok && v >= min && v <= max ? v : defaut;
}

QString LitCompte(const Magasin& m, const QString& section, const QString& cle,
                  const QString& defaut, int chiffresMax) {
    const QString t = m.Lit(section, cle).trimmed();
    const auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), chiffre)) return defaut;
    const QString net = QString::number(t.toLongLong());
    return net.size() <= chiffresMax ? net : defaut;
}

std::optional<quint64> LitOctets(const Magasin& m, const QString& section, const QString& cle) {
    const QString t = m.Lit(section, cle).trimmed();
    const auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (t.isEmpty() || t.size() > 20 || !std::all_of(t.cbegin(), t.cend(), chiffre))
        return std::nullopt;
    bool ok = false;
    const quint64 v = t.toULongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

bool LitCase(const Magasin& m, const QString& section, const QString& cle, bool defaut) {
    const QString t = m.Lit(section, cle).trimmed();
    if (t == "1") return true;
    if (t == "0") return false;
    return defaut;
}

LienSurveille LitLien(const QString& valeur, const QString& interface) {
    const QString t = valeur.trimmed().toLower();
    if (t == u"ppp") return LienSurveille::PremierPpp;
    if (t == u"mesuree" || t == u"mesurée") return LienSurveille::Mesuree;
    if (t == u"interface" && !interface.isEmpty()) return LienSurveille::Nomme;
    return interface.isEmpty() ? LienSurveille::PremierPpp : LienSurveille::Nomme;
}

bool ServiceHeureAuthentifie(const QString& url) {
    const QString t = url.trimmed();
    if (t.isEmpty()) return true;
    const QUrl u(t, QUrl::StrictMode);
    return u.isValid() && u.scheme() == u"https" && !u.host().isEmpty();
}

// A price text of the regional form, or written with the other usual separator, exactly.
static std::optional<Montant> MontantPrix(const QString& t) {
    if (auto v = LitMontant(t)) return v;
    return LitMontant(t, SepDecimal() == "," ? "." : ",");
}

std::optional<quint64> TailleForfaitDonnees(const QString& go) {
    const auto v = ValeurPrix(go);
    if (!v || !std::isfinite(*v) || *v < 0.0 || *v > kGoMax) return std::nullopt;
    return quint64(std::llround(*v * 1e9));
}

void ChangeTailleDonnees(Reglages& r, const QString& go) {
    const auto taille = TailleForfaitDonnees(go);
    const quint64 ancienne = r.TailleDonnees.value_or(0);
    const quint64 utilise = r.TailleDonnees ? ancienne - std::min(r.ResteDonnees, ancienne) : 0;
    r.ForfaitDonnees = taille ? go.trimmed() : QString();
    r.TailleDonnees = taille;
    r.ResteDonnees = taille && *taille > utilise ? *taille - utilise : 0;
}

void CalculeMontants(Reglages& r) {
    r.TailleDonnees = TailleForfaitDonnees(r.ForfaitDonnees);
    r.PrixMoMontant = MontantPrix(r.PrixMo);
    r.PrixPlein = MontantPrix(r.Plein);
    r.PrixDemi = MontantPrix(r.Demi);
    r.PrixBase = MontantPrix(r.Base);
    r.PleinSeconde = r.PrixPlein.value_or(Montant()).ParSeconde();
    r.DemiSeconde = r.PrixDemi.value_or(Montant()).ParSeconde();
}

namespace {

void LitForfaitDonnees(const Magasin& m, Reglages& r) {
    const QString go = m.Lit(kOptions, Cle::ForfaitDonnees).trimmed();
    r.ForfaitDonnees = TailleForfaitDonnees(go) ? go : QString();
    r.JourDonnees = LitEntier(m, kOptions, Cle::JourForfaitDonnees, 1, 1, 31);
    r.DonneesRecuesSeules = LitCase(m, kOptions, Cle::DonneesRecuesSeules, false);
    r.PrixMo = LitPrix(m, kOptions, Cle::PrixMoDonnees, PrixDefaut("0.00")).texte;
    const QDate renouvellement = LitDateLongue(m.Lit(kOptions, Cle::RenouvellementDonnees));
    r.RenouvellementDonnees = renouvellement.isValid() ? DateLongue(renouvellement) : QString();
    const int alerte = LitEntier(m, kOptions, Cle::AlerteDonnees, 0, 0, 100);
    r.AlerteDonnees = alerte == 80 || alerte == 100 ? alerte : 0;
}

void EcritForfaitDonnees(Magasin& m, const Reglages& r) {
    m.Ecrit(kOptions, Cle::ForfaitDonnees, r.ForfaitDonnees);
    m.Ecrit(kOptions, Cle::JourForfaitDonnees, QString::number(r.JourDonnees));
    m.Ecrit(kOptions, Cle::DonneesRecuesSeules, r.DonneesRecuesSeules ? "1" : "0");
    m.Ecrit(kOptions, Cle::PrixMoDonnees, r.PrixMo);
    m.Ecrit(kOptions, Cle::ResteDonnees, QString::number(r.ResteDonnees));
    m.Ecrit(kOptions, Cle::RenouvellementDonnees, r.RenouvellementDonnees);
    m.Ecrit(kOptions, Cle::AlerteDonnees, QString::number(r.AlerteDonnees));
}

} // namespace

void LitIni(const Magasin& m, Reglages& r, const QDate& aujourdhui) {
    r.OptTarif = LitEntier(m, kOptions, Cle::OptTarif, 0, 0, 4);
    const int n = r.OptTarif;

    r.HrDeb = LitHeureMinute(m, kOptions, ClePerOption(Cle::HDebut, n), "08:00");
    r.HrFin = LitHeureMinute(m, kOptions, ClePerOption(Cle::HFin, n), "19:00");
    r.HForfait = LitHeureMinute(m, kOptions, Cle::HForfait, "06:00");
    r.HReste = LitDureeStockee(m, kOptions, ClePerOption(Cle::HReste, n), "06:00:00");
    r.DValide = LitDateStockee(m, kOptions, Cle::DateValide, aujourdhui);
    const Prix plein = LitPrix(m, kOptions, ClePerOption(Cle::TarifPlein, n), PrixDefaut("0.28"));
    const Prix demi = LitPrix(m, kOptions, ClePerOption(Cle::TarifReduit, n), PrixDefaut("0.14"));
    r.Plein = plein.texte;
    r.Demi = demi.texte;
    r.Base = LitPrix(m, kOptions, ClePerOption(Cle::TarifBase, n), PrixDefaut("0.74")).texte;
    LitForfaitDonnees(m, r);
    CalculeMontants(r);
    // Unread, or more than the allowance (made smaller by hand): the whole allowance.
    const auto reste = LitOctets(m, kOptions, Cle::ResteDonnees);
    r.ResteDonnees = std::min(reste.value_or(UINT64_MAX), r.TailleDonnees.value_or(0));
    r.Unite = m.Lit(kOptions, Cle::Unite, "F");
    r.DateDeb = LitDateStockee(m, kConnections, Cle::DateDebut, aujourdhui);
    r.DateFin = LitDateStockee(m, kConnections, Cle::DateFin, aujourdhui);

    r.OptSonAlb = LitEntier(m, kSons, Cle::OptSon, 0, 0, 2);
    // Each list holds the two built-in sounds; -1 is a list with nothing selected.
    r.ListSounds[0] = LitEntier(m, kSons, Cle::SonDebut, 0, -1, 1);
    r.ListSounds[1] = LitEntier(m, kSons, Cle::SonFin, 1, -1, 1);
    r.FileSound[0] = m.Lit(kSons, Cle::SonDebutPerso);
    r.FileSound[1] = m.Lit(kSons, Cle::SonFinPerso);

    r.CkDitNbre = LitCase(m, kSons, Cle::CkDitNbre, false);
    r.NbMinute = LitCompte(m, kSons, Cle::NbMinute, "10", 3);
    r.CkDitVolume = LitCase(m, kSons, Cle::CkDitVolume, false);
    r.CkHeure = LitCase(m, kSons, Cle::CkHeure, false);
    r.NbConnect = LitCompte(m, kSons, Cle::NbConnect, "10", 2);

    r.ServeurHeure = m.Lit(kOptions, Cle::ServeurHeure).trimmed();
    r.ServeurHeureControle = m.Lit(kOptions, Cle::ServeurHeureControle).trimmed();
    r.Interface = m.Lit(kOptions, Cle::Interface).trimmed();
    r.Lien = LitLien(m.Lit(kOptions, Cle::Lien), r.Interface);
    // A damaged counter starts again.
    r.ComptNbConnect = LitEntier(m, kSons, Cle::ComptNbConnect, 0, 0, 1'000'000'000);
}

void GardeTarification(const Reglages& de, Reglages& vers) {
    vers.ForfaitDonnees = de.ForfaitDonnees;
    vers.JourDonnees = de.JourDonnees;
    vers.DonneesRecuesSeules = de.DonneesRecuesSeules;
    vers.PrixMo = de.PrixMo;
    vers.ResteDonnees = de.ResteDonnees;
    vers.RenouvellementDonnees = de.RenouvellementDonnees;
    vers.AlerteDonnees = de.AlerteDonnees;
    vers.TailleDonnees = de.TailleDonnees;
    vers.PrixMoMontant = de.PrixMoMontant;
    vers.OptTarif = de.OptTarif;
    vers.HrDeb = de.HrDeb;
    vers.HrFin = de.HrFin;
    vers.HForfait = de.HForfait;
    vers.HReste = de.HReste;
    vers.DValide = de.DValide;
    vers.Plein = de.Plein;
    vers.Demi = de.Demi;
    vers.Base = de.Base;
    vers.PrixPlein = de.PrixPlein;
    vers.PrixDemi = de.PrixDemi;
    vers.PrixBase = de.PrixBase;
    vers.PleinSeconde = de.PleinSeconde;
    vers.DemiSeconde = de.DemiSeconde;
}

bool SauveIni(Magasin& m, const Reglages& r) {
    bool ok = true;
    {
        Magasin::Lot lot(m);
        const int n = r.OptTarif >= 1 && r.OptTarif <= 4 ? r.OptTarif : 0;
        m.Ecrit(kOptions, Cle::OptTarif, QString::number(n));
        m.Ecrit(kOptions, ClePerOption(Cle::HDebut, n), r.HrDeb);
        m.Ecrit(kOptions, ClePerOption(Cle::HFin, n), r.HrFin);
        m.Ecrit(kOptions, Cle::HForfait, r.HForfait);
        m.Ecrit(kOptions, ClePerOption(Cle::HReste, n), r.HReste);
        m.Ecrit(kOptions, ClePerOption(Cle::TarifPlein, n), r.Plein);
        m.Ecrit(kOptions, ClePerOption(Cle::TarifReduit, n), r.Demi);
        m.Ecrit(kOptions, ClePerOption(Cle::TarifBase, n), r.Base);
        m.Ecrit(kOptions, Cle::DateValide, r.DValide);
        m.Ecrit(kOptions, Cle::Unite, r.Unite);
        EcritForfaitDonnees(m, r);
        // Left empty, a service stays "the default": the default is never written down.
        m.Ecrit(kOptions, Cle::ServeurHeure, r.ServeurHeure.trimmed());
        m.Ecrit(kOptions, Cle::ServeurHeureControle, r.ServeurHeureControle.trimmed());

        m.Ecrit(kConnections, Cle::DateDebut, r.DateDeb);
        m.Ecrit(kConnections, Cle::DateFin, r.DateFin);

        const int son = r.OptSonAlb >= 1 && r.OptSonAlb <= 2 ? r.OptSonAlb : 0;
        m.Ecrit(kSons, Cle::OptSon, QString::number(son));
        m.Ecrit(kSons, Cle::SonDebut, QString::number(r.ListSounds[0]));
        m.Ecrit(kSons, Cle::SonFin, QString::number(r.ListSounds[1]));
        m.Ecrit(kSons, Cle::SonDebutPerso, r.FileSound[0]);
        m.Ecrit(kSons, Cle::SonFinPerso, r.FileSound[1]);
        m.Ecrit(kSons, Cle::CkDitNbre, r.CkDitNbre ? "1" : "0");
        m.Ecrit(kSons, Cle::NbMinute, r.NbMinute);
        m.Ecrit(kSons, Cle::CkDitVolume, r.CkDitVolume ? "1" : "0");
        m.Ecrit(kSons, Cle::CkHeure, r.CkHeure ? "1" : "0");
        m.Ecrit(kSons, Cle::NbConnect, r.NbConnect);

        // The interface is never written: only the user sets it, in the file.
        m.Ecrit(kSons, Cle::ComptNbConnect, QString::number(r.ComptNbConnect));
    } // the file is written once, here
    ok = m.DerniereErreur().isEmpty();
    return ok;
}
