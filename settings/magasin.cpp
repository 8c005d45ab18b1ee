#include "settings/magasin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

Magasin::Magasin(QString chemin) : m_chemin(std::move(chemin)) {
    Recharge();
}

QString Magasin::CheminParDefaut() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return base + "/Horavox/Horavox.ini";
}

Magasin::Section* Magasin::TrouveSection(const QString& nom) const {
    for (auto& s : m_sections)
        if (s.nom.compare(nom, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

void Magasin::Recharge() const {
    QFileInfo info(m_chemin);
    if (!info.exists()) {
        if (m_tailleFichier >= 0) { // the file was removed: start from nothing
            m_sections.clear();
            m_tailleFichier = -1;
        }
        return;
    }
    if (info.lastModified() == m_dateFichier && info.size() == m_tailleFichier) return;
    QFile f(m_chemin);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString texte = QString::fromUtf8(f.readAll());
    m_dateFichier = info.lastModified();
    m_tailleFichier = info.size();

    m_sections.clear();
    Section* courante = nullptr;
    for (QString ligne : texte.split('\n')) {
        if (ligne.endsWith('\r')) ligne.chop(1);
        const QString net = ligne.trimmed();
        if (net.isEmpty() || net.startsWith(';') || net.startsWith('#')) continue;
        if (net.startsWith('[') && net.endsWith(']')) {
            const QString nom = net.mid(1, net.size() - 2).trimmed();
            courante = TrouveSection(nom);
            if (!courante) {
                m_sections.push_back({nom, {}});
                courante = &m_sections.back();
            }
            continue;
        }
        const qsizetype egal = ligne.indexOf('=');
        if (!courante || egal <= 0) continue;
        const QString cle = ligne.left(egal).trimmed();
        const QString valeur = ligne.mid(egal + 1);
        bool trouve = false;
        for (auto& e : courante->entrees)
            if (e.cle.compare(cle, Qt::CaseInsensitive) == 0) {
                e.valeur = valeur;
                trouve = true;
            }
        if (!trouve) courante->entrees.push_back({cle, valeur});
    }
}

QString Magasin::Lit(const QString& section, const QString& cle, const QString& defaut) const {
    Recharge();
    if (const Section* s = TrouveSection(section))
        for (const auto& e : s->entrees)
            if (e.cle.compare(cle, Qt::CaseInsensitive) == 0) return e.valeur;
    return defaut;
}

bool Magasin::Ecrit(const QString& section, const QString& cle, const QString& valeur) {
    Recharge();
    Section* s = TrouveSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // A value is one line of the file: line breaks would make it another key.
    QString v = valeur;
    v.replace('\r', ' ').replace('\n', ' ');
    bool trouve = false;
    for (auto& e : s->entrees)
        if (e.cle.compare(cle, Qt::CaseInsensitive) == 0) {
            e.valeur = v;
            trouve = true;
            break;
        }
    if (!trouve) s->entrees.push_back({cle, v});
    m_sale = true;
    return m_lots > 0 ? true : Sauve();
}

bool Magasin::Sauve() {
    QString texte;
    for (const auto& s : m_sections) {
        texte += '[' + s.nom + "]\n";
        for (const auto& e : s.entrees)
            texte += e.cle + '=' + e.valeur + '\n';
        texte += '\n';
    }
    QDir().mkpath(QFileInfo(m_chemin).absolutePath());
    QSaveFile f(m_chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(texte.toUtf8()) < 0 || !f.commit()) {
        m_erreur = QString("Impossible d'enregistrer les réglages dans %1 : %2")
                       .arg(m_chemin, f.errorString());
        return false;
    }
    m_erreur.clear();
    m_sale = false;
    QFileInfo info(m_chemin);
    m_dateFichier = info.lastModified();
    m_tailleFichier = info.size();
    return true;
}
