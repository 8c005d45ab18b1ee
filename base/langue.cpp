/*
 * Chooses the interface language from a setting or the environment and installs the matching
 * translators, with one slot for the program's texts and one for Qt's. A language switch clears
 * one slot and loads the other. The chosen language is recorded even when loading fails.
 */
#include "base/langue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

Langue g_active = Langue::Francais;

// The translators in force, replaced as a whole when the language changes.
std::unique_ptr<QTranslator>& Traduction(bool qt) {
    static std::unique_ptr<QTranslator> programme, boite;
    return qt ? boite : programme;
}

// The old translator is removed from the application before the slot frees it. An empty file name
// loads nothing, so that kind of text stays untranslated.
bool Installe(bool qt, const QString& fichier, const QString& dossier) {
    auto& t = Traduction(qt);
    if (t) QCoreApplication::removeTranslator(t.get());
    t = std::make_unique<QTranslator>();
    const bool charge = t->load(fichier, dossier);
    if (charge) QCoreApplication::installTranslator(t.get());
    return charge;
}

} // namespace

Langue LangueVoulue(const QString& reglage, const std::function<QString(const char*)>& variable) {
    const QString r = reglage.trimmed().toLower();
    if (r == u"fr") return Langue::Francais;
    if (r == u"en") return Langue::Anglais;
    for (const char* nom : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString v = variable ? variable(nom) : qEnvironmentVariable(nom);
        if (v.isEmpty()) continue;
        const bool anglais =
            v == u"en" || v.startsWith(u"en_") || v.startsWith(u"en.") || v.startsWith(u"en@");
        return anglais ? Langue::Anglais : Langue::Francais;
    }
    return Langue::Francais;
}

bool InstalleLangue(Langue langue) {
    g_active = langue;
    const QString qtDossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (langue == Langue::Francais) {
        // The program's texts are French as written; Qt's own dialogs speak French too.
        Installe(false, {}, {});
        // Only the load that names a file decides the result; the result of the clearing call is
        // ignored.
        return Installe(true, QStringLiteral("qtbase_fr"), qtDossier);
    }
    // Qt's own texts are English as written.
    Installe(true, {}, {});
    return Installe(false, QStringLiteral("horavox_en"), QStringLiteral(":/i18n"));
}

Langue LangueActive() {
    return g_active;
}
