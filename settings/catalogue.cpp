/*
 * Reads, checks and writes the program's settings through a Magasin. The work is driven by the
 * kChamps table, which gives each key its section, its form, its default and the Reglages or
 * EtatComptage field it fills. Every stored text passes through Verifie, which turns anything not
 * of the key's form into the default, so the charge functions can parse without checking again.
 * LitIni walks the table in order, loading OptTarif before the keys numbered by the tariff option
 * and Interface before Lien, then derives the exact amounts with CalculeMontants. SauveIni writes
 * the same table back in one batch, and ClesIni lists its keys.
 */
#include "settings/catalogue.h"

#include "base/dates.h"
#include "base/generale.h"
#include "settings/magasin.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdint>

// For example, "HDebut" with 3 gives "HDebut3".
QString ClePerOption(const QString& base, int indice) {
    return base + QString::number(indice);
}

// "0.28" becomes "0,28" when the regional separator is a comma.
QString PrixDefaut(const char* chiffres) {
    QString t = QString::fromLatin1(chiffres);
    t.replace('.', SepDecimal());
    return t;
}

namespace {

// A piece cut short by the end of the text fails the size test. "24" at hours fails against a max
// of 23.
bool DeuxChiffres(const QString& t, int debut, int max) {
    const QString p = t.mid(debut, 2);
    if (p.size() != 2 || !p[0].isDigit() || !p[1].isDigit()) return false;
    return p.toInt() <= max;
}

// A price text of the regional form, or written with the other usual separator.
std::optional<double> ValeurPrix(const QString& t) {
    // Blank text is refused before any parsing. With a regional comma, "0.28" fails the first
    // reading and passes the second, which uses ".".
    if (t.trimmed().isEmpty()) return std::nullopt;
    if (auto v = LitNombreRegional(t)) return v;
    return LitNombreRegional(t, SepDecimal() == "," ? "." : ",");
}

} // namespace

QString LitHeureMinute(const Magasin& m, const QString& section, const QString& cle,
                       const QString& defaut) {
    const QString t = m.Lit(section, cle, defaut).trimmed();
    // Exactly five characters after trimming, so "8:00" without its leading zero loads as the
    // default.
    const bool bon =
        t.size() == 5 && t[2] == ':' && DeuxChiffres(t, 0, 23) && DeuxChiffres(t, 3, 59);
    return bon ? t : defaut;
}

QString LitDureeStockee(const Magasin& m, const QString& section, const QString& cle,
                        const QString& defaut) {
    const QString t = m.Lit(section, cle, defaut).trimmed();
    // Hours may reach 99, so a remaining time such as "30:00:00" is kept.
    const bool bon = t.size() == 8 && t[2] == ':' && t[5] == ':' && DeuxChiffres(t, 0, 99) &&
                     DeuxChiffres(t, 3, 59) && DeuxChiffres(t, 6, 59);
    return bon ? t : defaut;
}

Prix LitPrix(const Magasin& m, const QString& section, const QString& cle, const QString& defaut) {
    // When the default does not read either, the value is 0. The returned text is always
    // reformatted from the number, whatever separator was stored.
    auto v = ValeurPrix(m.Lit(section, cle, defaut));
    // The number editor reaches 99,99 at most; a negative price would pay the user.
    if (!v || *v < 0.0 || *v >= 100.0) v = ValeurPrix(defaut);
    const double valeur = v.value_or(0.0);
    return {FormatPrix(valeur), valeur};
}

QString LitDateStockee(const Magasin& m, const QString& section, const QString& cle,
                       const QDate& defaut) {
    // Read without a stored default, so a missing key also gives `defaut`. The result is always a
    // long date.
    const QDate d = LitDateLongue(m.Lit(section, cle));
    return DateLongue(d.isValid() ? d : defaut);
}

int LitEntier(const Magasin& m, const QString& section, const QString& cle, int defaut, int min,
              int max) {
    bool ok = false;
    // A non-numeric text, or one outside min..max, gives `defaut`. "5" for a range of 0 to 4 loads
    // as the default.
    const int v = m.Lit(section, cle).trimmed().toInt(&ok);
    return ok && v >= min && v <= max ? v : defaut;
}

QString LitCompte(const Magasin& m, const QString& section, const QString& cle,
                  const QString& defaut, int chiffresMax) {
    const QString t = m.Lit(section, cle).trimmed();
    // Only ASCII digits are allowed, so a sign or an inner space gives the default. Going through
    // toLongLong drops leading zeros: "007" becomes "7" before its digits are counted.
    const auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), chiffre)) return defaut;
    const QString net = QString::number(t.toLongLong());
    return net.size() <= chiffresMax ? net : defaut;
}

std::optional<quint64> LitOctets(const Magasin& m, const QString& section, const QString& cle) {
    const QString t = m.Lit(section, cle).trimmed();
    const auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // A quint64 has at most 20 digits. A 20-digit text above its maximum fails toULongLong and
    // also gives nullopt.
    if (t.isEmpty() || t.size() > 20 || !std::all_of(t.cbegin(), t.cend(), chiffre))
        return std::nullopt;
    bool ok = false;
    const quint64 v = t.toULongLong(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

bool LitCase(const Magasin& m, const QString& section, const QString& cle, bool defaut) {
    // Only an exact "1" or "0"; "true" or "2" keeps the default.
    const QString t = m.Lit(section, cle).trimmed();
    if (t == "1") return true;
    if (t == "0") return false;
    return defaut;
}

LienSurveille LitLien(const QString& valeur, const QString& interface) {
    // Case-insensitive. "interface" without a named interface falls through, as any unknown text
    // does, to the choice set by whether an interface is named.
    const QString t = valeur.trimmed().toLower();
    if (t == u"ppp") return LienSurveille::PremierPpp;
    if (t == u"mesuree" || t == u"mesurée") return LienSurveille::Mesuree;
    if (t == u"interface" && !interface.isEmpty()) return LienSurveille::Nomme;
    return interface.isEmpty() ? LienSurveille::PremierPpp : LienSurveille::Nomme;
}

bool ServiceHeureAuthentifie(const QString& url) {
    const QString t = url.trimmed();
    // Empty means the default service.
    if (t.isEmpty()) return true;
    const QUrl u(t, QUrl::StrictMode);
    // Otherwise the URL must parse strictly, use https and name a host.
    return u.isValid() && u.scheme() == u"https" && !u.host().isEmpty();
}

// A price text of the regional form, or written with the other usual separator, exactly.
static std::optional<Montant> MontantPrix(const QString& t) {
    if (auto v = LitMontant(t)) return v;
    return LitMontant(t, SepDecimal() == "," ? "." : ",");
}

// Decimal gigabytes: "1,5" gives 1.5e9, that is 1 500 000 000 bytes, rounded to the nearest byte.
// NaN, negatives and anything above kGoMax mean no allowance.
std::optional<quint64> TailleForfaitDonnees(const QString& go) {
    const auto v = ValeurPrix(go);
    if (!v || !std::isfinite(*v) || *v < 0.0 || *v > kGoMax) return std::nullopt;
    return quint64(std::llround(*v * 1e9));
}

std::optional<Montant> LitBudget(const QString& texte) {
    const auto m = MontantPrix(texte.trimmed());
    // Must be above zero and at most 100 000 000 000 centimes, with the result rounded to whole
    // centimes.
    if (!m || *m <= Montant() || *m > Montant::Centimes(100'000'000'000)) return std::nullopt;
    return Montant::Centimes(m->CentimesArrondis());
}

// The budget rewritten in its normal form, or empty when it does not read.
QString TexteBudget(const QString& texte) {
    const auto m = LitBudget(texte);
    return m ? FormatMontant(*m) : QString();
}

// Keeps the amount already used across a size change. With an old size of 10e9 and 4e9 left, 6e9
// is used: a new size of 20e9 leaves 14e9, and a new size of 5e9 leaves 0. Without an old
// allowance nothing counts as used, and text that does not read clears the allowance and leaves 0.
void ChangeTailleDonnees(Reglages& r, EtatComptage& c, const QString& go) {
    const auto taille = TailleForfaitDonnees(go);
    const quint64 ancienne = r.TailleDonnees.value_or(0);
    // The min keeps the subtraction from wrapping when the remainder exceeds the old size.
    const quint64 utilise = r.TailleDonnees ? ancienne - std::min(c.ResteDonnees, ancienne) : 0;
    r.ForfaitDonnees = taille ? go.trimmed() : QString();
    r.TailleDonnees = taille;
    c.ResteDonnees = taille && *taille > utilise ? *taille - utilise : 0;
}

void CalculeMontants(Reglages& r) {
    // Every exact amount is derived from its text, so this must run again after any of those texts
    // changes. A missing price gives a per-second rate of zero.
    r.TailleDonnees = TailleForfaitDonnees(r.ForfaitDonnees);
    r.PrixMoMontant = MontantPrix(r.PrixMo);
    r.MontantBudget = LitBudget(r.Budget);
    r.PrixPlein = MontantPrix(r.Plein);
    r.PrixDemi = MontantPrix(r.Demi);
    r.PrixBase = MontantPrix(r.Base);
    r.PleinSeconde = r.PrixPlein.value_or(Montant()).ParSeconde();
    r.DemiSeconde = r.PrixDemi.value_or(Montant()).ParSeconde();
}

namespace {

int IndiceOption(const Reglages& r) {
    // Any value outside 1..4 counts as option 0.
    return r.OptTarif >= 1 && r.OptTarif <= 4 ? r.OptTarif : 0;
}

// How a stored text is checked. Each form reads back what the program writes; any other
// text loads as the field's default.
enum class Forme {
    Texte,       // as it is; absent: the default
    TexteNet,    // trimmed
    HeureMinute, // "hh:mm", hours 00-23
    Duree,       // "hh:mm:ss", hours 00-99
    Prix,        // 0 to 99,99, two decimals, the regional separator
    Date,        // a long date; else the day of the load
    DateOuVide,  // a long date, or empty
    Entier,      // a whole number from min to max
    Compte,      // at most max digits, written without leading zeros
    Case,        // "1" or "0"
    Octets,      // a whole number of bytes; empty when it does not read
    Go,          // the data allowance's size; empty (none) when it does not read
    Budget,      // the monthly budget, to the centime; empty (none) when it does not read
};

// One key of the settings file: where it is, how it is checked, and the field it loads
// into and is saved from.
struct Champ {
    const QString& section;
    const QString& cle;
    bool parOption; // the key takes the number of the tariff option in force: "HDebut3"
    Forme forme;
    const char* defaut; // a price with a full stop; shown with the regional separator
    int min, max;       // Entier: the range; Compte: the most digits
    // charge receives the text Verifie produced, already of the field's form.
    void (*charge)(Reglages&, EtatComptage&, const QString&);
    QString (*texte)(const Reglages&, const EtatComptage&); // null: never written
};

// ChargeCase treats only "1" as true. ChargeEntier can use toInt because the range was checked
// before.
template <QString Reglages::*M> void Charge(Reglages& r, EtatComptage&, const QString& t) {
    r.*M = t;
}
template <QString Reglages::*M> QString Texte(const Reglages& r, const EtatComptage&) {
    return r.*M;
}
template <bool Reglages::*M> void ChargeCase(Reglages& r, EtatComptage&, const QString& t) {
    r.*M = t == u"1";
}
template <bool Reglages::*M> QString TexteCase(const Reglages& r, const EtatComptage&) {
    return r.*M ? QStringLiteral("1") : QStringLiteral("0");
}
template <int Reglages::*M> void ChargeEntier(Reglages& r, EtatComptage&, const QString& t) {
    r.*M = t.toInt();
}
template <int Reglages::*M> QString TexteEntier(const Reglages& r, const EtatComptage&) {
    return QString::number(r.*M);
}
// An invalid date is stored as empty text.
QString DateOuVide(const QDate& d) {
    return d.isValid() ? DateLongue(d) : QString();
}

using R = Reglages;
using C = EtatComptage;
using T = QString;
// Short names for the three sections; the table holds references to these strings.
const QString& O = Cle::Options;
const QString& N = Cle::Connections;
const QString& S = Cle::Sons;

// In the order of the file, as a first save writes it.
const Champ kChamps[] = {
    {O, Cle::OptTarif, false, Forme::Entier, "0", 0, 4, ChargeEntier<&R::OptTarif>,
     [](const R& r, const C&) { return QString::number(IndiceOption(r)); }},
    {O, Cle::HDebut, true, Forme::HeureMinute, "08:00", 0, 0, Charge<&R::HrDeb>, Texte<&R::HrDeb>},
    {O, Cle::HFin, true, Forme::HeureMinute, "19:00", 0, 0, Charge<&R::HrFin>, Texte<&R::HrFin>},
    {O, Cle::HForfait, false, Forme::HeureMinute, "06:00", 0, 0, Charge<&R::HForfait>,
     Texte<&R::HForfait>},
    {O, Cle::HReste, true, Forme::Duree, "06:00:00", 0, 0,
     [](R&, C& c, const T& t) { c.HReste = LitDuree(t).value_or(0); },
     [](const R&, const C& c) { return FormatDuree(c.HReste); }},
    {O, Cle::TarifPlein, true, Forme::Prix, "0.28", 0, 0, Charge<&R::Plein>, Texte<&R::Plein>},
    {O, Cle::TarifReduit, true, Forme::Prix, "0.14", 0, 0, Charge<&R::Demi>, Texte<&R::Demi>},
    {O, Cle::TarifBase, true, Forme::Prix, "0.74", 0, 0, Charge<&R::Base>, Texte<&R::Base>},
    {O, Cle::DateValide, false, Forme::Date, "", 0, 0,
     [](R&, C& c, const T& t) { c.DValide = LitDateLongue(t); },
     [](const R&, const C& c) { return DateOuVide(c.DValide); }},
    {O, Cle::Unite, false, Forme::Texte, "F", 0, 0, Charge<&R::Unite>, Texte<&R::Unite>},
    {O, Cle::ForfaitDonnees, false, Forme::Go, "", 0, 0, Charge<&R::ForfaitDonnees>,
     Texte<&R::ForfaitDonnees>},
    {O, Cle::JourForfaitDonnees, false, Forme::Entier, "1", 1, 31, ChargeEntier<&R::JourDonnees>,
     TexteEntier<&R::JourDonnees>},
    {O, Cle::DonneesRecuesSeules, false, Forme::Case, "0", 0, 0,
     ChargeCase<&R::DonneesRecuesSeules>, TexteCase<&R::DonneesRecuesSeules>},
    {O, Cle::PrixMoDonnees, false, Forme::Prix, "0.00", 0, 0, Charge<&R::PrixMo>,
     Texte<&R::PrixMo>},
    // Unread: the whole allowance (LitIni bounds it by the allowance's size).
    {O, Cle::ResteDonnees, false, Forme::Octets, "", 0, 0,
     [](R&, C& c, const T& t) { c.ResteDonnees = t.isEmpty() ? UINT64_MAX : t.toULongLong(); },
     [](const R&, const C& c) { return QString::number(c.ResteDonnees); }},
    {O, Cle::RenouvellementDonnees, false, Forme::DateOuVide, "", 0, 0,
     [](R&, C& c, const T& t) { c.RenouvellementDonnees = LitDateLongue(t); },
     [](const R&, const C& c) { return DateOuVide(c.RenouvellementDonnees); }},
    {O, Cle::AlerteDonnees, false, Forme::Entier, "0", 0, 100,
     [](R&, C& c, const T& t) {
         // Only 80 and 100 are alert levels; any other value from 0 to 100 means no alert.
         const int a = t.toInt();
         c.AlerteDonnees = a == 80 || a == 100 ? a : 0;
     },
     [](const R&, const C& c) { return QString::number(c.AlerteDonnees); }},
    {O, Cle::Budget, false, Forme::Budget, "", 0, 0, Charge<&R::Budget>, Texte<&R::Budget>},
    {O, Cle::JourBudget, false, Forme::Entier, "1", 1, 31, ChargeEntier<&R::JourBudget>,
     TexteEntier<&R::JourBudget>},
    {O, Cle::AlerteBudget, false, Forme::Entier, "0", 0, 100,
     [](R&, C& c, const T& t) {
         // Here 1 is an alert level too.
         const int a = t.toInt();
         c.AlerteBudget = a == 1 || a == 80 || a == 100 ? a : 0;
     },
     [](const R&, const C& c) { return QString::number(c.AlerteBudget); }},
    {O, Cle::PeriodeBudget, false, Forme::DateOuVide, "", 0, 0,
     [](R&, C& c, const T& t) { c.PeriodeBudget = LitDateLongue(t); },
     [](const R&, const C& c) { return DateOuVide(c.PeriodeBudget); }},
    // Left empty, a service stays "the default": the default is never written down.
    {O, Cle::ServeurHeure, false, Forme::TexteNet, "", 0, 0, Charge<&R::ServeurHeure>,
     [](const R& r, const C&) { return r.ServeurHeure.trimmed(); }},
    {O, Cle::ServeurHeureControle, false, Forme::TexteNet, "", 0, 0,
     Charge<&R::ServeurHeureControle>,
     [](const R& r, const C&) { return r.ServeurHeureControle.trimmed(); }},
    // Only the user sets these two, in the file; Lien after Interface, which it follows.
    {O, Cle::Interface, false, Forme::TexteNet, "", 0, 0, Charge<&R::Interface>, nullptr},
    {O, Cle::Lien, false, Forme::Texte, "", 0, 0,
     [](R& r, C&, const T& t) { r.Lien = LitLien(t, r.Interface); }, nullptr},

    {N, Cle::DateDebut, false, Forme::Date, "", 0, 0, Charge<&R::DateDeb>, Texte<&R::DateDeb>},
    {N, Cle::DateFin, false, Forme::Date, "", 0, 0, Charge<&R::DateFin>, Texte<&R::DateFin>},

    {S, Cle::OptSon, false, Forme::Entier, "0", 0, 2, ChargeEntier<&R::OptSonAlb>,
     [](const R& r, const C&) {
         // A value outside 1..2 is saved as 0, matching what the load accepts.
         return QString::number(r.OptSonAlb >= 1 && r.OptSonAlb <= 2 ? r.OptSonAlb : 0);
     }},
    // Each list holds the two built-in sounds; -1 is a list with nothing selected.
    {S, Cle::SonDebut, false, Forme::Entier, "0", -1, 1,
     [](R& r, C&, const T& t) { r.ListSounds[0] = t.toInt(); },
     [](const R& r, const C&) { return QString::number(r.ListSounds[0]); }},
    {S, Cle::SonFin, false, Forme::Entier, "1", -1, 1,
     [](R& r, C&, const T& t) { r.ListSounds[1] = t.toInt(); },
     [](const R& r, const C&) { return QString::number(r.ListSounds[1]); }},
    {S, Cle::SonDebutPerso, false, Forme::Texte, "", 0, 0,
     [](R& r, C&, const T& t) { r.FileSound[0] = t; },
     [](const R& r, const C&) { return r.FileSound[0]; }},
    {S, Cle::SonFinPerso, false, Forme::Texte, "", 0, 0,
     [](R& r, C&, const T& t) { r.FileSound[1] = t; },
     [](const R& r, const C&) { return r.FileSound[1]; }},
    {S, Cle::CkDitNbre, false, Forme::Case, "0", 0, 0, ChargeCase<&R::CkDitNbre>,
     TexteCase<&R::CkDitNbre>},
    {S, Cle::NbMinute, false, Forme::Compte, "10", 0, 3, Charge<&R::NbMinute>, Texte<&R::NbMinute>},
    {S, Cle::CkDitVolume, false, Forme::Case, "0", 0, 0, ChargeCase<&R::CkDitVolume>,
     TexteCase<&R::CkDitVolume>},
    {S, Cle::CkDitPrevu, false, Forme::Case, "0", 0, 0, ChargeCase<&R::CkDitPrevu>,
     TexteCase<&R::CkDitPrevu>},
    {S, Cle::CkHeure, false, Forme::Case, "0", 0, 0, ChargeCase<&R::CkHeure>,
     TexteCase<&R::CkHeure>},
    {S, Cle::NbConnect, false, Forme::Compte, "10", 0, 2, Charge<&R::NbConnect>,
     Texte<&R::NbConnect>},
    // A damaged counter starts again.
    {S, Cle::ComptNbConnect, false, Forme::Entier, "0", 0, 1'000'000'000,
     [](R&, C& c, const T& t) { c.ComptNbConnect = t.toInt(); },
     [](const R&, const C& c) { return QString::number(c.ComptNbConnect); }},
};

// The stored text of `champ` under `cle`, checked: always a text of the field's form.
// `defaut` in place of the table's when given.
QString Verifie(const Magasin& m, const Champ& champ, const QString& cle, const QDate& jour,
                const char* autreDefaut = nullptr) {
    const QString& s = champ.section;
    // autreDefaut comes from LitTarifOption, which supplies a default per tariff option.
    const char* const texteDefaut = autreDefaut ? autreDefaut : champ.defaut;
    const QString defaut = QString::fromLatin1(texteDefaut);
    switch (champ.forme) {
    case Forme::Texte:
        return m.Lit(s, cle, defaut);
    case Forme::TexteNet:
        return m.Lit(s, cle).trimmed();
    case Forme::HeureMinute:
        return LitHeureMinute(m, s, cle, defaut);
    case Forme::Duree:
        return LitDureeStockee(m, s, cle, defaut);
    case Forme::Prix:
        // The default goes through PrixDefaut so it has the regional separator.
        return LitPrix(m, s, cle, PrixDefaut(texteDefaut)).texte;
    case Forme::Date:
        // The table's default is empty here: an unreadable date gives `jour`. LitTarifOption
        // passes a null day, but no field it reloads has this form.
        return LitDateStockee(m, s, cle, jour);
    case Forme::DateOuVide:
        // An unreadable date gives empty text, which the charge reads back as a null date.
        return DateOuVide(LitDateLongue(m.Lit(s, cle)));
    case Forme::Entier:
        // For example, OptTarif "7" becomes "0".
        return QString::number(LitEntier(m, s, cle, defaut.toInt(), champ.min, champ.max));
    case Forme::Compte:
        return LitCompte(m, s, cle, defaut, champ.max);
    case Forme::Case:
        return LitCase(m, s, cle, defaut == u"1") ? QStringLiteral("1") : QStringLiteral("0");
    case Forme::Octets: {
        const auto v = LitOctets(m, s, cle);
        // Empty text makes the ResteDonnees charge use UINT64_MAX, which LitIni then bounds by the
        // allowance.
        return v ? QString::number(*v) : QString();
    }
    case Forme::Budget:
        return TexteBudget(m.Lit(s, cle));
    case Forme::Go: {
        const QString go = m.Lit(s, cle).trimmed();
        // The trimmed text is kept as the user wrote it, not rewritten.
        return TailleForfaitDonnees(go) ? go : QString();
    }
    }
    // Reached only when forme holds no named value.
    return defaut;
}

QString CleDe(const Champ& champ, int option) {
    return champ.parOption ? ClePerOption(champ.cle, option) : champ.cle;
}

} // namespace

// Each field's key is computed after the previous fields loaded, so the per-option keys use the
// OptTarif just read.
void LitIni(const Magasin& m, Reglages& r, EtatComptage& c, const QDate& aujourdhui) {
    // OptTarif comes first: the per-option keys follow it.
    for (const Champ& champ : kChamps)
        champ.charge(r, c, Verifie(m, champ, CleDe(champ, IndiceOption(r)), aujourdhui));
    // With the amounts derived, an unread remainder (UINT64_MAX) shrinks to the allowance's size,
    // and to 0 when there is no allowance.
    CalculeMontants(r);
    // More than the allowance (made smaller by hand): the whole allowance.
    c.ResteDonnees = std::min(c.ResteDonnees, r.TailleDonnees.value_or(0));
}

// Uses the OptTarif already in `r`. When `defaut` returns null, the table's default applies. The
// derived amounts are left as they were.
void LitTarifOption(const Magasin& m, Reglages& r, EtatComptage& c,
                    const std::function<const char*(const QString& cle)>& defaut) {
    const int n = IndiceOption(r);
    // The option's own keys, and the allowance length it shows.
    for (const Champ& champ : kChamps)
        if (champ.parOption || &champ.cle == &Cle::HForfait)
            champ.charge(r, c, Verifie(m, champ, CleDe(champ, n), {}, defaut(champ.cle)));
}

// The batch's braces end it before DerniereErreur is read, so the result reflects the write.
// Fields without a texte function are never written.
bool SauveIni(Magasin& m, const Reglages& r, const EtatComptage& c) {
    {
        Magasin::Lot lot(m);
        const int n = IndiceOption(r);
        for (const Champ& champ : kChamps)
            if (champ.texte) m.Ecrit(champ.section, CleDe(champ, n), champ.texte(r, c));
    } // the file is written once, here
    return m.DerniereErreur().isEmpty();
}

// Every key of the table, including those never written, flagged by whether SauveIni writes them.
std::vector<CleIni> ClesIni(int option) {
    std::vector<CleIni> cles;
    for (const Champ& champ : kChamps)
        cles.push_back({champ.section, CleDe(champ, option), champ.texte != nullptr});
    return cles;
}

// Copies the tariff and data-allowance texts along with their derived amounts, so `vers` needs no
// CalculeMontants. The budget fields and counters are left out.
void GardeTarification(const Reglages& de, Reglages& vers) {
    vers.ForfaitDonnees = de.ForfaitDonnees;
    vers.JourDonnees = de.JourDonnees;
    vers.DonneesRecuesSeules = de.DonneesRecuesSeules;
    vers.PrixMo = de.PrixMo;
    vers.TailleDonnees = de.TailleDonnees;
    vers.PrixMoMontant = de.PrixMoMontant;
    vers.OptTarif = de.OptTarif;
    vers.HrDeb = de.HrDeb;
    vers.HrFin = de.HrFin;
    vers.HForfait = de.HForfait;
    vers.Plein = de.Plein;
    vers.Demi = de.Demi;
    vers.Base = de.Base;
    vers.PrixPlein = de.PrixPlein;
    vers.PrixDemi = de.PrixDemi;
    vers.PrixBase = de.PrixBase;
    vers.PleinSeconde = de.PleinSeconde;
    vers.DemiSeconde = de.DemiSeconde;
}
