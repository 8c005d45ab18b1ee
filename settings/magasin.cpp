/*
 * Keeps the sections and entries of an INI file in memory, with names indexed case-folded, and
 * keeps that copy in step with the file on disk. Lit and Ecrit first call Recharge, which parses
 * the file again only when its modification time or size has changed, so hand edits are picked up
 * between calls. Analyse rebuilds the vectors and their hash indexes from the text. Ecrit updates
 * one entry and then calls Sauve, which rewrites the whole file through FichierSur, unless a Lot
 * is open. A file that cannot be opened sets m_protege, after which Sauve refuses to write. A file
 * over TailleMax is renamed aside by MetDeCote.
 */
#include "settings/magasin.h"

#include "base/fichier_sur.h"
#include "base/fichiers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

// Loading here means Avertissement is already filled when the constructor returns.
Magasin::Magasin(QString chemin) : m_chemin(std::move(chemin)) {
    Recharge();
}

// qEnvironmentVariable gives an empty string both when XDG_CONFIG_HOME is unset and when it is
// empty, so both cases fall back to ~/.config.
QString Magasin::CheminParDefaut() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return base + "/Horavox/Horavox.ini";
}

namespace {
// Sections and keys share this folding, so "Tarif" and "TARIF" land on one index entry while the
// stored name keeps the spelling seen first.
QString Pli(const QString& nom) {
    return nom.toCaseFolded();
}
} // namespace

// The index holds positions in `entrees`, so the pointer returned stays valid only until the
// vector grows.
Magasin::Entree* Magasin::Section::Trouve(const QString& cle) {
    const auto it = index.constFind(Pli(cle));
    return it == index.cend() ? nullptr : &entrees[*it];
}

// A key already present under any case keeps its first spelling and its place, and only its value
// changes. New keys are appended, so the saved file keeps the order of first appearance. For
// example, Pose("Plein","1") then Pose("plein","2") leaves the single entry "Plein=2".
void Magasin::Section::Pose(const QString& cle, const QString& valeur) {
    if (Entree* e = Trouve(cle)) {
        e->valeur = valeur;
        return;
    }
    index.insert(Pli(cle), entrees.size());
    entrees.push_back({cle, valeur});
}

Magasin::Section* Magasin::TrouveSection(const QString& nom) const {
    const auto it = m_indexSections.constFind(Pli(nom));
    return it == m_indexSections.cend() ? nullptr : &m_sections[*it];
}

// Sections work like entries: they are found case-folded or appended at the end. The reference
// returned stays valid until another section is added, which is why Analyse takes it anew at each
// header.
Magasin::Section& Magasin::SectionPour(const QString& nom) const {
    if (Section* s = TrouveSection(nom)) return *s;
    m_indexSections.insert(Pli(nom), m_sections.size());
    m_sections.push_back({nom, {}, {}});
    return m_sections.back();
}

void Magasin::Recharge() const {
    QFileInfo info(m_chemin);
    // With no file there is nothing to read. The warning is set only once, and only when the
    // parent path exists but is a file rather than a directory.
    if (!info.exists()) {
        const QFileInfo dossier(info.absolutePath());
        if (m_avertissement.isEmpty() && dossier.exists() && !dossier.isDir())
            m_avertissement =
                QCoreApplication::translate("Magasin",
                                            "Le dossier des réglages « %1 » n'est pas un dossier : "
                                            "les réglages par défaut sont utilisés et ne pourront "
                                            "pas être enregistrés.")
                    .arg(dossier.filePath());
        if (m_tailleFichier >= 0) { // the file was removed: start from nothing
            m_sections.clear();
            m_indexSections.clear();
            m_tailleFichier = -1;
        }
        return;
    }
    // When the time and size are the same, memory is kept as it is. When they differ, Analyse
    // below replaces every section, including values written during a Lot but not yet saved.
    if (info.lastModified() == m_dateFichier && info.size() == m_tailleFichier) return;
    // The stamps are recorded before the open, so a file that fails to open is not retried on each
    // call until it changes again.
    m_dateFichier = info.lastModified();
    m_tailleFichier = info.size();
    QString raison;
    const int fd = OuvreFichierOrdinaire(m_chemin, O_RDONLY, raison);
    QFile f;
    // With AutoCloseHandle the QFile takes over the descriptor and closes it; `raison` is filled
    // only by OuvreFichierOrdinaire.
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // Whatever stands there is the user's: it is never written over.
        m_protege = true;
        m_avertissement = QCoreApplication::translate(
                              "Magasin", "Les réglages ne peuvent pas être lus : %1. Les réglages "
                                         "par défaut sont utilisés et ne seront pas enregistrés.")
                              .arg(raison);
        return;
    }
    // The size is taken from the open handle rather than from `info`, so a file replaced between
    // the two is measured as it was opened.
    const qint64 taille = f.size();
    if (taille > TailleMax) {
        f.close();
        MetDeCote(taille);
        return;
    }
    Analyse(QString::fromUtf8(f.read(taille))); // what it held when looked at, no more
}

// Memory is emptied first, so the defaults apply whether or not the rename succeeds.
void Magasin::MetDeCote(qint64 taille) const {
    m_sections.clear();
    m_indexSections.clear();
    const QString cote = ::MetDeCote(m_chemin, ".trop-grand");
    // errno is copied straight after the call, before any Qt call below can change it.
    const int err = errno;
    if (cote.isEmpty()) {
        m_protege = true;
        m_avertissement =
            QCoreApplication::translate(
                "Magasin", "Le fichier de réglages « %1 » fait %2 octets, bien plus que tout "
                           "fichier de réglages de Horavox, et n'a pas pu être mis de côté (%3) "
                           ": les réglages par défaut sont utilisés et ne seront pas enregistrés.")
                .arg(m_chemin, QString::number(taille), TexteErreur(err));
        return;
    }
    // -1 means no file is known. The file is gone now, so the next Recharge takes the missing-file
    // path without clearing again.
    m_tailleFichier = -1;
    m_avertissement = QCoreApplication::translate(
                          "Magasin", "Le fichier de réglages « %1 » fait %2 octets, bien plus que "
                                     "tout fichier de réglages de Horavox : il a été mis de côté "
                                     "sous le nom « %3 » et les réglages par défaut sont utilisés.")
                          .arg(m_chemin, QString::number(taille), cote);
}

// Lines may end in CRLF. Blank lines and lines starting with ';' or '#' are skipped. A repeated
// section header merges into the earlier section, and a repeated key keeps its last value. The key
// is trimmed but the value is kept exactly as it follows '=': "Plein = 0,74" gives key "Plein" and
// value " 0,74".
void Magasin::Analyse(const QString& texte) const {
    m_sections.clear();
    m_indexSections.clear();
    Section* courante = nullptr;
    for (QStringView ligne : QStringView(texte).split(u'\n')) {
        if (ligne.endsWith(u'\r')) ligne.chop(1);
        const QStringView net = ligne.trimmed();
        if (net.isEmpty() || net.startsWith(u';') || net.startsWith(u'#')) continue;
        if (net.startsWith(u'[') && net.endsWith(u']')) {
            courante = &SectionPour(net.mid(1, net.size() - 2).trimmed().toString());
            continue;
        }
        const qsizetype egal = ligne.indexOf(u'=');
        // Pairs before the first header and lines with no '=' or with '=' first are dropped.
        if (!courante || egal <= 0) continue;
        courante->Pose(ligne.left(egal).trimmed().toString(), ligne.mid(egal + 1).toString());
    }
}

// Because of Recharge, a value changed by hand in the file is seen on the next read.
QString Magasin::Lit(const QString& section, const QString& cle, const QString& defaut) const {
    Recharge();
    if (Section* s = TrouveSection(section))
        if (const Entree* e = s->Trouve(cle)) return e->valeur;
    return defaut;
}

bool Magasin::Ecrit(const QString& section, const QString& cle, const QString& valeur) {
    Recharge();
    // A value is one line of the file: line breaks would make it another key.
    QString v = valeur;
    v.replace('\r', ' ').replace('\n', ' ');
    SectionPour(section).Pose(cle, v);
    m_sale = true;
    // Inside a Lot the write stays in memory and true is returned; the last Lot to close saves
    // once, and only if m_sale is set.
    return m_lots > 0 ? true : Sauve();
}

// A refusal leaves m_sale set and memory unchanged. Sections are written in memory order, each
// followed by a blank line.
bool Magasin::Sauve() {
    if (m_protege) {
        m_erreur = QCoreApplication::translate("Magasin",
                                               "Les réglages ne sont pas enregistrés : « %1 » n'a "
                                               "pas pu être lu ni mis de côté.")
                       .arg(m_chemin);
        return false;
    }
    QString texte;
    for (const auto& s : m_sections) {
        texte += '[' + s.nom + "]\n";
        for (const auto& e : s.entrees)
            texte += e.cle + '=' + e.valeur + '\n';
        texte += '\n';
    }
    // A failure to create the folder is not checked here; it shows up as a failure of FichierSur
    // below.
    QDir().mkpath(QFileInfo(m_chemin).absolutePath());
    FichierSur f(m_chemin);
    if (!f.Ecrit(texte.toUtf8()) || !f.Termine()) {
        m_erreur = QCoreApplication::translate("Magasin",
                                               "Impossible d'enregistrer les réglages dans %1 : %2")
                       .arg(m_chemin, f.Raison());
        return false;
    }
    m_erreur.clear();
    m_sale = false;
    // Recording the stamp of our own write keeps the next Recharge from parsing it again.
    QFileInfo info(m_chemin);
    m_dateFichier = info.lastModified();
    m_tailleFichier = info.size();
    return true;
}
