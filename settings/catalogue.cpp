#include "settings/catalogue.h"

#include "core/dates.h"
#include "core/generale.h"
#include "settings/magasin.h"

#include <QRegularExpression>
#include <cmath>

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

QString LitPrix(const Magasin& m, const QString& section, const QString& cle,
                const QString& defaut) {
    const auto v = ValeurPrix(m.Lit(section, cle, defaut));
    // The number editor reaches 99,99 at most; a negative price would pay the user.
    if (!v || *v < 0.0 || *v >= 100.0) return defaut;
    return FormatPrix(*v);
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
    static const QRegularExpression chiffres("^[0-9]+$");
    const QString t = m.Lit(section, cle).trimmed();
    if (!chiffres.match(t).hasMatch()) return defaut;
    const QString net = QString::number(t.toLongLong());
    return net.size() <= chiffresMax ? net : defaut;
}

bool LitCase(const Magasin& m, const QString& section, const QString& cle, bool defaut) {
    const QString t = m.Lit(section, cle).trimmed();
    if (t == "1") return true;
    if (t == "0") return false;
    return defaut;
}

float ParSeconde(const QString& prix) {
    const auto v = ValeurPrix(prix);
    return v ? static_cast<float>(*v / 60.0) : 0.0f;
}

void LitIni(const Magasin& m, Reglages& r, const QDate& aujourdhui) {
    r.OptTarif = LitEntier(m, kOptions, "OptTarif", 0, 0, 4);
    const int n = r.OptTarif;

    r.HrDeb = LitHeureMinute(m, kOptions, ClePerOption("HDebut", n), "08:00");
    r.HrFin = LitHeureMinute(m, kOptions, ClePerOption("HFin", n), "19:00");
    r.HForfait = LitHeureMinute(m, kOptions, "HForfait", "06:00");
    r.HReste = LitDureeStockee(m, kOptions, ClePerOption("HReste", n), "06:00:00");
    r.DValide = LitDateStockee(m, kOptions, "DateValide", aujourdhui);
    r.Plein = LitPrix(m, kOptions, ClePerOption("TarifPlein", n), PrixDefaut("0.28"));
    r.PleinSeconde = ParSeconde(r.Plein);
    r.Demi = LitPrix(m, kOptions, ClePerOption("TarifReduit", n), PrixDefaut("0.14"));
    r.DemiSeconde = ParSeconde(r.Demi);
    r.Base = LitPrix(m, kOptions, ClePerOption("TarifBase", n), PrixDefaut("0.74"));
    r.Unite = m.Lit(kOptions, "Unite", "F");
    r.DateDeb = LitDateStockee(m, kConnections, "DateDebut", aujourdhui);
    r.DateFin = LitDateStockee(m, kConnections, "DateFin", aujourdhui);

    r.OptSonAlb = LitEntier(m, kSons, "OptSon", 0, 0, 2);
    // Each list holds the two built-in sounds; -1 is a list with nothing selected.
    r.ListSounds[0] = LitEntier(m, kSons, "SonDebut", 0, -1, 1);
    r.ListSounds[1] = LitEntier(m, kSons, "SonFin", 1, -1, 1);
    r.FileSound[0] = m.Lit(kSons, "SonDebutPerso");
    r.FileSound[1] = m.Lit(kSons, "SonFinPerso");

    r.CkDitNbre = LitCase(m, kSons, "CkDitNbre", false);
    r.NbMinute = LitCompte(m, kSons, "NbMinute", "10", 3);
    r.CkHeure = LitCase(m, kSons, "CkHeure", false);
    r.NbConnect = LitCompte(m, kSons, "NbConnect", "10", 2);
}

bool SauveIni(Magasin& m, const Reglages& r) {
    bool ok = true;
    {
        Magasin::Lot lot(m);
        const int n = r.OptTarif >= 1 && r.OptTarif <= 4 ? r.OptTarif : 0;
        m.Ecrit(kOptions, "OptTarif", QString::number(n));
        m.Ecrit(kOptions, ClePerOption("HDebut", n), r.HrDeb);
        m.Ecrit(kOptions, ClePerOption("HFin", n), r.HrFin);
        m.Ecrit(kOptions, "HForfait", r.HForfait);
        m.Ecrit(kOptions, ClePerOption("HReste", n), r.HReste);
        m.Ecrit(kOptions, ClePerOption("TarifPlein", n), r.Plein);
        m.Ecrit(kOptions, ClePerOption("TarifReduit", n), r.Demi);
        m.Ecrit(kOptions, ClePerOption("TarifBase", n), r.Base);
        m.Ecrit(kOptions, "DateValide", r.DValide);
        m.Ecrit(kOptions, "Unite", r.Unite);

        m.Ecrit(kConnections, "DateDebut", r.DateDeb);
        m.Ecrit(kConnections, "DateFin", r.DateFin);

        const int son = r.OptSonAlb >= 1 && r.OptSonAlb <= 2 ? r.OptSonAlb : 0;
        m.Ecrit(kSons, "OptSon", QString::number(son));
        m.Ecrit(kSons, "SonDebut", QString::number(r.ListSounds[0]));
        m.Ecrit(kSons, "SonFin", QString::number(r.ListSounds[1]));
        m.Ecrit(kSons, "SonDebutPerso", r.FileSound[0]);
        m.Ecrit(kSons, "SonFinPerso", r.FileSound[1]);
        m.Ecrit(kSons, "CkDitNbre", r.CkDitNbre ? "1" : "0");
        m.Ecrit(kSons, "NbMinute", r.NbMinute);
        m.Ecrit(kSons, "CkHeure", r.CkHeure ? "1" : "0");
        m.Ecrit(kSons, "NbConnect", r.NbConnect);
    } // the file is written once, here
    ok = m.DerniereErreur().isEmpty();
    return ok;
}
