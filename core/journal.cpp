/*
 * Turns a JournalConnexion into key=value text and back, and moves that text to and from the state
 * folder. TexteJournal writes the fields in a fixed order, and EcritJournal hands that text to
 * EcritFichierSur. LitFichierJournal reads at most a bounded size, and LitJournal then parses it:
 * first the header, then every line into a map, then the required fields, then the optional
 * volume, data and budget groups through their helpers. A malformed group rejects the whole
 * journal. RestaureForfait copies the journaled allowance back into the Magasin.
 */
#include "core/journal.h"

#include "base/dates.h"
#include "base/fichier_sur.h"
#include "base/fichiers.h"
#include "base/generale.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <map>

namespace {

// The first line picks the parsing: the "2" header means UTC seconds and a decimal price, the "1"
// header means local timestamps and a float price. Any other first line, after trimming, is not a
// journal.
const QByteArray kEntete = QByteArrayLiteral("Horavox journal 2");
const QByteArray kEnteteLocale = QByteArrayLiteral("Horavox journal 1");

// The whole text must be the number, so "12a", " 12" and "" fail. A value out of range for Entier
// also fails, and so does "-1" for an unsigned type.
template <class Entier = qint64> std::optional<Entier> LitEntier(const QByteArray& t) {
    Entier v = 0;
    const auto r = std::from_chars(t.constData(), t.constData() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.constData() + t.size()) return std::nullopt;
    return v;
}

// An instant of the journal: UTC seconds, or in the older form a local time.
std::optional<qint64> LitInstant(const QByteArray& t, bool local) {
    if (!local) return LitEntier(t);
    const QDateTime d = LitHorodatage(QString::fromUtf8(t));
    if (!d.isValid()) return std::nullopt;
    return d.toSecsSinceEpoch();
}

// The price: "12.50", or in the older form a float written with all its digits.
std::optional<Montant> LitPrixJournal(const QByteArray& t, bool local) {
    if (local) {
        // NaN and infinities are refused; a finite float is rewritten as decimal text and goes
        // through the same LitMontant as the current form.
        float v = 0.0f;
        const auto r = std::from_chars(t.constData(), t.constData() + t.size(), v);
        if (r.ec != std::errc() || r.ptr != t.constData() + t.size() || !std::isfinite(v))
            return std::nullopt;
        return LitMontant(FormatPrix(v, "."), ".");
    }
    return LitMontant(QString::fromLatin1(t), ".");
}

// The two volume lines, both or neither; false when they do not read.
bool LitVolume(const std::map<QByteArray, QByteArray>& champs, std::optional<Volumes>& volume) {
    const auto recus = champs.find("Recus"), envoyes = champs.find("Envoyes");
    // With neither line, the volume stays empty and the journal still reads. With exactly one of
    // them, the caller rejects the journal.
    if (recus == champs.end() && envoyes == champs.end()) return true;
    if (recus == champs.end() || envoyes == champs.end()) return false;
    const auto r = LitEntier<quint64>(recus->second), e = LitEntier<quint64>(envoyes->second);
    if (!r || !e) return false;
    volume = Volumes{*r, *e};
    return true;
}

// The three lines of the data allowance, all or none; false when they do not read.
bool LitDonnees(const std::map<QByteArray, QByteArray>& champs,
                std::optional<DonneesJournal>& donnees) {
    const auto reste = champs.find("ResteDonnees"),
               renouvellement = champs.find("RenouvellementDonnees"),
               alerte = champs.find("AlerteDonnees");
    // Each found key adds 1 through its bool, so 0 to 3.
    const int presents =
        (reste != champs.end()) + (renouvellement != champs.end()) + (alerte != champs.end());
    if (presents == 0) return true;
    if (presents != 3) return false;
    const auto octets = LitEntier<quint64>(reste->second);
    const auto a = LitEntier<int>(alerte->second);
    const QString date = QString::fromUtf8(renouvellement->second);
    // The renewal date may be empty, but a non-empty one must be a valid long date. The warning
    // must be 0, 80 or 100.
    if (!octets || !a || (*a != 0 && *a != 80 && *a != 100) ||
        (!date.isEmpty() && !LitDateLongue(date).isValid()))
        return false;
    donnees = DonneesJournal{*octets, LitDateLongue(date), *a};
    return true;
}

// The two lines of the budget, both or neither; false when they do not read.
bool LitBudget(const std::map<QByteArray, QByteArray>& champs,
               std::optional<BudgetJournal>& budget) {
    const auto alerte = champs.find("AlerteBudget"), periode = champs.find("PeriodeBudget");
    if (alerte == champs.end() && periode == champs.end()) return true;
    if (alerte == champs.end() || periode == champs.end()) return false;
    const auto a = LitEntier<int>(alerte->second);
    const QDate debut = LitDateLongue(QString::fromUtf8(periode->second));
    // Unlike the data renewal, the budget period has no empty form: it must be a valid long date.
    if (!a || (*a != 0 && *a != 1 && *a != 80 && *a != 100) || !debut.isValid()) return false;
    budget = BudgetJournal{*a, debut};
    return true;
}

} // namespace

QByteArray TexteJournal(const JournalConnexion& j) {
    // The six required fields come first, then each optional group only when present. Every group
    // is written whole, which is what the readers demand.
    QByteArray t = kEntete + '\n';
    t += "Debut=" + QByteArray::number(j.Debut) + '\n';
    t += "Dernier=" + QByteArray::number(j.Dernier) + '\n';
    t += "Prix=" + FormatMontant(j.Prix, ".").toLatin1() + '\n';
    t += "OptTarif=" + QByteArray::number(j.OptTarif) + '\n';
    t += "HReste=" + FormatDuree(j.HReste).toUtf8() + '\n';
    t += "DValide=" + DateLongue(j.DValide).toUtf8() + '\n';
    if (j.Volume) {
        t += "Recus=" + QByteArray::number(j.Volume->Recus) + '\n';
        t += "Envoyes=" + QByteArray::number(j.Volume->Envoyes) + '\n';
    }
    if (j.Donnees) {
        t += "ResteDonnees=" + QByteArray::number(j.Donnees->Reste) + '\n';
        t += "RenouvellementDonnees=" + DateLongue(j.Donnees->Renouvellement).toUtf8() + '\n';
        t += "AlerteDonnees=" + QByteArray::number(j.Donnees->Alerte) + '\n';
    }
    if (j.Budget) {
        t += "AlerteBudget=" + QByteArray::number(j.Budget->Alerte) + '\n';
        t += "PeriodeBudget=" + DateLongue(j.Budget->Periode).toUtf8() + '\n';
    }
    // Fin is written only when true; a reader treats its absence as false.
    if (j.Fin) t += "Fin=1\n";
    return t;
}

std::optional<JournalConnexion> LitJournal(const QByteArray& texte) {
    const QList<QByteArray> lignes = texte.split('\n');
    if (lignes.isEmpty()) return std::nullopt;
    const QByteArray entete = lignes.first().trimmed();
    if (entete != kEntete && entete != kEnteteLocale) return std::nullopt;
    const bool local = entete == kEnteteLocale;
    std::map<QByteArray, QByteArray> champs;
    // Lines without '=' or starting with it are skipped. Keys and values are trimmed, so "Prix=
    // 12.50 " gives "12.50". A repeated key keeps its last value, and unknown keys are ignored.
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const qsizetype egal = lignes[i].indexOf('=');
        if (egal > 0) champs[lignes[i].left(egal).trimmed()] = lignes[i].mid(egal + 1).trimmed();
    }
    for (const char* cle : {"Debut", "Dernier", "Prix", "OptTarif", "HReste", "DValide"})
        if (!champs.count(cle)) return std::nullopt;

    JournalConnexion j;
    const auto debut = LitInstant(champs["Debut"], local);
    const auto dernier = LitInstant(champs["Dernier"], local);
    // A year between 1 and 9999 either way, as the record's dates are written.
    constexpr qint64 kLimite = 253'402'300'799;
    // A Dernier earlier than Debut would make a negative duration, so it is refused.
    if (!debut || !dernier || *dernier < *debut || std::abs(*debut) > kLimite ||
        std::abs(*dernier) > kLimite)
        return std::nullopt;
    j.Debut = *debut;
    j.Dernier = *dernier;
    const auto prix = LitPrixJournal(champs["Prix"], local);
    if (!prix || *prix < Montant()) return std::nullopt;
    j.Prix = *prix;
    bool ok = false;
    // Only options 0 to 4 are accepted; text that is not an integer fails through `ok`.
    j.OptTarif = champs["OptTarif"].toInt(&ok);
    if (!ok || j.OptTarif < 0 || j.OptTarif > 4) return std::nullopt;
    const auto reste = LitDuree(QString::fromUtf8(champs["HReste"]));
    if (!reste) return std::nullopt;
    j.HReste = *reste;
    // In EtatComptage an invalid DValide means never renewed, but here it makes the whole journal
    // unreadable.
    j.DValide = LitDateLongue(QString::fromUtf8(champs["DValide"]));
    if (!j.DValide.isValid() || !LitVolume(champs, j.Volume) || !LitDonnees(champs, j.Donnees) ||
        !LitBudget(champs, j.Budget))
        return std::nullopt;
    if (const auto fin = champs.find("Fin"); fin != champs.end()) {
        if (fin->second != "1" && fin->second != "0") return std::nullopt;
        j.Fin = fin->second == "1";
    }
    return j;
}

QString CheminJournal(const QString& dossierEtat) {
    // This avoids a doubled slash when the folder already ends with one.
    return dossierEtat.endsWith('/') ? dossierEtat + kFichierJournal
                                     : dossierEtat + '/' + kFichierJournal;
}

QString EcritJournal(const QString& dossierEtat, const JournalConnexion& j) {
    // Mode 0600 restricts the file to its owner.
    return EcritFichierSur(CheminJournal(dossierEtat), TexteJournal(j), 0600);
}

JournalTrouve LitFichierJournal(const QString& dossierEtat) {
    JournalTrouve t;
    // A journal is a few hundred bytes; anything much larger is not one.
    const auto octets = LitFichierOrdinaire(CheminJournal(dossierEtat), 4095, t.raison);
    // A file refused with a reason (too large, not a file) still counts as present while `journal`
    // stays empty. `journal` is also empty when the bytes were read but do not parse.
    t.present = octets || !t.raison.isEmpty();
    if (octets) t.journal = LitJournal(*octets);
    return t;
}

QString MetJournalDeCote(const QString& dossierEtat) {
    return MetDeCote(CheminJournal(dossierEtat), ".illisible");
}

bool EffaceJournal(const QString& dossierEtat) {
    const QString chemin = CheminJournal(dossierEtat);
    // Removal is also a success when the file was already gone. A file that still exists after a
    // failed remove gives false.
    return QFile::remove(chemin) || !QFile::exists(chemin);
}

bool RestaureForfait(Magasin& m, const JournalConnexion& j) {
    {
        // The Lot's scope groups the writes below into the one save, and it closes before
        // DerniereErreur is read.
        Magasin::Lot lot(m);
        // The key comes from the journal's OptTarif, so the allowance goes back under the option
        // that was in force during the connection.
        m.Ecrit(Cle::Options, ClePerOption(Cle::HReste, j.OptTarif), FormatDuree(j.HReste));
        m.Ecrit(Cle::Options, Cle::DateValide, DateLongue(j.DValide));
        if (j.Donnees) {
            m.Ecrit(Cle::Options, Cle::ResteDonnees, QString::number(j.Donnees->Reste));
            m.Ecrit(Cle::Options, Cle::RenouvellementDonnees,
                    DateLongue(j.Donnees->Renouvellement));
            m.Ecrit(Cle::Options, Cle::AlerteDonnees, QString::number(j.Donnees->Alerte));
        }
        if (j.Budget) {
            m.Ecrit(Cle::Options, Cle::AlerteBudget, QString::number(j.Budget->Alerte));
            m.Ecrit(Cle::Options, Cle::PeriodeBudget, DateLongue(j.Budget->Periode));
        }
    }
    return m.DerniereErreur().isEmpty();
}
