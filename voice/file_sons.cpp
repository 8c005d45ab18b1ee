#include "voice/file_sons.h"

#include "voice/clips.h"

#include <QFileInfo>

FileSons::FileSons(AudioOutput& sortie, QObject* parent) : QObject(parent), m_sortie(sortie) {
    m_minuterie.setInterval(250);
    connect(&m_minuterie, &QTimer::timeout, this, &FileSons::Tick);
    // The next word starts as soon as the one before has been heard, not at the next tick.
    connect(&m_sortie, &AudioOutput::termine, this, &FileSons::Tick);
}

FileSons::~FileSons() {
    m_sortie.OublieSuivants();
}

void FileSons::DitSon(const QString& Son, bool Memoire, const QString& marque) {
    // The built-in sentences are said in the interface's language.
    m_file.push_back({Memoire ? '*' + ClipDansLaLangue(Son, LangueActive()) : Son, marque});
    if (m_minuterie.isActive()) return;
    m_minuterie.start();
    // The first word starts as soon as the event loop runs, not a tick later.
    QTimer::singleShot(0, this, &FileSons::Tick);
}

void FileSons::DitClips(const QStringList& clips, const QString& marque) {
    for (const QString& c : clips)
        DitSon(c, true, marque);
}

void FileSons::Tick() {
    for (;;) {
        if (m_enCours.texte.isEmpty()) {
            if (m_file.empty()) break;
            m_enCours = std::move(m_file.front());
            m_file.pop_front();
            if (m_enCours.texte.isEmpty()) continue; // an empty entry plays nothing
        }
        if (!m_sortie.Accepte()) break; // tried again when a sound ends
        const bool parti = Joue(m_enCours.texte);
        if (parti) m_confiees.push_back(m_enCours.marque);
        m_enCours = {};
        // The next one is taken now only by an output that plays it right after this one;
        // one heard at once waits for the next tick, as one that plays a sound at a time.
        if (parti && !(m_sortie.Occupe() && m_sortie.Accepte())) break;
    }
    if (m_enCours.texte.isEmpty() && m_file.empty()) m_minuterie.stop();
}

bool FileSons::Joue(const QString& texte) {
    if (texte.startsWith('*')) return JoueRessource(texte.mid(1));
    return JoueFichier(texte);
}

bool FileSons::EnAttente(const QString& marque) const {
    if (m_enCours.marque == marque && !m_enCours.texte.isEmpty()) return true;
    for (const Entree& e : m_file)
        if (e.marque == marque) return true;
    // Of those handed over, the output still owes the last ones; the first of them plays.
    while (m_confiees.size() > size_t(m_sortie.EnCours()))
        m_confiees.pop_front();
    for (size_t i = 1; i < m_confiees.size(); ++i)
        if (m_confiees[i] == marque) return true;
    return false;
}

QStringList FileSons::Entrees() const {
    QStringList l;
    for (const Entree& e : m_file)
        l << e.texte;
    return l;
}

bool FileSons::JoueRessource(const QString& Nom) {
    if (Nom.isEmpty()) return false;
    const auto clip = ChargeClip(Nom);
    return clip && m_sortie.JoueMemoire(*clip);
}

bool FileSons::JoueFichier(const QString& Chemin) {
    if (!Chemin.isEmpty() && !QFileInfo::exists(Chemin)) return JoueRessource(ClipDefaut);
    return m_sortie.JoueFichier(Chemin);
}
