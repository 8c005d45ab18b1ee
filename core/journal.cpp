#include "core/journal.h"

#include "base/dates.h"
#include "base/generale.h"
#include "settings/catalogue.h"
#include "settings/magasin.h"

#include <QFile>
#include <charconv>
#include <cmath>
#include <map>

namespace {

const QByteArray kEntete = QByteArrayLiteral("Horavox journal 1");

QByteArray PrixExact(float prix) {
    char texte[64];
    const auto r = std::to_chars(texte, texte + sizeof texte, prix);
    return QByteArray(texte, r.ptr - texte);
}

std::optional<float> LitPrixExact(const QByteArray& t) {
    float v = 0.0f;
    const auto r = std::from_chars(t.constData(), t.constData() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.constData() + t.size()) return std::nullopt;
    if (!std::isfinite(v) || v < 0.0f) return std::nullopt;
    return v;
}

} // namespace

QByteArray TexteJournal(const JournalConnexion& j) {
    QByteArray t = kEntete + '\n';
    t += "Debut=" + j.Debut.toUtf8() + '\n';
    t += "Dernier=" + j.Dernier.toUtf8() + '\n';
    t += "Prix=" + PrixExact(j.Prix) + '\n';
    t += "OptTarif=" + QByteArray::number(j.OptTarif) + '\n';
    t += "HReste=" + j.HReste.toUtf8() + '\n';
    t += "DValide=" + j.DValide.toUtf8() + '\n';
    return t;
}

std::optional<JournalConnexion> LitJournal(const QByteArray& texte) {
    const QList<QByteArray> lignes = texte.split('\n');
    if (lignes.isEmpty() || lignes.first().trimmed() != kEntete) return std::nullopt;
    std::map<QByteArray, QByteArray> champs;
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const qsizetype egal = lignes[i].indexOf('=');
        if (egal > 0) champs[lignes[i].left(egal).trimmed()] = lignes[i].mid(egal + 1).trimmed();
    }
    for (const char* cle : {"Debut", "Dernier", "Prix", "OptTarif", "HReste", "DValide"})
        if (!champs.count(cle)) return std::nullopt;

    JournalConnexion j;
    j.Debut = QString::fromUtf8(champs["Debut"]);
    j.Dernier = QString::fromUtf8(champs["Dernier"]);
    const QDateTime debut = LitHorodatage(j.Debut), dernier = LitHorodatage(j.Dernier);
    if (!debut.isValid() || !dernier.isValid() || dernier < debut) return std::nullopt;
    const auto prix = LitPrixExact(champs["Prix"]);
    if (!prix) return std::nullopt;
    j.Prix = *prix;
    bool ok = false;
    j.OptTarif = champs["OptTarif"].toInt(&ok);
    if (!ok || j.OptTarif < 0 || j.OptTarif > 4) return std::nullopt;
    j.HReste = QString::fromUtf8(champs["HReste"]);
    if (!LitDuree(j.HReste)) return std::nullopt;
    j.DValide = QString::fromUtf8(champs["DValide"]);
    if (!LitDateLongue(j.DValide).isValid()) return std::nullopt;
    return j;
}

QString CheminJournal(const QString& dossierEtat) {
    return dossierEtat.endsWith('/') ? dossierEtat + kFichierJournal
                                     : dossierEtat + '/' + kFichierJournal;
}

QString EcritJournal(const QString& dossierEtat, const JournalConnexion& j) {
    return EcritAtomique(CheminJournal(dossierEtat), TexteJournal(j));
}

JournalTrouve LitFichierJournal(const QString& dossierEtat) {
    JournalTrouve t;
    QFile f(CheminJournal(dossierEtat));
    if (!f.exists()) return t;
    t.present = true;
    // A journal is a few hundred bytes; anything much larger is not one.
    if (f.open(QIODevice::ReadOnly) && f.size() < 4096) t.journal = LitJournal(f.readAll());
    return t;
}

QString MetJournalDeCote(const QString& dossierEtat) {
    const QString chemin = CheminJournal(dossierEtat);
    const QString deCote = chemin + ".illisible";
    QFile::remove(deCote);
    return QFile::rename(chemin, deCote) ? deCote : QString();
}

bool EffaceJournal(const QString& dossierEtat) {
    const QString chemin = CheminJournal(dossierEtat);
    return QFile::remove(chemin) || !QFile::exists(chemin);
}

bool RestaureForfait(Magasin& m, const JournalConnexion& j) {
    {
        Magasin::Lot lot(m);
        m.Ecrit(Cle::Options, ClePerOption(Cle::HReste, j.OptTarif), j.HReste);
        m.Ecrit(Cle::Options, Cle::DateValide, j.DValide);
    }
    return m.DerniereErreur().isEmpty();
}
